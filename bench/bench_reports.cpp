// Report building on a large order: a template read, thousands of rows
// placed at their markers, the page start table, a PDF written, and the
// rich-text reader on a large template.
#include <QBuffer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "reports/QEL2022Doc.h"
#include "reports/ReportPages.h"
#include "reports/RtfReader.h"
#include "reports/RtfWriter.h"

using namespace qel;

namespace {

const QByteArray kTemplate =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\b QUOTATION\\b0\\par\\pard Customer: CNAME\\par"
    "\\trowd\\trgaph108\\clbrdrb\\brdrs\\cellx1500\\clbrdrb\\brdrs\\cellx6000\\clbrdrb\\brdrs\\cellx7500"
    "\\pard\\intbl Code\\cell Description\\cell\\qr Price\\cell\\row"
    "\\trowd\\trgaph108\\cellx1500\\cellx6000\\cellx7500\\pard\\intbl MaterialEnd\\cell\\cell\\qr\\cell\\row"
    "\\pard\\par Labour\\par\\trowd\\trgaph108\\cellx3000\\cellx6000\\pard\\intbl LabourEnd\\cell\\cell\\row"
    "\\pard Total: GTOTAL\\par}";

// Text layout needs a GUI application; benchmarks run without a display.
void ensureApp() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_reports";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // lives as long as the process
}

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

}  // namespace

BENCHMARK_MAIN();
