#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "data/FamilyOrderItems.h"
#include "data/OrderObject.h"
#include "reports/QEL2022Doc.h"
#include "reports/fdexcel/FDExcelRecipe.h"
#include "reports/workorder/FamilySections.h"
#include "support/SampleData.h"
#include "support/Seams.h"
#include "takeoff/TakeoffServices.h"
#include "workbook/WorkbookReader.h"
#include "workbook/WorkbookWriter.h"

namespace qel {
namespace {

using workbook::CellType;
using workbook::WorkbookReader;
using workbook::Worksheet;

// The sample data set as a data root with its Excel folder; the desktop's
// programs and message boxes recorded.
struct FDExcel : ::testing::Test {
    QTemporaryDir dir;
    QString root, excel;
    std::unique_ptr<app::CDataWorkspace> ws;
    std::unique_ptr<app::WorkspaceReportHost> host;
    test::ScriptedMessages messages;
    test::RecordedPrograms programs;

    void SetUp() override {
        root = dir.filePath(QStringLiteral("root"));
        QString error;
        ASSERT_TRUE(sample::writeSampleDataSet(root, &error)) << error.toStdString();
        excel = root + QStringLiteral("/Excel");
        ASSERT_TRUE(QDir().mkpath(excel));
        ws = std::make_unique<app::CDataWorkspace>(root);
        ASSERT_TRUE(ws->openReadOnly(&error)) << error.toStdString();
        ws->setCurrentOrderKey(sample::kOrderNumber);
        host = std::make_unique<app::WorkspaceReportHost>(*ws);
    }
    COrderObject& order() { return *host->orderRecord(sample::kOrderNumber); }

    // One run as the window makes it: saved into the Excel folder and opened.
    ReportBuild run(FDExcelRecipe& recipe, CQEL2022Doc& doc, const QString& number = sample::kOrderNumber) {
        recipe.setSaving({host->excelFolder(), true});
        return buildReport(doc, recipe, *host, number);
    }
    QString savedName() const {
        return orderWorkbookName(sample::kOrderNumber, sample::kCustomerName);
    }
    WorkbookReader readSaved(const QString& path) {
        WorkbookReader r;
        QString error;
        EXPECT_TRUE(r.open(path, &error)) << error.toStdString();
        return r;
    }
    FoldingDoorSections sectionsOf(const QString& key) {
        const CFoldingDoorOrderObject& item = *order().foldingDoorItems.map.get(key);
        Problems p;
        return foldingDoorSections(item, *host->takeoffServices().GetFDSystemObject(item.systemName),
                                   host->takeoffServices(), item.colour, p);
    }
    // An office's two faults the sample set is clean of: a door of a style
    // whose sheet is not in its system's workbook ("220") and a system
    // without a workbook (the second).
    void dropSheetAndWorkbook() {
        WorkbookReader source;
        QString error;
        ASSERT_TRUE(source.openData(sample::foldingDoorWorkbook(), &error)) << error.toStdString();
        workbook::WorkbookWriter book;
        int position = 0;
        for (const Worksheet& s : source.sheets())
            if (s.name != QLatin1String("220")) book.copySheet(s, source.styles(), position++);
        book.removeSheet(book.sheetCount() - 1);  // the empty "Sheet1"
        const QString reports = root + QStringLiteral("/Reports/");
        test::writeAll(reports + sample::kFoldingSystem + QStringLiteral(".xlsx"), book.toBytes(&error));
        ASSERT_TRUE(QFile::remove(reports + sample::kSecondFoldingSystem + QStringLiteral(".xlsx")));
    }
    QStringList textCells(const Worksheet& s) {
        QStringList out;
        for (const auto& [key, c] : s.cells)
            if (c.type == CellType::String) out << c.text;
        return out;
    }
};

const workbook::Cell& at(const Worksheet& s, const char* name) {
    int row = 0, column = 0;
    workbook::parseCellName(QString::fromLatin1(name), &row, &column);
    static const workbook::Cell empty;
    const workbook::Cell* c = s.cell(row, column);
    return c ? *c : empty;
}

// The sample order: doors "101", "330", "330" with a mid rail, "220" (its
// sheet taken out of the workbook) and one on a system whose workbook is
// taken away.
TEST_F(FDExcel, SampleOrderGivesOneSheetPerDoorWithItsCells) {
    dropSheetAndWorkbook();
    FDExcelRecipe recipe(*host);
    CQEL2022Doc doc;
    const ReportBuild build = run(recipe, doc);
    ASSERT_TRUE(build.filled);
    EXPECT_FALSE(build.closeRequested);

    const QString book = QDir(root + QStringLiteral("/Reports")).filePath(sample::kFoldingSystem + QStringLiteral(".xlsx"));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("No sheet 220 in ") + QDir::toNativeSeparators(book)))
        << messages.shown[0].toStdString();
    EXPECT_TRUE(messages.shown[0].contains(
        QStringLiteral("System File %1 not present.!!!\n\nCannot Generate Excel report.!!!")
            .arg(QDir::toNativeSeparators(root + QStringLiteral("/Reports/") + sample::kSecondFoldingSystem +
                                          QStringLiteral(".xlsm")))))
        << messages.shown[0].toStdString();

    // Saved in the Excel folder, then handed to the desktop's program.
    const QString path = QDir(excel).filePath(savedName());
    EXPECT_EQ(recipe.savedPath(), path);
    EXPECT_EQ(programs.files, QStringList{path});
    const WorkbookReader out = readSaved(path);
    // In the order of the doors, and no empty sheet of the new workbook.
    EXPECT_EQ(out.sheetNames(), (QStringList{"101", "330", "330 (2)"}));
    // Each prints as its system's sheet does.
    for (const Worksheet& s : out.sheets()) {
        SCOPED_TRACE(s.name.toStdString());
        EXPECT_EQ(s.printArea, QStringLiteral("A1:J36"));
        EXPECT_EQ(s.pageSetUpProperties.attribute(QStringLiteral("fitToPage")), QStringLiteral("1"));
        EXPECT_EQ(s.pageSetup.attribute(QStringLiteral("fitToWidth")), QStringLiteral("1"));
        EXPECT_EQ(s.pageSetup.attribute(QStringLiteral("orientation")), QStringLiteral("landscape"));
    }

    const Worksheet& plain = *out.sheet(QStringLiteral("330"));
    const FoldingDoorSections fd = sectionsOf(QStringLiteral("2"));
    EXPECT_EQ(at(plain, "B1").text, sample::kCustomerName);
    EXPECT_EQ(at(plain, "A2").text, QStringLiteral("System:"));
    EXPECT_EQ(at(plain, "B2").text, sample::kFoldingSystem);
    EXPECT_EQ(at(plain, "B3").text, QStringLiteral("White"));
    EXPECT_EQ(at(plain, "H2").numberText, QStringLiteral("2403"));
    EXPECT_EQ(at(plain, "I2").numberText, QStringLiteral("2101"));
    EXPECT_EQ(at(plain, "J2").numberText, QStringLiteral("31"));
    // "Square": 2101 - 41 - 43 + 3 + 5, less the cill of 31.
    EXPECT_EQ(at(plain, "B20").numberText, QStringLiteral("2403.0"));
    EXPECT_EQ(at(plain, "C20").numberText, QStringLiteral("1994.0"));
    EXPECT_EQ(at(plain, "D20").text, QStringLiteral("Square"));
    ASSERT_EQ(fd.leaves.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const int row = 22 + i;
        const workbook::Cell* rail = plain.cell(row, 2);
        ASSERT_NE(rail, nullptr);
        EXPECT_EQ(rail->numberText, QString::number(qint64(fd.leaves[std::size_t(i)].railLength)));
        EXPECT_DOUBLE_EQ(plain.cell(row, 3)->number, fd.leaves[std::size_t(i)].height);
        EXPECT_EQ(plain.cell(row, 4)->text, fd.leaves[std::size_t(i)].members());
        EXPECT_EQ(plain.cell(row, 1)->text, QStringLiteral("Leaf %1").arg(i + 1));  // the workbook's own label
    }
    EXPECT_EQ(at(plain, "D22").text, QStringLiteral("H - F"));
    EXPECT_EQ(at(plain, "A30").text, QStringLiteral("Glass"));
    EXPECT_EQ(at(plain, "B30").text, QStringLiteral("G28 - 28mm sealed unit"));
    EXPECT_EQ(at(plain, "A31").type, CellType::Empty);
    EXPECT_DOUBLE_EQ(at(plain, "B32").number, fd.glassWidth);
    EXPECT_DOUBLE_EQ(at(plain, "C32").number, fd.glassHeight);
    EXPECT_EQ(at(plain, "D32").numberText, QStringLiteral("3"));
    // The workbook's formulas and formats came along.
    EXPECT_EQ(at(plain, "E32").type, CellType::Formula);
    EXPECT_EQ(at(plain, "B35").text, QStringLiteral("SUM(B22:B28)"));
    EXPECT_GE(at(plain, "C20").style, 0);

    const Worksheet& mid = *out.sheet(QStringLiteral("330 (2)"));
    const FoldingDoorSections fm = sectionsOf(QStringLiteral("3"));
    ASSERT_TRUE(fm.midRail);
    EXPECT_EQ(at(mid, "H2").numberText, QStringLiteral("2407"));
    EXPECT_EQ(at(mid, "C20").numberText, QStringLiteral("2172.0"));  // "Mitre": 2203 less the cill
    for (const auto& [row, height] : {std::pair{"32", fm.topGlassHeight}, std::pair{"33", fm.bottomGlassHeight}}) {
        const QByteArray a = QByteArray("A") + row, b = QByteArray("B") + row, c = QByteArray("C") + row,
                         d = QByteArray("D") + row;
        EXPECT_EQ(at(mid, a.constData()).text, QStringLiteral("G28 - 28mm sealed unit"));
        EXPECT_DOUBLE_EQ(at(mid, b.constData()).number, fm.glassWidth);
        EXPECT_DOUBLE_EQ(at(mid, c.constData()).number, height);
        EXPECT_EQ(at(mid, d.constData()).numberText, QStringLiteral("3"));
    }
    EXPECT_EQ(at(mid, "B30").type, CellType::Empty);

    // The door without a sheet wrote nothing, not even into the sheet before it.
    for (const Worksheet& s : out.sheets())
        for (const auto& [key, c] : s.cells) EXPECT_NE(c.number, 1603.0) << s.name.toStdString();
    EXPECT_EQ(at(*out.sheet(QStringLiteral("101")), "H2").numberText, QStringLiteral("1001"));

    // On screen: a block per door with a workbook, the door without a sheet
    // included, each on a page of its own; none for the door without one.
    const QString text = doc.plainText();
    for (const char* door : {"FD-101", "FD-330", "FD-220"}) EXPECT_TRUE(text.contains(QLatin1String(door))) << door;
    EXPECT_FALSE(text.contains(QStringLiteral("FD-202")));
    EXPECT_EQ(text.count(QStringLiteral("FD-330  :")), 2);
    EXPECT_FALSE(text.contains(QStringLiteral("WOPIC")));
    EXPECT_FALSE(text.contains(QStringLiteral("WindowEnd")));
    EXPECT_GE(build.pageStarts.size(), 5u);
}

TEST_F(FDExcel, RerunReplacesTheWorkbookWholeAndCarriesNothingOver) {
    dropSheetAndWorkbook();
    FDExcelRecipe recipe(*host);
    CQEL2022Doc doc;
    run(recipe, doc);
    const QString path = QDir(excel).filePath(savedName());
    const QByteArray first = test::readAll(path);
    ASSERT_FALSE(first.isEmpty());
    // A second run with the same recipe: the same workbook, replacing the
    // file; no temporary file stays.
    run(recipe, doc);
    EXPECT_EQ(test::readAll(path), first);
    EXPECT_EQ(QDir(excel).entryList(QDir::Files | QDir::Hidden), QStringList{savedName()});

    // The doors change: only the door without a sheet is left. Its cells go
    // nowhere, neither into the sheets of the last run.
    auto& doors = order().foldingDoorItems.map;
    for (const char* key : {"1", "2", "3", "5"}) doors.remove(QString::fromLatin1(key));
    run(recipe, doc);
    const WorkbookReader out = readSaved(path);
    EXPECT_EQ(out.sheetNames(), QStringList{QStringLiteral("Sheet1")});
    EXPECT_TRUE(out.sheets()[0].cells.empty());
}

TEST_F(FDExcel, HostileCustomerNamesStayInTheExcelFolderAndStayText) {
    struct Case {
        const char* customer;
        const char* file;
    } cases[] = {
        {"../x/y", "Ord_1__x_y.xlsx"},
        {"A:B", "Ord_1_A_B.xlsx"},
        {"=1+1", "Ord_1__1_1.xlsx"},
        {" .hidden", "Ord_1_hidden.xlsx"},
        {"C:\\Windows\\evil", "Ord_1_C__Windows_evil.xlsx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer);
        order().customerName = QString::fromUtf8(c.customer);
        FDExcelRecipe recipe(*host);
        CQEL2022Doc doc;
        run(recipe, doc);
        EXPECT_EQ(recipe.savedPath(), QDir(excel).filePath(QString::fromLatin1(c.file)));
        ASSERT_TRUE(QFileInfo::exists(recipe.savedPath()));
        const WorkbookReader out = readSaved(recipe.savedPath());
        const workbook::Cell& name = at(*out.sheet(QStringLiteral("330")), "B1");
        EXPECT_EQ(name.type, CellType::String);
        EXPECT_EQ(name.text, QString::fromUtf8(c.customer));
    }
    // Nothing landed outside the Excel folder.
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/x")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Excel/../x/y")));
    const QString longName(200, u'n');
    EXPECT_EQ(orderWorkbookName(QStringLiteral("7"), longName), QStringLiteral("Ord_7_") + QString(80, u'n') + ".xlsx");
    EXPECT_EQ(orderWorkbookName(QStringLiteral("../1"), QStringLiteral("Ann")), QStringLiteral("Ord__1_Ann.xlsx"));
}

TEST_F(FDExcel, UnreadableSystemWorkbookSkipsItsDoorsOnly) {
    const QString book = root + QStringLiteral("/Reports/") + sample::kFoldingSystem + QStringLiteral(".xlsx");
    test::writeAll(book, QByteArray("this is no workbook"));
    // The other system gets a good one: its door is written.
    test::writeAll(root + QStringLiteral("/Reports/") + sample::kSecondFoldingSystem + QStringLiteral(".xlsx"),
                   sample::foldingDoorWorkbook());
    order().foldingDoorItems.map.get(QStringLiteral("5"))->styleCode = QStringLiteral("FD:330");
    FDExcelRecipe recipe(*host);
    CQEL2022Doc doc;
    run(recipe, doc);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("System File %1 cannot be read").arg(QDir::toNativeSeparators(book))))
        << messages.shown[0].toStdString();
    const WorkbookReader out = readSaved(recipe.savedPath());
    EXPECT_EQ(out.sheetNames(), QStringList{"330"});
    EXPECT_EQ(at(out.sheets()[0], "B2").text, sample::kSecondFoldingSystem);
    EXPECT_TRUE(doc.plainText().contains(QStringLiteral("FD-330")));
    EXPECT_FALSE(doc.plainText().contains(QStringLiteral("FD-101")));
}

// A system name is a file name in the Reports folder only when it is a
// bare one: a path to a workbook that is there finds nothing.
TEST_F(FDExcel, SystemNameThatIsAPathFindsNoWorkbook) {
    auto& doors = order().foldingDoorItems.map;
    doors.get(QStringLiteral("5"))->systemName = QStringLiteral("../Reports/") + sample::kFoldingSystem;
    FDExcelRecipe recipe(*host);
    CQEL2022Doc doc;
    run(recipe, doc);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("/Reports/../Reports/Bifold 60.xlsm not present.!!!")))
        << messages.shown[0].toStdString();
    EXPECT_EQ(readSaved(recipe.savedPath()).sheetNames(), (QStringList{"101", "330", "330 (2)", "220"}));
}

TEST_F(FDExcel, SavingAndOpeningFailuresAreReported) {
    {
        // No program for workbooks: one message says where it is.
        programs.fileOpens = false;
        FDExcelRecipe recipe(*host);
        CQEL2022Doc doc;
        run(recipe, doc);
        const QString path = QDir::toNativeSeparators(QDir(excel).filePath(savedName()));
        EXPECT_TRUE(messages.shown.last().contains(QStringLiteral("The workbook is saved as %1").arg(path)))
            << messages.shown.last().toStdString();
    }
    {
        // The Excel folder is gone: the error and the reason, the report kept.
        ASSERT_TRUE(QDir(excel).removeRecursively());
        FDExcelRecipe recipe(*host);
        CQEL2022Doc doc;
        const ReportBuild build = run(recipe, doc);
        EXPECT_TRUE(build.filled);
        // In the run's one message box, after the door messages.
        EXPECT_TRUE(messages.shown.last().endsWith(QStringLiteral("Error exporting xlsx as pdf file.!!!\n") +
                                                   QDir::toNativeSeparators(QDir(excel).filePath(savedName())) +
                                                   QStringLiteral(": No such file or directory")))
            << messages.shown.last().toStdString();
        EXPECT_TRUE(recipe.savedPath().isEmpty());
        EXPECT_TRUE(doc.plainText().contains(QStringLiteral("FD-330")));
    }
}

TEST_F(FDExcel, OrderWithoutFoldingDoorsSaysSoAndWritesNothing) {
    order().foldingDoorItems.map.clear();
    FDExcelRecipe recipe(*host);
    CQEL2022Doc doc;
    const ReportBuild build = run(recipe, doc);
    EXPECT_FALSE(build.closeRequested);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0], QStringLiteral("Order does not have Folding Doors.!!!"));
    EXPECT_EQ(recipe.lastWorkbook(), nullptr);
    EXPECT_TRUE(QDir(excel).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(programs.files.isEmpty());
}

// The second order: a mid-rail door and a "422FM", which is no folding door.
TEST_F(FDExcel, StyleWithAnFIsMarkedNotAFoldingDoor) {
    FDExcelRecipe recipe(*host);
    CQEL2022Doc doc;
    run(recipe, doc, sample::kFamilyOrderNumber);
    const QString text = doc.plainText();
    EXPECT_EQ(text.count(kNotAFoldingDoor), 1) << text.toStdString();
    EXPECT_LT(text.indexOf(QStringLiteral("FD-101")), text.indexOf(kNotAFoldingDoor));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    const WorkbookReader out = readSaved(recipe.savedPath());
    EXPECT_EQ(out.sheetNames(), (QStringList{"101", "422FM"}));
    EXPECT_EQ(at(*out.sheet(QStringLiteral("101")), "A32").text, QStringLiteral("G4 - 4mm clear float"));  // with its mid rail
}

}  // namespace
}  // namespace qel
