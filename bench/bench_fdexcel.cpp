// The folding-door spreadsheet: an order of 100 folding doors of one style
// on one system, whose workbook gives every door's sheet. Time of the
// whole report (blocks, sheets, cells, the workbook saved) and of the
// workbook alone; the output's size in bytes.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "data/FamilyOrderItems.h"
#include "data/OrderObject.h"
#include "platform/Services.h"
#include "reports/QEL2022Doc.h"
#include "reports/fdexcel/FDExcelRecipe.h"
#include "reports/workorder/FamilySections.h"
#include "support/SampleData.h"
#include "takeoff/TakeoffServices.h"
#include "workbook/WorkbookReader.h"
#include "workbook/WorkbookWriter.h"

using namespace qel;

namespace {

void ensureApp() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_fdexcel";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

class Quiet : public platform::MessageService {
public:
    platform::MsgResult show(const QString&, platform::MsgButtons, platform::MsgIcon, const QString&) override {
        return platform::MsgResult::Ok;
    }
};

// The sample data set with order 1 holding doors copies of its "330" door.
struct DoorsRoot {
    QTemporaryDir dir;
    QString root;
    std::unique_ptr<app::CDataWorkspace> ws;
    std::unique_ptr<app::WorkspaceReportHost> host;

    explicit DoorsRoot(int doors) {
        ensureApp();
        root = dir.filePath(QStringLiteral("root"));
        QString error;
        if (!sample::writeSampleDataSet(root, &error)) qFatal("%s", qPrintable(error));
        QDir().mkpath(root + QStringLiteral("/Excel"));
        ws = std::make_unique<app::CDataWorkspace>(root);
        if (!ws->openReadOnly(&error)) qFatal("%s", qPrintable(error));
        host = std::make_unique<app::WorkspaceReportHost>(*ws);
        auto& items = host->orderRecord(sample::kOrderNumber)->foldingDoorItems;
        const CFoldingDoorOrderObject model = *items.map.get(QStringLiteral("2"));
        items.map.clear();
        items.counter = 0;
        for (int i = 0; i < doors; ++i) items.add(std::make_unique<CFoldingDoorOrderObject>(model));
    }
};

void BM_FDExcelReport(benchmark::State& state) {
    DoorsRoot data(int(state.range(0)));
    Quiet quiet;
    platform::MessageService* old = platform::setMessageService(&quiet);
    FDExcelRecipe recipe(*data.host);
    recipe.setSaving({data.host->excelFolder(), false});
    for (auto _ : state) {
        CQEL2022Doc doc;
        const ReportBuild build = buildReport(doc, recipe, *data.host, sample::kOrderNumber);
        benchmark::DoNotOptimize(build.pageStarts.size());
    }
    platform::setMessageService(old);
    state.counters["doors"] = double(state.range(0));
    state.counters["output_bytes"] = double(QFileInfo(recipe.savedPath()).size());
    state.counters["sheets"] = recipe.lastWorkbook() ? recipe.lastWorkbook()->sheetCount() : 0;
}
BENCHMARK(BM_FDExcelReport)->Arg(100)->Unit(benchmark::kMillisecond);

// The workbook part alone: the system workbook read once, a sheet copied
// and filled per door, the whole workbook made.
void BM_FDExcelWorkbookOnly(benchmark::State& state) {
    DoorsRoot data(1);
    workbook::WorkbookReader source;
    QString error;
    if (!source.openData(sample::foldingDoorWorkbook(), &error)) qFatal("%s", qPrintable(error));
    const CFoldingDoorOrderObject& door = *data.host->orderRecord(sample::kOrderNumber)->foldingDoorItems.map.get(QStringLiteral("1"));
    const TakeoffServices& services = data.host->takeoffServices();
    Problems problems;
    const FoldingDoorSections fd =
        foldingDoorSections(door, *services.GetFDSystemObject(door.systemName), services, door.colour, problems);
    qint64 bytes = 0;
    for (auto _ : state) {
        workbook::WorkbookWriter book;
        for (int i = 0; i < state.range(0); ++i) {
            const int sheet = book.copySheet(*source.sheet(QStringLiteral("330")), source.styles(), 0);
            writeFoldingDoorCells(book, sheet, fd, sample::kCustomerName, door.colour);
        }
        bytes = book.toBytes(&error).size();
    }
    state.counters["doors"] = double(state.range(0));
    state.counters["output_bytes"] = double(bytes);
}
BENCHMARK(BM_FDExcelWorkbookOnly)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
