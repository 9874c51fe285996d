// The print preview of a work order of the sample order's items cycled to
// 300 and 3,000: from the built report to its first page painted (the
// layout for the printer, kept or made, and the window that holds page 1),
// then a page further on; wall and CPU time, and the peak memory of the
// process that built the report, each in a fresh process. On A4 the build's
// layout serves the printer; on Letter the preview lays out its own.
#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include <benchmark/benchmark.h>

#include "BenchChild.h"
#include "BenchMemory.h"
#include "BenchOrderFile.h"
#include "BenchSampleOrder.h"
#include "app/DataWorkspace.h"
#include "app/ProgramParts.h"
#include "app/WorkspaceReportHost.h"
#include "reports/HeadlessReport.h"
#include "reports/ReportKinds.h"
#include "reports/pages/ReportPages.h"
#include "reports/ui/ReportPreviewDlg.h"

using namespace qel;

namespace {

constexpr char kChildFlag[] = "--qel-preview-child";

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// In the child: prints "open_wall_ms open_cpu_ms later_page_ms pages peak_MB".
int previewChild(const QString& root, bool letter) {
    app::CDataWorkspace ws(root);
    QString error;
    if (!ws.openReadOnly(&error)) return 1;
    app::WorkspaceReportHost host(ws);
    ws.setCurrentOrderKey(sample::kOrderNumber);
    const ReportKind* kind = reportKindNamed(QStringLiteral("workorder"));
    if (!kind) return 1;
    HeadlessReport report = buildHeadlessReport(host, *kind, sample::kOrderNumber);
    if (report.status != HeadlessReport::Built) return 1;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(letter ? QPageSize::Letter : QPageSize::A4));
    printer.setFullPage(true);
    const ReportFormat format = report.recipe->format();
    QElapsedTimer wall;
    wall.start();
    const double cpu = cpuMs();
    const LaidOutReport* laid =
        previewLayoutFor(*report.doc, format, reportPageDecor(host, *report.order, format), printer);
    CReportPreviewDlg dlg(*laid, {});
    dlg.show();
    auto* page = dlg.findChild<QWidget*>(QStringLiteral("previewPage"));
    if (!page) return 1;
    (void)page->grab();
    const double openWall = double(wall.nsecsElapsed()) / 1e6, openCpu = cpuMs() - cpu;
    wall.restart();
    dlg.showPage(laid->pagesKnown() + 3);  // a page past those laid out first
    (void)page->grab();
    const double laterMs = double(wall.nsecsElapsed()) / 1e6;
    std::printf("%.3f %.3f %.3f %d %.1f\n", openWall, openCpu, laterMs, laid->pageCount(),
                bench::peakResidentMegabytes());
    return 0;
}

const QString& cycledRoot(int items) {
    return bench::rootOnce(QStringLiteral("cycled %1").arg(items), [items](const QString& dir, QString* error) {
        return bench::writeCycledSampleRoot(dir, items, error);
    });
}

void BM_WorkOrderPreview(benchmark::State& state) {
    const int items = int(state.range(0));
    const bool letter = state.range(1) != 0;
    const QString& root = cycledRoot(items);
    if (root.isEmpty()) {
        state.SkipWithError("the sample root could not be written");
        return;
    }
    double openWall = 0, openCpu = 0, later = 0, peak = 0;
    int pages = 0;
    for (auto _ : state) {
        const auto out = bench::runSelf({kChildFlag, root.toStdString(), letter ? "letter" : "a4"});
        std::istringstream in(out.value_or(std::string()));
        if (!out || !(in >> openWall >> openCpu >> later >> pages >> peak)) {
            state.SkipWithError("the preview was not shown");
            return;
        }
        state.SetIterationTime(openWall / 1000.0);
    }
    state.counters["pages"] = pages;
    state.counters["open_wall_ms"] = openWall;
    state.counters["open_cpu_ms"] = openCpu;
    state.counters["later_page_ms"] = later;
    state.counters["peak_MB"] = peak;
}

}  // namespace

int main(int argc, char** argv) {
    qel::app::registerCoreParts();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0)
        return previewChild(QString::fromLocal8Bit(argv[2]), std::strcmp(argv[3], "letter") == 0);
    auto* b = benchmark::RegisterBenchmark("BM_WorkOrderPreview", BM_WorkOrderPreview);
    if (qEnvironmentVariableIsSet("QEL_BENCH_ORDERS"))
        b->Args({std::max(1, bench::orderCount(20)), 1});
    else
        b->Args({300, 0})->Args({3000, 0})->Args({3000, 1});
    b->ArgNames({"items", "letter"});
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
