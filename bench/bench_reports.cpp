// Report building on a large order: a template read, thousands of rows
// placed at their markers, the page start table, a PDF written, and the
// rich-text reader on a large template. Then every report kind over the
// sample order cycled to 30, 300 and 3,000 items, each built in a fresh
// process: time per item, pages, peak memory and the PDF's time against a
// yardstick (as many plain-text A4 pages written by QPdfWriter) and the
// whole run against its budget (three yardsticks and two quotation runs);
// and the glass labels of the sample order at large quantities.
#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchChild.h"
#include "BenchPdf.h"
#include "BenchMemory.h"
#include "BenchOrderFile.h"
#include "BenchSampleOrder.h"
#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "reports/HeadlessReport.h"
#include "reports/QEL2022Doc.h"
#include "reports/pages/ReportPages.h"
#include "reports/ReportKinds.h"
#include "reports/RtfReader.h"
#include "reports/RtfWriter.h"
#include "app/ProgramParts.h"

using namespace qel;

namespace {

const QByteArray kTemplate =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\b QUOTATION\\b0\\par\\pard Customer: CNAME\\par"
    "\\trowd\\trgaph108\\clbrdrb\\brdrs\\cellx1500\\clbrdrb\\brdrs\\cellx6000\\clbrdrb\\brdrs\\cellx7500"
    "\\pard\\intbl Code\\cell Description\\cell\\qr Price\\cell\\row"
    "\\trowd\\trgaph108\\cellx1500\\cellx6000\\cellx7500\\pard\\intbl MaterialEnd\\cell\\cell\\qr\\cell\\row"
    "\\pard\\par Labour\\par\\trowd\\trgaph108\\cellx3000\\cellx6000\\pard\\intbl LabourEnd\\cell\\cell\\row"
    "\\pard Total: GTOTAL\\par}";

void ensureApp() { bench::ensureGuiApp("bench_reports"); }

void fill(CQEL2022Doc& doc, int rows) {
    ensureApp();
    doc.loadRtf(kTemplate);
    doc.ReplaceString(QStringLiteral("CNAME"), QStringLiteral("Acme Windows Ltd"));
    for (int i = 0; i < rows; ++i) {
        doc.AddLineAndReplace(QStringLiteral("MaterialEnd"),
                              {QStringLiteral("AL%1").arg(i), QStringLiteral("Outer frame profile %1").arg(i),
                               QString::number(i * 1.25, 'f', 2)});
        if (i % 10 == 0) doc.AddLineAndReplace(QStringLiteral("LabourEnd"), {QStringLiteral("Labour %1").arg(i)});
    }
    doc.ReplaceString(QStringLiteral("MaterialEnd"), QString());
    doc.ReplaceString(QStringLiteral("LabourEnd"), QString());
    doc.ReplaceString(QStringLiteral("GTOTAL"), QStringLiteral("1234.00 +VAT"));
    doc.setWholeFont(QStringLiteral("Verdana"), 14);
}

void BM_FillRows(benchmark::State& state) {
    for (auto _ : state) {
        CQEL2022Doc doc;
        fill(doc, int(state.range(0)));
        benchmark::DoNotOptimize(doc.text().characterCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillRows)->Arg(500)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_PageStarts(benchmark::State& state) {
    CQEL2022Doc doc;
    fill(doc, int(state.range(0)));
    PageDecor decor;
    decor.footer = [](int p) { return QString::number(p); };
    for (auto _ : state) benchmark::DoNotOptimize(defaultPageStarts(doc.text(), ReportFormat{}, decor).size());
}
BENCHMARK(BM_PageStarts)->Arg(500)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_WritePdf(benchmark::State& state) {
    CQEL2022Doc doc;
    fill(doc, int(state.range(0)));
    PageDecor decor;
    decor.footer = [](int p) { return QString::number(p); };
    QTemporaryDir dir;
    for (auto _ : state) writeReportPdf(doc.text(), ReportFormat{}, decor, dir.filePath(QStringLiteral("b.pdf")));
}
BENCHMARK(BM_WritePdf)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_ReadLargeTemplate(benchmark::State& state) {
    CQEL2022Doc doc;
    fill(doc, 3000);
    const QByteArray rtfBytes = rtf::write(doc.text());
    for (auto _ : state) benchmark::DoNotOptimize(rtf::read(rtfBytes).content.items.size());
    state.SetBytesProcessed(state.iterations() * rtfBytes.size());
}
BENCHMARK(BM_ReadLargeTemplate)->Unit(benchmark::kMillisecond);

// A hostile template of about 50 MB: paragraphs of many short words, read
// whole into a report's text (parsed, placed and its words gathered).
void BM_LoadHostileTemplate(benchmark::State& state) {
    ensureApp();
    QByteArray rtfBytes = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    // Under the smoke run a small one: only the path is tried there.
    const qsizetype target = qsizetype(qEnvironmentVariableIsSet("QEL_BENCH_ORDERS") ? 2 : state.range(0)) << 20;
    for (int n = 0; rtfBytes.size() < target; ++n) {
        for (int w = 0; w < 40; ++w) rtfBytes += 'w' + QByteArray::number((n * 40 + w) % 100000) + ' ';
        rtfBytes += "\\par\n";
    }
    rtfBytes += '}';
    for (auto _ : state) {
        CQEL2022Doc doc;
        benchmark::DoNotOptimize(doc.loadRtf(rtfBytes));
    }
    state.SetBytesProcessed(state.iterations() * rtfBytes.size());
}
BENCHMARK(BM_LoadHostileTemplate)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

// A report of items of 60 lines of 10 point text: pagination, per item.
void tallReport(CQEL2022Doc& doc, int items) {
    ensureApp();
    QStringList lines;
    for (int i = 0; i < items; ++i) {
        lines.clear();
        for (int l = 0; l < 60; ++l) lines << QStringLiteral("Item %1 line %2 of the cutting list").arg(i).arg(l);
        doc.appendText(lines.join(u'\n'));
    }
    doc.setWholeFont(QStringLiteral("Verdana"), 10 * 96.0 / 72.0);
}

void BM_PaginateTallReport(benchmark::State& state) {
    CQEL2022Doc doc;
    tallReport(doc, int(state.range(0)));
    PageDecor decor;
    decor.footer = [](int p) { return QString::number(p); };
    std::size_t pages = 0;
    for (auto _ : state) pages = defaultPageStarts(doc.text(), ReportFormat{}, decor).size() - 1;
    state.counters["pages"] = double(pages);
    state.counters["per_item"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PaginateTallReport)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A template of table rows, each row with its own cell boundaries, or all
// of one shape with the first cell vertically merged down the whole table.
enum class RowShape { OwnBoundaries, VerticalMerge };

QByteArray tableTemplate(int rows, RowShape shape) {
    QByteArray out = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Items\\par ";
    out.reserve(rows * 96 + 64);
    for (int r = 0; r < rows; ++r) {
        if (shape == RowShape::OwnBoundaries) {
            const QByteArray first = QByteArray::number(1000 + r % 4000), second = QByteArray::number(6000 + r % 3000);
            out += "\\trowd\\trgaph108\\cellx" + first + "\\cellx" + second + "\\cellx9500";
        } else {
            out += r == 0 ? "\\trowd\\trgaph108\\clvmgf\\cellx1500" : "\\trowd\\trgaph108\\clvmrg\\cellx1500";
            out += "\\cellx6000\\cellx9500";
        }
        out += "\\pard\\intbl R" + QByteArray::number(r) + "\\cell Frame profile\\cell 12.50\\cell\\row ";
    }
    out += "\\pard Total\\par}";
    return out;
}

// Reading a template: parsing and placing it into the report text, per row.
void BM_ReadTableTemplate(benchmark::State& state, RowShape shape) {
    ensureApp();
    const QByteArray bytes = tableTemplate(int(state.range(0)), shape);
    for (auto _ : state) {
        CQEL2022Doc doc;
        benchmark::DoNotOptimize(doc.loadRtf(bytes));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["per_row"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_ReadTableTemplate, own_boundaries, RowShape::OwnBoundaries)
    ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadTableTemplate, vertical_merge, RowShape::VerticalMerge)
    ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// 50 MB of plain text in short paragraphs, parsed only.
void BM_ReadPlainText(benchmark::State& state) {
    QByteArray bytes = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard ";
    const QByteArray line = "Outer frame profile 6 m, white, cut to 1250 mm with the mullion and its end caps\\par\n";
    bytes.reserve(50 * 1024 * 1024 + line.size());
    while (bytes.size() < 50 * 1024 * 1024) bytes += line;
    bytes += '}';
    for (auto _ : state) benchmark::DoNotOptimize(rtf::read(bytes).content.items.size());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadPlainText)->Unit(benchmark::kMillisecond);

// ---- every report kind over the cycled sample order ---------------------------

constexpr char kChildFlag[] = "--qel-report-child";

// In the child: builds one report as qelreport does and prints
// "build_ms pdf_ms pages peak_MB yardstick_ms" (CPU time), or nothing on
// failure. As in qelreport, the PDF counts the pages as it paints them; the
// layout of its windows is timed inside that pass and counted with the
// build (which counted the pages before), so pdf_ms is the painting and
// writing of the PDF alone.
int reportChild(const QString& root, const QString& kind) {
    const ReportKind* entry = reportKindNamed(kind);
    if (!entry) return 1;
    app::CDataWorkspace ws(root);
    QString error;
    if (!ws.openReadOnly(&error)) return 1;
    app::WorkspaceReportHost host(ws);
    if (entry->recipe(host)->subject() == ReportSubject::MergeList) {
        ws.orders()->InitMergeOrdersList();
        ws.orders()->mergeList << sample::kOrderNumber;
    } else {
        ws.setCurrentOrderKey(sample::kOrderNumber);
    }
    double start = bench::cpuMs();
    HeadlessReport report = buildHeadlessReport(host, *entry, sample::kOrderNumber, PageCount::InPdf);
    if (report.status != HeadlessReport::Built) return 1;
    const double filledMs = bench::cpuMs() - start;
    QTemporaryDir out;
    ReportOutputs outputs;
    outputs.pdf = out.filePath(QStringLiteral("report.pdf"));
    PdfPass pass;
    pass.clock = bench::cpuMs;
    outputs.pdfPass = &pass;
    start = bench::cpuMs();
    if (!writeReportOutputs(report, host, outputs, &error)) return 1;
    const double buildMs = filledMs + pass.layoutMs;
    const double pdfMs = bench::cpuMs() - start - pass.layoutMs;
    const int pages = std::max(1, int(report.pageStarts.size()) - 1);
    const double peak = bench::peakResidentMegabytes();
    const double yard = bench::yardstickMs(pages, out.filePath(QStringLiteral("yard.pdf")));
    std::printf("%.3f %.3f %d %.1f %.3f\n", buildMs, pdfMs, pages, peak, yard);
    return 0;
}

// One data root per order size, written once per run.
const QString& cycledRoot(int items) {
    ensureApp();
    return bench::rootOnce(QStringLiteral("cycled %1").arg(items), [items](const QString& dir, QString* error) {
        return bench::writeCycledSampleRoot(dir, items, error);
    });
}

// One report built in a child process on the data root: CPU ms of the
// build and of the PDF, pages, peak MB and the yardstick's ms.
struct ChildRun {
    double buildMs = 0, pdfMs = 0, peak = 0, yard = 0;
    int pages = 0;
    double runMs() const { return buildMs + pdfMs; }
};

std::optional<ChildRun> runChild(const QString& root, const std::string& kind) {
    const auto out = bench::runSelf({kChildFlag, root.toStdString(), kind});
    std::istringstream in(out.value_or(std::string()));
    ChildRun r;
    if (!out || !(in >> r.buildMs >> r.pdfMs >> r.pages >> r.peak >> r.yard)) return std::nullopt;
    return r;
}

// The quotation's own run on the root: the take-off every report shares,
// measured once per root as the middle of three runs. Every kind's budget
// stands on it, and one run alone moves by a third on a busy machine.
double quotationMs(const QString& root) {
    static std::map<QString, double> runs;
    auto it = runs.find(root);
    if (it == runs.end()) {
        std::vector<double> ms;
        for (int i = 0; i < 3; ++i)
            if (const std::optional<ChildRun> r = runChild(root, "quotation")) ms.push_back(r->runMs());
        std::sort(ms.begin(), ms.end());
        it = runs.emplace(root, ms.empty() ? 0.0 : ms[ms.size() / 2]).first;
    }
    return it->second;
}

void reportCounters(benchmark::State& state, const ChildRun& r, int items, const QString& root) {
    const double quotation = quotationMs(root);
    // The budget: three times the plain PDF writer's time for as many
    // pages, and twice the quotation's run on the same order.
    const double budget = 3 * r.yard + 2 * quotation;
    state.counters["items"] = items;
    state.counters["build_ms_per_item"] = r.buildMs / items;
    state.counters["run_ms_per_item"] = r.runMs() / items;
    state.counters["pages"] = r.pages;
    state.counters["ms_per_page"] = r.runMs() / std::max(1, r.pages);
    state.counters["peak_MB"] = r.peak;
    state.counters["pdf_ms"] = r.pdfMs;
    state.counters["pdf_per_yardstick"] = r.yard > 0 ? r.pdfMs / r.yard : 0;
    state.counters["run_ms"] = r.runMs();
    state.counters["budget_ms"] = budget;
    state.counters["run_per_budget"] = budget > 0 ? r.runMs() / budget : 0;
}

void BM_SampleOrderReport(benchmark::State& state, const std::string& kind) {
    const int items = int(state.range(0));
    const QString& root = cycledRoot(items);
    if (root.isEmpty()) {
        state.SkipWithError("the sample root could not be written");
        return;
    }
    ChildRun run;
    for (auto _ : state) {
        const std::optional<ChildRun> r = runChild(root, kind);
        if (!r) {
            state.SkipWithError("the report was not built");
            return;
        }
        run = *r;
        state.SetIterationTime(run.runMs() / 1000.0);
    }
    reportCounters(state, run, items, root);
}

// The sample order with every item at a quantity, written once per quantity.
const QString& quantityRoot(int quantity) {
    ensureApp();
    return bench::rootOnce(QStringLiteral("quantity %1").arg(quantity), [quantity](const QString& dir, QString* error) {
        return bench::writeSampleRootAtQuantity(dir, quantity, error);
    });
}

// The glass labels of the sample order with every item at 1,000, 2,000
// and 5,000: thousands of pages of one long text; the cost per page stays flat.
void BM_GlassLabelsAtQuantity(benchmark::State& state) {
    const int quantity = int(state.range(0));
    const QString& root = quantityRoot(quantity);
    if (root.isEmpty()) {
        state.SkipWithError("the sample root could not be written");
        return;
    }
    ChildRun run;
    for (auto _ : state) {
        const std::optional<ChildRun> r = runChild(root, "labels");
        if (!r) {
            state.SkipWithError("the report was not built");
            return;
        }
        run = *r;
        state.SetIterationTime(run.runMs() / 1000.0);
    }
    reportCounters(state, run, quantity, root);
}

// 30, 300 and 3,000 items; under the smoke run (QEL_BENCH_ORDERS) one
// small order only.
void registerSampleOrderReports() {
    const std::vector<int> sizes = qEnvironmentVariableIsSet("QEL_BENCH_ORDERS")
                                       ? std::vector<int>{std::max(1, bench::orderCount(20))}
                                       : std::vector<int>{30, 300, 3000};
    for (const ReportKind& e : reportKinds()) {
        auto* b = benchmark::RegisterBenchmark(("BM_SampleOrderReport/" + std::string(e.name)).c_str(),
                                               BM_SampleOrderReport, std::string(e.name));
        for (int n : sizes) b->Arg(n);
        b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    auto* labels = benchmark::RegisterBenchmark("BM_GlassLabelsAtQuantity", BM_GlassLabelsAtQuantity);
    if (qEnvironmentVariableIsSet("QEL_BENCH_ORDERS"))
        labels->Arg(2);
    else
        labels->Arg(1000)->Arg(2000)->Arg(5000);
    labels->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    qel::app::registerCoreParts();
    if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0) {
        ensureApp();
        return reportChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    // bench_reports --write-sample-order DIR N: the cycled order's data root,
    // for building its reports with qelreport; --write-quantity-order DIR Q:
    // the sample order with every item at quantity Q (the glass labels' long runs).
    using RootWriter = bool (*)(const QString&, int, QString*);
    const std::pair<const char*, RootWriter> writers[] = {{"--write-sample-order", bench::writeCycledSampleRoot},
                                                          {"--write-quantity-order", bench::writeSampleRootAtQuantity}};
    for (const auto& [flag, write] : writers) {
        if (argc != 4 || std::strcmp(argv[1], flag) != 0) continue;
        ensureApp();
        QString error;
        if (write(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), &error)) return 0;
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    registerSampleOrderReports();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
