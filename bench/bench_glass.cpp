// The glass and U-value reports at their sizes: the glass report of 20,000
// panes, labels for 2,000 pieces (with the resident memory, which must
// follow the items rather than the labels), the U-value calculation on the
// largest grid an item holds (29 by 29) and the U-value report of a
// 300-item order.
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchMemory.h"
#include "data/CompanyDoc.h"
#include "data/OrderDoc.h"
#include "data/OrderObject.h"
#include "data/SystemDoc.h"
#include "data/WinSystemObject.h"
#include "reports/QEL2022Doc.h"
#include "reports/ReportTemplates.h"
#include "reports/glass/GlassReports.h"
#include "reports/uvalue/UValueCalculation.h"
#include "reports/uvalue/UValueReports.h"
#include "takeoff/TakeoffServices.h"
#include "BenchMain.h"

using namespace qel;

namespace {

void ensureApp() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_glass";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // lives as long as the process
}

// A design item of n x n panes on a frame of 1500 x 1500 mm drawn from
// (15, 15) to (465, 465): full-length mullions and transoms, every pane
// glazed with one of four glasses, every member 60 thick.
std::unique_ptr<CT9Object> gridItem(int n) {
    auto item = std::make_unique<CT9Object>();
    item->width = item->height = 1500;
    item->frozen = 1;
    item->systemName = QStringLiteral("Bench");
    item->frozenFrameRect = {15, 15, 465, 465};
    const int step = 450 / n;
    for (int i = 1; i < n; ++i) {
        SectionRecord m;
        m.present = 1;
        m.x1 = m.x2 = 15 + i * step;
        m.y1 = 15;
        m.y2 = 465;
        m.position = i * 1500 / n;
        item->mullionSections.push_back(m);
        SectionRecord t = m;
        t.y1 = t.y2 = 15 + i * step;
        t.x1 = 15;
        t.x2 = 465;
        item->transomSections.push_back(t);
    }
    for (int number = 1; number <= 4; ++number) {
        auto cut = std::make_unique<CLengthObject>();
        cut->number = number;
        cut->thickness = 60;
        item->cutLengths.insert(QStringLiteral("L%1").arg(number), std::move(cut));
    }
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            PaneRecord p;
            p.kind = (r + c) % 3 == 0 ? 1 : 0;
            p.x1 = 15 + c * step;
            p.x2 = c == n - 1 ? 465 : p.x1 + step;
            p.y1 = 15 + r * step;
            p.y2 = r == n - 1 ? 465 : p.y1 + step;
            p.number = r * n + c + 1;
            p.width = p.height = 1500 / n;
            p.glassWidth = p.glassHeight = 1500 / n - 40;
            p.leftSide = c == 0;
            p.rightSide = c == n - 1;
            p.topSide = r == 0;
            p.bottomSide = r == n - 1;
            p.leftMember = 1;
            p.rightMember = 2;
            p.topMember = 3;
            p.bottomMember = 4;
            const std::size_t index = item->frozenPanes.size();
            item->frozenPanes.push_back(p);
            auto g = std::make_unique<CGlassUpdateObject>();
            g->glass = QStringLiteral("G%1 - Double glazed unit %1").arg(index % 4);
            g->kind = p.kind;
            g->uGlass = 1.1 + 0.1 * static_cast<double>(index % 4);
            item->glass.insert(QString::number(index), std::move(g));
        }
    item->paneCount = n * n;
    for (const char* code : {"OF", "OV", "FMF", "FMV", "VMV", "ORC", "OVRC", "FMVRC", "VMFRC", "FRCMFRC", "VRCMVRC",
                             "FMRC"}) {
        auto u = std::make_unique<CUValueObject>();
        u->jointCode = QString::fromLatin1(code);
        u->frameUValue = 1.5;
        u->linearUValue = 0.05;
        item->uValues.add(std::move(u));
    }
    return item;
}

// The program's documents for one order of design items, and what the
// report windows ask of the program.
class BenchHost : public ReportHost {
public:
    explicit BenchHost(int items, int gridSize) {
        ensureApp();
        installReportTemplates(dir.path());
        auto s = std::make_unique<CSystemObject>();
        s->name = QStringLiteral("Bench");
        systems.windowSystems.map.insert(QStringLiteral("1"), std::move(s));
        auto order = std::make_unique<COrderObject>();
        order->customerName = QStringLiteral("Acme Windows Ltd");
        for (int i = 0; i < items; ++i) order->designItems.add(gridItem(gridSize));
        orders.orders.map.insert(QStringLiteral("1"), std::move(order));
        TakeoffSources src;
        src.company = &company;
        src.systems = &systems;
        src.orders = &orders;
        m_services = std::make_unique<TakeoffServices>(src);
    }
    QString currentOrderNumber() const override { return QStringLiteral("1"); }
    std::optional<ReportOrder> findOrder(const QString& number) const override {
        ReportOrder o;
        o.number = number;
        o.customerName = QStringLiteral("Acme Windows Ltd");
        return o;
    }
    void setReportNote(const QString&, const QString&) override {}
    QStringList commonNotes() const override { return {}; }
    void setCommonNotes(const QStringList&) override {}
    QString reportsFolder() const override { return dir.path(); }
    QString programVersion() const override { return {}; }
    const TakeoffServices* services() const override { return m_services.get(); }
    QString orderFolder() const override { return dir.path(); }

    QTemporaryDir dir;
    CCompanyDoc company;
    CSystemDoc systems;
    COrderDoc orders;

private:
    std::unique_ptr<TakeoffServices> m_services;
};

void fillOnly(benchmark::State& state, ReportHost& host, ReportRecipe& recipe) {
    for (auto _ : state) {
        CQEL2022Doc doc;
        doc.loadTemplate(reportTemplatePath(host.reportsFolder(), recipe.templateName()));
        ReportMessages messages;
        recipe.fill(doc, *host.findOrder(QStringLiteral("1")), messages);
        benchmark::DoNotOptimize(doc.text().characterCount());
    }
}

// 40 items of 500 panes (a 22 x 22 grid less the rest): 20,000 panes.
void BM_GlassReport(benchmark::State& state) {
    BenchHost host(static_cast<int>(state.range(0)) / 484 + 1, 22);
    GlassReportRecipe recipe(host, GlassReportKind::Glass);
    fillOnly(state, host, recipe);
    state.counters["panes"] = static_cast<double>((state.range(0) / 484 + 1) * 484);
}
BENCHMARK(BM_GlassReport)->Arg(20000)->Unit(benchmark::kMillisecond);

// 2,000 labels of 125 items of 16 panes: the resident memory after the
// build, against that of the same order's glass report.
void BM_GlassLabels(benchmark::State& state) {
    BenchHost host(static_cast<int>(state.range(0)) / 16, 4);
    GlassReportRecipe recipe(host, GlassReportKind::Labels);
    const double before = bench::residentMegabytes();
    fillOnly(state, host, recipe);
    state.counters["labels"] = static_cast<double>(state.range(0));
    state.counters["resident_growth_MB"] = bench::residentMegabytes() - before;
}
BENCHMARK(BM_GlassLabels)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_UValueCalculation(benchmark::State& state) {
    const auto item = gridItem(static_cast<int>(state.range(0)));
    UValueInputs in;
    in.workingWidth = in.workingHeight = 1500;
    for (auto _ : state) {
        const UValueCalculation calc(*item, in);
        benchmark::DoNotOptimize(mergeByCondition(calc, *item).areaSum);
    }
}
BENCHMARK(BM_UValueCalculation)->Arg(29)->Unit(benchmark::kMillisecond);

void BM_UValueReport(benchmark::State& state) {
    BenchHost host(static_cast<int>(state.range(0)), 3);
    UValueReportRecipe recipe(host, UValueReportKind::Table);
    fillOnly(state, host, recipe);
    state.counters["ms_per_item"] = benchmark::Counter(static_cast<double>(state.range(0)) * 1e-3,
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
// At 30 and 300 items: the time per item must stay flat as the order grows.
BENCHMARK(BM_UValueReport)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return qel::bench::runBenchmarks(argc, argv); }
