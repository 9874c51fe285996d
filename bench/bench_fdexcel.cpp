// The folding-door spreadsheet: an order of 100 folding doors of one style
// on one system, whose workbook gives every door's sheet. Time of the
// whole report (blocks, sheets, cells, the workbook saved) and of the
// workbook alone; the output's size in bytes. And a hostile system
// workbook read or refused: its time and the peak resident memory.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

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
#include "workbook/ZipParts.h"
#include "BenchMemory.h"
#include "BenchMain.h"

using namespace qel;

namespace {

// Creates the process's one application object only on the first call, so every benchmark can call
// this freely. The offscreen platform is set only when the environment names none, so the run
// starts without a display. argc and argv are static because Qt requires them to stay valid for
// the application's whole lifetime.
void ensureApp() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_fdexcel";
    static char* argv[] = {name, nullptr};
    // The object is never deleted and lives until the process ends.
    new QGuiApplication(argc, argv);
}

// Answers every message with Ok and shows nothing, so a report build that would ask or warn runs
// through without a user.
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

    // Writes the sample data set into a fresh temporary directory, opens it read-only, then
    // replaces the order's folding-door items with `doors` copies of item "2". Each failure stops
    // the process through qFatal, so no benchmark runs on partial data.
    explicit DoorsRoot(int doors) {
        ensureApp();
        root = dir.filePath(QStringLiteral("root"));
        QString error;
        if (!sample::writeSampleDataSet(root, &error)) qFatal("%s", qPrintable(error));
        // mkpath also creates missing parents and returns true when the folder already exists.
        QDir().mkpath(root + QStringLiteral("/Excel"));
        ws = std::make_unique<app::CDataWorkspace>(root);
        if (!ws->openReadOnly(&error)) qFatal("%s", qPrintable(error));
        host = std::make_unique<app::WorkspaceReportHost>(*ws);
        auto& items = host->orderRecord(sample::kOrderNumber)->foldingDoorItems;
        // The model is copied by value before the map is cleared, because clearing destroys the
        // object the map held.
        const CFoldingDoorOrderObject model = *items.map.get(QStringLiteral("2"));
        items.map.clear();
        items.counter = 0;
        // Each door is its own heap copy of model; with 100 the order holds 100 identical doors.
        for (int i = 0; i < doors; ++i) items.add(std::make_unique<CFoldingDoorOrderObject>(model));
    }
};

// Times buildReport end to end, each iteration on a fresh document with messages silenced. The
// recipe and its saving settings are made once, so every iteration saves to the same place, and
// the counters read the file and workbook left by the final iteration.
void BM_FDExcelReport(benchmark::State& state) {
    DoorsRoot data(int(state.range(0)));
    Quiet quiet;
    // The previous service is kept and put back after the loop, so later benchmarks in the process
    // see it unchanged.
    platform::MessageService* old = platform::setMessageService(&quiet);
    FDExcelRecipe recipe(*data.host);
    recipe.setSaving({data.host->excelFolder(), false});
    for (auto _ : state) {
        CQEL2022Doc doc;
        const ReportBuild build = buildReport(doc, recipe, *data.host, sample::kOrderNumber);
        // Keeps the build's result in use so the build cannot be dropped as dead code.
        benchmark::DoNotOptimize(build.pageStarts.size());
    }
    platform::setMessageService(old);
    state.counters["doors"] = double(state.range(0));
    // QFileInfo gives 0 when no saved file exists.
    state.counters["output_bytes"] = double(QFileInfo(recipe.savedPath()).size());
    // Reports 0 sheets when the recipe holds no workbook.
    state.counters["sheets"] = recipe.lastWorkbook() ? recipe.lastWorkbook()->sheetCount() : 0;
}
// The 100 reaches DoorsRoot as state.range(0), the number of doors.
BENCHMARK(BM_FDExcelReport)->Arg(100)->Unit(benchmark::kMillisecond);

// The workbook part alone: the system workbook read once, a sheet copied
// and filled per door, the whole workbook made.
void BM_FDExcelWorkbookOnly(benchmark::State& state) {
    // One door is enough: its sections are worked out once, outside the timing, and written
    // range(0) times.
    DoorsRoot data(1);
    workbook::WorkbookReader source;
    QString error;
    // The system workbook is parsed once, before the loop, so reading it is not timed and every
    // iteration copies from the same source.
    if (!source.openData(sample::foldingDoorWorkbook(), &error)) qFatal("%s", qPrintable(error));
    // door refers into data's order, so data must outlive it.
    const CFoldingDoorOrderObject& door = *data.host->orderRecord(sample::kOrderNumber)->foldingDoorItems.map.get(QStringLiteral("1"));
    const TakeoffServices& services = data.host->takeoffServices();
    Problems problems;
    const FoldingDoorSections fd =
        foldingDoorSections(door, *services.GetFDSystemObject(door.systemName), services, door.colour, problems);
    qint64 bytes = 0;
    for (auto _ : state) {
        workbook::WorkbookWriter book;
        for (int i = 0; i < state.range(0); ++i) {
            // Each door gets its own copy of sheet "330" with the source's styles, and the
            // returned index is the sheet its cells are written into.
            const int sheet = book.copySheet(*source.sheet(QStringLiteral("330")), source.styles(), 0);
            writeFoldingDoorCells(book, sheet, fd, sample::kCustomerName, door.colour);
        }
        // Serialising is part of the timed work; bytes keeps only the last iteration's size.
        bytes = book.toBytes(&error).size();
    }
    state.counters["doors"] = double(state.range(0));
    state.counters["output_bytes"] = double(bytes);
}
BENCHMARK(BM_FDExcelWorkbookOnly)->Arg(100)->Unit(benchmark::kMillisecond);

// A workbook of one sheet whose styles part is the body given, named by
// that many relationships of the workbook.
QByteArray styledWorkbook(const QByteArray& styles, int relationships) {
    // Builds a minimal package: content types, the root relationships pointing to the workbook, a
    // workbook of one sheet "330", its relationships, an empty worksheet and styles.xml wrapping
    // the given body.
    const QByteArray head = R"(<?xml version="1.0" encoding="UTF-8"?>)";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    QByteArray rels = head + R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                             R"(<Relationship Id="rId1" Type=")" + rel + R"(worksheet" Target="worksheets/sheet1.xml"/>)";
    // Ids run rS0, rS1 and so on, and all of them target the same styles.xml, so with 100 the one
    // part is named 100 times.
    for (int i = 0; i < relationships; ++i)
        rels += "<Relationship Id=\"rS" + QByteArray::number(i) + "\" Type=\"" + rel + "styles\" Target=\"styles.xml\"/>";
    rels += "</Relationships>";
    const std::vector<workbook::ZipPart> parts = {
        {QStringLiteral("[Content_Types].xml"), head + R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)"},
        {QStringLiteral("_rels/.rels"),
         head + R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                R"(<Relationship Id="rId1" Type=")" + rel + R"(officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {QStringLiteral("xl/workbook.xml"),
         head + R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                R"(<sheets><sheet name="330" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
        {QStringLiteral("xl/worksheets/sheet1.xml"),
         head + R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData/></worksheet>)"},
        {QStringLiteral("xl/styles.xml"),
         head + R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" + styles +
             "</styleSheet>"},
    };
    QString error;
    // zipParts packs the parts into the archive the reader opens; its error text is not passed on.
    return workbook::zipParts(parts, &error);
}

// 0: a million cell formats; 1: a hundred style relationships to one part
// of 31 MB of wide cell formats; 2: the same relationships to a part of
// 31 MB of which the records are few (read).
void BM_HostileStyleWorkbook(benchmark::State& state) {
    QByteArray styles;
    if (state.range(0) == 0) {
        styles = "<cellXfs>";
        // Each record is 29 bytes, so the body is about 29 MB of records.
        for (int i = 0; i < 1000000; ++i) styles += R"(<xf numFmtId="0" fontId="0"/>)";
        styles += "</cellXfs>";
    } else {
        QByteArray wide = R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0")";
        // Sixty extra attributes, a0="0" to a59="59", make each record 582 bytes.
        for (int i = 0; i < 60; ++i) wide += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
        wide += "/>";
        const qsizetype size = 31 * 1024 * 1024;
        // Case 1 repeats the record 32,505,856 / 582 = 55,851 times. Case 2 is as large, but that
        // size is a comment followed by a single record, so it separates the part's size from its
        // record count.
        styles = state.range(0) == 1 ? QByteArray("<cellXfs>") + wide.repeated(size / wide.size()) + "</cellXfs>"
                                     : "<!--" + QByteArray(size, 'x') + "--><cellXfs>" + wide + "</cellXfs>";
    }
    // Case 0 uses one styles relationship; cases 1 and 2 use 100.
    const QByteArray book = styledWorkbook(styles, state.range(0) == 0 ? 1 : 100);
    styles.clear();
    // clear alone keeps the buffer's capacity, and squeeze frees it, so the measured resident
    // memory does not carry these tens of megabytes.
    styles.squeeze();
    bool read = false;
    double peak = 0;
    for (auto _ : state) {
        // The peak is reset before each openData, so each reading covers one read, and the largest
        // over all iterations is kept.
        bench::resetPeakResident();
        workbook::WorkbookReader reader;
        QString error;
        // Only the last iteration's outcome is reported; a refusal counts as 0.
        read = reader.openData(book, &error);
        peak = std::max(peak, bench::peakResidentMegabytes());
    }
    state.counters["read"] = read ? 1 : 0;
    state.counters["peak_resident_mb"] = peak;
}
// DenseRange(0, 2) runs cases 0, 1 and 2.
BENCHMARK(BM_HostileStyleWorkbook)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return qel::bench::runBenchmarks(argc, argv); }
