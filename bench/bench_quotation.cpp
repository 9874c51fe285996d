// The quotation and the concise work order of an order of 1, 30 and 300
// design items, the sales report of 1 to 3,000, the merged quotation of 10 orders of 30, and
// the cutting list of an order of about 50,000 cuts over 40 profiles, built
// as qelreport builds them: data files
// read, take-off, packing, the filled and paginated report. Time per item
// and resident memory as counters; the work order's time per item must stay
// flat (each item's block is written near the end of the text, never
// searched from its start).
#include <algorithm>
#include <functional>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchMemory.h"
#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "data/OrderDoc.h"
#include "reports/HeadlessReport.h"
#include "reports/ReportKinds.h"
#include "reports/cutting/CuttingRecipe.h"
#include "reports/mergequote/MergedQuotationRecipe.h"
#include "reports/quotation/QuotationRecipe.h"
#include "reports/sales/SalesRecipe.h"
#include "support/SmallQuotationRoot.h"
#include "BenchMain.h"

using namespace qel;

namespace {

void ensureApp() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_quotation";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // lives as long as the process
}

constexpr int kProfiles = 24;
constexpr int kGlasses = 6;

// Design items from..to-1 of the cycle: sizes, profiles and glass varied
// (a profile and a glass per few items).
void addItems(COrderObject& order, int from, int to, int profiles) {
    for (int i = from; i < to; ++i) {
        auto item = test::SmallQuotationRoot::designItem();
        item->quantity = 1 + i % 3;
        const int dw = (i * 37) % 900, dh = (i * 53) % 700;
        const QString code = QStringLiteral("PR%1").arg(i % profiles);
        item->cutLengths.forEachRecord([&](const QString&, CLengthObject& len) {
            len.length += (len.kind == CLengthObject::OuterTop || len.kind == CLengthObject::OuterBottom) ? dw : dh;
            len.materials.map.forEachRecord([&](const QString&, COrderMaterialObject& m) { m.code = code; });
        });
        item->frozenPanes[0].glassWidth += dw;
        item->frozenPanes[0].glassHeight += dh;
        item->defaultFixedGlass = QStringLiteral("GL%1 - unit").arg(i % kGlasses);
        order.designItems.add(std::move(item));
    }
}

// The small order's data root, its item cycled to n items; with further
// orders "18", "19", ... of n items each (for the merged quotation).
void writeRoot(const QString& root, int items, int profiles, int furtherOrders = 0) {
    test::SmallQuotationRoot::write(root);
    const shell::DataFolders f = shell::DataFolders::under(root);
    CMaterialDoc materials;
    materials.setPath(f.material + QLatin1String(dataFileName(DataFileKind::Material)));
    materials.open();
    for (int i = 0; i < profiles + kGlasses; ++i) {
        auto m = std::make_unique<CMaterialObject>();
        const bool glass = i >= profiles;
        m->code = glass ? QStringLiteral("GL%1").arg(i - profiles) : QStringLiteral("PR%1").arg(i);
        m->description = (glass ? QStringLiteral("Sealed unit ") : QStringLiteral("Profile ")) + QString::number(i);
        m->unit = QStringLiteral("Bar");
        m->pictureName = QStringLiteral("-");
        m->barLength = glass ? 0 : 6500;
        m->sellingPrice = 10 + i;
        m->addDefaultColours();
        materials.materials.insert(QString::number(100 + i), std::move(m));
    }
    materials.save();

    COrderDoc orders;
    orders.setPath(f.order + QLatin1String(dataFileName(DataFileKind::Order)));
    orders.open();
    addItems(*orders.orders.map.get(QStringLiteral("17")), 1, items, profiles);
    for (int k = 1; k <= furtherOrders; ++k) {
        auto order = std::make_unique<COrderObject>();
        order->customerName = QStringLiteral("Customer %1").arg(k);
        addItems(*order, 0, items, profiles);
        orders.orders.map.insert(QString::number(17 + k), std::move(order));
    }
    orders.save();
}

// Builds one report kind over an order of state.range(0) items, as
// qelreport does; `last` reads the benchmark's own counters off the last build.
void runReport(benchmark::State& state, const char* kind,
               const std::function<void(const HeadlessReport&)>& last, int profiles = kProfiles) {
    ensureApp();
    const int items = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    writeRoot(dir.path(), items, profiles);
    app::CDataWorkspace ws(dir.path());
    QString error;
    if (!ws.openReadOnly(&error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    ws.setCurrentOrderKey(QStringLiteral("17"));
    app::WorkspaceReportHost host(ws);
    const ReportKind& recipe = *reportKindNamed(QLatin1String(kind));
    bench::resetPeakResident();
    for (auto _ : state) {
        const HeadlessReport report = buildHeadlessReport(host, recipe, QStringLiteral("17"));
        if (report.status != HeadlessReport::Built) {
            state.SkipWithError(report.messages.join(' ').toStdString().c_str());
            return;
        }
        last(report);
        benchmark::DoNotOptimize(report.pageStarts.data());
    }
    state.counters["items"] = items;
    state.counters["per_item"] =
        benchmark::Counter(double(items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["resident_MB"] = bench::residentMegabytes();
    state.counters["peak_MB"] = bench::peakResidentMegabytes();
}

void BM_Quotation(benchmark::State& state) {
    runReport(state, "quotation", [&](const HeadlessReport& report) {
        state.counters["rows"] = double(report.rows.size());
        // Grows with the order: every item was priced.
        state.counters["grand_total"] = static_cast<const QuotationRecipe&>(*report.recipe).lastTotals().grand;
    });
}
BENCHMARK(BM_Quotation)->Arg(1)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_WorkOrderConcise(benchmark::State& state) {
    runReport(state, "workorder", [&](const HeadlessReport& report) {
        state.counters["rows"] = double(report.rows.size());
        state.counters["pages"] = double(report.pageStarts.size() - 1);  // one or more per item
    });
}
BENCHMARK(BM_WorkOrderConcise)->Arg(1)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

// Every item priced on its own as well as the whole order; the per-item
// sorting and pricing must stay linear in the items.
void BM_Sales(benchmark::State& state) {
    runReport(state, "sales", [&](const HeadlessReport& report) {
        const auto& recipe = static_cast<const SalesRecipe&>(*report.recipe);
        state.counters["priced_lines"] = double(recipe.lastLines().size());
        state.counters["order_price"] = recipe.lastTotals().orderPrice;
    });
}
// 1, 30, 300 and 3,000 items; under the smoke run (QEL_BENCH_ORDERS set)
// none above that many.
void salesSizes(benchmark::internal::Benchmark* b) {
    const int cap = qEnvironmentVariableIsSet("QEL_BENCH_ORDERS") ? qEnvironmentVariableIntValue("QEL_BENCH_ORDERS") : 3000;
    for (int n : {1, 30, 300, 3000})
        if (n <= std::max(1, cap)) b->Arg(n);
}
BENCHMARK(BM_Sales)->Apply(salesSizes)->Unit(benchmark::kMillisecond);

// The workshop's cutting list: take-off, packing, the text bar by bar and
// its pages, per cut. 6,250 items of the small order give about 50,000 cuts.
void BM_CuttingList(benchmark::State& state) {
    std::int64_t cuts = 0;
    runReport(
        state, "cutting",
        [&](const HeadlessReport& report) {
            const auto& recipe = static_cast<const CuttingRecipe&>(*report.recipe);
            cuts = recipe.lastCuts();
            state.counters["profiles"] = double(recipe.lastMaterials());
            state.counters["pages"] = double(report.pageStarts.size() - 1);
        },
        40);
    state.counters["cuts"] = double(cuts);
    state.counters["per_cut"] =
        benchmark::Counter(double(cuts), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CuttingList)->Arg(6250)->Unit(benchmark::kMillisecond);

// One quotation over state.range(0) orders of 30 items each, their bars
// shared: the time per item stays that of one order's quotation.
void BM_MergedQuotation(benchmark::State& state) {
    ensureApp();
    const int orderCount = static_cast<int>(state.range(0));
    constexpr int kItemsPerOrder = 30;
    QTemporaryDir dir;
    writeRoot(dir.path(), kItemsPerOrder, kProfiles, orderCount - 1);
    app::CDataWorkspace ws(dir.path());
    QString error;
    if (!ws.openReadOnly(&error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    for (int k = 0; k < orderCount; ++k) ws.orders()->mergeList << QString::number(17 + k);
    app::WorkspaceReportHost host(ws);
    const ReportKind& recipe = *reportKindNamed(QStringLiteral("merged"));
    bench::resetPeakResident();
    for (auto _ : state) {
        const HeadlessReport report = buildHeadlessReport(host, recipe, QString());
        if (report.status != HeadlessReport::Built) {
            state.SkipWithError(report.messages.join(' ').toStdString().c_str());
            return;
        }
        state.counters["rows"] = double(report.rows.size());
        state.counters["grand_total"] =
            static_cast<const MergedQuotationRecipe&>(*report.recipe).lastTotals().grand;
        benchmark::DoNotOptimize(report.pageStarts.data());
    }
    const int items = orderCount * kItemsPerOrder;
    state.counters["orders"] = orderCount;
    state.counters["items"] = items;
    state.counters["per_item"] =
        benchmark::Counter(double(items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["resident_MB"] = bench::residentMegabytes();
    state.counters["peak_MB"] = bench::peakResidentMegabytes();
}
BENCHMARK(BM_MergedQuotation)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return qel::bench::runBenchmarks(argc, argv); }
