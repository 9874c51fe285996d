// The report window of a report on the sample order's items cycled to 300
// and 3,000, each in a fresh process: from OK to its first page on the
// screen, End to its last page painted, and the longest the window's
// thread went without serving its events meanwhile (a 5 ms timer's longest
// gap), beside the same report built without a window and its PDF (wall
// time each).
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>

#include <benchmark/benchmark.h>

#include "BenchChild.h"
#include "BenchMemory.h"
#include "BenchOrderFile.h"
#include "BenchPdf.h"
#include "BenchSampleOrder.h"
#include "app/DataWorkspace.h"
#include "app/ProgramParts.h"
#include "app/WorkspaceReportHost.h"
#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"
#include "reports/HeadlessReport.h"
#include "reports/ReportKinds.h"
#include "reports/ui/ReportPagesView.h"
#include "reports/ui/ReportView.h"
#include "reports/ui/ReportViews.h"

using namespace qel;

namespace {

constexpr char kWindowFlag[] = "--qel-window-child";
constexpr char kHeadlessFlag[] = "--qel-headless-child";

double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The report's messages answered at once, as a user who reads them would
// (after the time measured: they come once the pages are made).
class AnsweredMessages final : public platform::MessageService {
public:
    platform::MsgResult show(const QString& text, platform::MsgButtons, platform::MsgIcon, const QString&) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return platform::MsgResult::Ok;
    }
};

// Serves events until done() holds, at most 60 s.
bool serveUntil(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

// The sample root opened read only on its order, and the kind asked for.
struct SampleReport {
    app::CDataWorkspace ws;
    std::optional<app::WorkspaceReportHost> host;
    const ReportKind* kind = nullptr;

    SampleReport(const QString& root, const QString& kindName) : ws(root) {
        QString error;
        if (!ws.openReadOnly(&error)) return;
        host.emplace(ws);
        ws.setCurrentOrderKey(sample::kOrderNumber);
        kind = reportKindNamed(kindName);
    }
    bool ready() const { return host && kind; }
};

// Prints "first_ms first_cpu_ms end_ms stall_ms pages peak_MB close_ms"
// (close: the window closed and gone, the report freed); with a
// file name, saves the window with its first page there.
int windowChild(const QString& root, const QString& kindName, const QString& shot = QString()) {
    SampleReport opened(root, kindName);
    if (!opened.ready()) return 1;
    app::WorkspaceReportHost& host = *opened.host;
    const ReportKind* kind = opened.kind;
    platform::installWidgetServices();
    AnsweredMessages messages;
    platform::setMessageService(&messages);
    // The report parameters taken as they stand (OK): the time runs from there.
    platform::setModalHandler([](QDialog&) { return int(QDialog::Accepted); });
    QMdiArea area;
    area.resize(1366, 700);
    area.show();
    platform::setDialogParent(&area);
    serveUntil([&] { return area.isVisible(); });
    // The window's thread's longest stretch without an event served.
    QElapsedTimer sinceTick;
    double stall = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        stall = std::max(stall, msSince(sinceTick));
        sinceTick.restart();
    });
    tick.start(5);
    sinceTick.start();
    QElapsedTimer wall;
    wall.start();
    const double cpu = bench::cpuMs();
    CReportView* view = makeReportView(kind->command, host);
    if (!view) return 1;
    CChildFrame::open(area, view);
    CReportPagesView& pages = *view->pagesView();
    if (!serveUntil([&] { return pages.isPainted(1); })) return 1;
    QCoreApplication::processEvents();  // what the hand-over left queued (the scroll bars)
    (void)pages.viewport()->grab();
    const double firstMs = msSince(wall), firstCpu = bench::cpuMs() - cpu;
    if (!shot.isEmpty() && !area.grab().save(shot)) return 1;
    wall.restart();
    pages.setFocus();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QCoreApplication::sendEvent(&pages, &end);
    if (!serveUntil([&] { return pages.isPainted(pages.pageCount()); })) return 1;
    (void)pages.viewport()->grab();
    const double endMs = msSince(wall);
    // A second more: what the window's thread does after.
    QElapsedTimer after;
    after.start();
    serveUntil([&] { return after.elapsed() >= 1000; });
    const int pageCount = pages.pageCount();
    const double peak = bench::peakResidentMegabytes();
    wall.restart();
    view->action(ReportCommand::Close)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double closeMs = msSince(wall);
    std::printf("%.3f %.3f %.3f %.3f %d %.1f %.3f\n", firstMs, firstCpu, endMs, stall, pageCount, peak, closeMs);
    return 0;
}

// Prints "build_ms pdf_ms": the report as qelreport builds it and its PDF.
int headlessChild(const QString& root, const QString& kindName) {
    SampleReport opened(root, kindName);
    if (!opened.ready()) return 1;
    app::WorkspaceReportHost& host = *opened.host;
    const ReportKind* kind = opened.kind;
    QElapsedTimer wall;
    wall.start();
    HeadlessReport report = buildHeadlessReport(host, *kind, sample::kOrderNumber, PageCount::InPdf);
    if (report.status != HeadlessReport::Built) return 1;
    const double buildMs = msSince(wall);
    QTemporaryDir out;
    ReportOutputs outputs;
    outputs.pdf = out.filePath(QStringLiteral("report.pdf"));
    wall.restart();
    QString error;
    if (!writeReportOutputs(report, host, outputs, &error)) return 1;
    std::printf("%.3f %.3f\n", buildMs, msSince(wall));
    return 0;
}

const QString& cycledRoot(int items) {
    return bench::rootOnce(QStringLiteral("cycled %1").arg(items), [items](const QString& dir, QString* error) {
        return bench::writeCycledSampleRoot(dir, items, error);
    });
}

void BM_ReportWindow(benchmark::State& state, const std::string& kind) {
    const int items = int(state.range(0));
    const QString& root = cycledRoot(items);
    if (root.isEmpty()) {
        state.SkipWithError("the sample root could not be written");
        return;
    }
    double first = 0, firstCpu = 0, end = 0, stall = 0, peak = 0, close = 0, build = 0, pdf = 0;
    int pages = 0;
    for (auto _ : state) {
        const auto shown = bench::runSelf({kWindowFlag, root.toStdString(), kind});
        std::istringstream in(shown.value_or(std::string()));
        if (!shown || !(in >> first >> firstCpu >> end >> stall >> pages >> peak >> close)) {
            state.SkipWithError("the report window did not show its pages");
            return;
        }
        const auto built = bench::runSelf({kHeadlessFlag, root.toStdString(), kind});
        std::istringstream headless(built.value_or(std::string()));
        if (!built || !(headless >> build >> pdf)) {
            state.SkipWithError("the report was not built without a window");
            return;
        }
        state.SetIterationTime(first / 1000.0);
    }
    state.counters["items"] = items;
    state.counters["pages"] = pages;
    state.counters["first_page_ms"] = first;
    state.counters["first_page_cpu_ms"] = firstCpu;
    state.counters["end_ms"] = end;
    state.counters["longest_stall_ms"] = stall;
    state.counters["headless_build_ms"] = build;
    state.counters["headless_pdf_ms"] = pdf;
    state.counters["peak_MB"] = peak;
    state.counters["close_ms"] = close;
}

}  // namespace

int main(int argc, char** argv) {
    qel::app::registerCoreParts();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // bench_report_window_ui --qel-window-child ROOT KIND [SHOT.png]: one run,
    // the window saved as a picture.
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], kWindowFlag) == 0)
        return windowChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                           argc == 5 ? QString::fromLocal8Bit(argv[4]) : QString());
    if (argc == 4 && std::strcmp(argv[1], kHeadlessFlag) == 0)
        return headlessChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    const std::vector<int> sizes = qEnvironmentVariableIsSet("QEL_BENCH_ORDERS")
                                       ? std::vector<int>{std::max(1, bench::orderCount(20))}
                                       : std::vector<int>{300, 3000};
    for (const char* kind : {"workorder", "glass", "labels"}) {
        auto* b = benchmark::RegisterBenchmark((std::string("BM_ReportWindow/") + kind).c_str(), BM_ReportWindow,
                                               std::string(kind));
        for (int n : sizes) b->Arg(n);
        b->ArgNames({"items"});
        b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
