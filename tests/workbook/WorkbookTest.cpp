/*
 * Tests the workbook layer: cell and sheet names, writing and reading back, copying sheets between
 * workbooks, and refusing hostile packages. Helpers build zip packages by hand: handWorkbook gives
 * a fixed five-part package, withWorkbookParts and withStyles add relationships and parts to it,
 * and zipOf packs them with zipParts. unzip turns written bytes back into a name-to-bytes map so
 * tests can check the raw XML. Round-trip tests write with WorkbookWriter, reopen with
 * WorkbookReader, and sometimes copy a read sheet into a new writer with copySheet before reading
 * again. Hostile tests give the reader WorkbookLimits and first open a good workbook in the same
 * reader, so a failed open must also clear what it held.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include "workbook/WorkbookReader.h"
#include "workbook/WorkbookWriter.h"
#include "workbook/ZipParts.h"

using namespace qel::workbook;

namespace {

// The names and texts of every part of a zip.
std::map<QString, QByteArray> unzip(const QByteArray& bytes) {
    // A package that fails to open gives an empty map, so a later parts.at() throws and the test
    // fails instead of passing silently.
    std::map<QString, QByteArray> out;
    QBuffer buffer;
    buffer.setData(bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip)) return out;
    // goToFirstFile and goToNextFile return false once no entry is left; two entries of the same
    // name would leave only the last one's bytes in the map.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile f(&zip);
        f.open(QIODevice::ReadOnly);
        out[zip.getCurrentFileName()] = f.readAll();
    }
    return out;
}

// The XML declaration is joined to the caller's text with no line break between them.
QByteArray part(const char* xml) { return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>)") + xml; }

// The package-level relationship that leads to xl/workbook.xml; the "no workbook part" case below
// is a zip that has neither this nor the workbook.
const char* kRootRels =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

// A workbook of one sheet written by hand, its sheet XML given.
std::vector<ZipPart> handWorkbook(const QByteArray& sheetXml, const QString& sheetName = QStringLiteral("330")) {
    // The one sheet is named by r:id rId1, which the rId1 worksheet relationship in
    // xl/_rels/workbook.xml.rels maps to worksheets/sheet1.xml.
    const QByteArray workbook =
        part(R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
             R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
             R"(<sheet name=")") +
        sheetName.toUtf8() + R"(" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    // Tests below rely on this order: parts[2] is the workbook, parts[3] its relationships, and
    // pop_back drops the sheet part.
    return {
        {QStringLiteral("[Content_Types].xml"), part(R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)")},
        {QStringLiteral("_rels/.rels"), part(kRootRels)},
        {QStringLiteral("xl/workbook.xml"), workbook},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         part(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
              R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
              R"(</Relationships>)")},
        {QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml},
    };
}

// Cell A1 holds the inline string "Glass" and B1 the number 7; the copy tests read A1 back.
QByteArray plainSheet() {
    return part(R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
                R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Glass</t></is></c><c r="B1"><v>7</v></c></row>)"
                R"(</sheetData></worksheet>)");
}

// A failed pack records a non-fatal failure and still returns, so the test goes on and the
// reader's own error is shown as well.
QByteArray zipOf(const std::vector<ZipPart>& parts) {
    QString error;
    const QByteArray bytes = zipParts(parts, &error);
    EXPECT_FALSE(bytes.isEmpty()) << error.toStdString();
    return bytes;
}

// A workbook with every kind of cell the layer keeps.
WorkbookWriter richWorkbook() {
    // Rows and columns are 1-based as (row, column), so (20, 2) is B20; the writer already holds a
    // "Sheet1", and index 0 places "330" in front of it.
    WorkbookWriter w;
    const int s = w.addSheet(QStringLiteral("330"), 0);
    // Leading and trailing spaces and the XML-special characters must survive escaping and
    // reading.
    w.setText(s, 1, 2, QStringLiteral("  Smith & Sons <Ltd>  "));
    w.setInteger(s, 2, 8, 1800);
    w.setReal(s, 20, 2, 1234.5);
    // A whole number written as a real reads back as "2000.0", while the integer 1800 reads back
    // as "1800".
    w.setReal(s, 20, 3, 2000);
    // The leading "=" is dropped: the cell reads back as the formula "B20*2".
    w.setFormula(s, 21, 2, QStringLiteral("=B20*2"));
    // Text that looks like a formula is stored as a string and reads back as one.
    w.setText(s, 3, 1, QStringLiteral("=1+1"));
    // The style is bold with number format "0.0" and a fill colour; the returned index is what
    // setStyle takes.
    const int bold = w.addStyle({true, QStringLiteral("0.0"), QStringLiteral("FFDDEBF7")});
    w.setStyle(s, 20, 2, bold);
    w.setColumnWidth(s, 2, 18.5);
    w.merge(s, QStringLiteral("A30:B31"));
    return w;
}

}  // namespace

// Column 27 is AA (26 single letters first) and 16384 is XFD, the last column a sheet allows.
TEST(WorkbookNames, CellNamesAndSheetNames) {
    EXPECT_EQ(cellName(20, 2), QStringLiteral("B20"));
    EXPECT_EQ(cellName(1, 27), QStringLiteral("AA1"));
    EXPECT_EQ(cellName(1, 16384), QStringLiteral("XFD1"));
    int r = 0, c = 0;
    // "$" markers are accepted and dropped: "$AA$7" gives row 7, column 27.
    EXPECT_TRUE(parseCellName(QStringLiteral("$AA$7"), &r, &c));
    EXPECT_EQ(r, 7);
    EXPECT_EQ(c, 27);
    // Refused: empty text, a letter or digit alone, row 0, a column past XFD, a row past 1048576,
    // letters after the row, and a non-ASCII letter.
    for (const char* bad : {"", "A", "7", "A0", "XFE1", "A1048577", "A1B", "ÄB1"})
        EXPECT_FALSE(parseCellName(QString::fromUtf8(bad), &r, &c)) << bad;

    // Forbidden characters become "_", surrounding quotes go, an empty name becomes "Sheet", and a
    // 40-character name is cut to 31.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"330", "330"},
        {"a:b\\c/d?e*f[g]h", "a_b_c_d_e_f_g_h"},
        {"'quoted'", "quoted"},
        {"", "Sheet"},
        {"1234567890123456789012345678901234567890", "1234567890123456789012345678901"},
    };
    for (const Case& k : cases) EXPECT_EQ(safeSheetName(QString::fromUtf8(k.in)), QString::fromUtf8(k.out)) << k.in;
    // A clash adds " (n)" with the smallest n from 2 that is free: with "330" and "330 (2)" taken,
    // the answer is "330 (3)".
    EXPECT_EQ(uniqueSheetName(QStringLiteral("330"), {QStringLiteral("330")}), QStringLiteral("330 (2)"));
    EXPECT_EQ(uniqueSheetName(QStringLiteral("330"), {QStringLiteral("330"), QStringLiteral("330 (2)")}),
              QStringLiteral("330 (3)"));
    // The taken name is given case-folded as "sheet1" and still clashes with "Sheet1", so names
    // are compared without letter case.
    EXPECT_EQ(uniqueSheetName(QStringLiteral("Sheet1"), {QStringLiteral("Sheet1").toCaseFolded()}),
              QStringLiteral("Sheet1 (2)"));
    // Forty x's are cut to 31 and clash with 31 x's; the base is shortened to 27 so that " (2)"
    // keeps the result at 31 characters.
    const QString longName(40, u'x');
    const QString unique = uniqueSheetName(longName, {QString(31, u'x')});
    EXPECT_EQ(unique.size(), 31);
    EXPECT_TRUE(unique.endsWith(QStringLiteral(" (2)")));
}

TEST(WorkbookRoundTrip, EveryKeptKindOfCellReadsBack) {
    QString error;
    WorkbookWriter w = richWorkbook();
    // The writer's own "Sheet1" stays after the sheet added at index 0.
    EXPECT_EQ(w.sheetNames(), (QStringList{QStringLiteral("330"), QStringLiteral("Sheet1")}));
    const QByteArray bytes = w.toBytes(&error);
    ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();

    // Read, copy into a second workbook, read again: both give the same.
    WorkbookReader first;
    ASSERT_TRUE(first.openData(bytes, &error)) << error.toStdString();
    WorkbookWriter again;
    // The copy takes the source reader's styles along with the sheet; the second reader must then
    // see the same cells and the same bold, fill and format as the first.
    again.copySheet(*first.sheet(QStringLiteral("330")), first.styles(), 0);
    WorkbookReader second;
    ASSERT_TRUE(second.openData(again.toBytes(&error), &error)) << error.toStdString();

    // Each check runs once on the written workbook and once on its copy.
    for (const WorkbookReader* r : {&first, &second}) {
        SCOPED_TRACE(r == &first ? "written" : "copied");
        EXPECT_EQ(r->sheetNames(), (QStringList{QStringLiteral("330"), QStringLiteral("Sheet1")}));
        const Worksheet& s = *r->sheet(QStringLiteral("330"));
        ASSERT_NE(s.cell(1, 2), nullptr);
        EXPECT_EQ(s.cell(1, 2)->type, CellType::String);
        EXPECT_EQ(s.cell(1, 2)->text, QStringLiteral("  Smith & Sons <Ltd>  "));
        EXPECT_EQ(s.cell(3, 1)->type, CellType::String);  // text, never a formula
        EXPECT_EQ(s.cell(3, 1)->text, QStringLiteral("=1+1"));
        EXPECT_EQ(s.cell(2, 8)->type, CellType::Number);
        EXPECT_EQ(s.cell(2, 8)->numberText, QStringLiteral("1800"));
        EXPECT_EQ(s.cell(20, 2)->number, 1234.5);
        EXPECT_EQ(s.cell(20, 3)->numberText, QStringLiteral("2000.0"));
        EXPECT_EQ(s.cell(21, 2)->type, CellType::Formula);
        EXPECT_EQ(s.cell(21, 2)->text, QStringLiteral("B20*2"));
        EXPECT_EQ(s.merged, QStringList{QStringLiteral("A30:B31")});
        ASSERT_EQ(s.columns.size(), 1u);
        EXPECT_EQ(s.columns[0].min, 2);
        EXPECT_DOUBLE_EQ(s.columns[0].width, 18.5);
        EXPECT_TRUE(s.columns[0].customWidth);
        // The style: bold font, the fill and the number format.
        const int style = s.cell(20, 2)->style;
        ASSERT_GE(style, 0);
        const XmlNode& xf = r->styles().cellFormats[std::size_t(style)];
        const int font = xf.attribute(QStringLiteral("fontId")).toInt();
        EXPECT_TRUE(r->styles().fonts[std::size_t(font)].toXml().contains(QStringLiteral("<b/>")));
        const int fill = xf.attribute(QStringLiteral("fillId")).toInt();
        EXPECT_TRUE(r->styles().fills[std::size_t(fill)].toXml().contains(QStringLiteral("FFDDEBF7")));
        const int format = xf.attribute(QStringLiteral("numFmtId")).toInt();
        // numberFormats is keyed by numFmtId; at() throws if the custom format "0.0" was not kept
        // under the id the cell format names.
        EXPECT_EQ(r->styles().numberFormats.at(format), QStringLiteral("0.0"));
    }
    // Formulas go without results and the workbook asks for a calculation.
    const auto parts = unzip(bytes);
    // No cached <v> follows the formula, and fullCalcOnLoad asks the spreadsheet program to work
    // out every result on opening.
    EXPECT_FALSE(parts.at(QStringLiteral("xl/worksheets/sheet1.xml")).contains("<f>B20*2</f><v>"));
    EXPECT_TRUE(parts.at(QStringLiteral("xl/workbook.xml")).contains("fullCalcOnLoad=\"1\""));
}

TEST(WorkbookRoundTrip, SameWorkbookSameBytesAndSavedWhole) {
    QString error;
    // Two separate builds of the same content must give byte-identical packages.
    const QByteArray a = richWorkbook().toBytes(&error), b = richWorkbook().toBytes(&error);
    EXPECT_EQ(a, b);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    // save writes exactly the bytes toBytes gives.
    ASSERT_TRUE(richWorkbook().save(path, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), a);
    // A folder that does not exist: an error, nothing written.
    EXPECT_FALSE(richWorkbook().save(dir.filePath(QStringLiteral("none/out.xlsx")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.xlsx")});
}

// A macro workbook with an external link, a drawing and defined names: a
// copied sheet brings its cells and none of them.
TEST(WorkbookCopy, MacroWorkbookGivesPlainWorkbook) {
    // The sheet holds a formula into an external workbook, a custom row height of 30, a zoomed and
    // tab-selected view, and a drawing reference.
    std::vector<ZipPart> parts = handWorkbook(
        part(R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
             R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
             R"(<sheetViews><sheetView tabSelected="1" workbookViewId="0" zoomScale="85"/></sheetViews>)"
             R"(<sheetData><row r="2" ht="30" customHeight="1"><c r="A2" t="str"><f>[1]Sheet1!A1</f><v>x</v></c>)"
             R"(<c r="B2"><v>3</v></c></row></sheetData><drawing r:id="rId1"/></worksheet>)"));
    // The workbook part is replaced by one listing an external reference and an Auto_Open defined
    // name.
    parts[2].second = part(
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
        R"(<sheet name="330" sheetId="1" r:id="rId1"/></sheets><externalReferences><externalReference r:id="rId3"/>)"
        R"(</externalReferences><definedNames><definedName name="Auto_Open">Sheet1!$A$1</definedName></definedNames></workbook>)");
    // The workbook's relationships gain a macro project and an external link beside the sheet.
    parts[3].second = part(
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
        R"(<Relationship Id="rId2" Type="http://schemas.microsoft.com/office/2006/relationships/vbaProject" Target="vbaProject.bin"/>)"
        R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/externalLink" Target="externalLinks/externalLink1.xml"/>)"
        R"(</Relationships>)");
    parts.push_back({QStringLiteral("xl/vbaProject.bin"), QByteArray("Attribute VB_Name = \"Module1\"")});
    parts.push_back({QStringLiteral("xl/externalLinks/externalLink1.xml"), part("<externalLink/>")});
    parts.push_back({QStringLiteral("xl/drawings/drawing1.xml"), part("<wsDr/>")});

    QString error;
    WorkbookReader source;
    ASSERT_TRUE(source.openData(zipOf(parts), &error)) << error.toStdString();
    WorkbookWriter w;
    w.copySheet(*source.sheet(QStringLiteral("330")), source.styles(), 0);
    const auto out = unzip(w.toBytes(&error));
    // No written part name or content may carry any trace of macros, external links, defined names
    // or drawings.
    for (const auto& [name, bytes] : out) {
        EXPECT_FALSE(name.contains(QStringLiteral("vba"), Qt::CaseInsensitive)) << name.toStdString();
        EXPECT_FALSE(name.contains(QStringLiteral("external"), Qt::CaseInsensitive)) << name.toStdString();
        EXPECT_FALSE(name.contains(QStringLiteral("drawing"), Qt::CaseInsensitive)) << name.toStdString();
        for (const char* word : {"macroEnabled", "vbaProject", "externalLink", "definedName", "drawing"})
            EXPECT_FALSE(bytes.contains(word)) << name.toStdString() << " holds " << word;
    }
    // The content types must declare the plain, macro-free workbook type.
    EXPECT_TRUE(out.at(QStringLiteral("[Content_Types].xml"))
                    .contains("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"));
    // The cells, the row height and the view came along; one sheet selected.
    WorkbookReader back;
    ASSERT_TRUE(back.openData(w.toBytes(&error), &error));
    const Worksheet& s = *back.sheet(QStringLiteral("330"));
    // The formula cell stays a formula even though the workbook it points into is gone.
    EXPECT_EQ(s.cell(2, 1)->type, CellType::Formula);
    EXPECT_EQ(s.cell(2, 2)->number, 3);
    EXPECT_DOUBLE_EQ(s.rows.at(2).height, 30);
    EXPECT_EQ(s.sheetViews.children.at(0).attribute(QStringLiteral("zoomScale")), QStringLiteral("85"));
    EXPECT_EQ(s.sheetViews.children.at(0).attribute(QStringLiteral("tabSelected")), QStringLiteral("1"));
    // The writer's own "Sheet1" is not tab-selected, so only the copied sheet is.
    EXPECT_TRUE(back.sheet(QStringLiteral("Sheet1"))->sheetViews.children.at(0).attribute(QStringLiteral("tabSelected")).isEmpty());
}

// A sheet prints as it did in its own workbook: its print area, fit to
// page, margins and page setup come along; its printer settings (a binary
// part) and every other defined name do not.
TEST(WorkbookCopy, PrintAreaAndPageSetupTravelWithTheSheet) {
    // The sheet has a code name and tab colour, fit-to-page, centred printing, margins, and a page
    // setup whose r:id points at printer settings.
    std::vector<ZipPart> parts = handWorkbook(
        part(R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
             R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
             R"(<sheetPr codeName="Sheet9"><tabColor rgb="FFFF0000"/><pageSetUpPr fitToPage="1"/></sheetPr>)"
             R"(<sheetData><row r="1"><c r="A1" t="str"><v>x</v></c></row></sheetData>)"
             R"(<printOptions horizontalCentered="1"/>)"
             R"(<pageMargins left="0.25" right="0.25" top="0.5" bottom="0.5" header="0.3" footer="0.3"/>)"
             R"(<pageSetup paperSize="9" orientation="landscape" fitToWidth="1" fitToHeight="0" r:id="rId7"/>)"
             R"(</worksheet>)"));
    // Three defined names: print titles and a print area, both local to sheet 0, and a
    // workbook-wide "Total".
    parts[2].second = part(
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
        R"(<sheet name="330" sheetId="1" r:id="rId1"/></sheets><definedNames>)"
        R"(<definedName name="_xlnm.Print_Titles" localSheetId="0">'330'!$1:$2</definedName>)"
        R"(<definedName name="_xlnm.Print_Area" localSheetId="0">'330'!$A$1:$J$36</definedName>)"
        R"(<definedName name="Total">'330'!$B$5</definedName></definedNames></workbook>)");
    QString error;
    WorkbookReader source;
    ASSERT_TRUE(source.openData(zipOf(parts), &error)) << error.toStdString();
    // The reader strips the sheet prefix and "$" markers: "'330'!$A$1:$J$36" becomes "A1:J36".
    EXPECT_EQ(source.sheets()[0].printArea, QStringLiteral("A1:J36"));

    WorkbookWriter w;
    // At index 1 the copy comes after "Sheet1", so its print area is written with localSheetId 1
    // and its part is sheet2.xml.
    w.copySheet(source.sheets()[0], source.styles(), 1);  // after "Sheet1"
    const auto out = unzip(w.toBytes(&error));
    const QByteArray book = out.at(QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(book.contains(R"(<definedName name="_xlnm.Print_Area" localSheetId="1">'330'!$A$1:$J$36</definedName>)"))
        << book.toStdString();
    // The print area is the only defined name written; the print titles and "Total" are dropped.
    EXPECT_EQ(book.count("<definedName "), 1);
    const QByteArray sheet = out.at(QStringLiteral("xl/worksheets/sheet2.xml"));
    // The r:id to the printer settings is dropped, as are the code name and tab colour.
    EXPECT_FALSE(sheet.contains("r:id")) << sheet.toStdString();
    EXPECT_FALSE(sheet.contains("codeName"));
    EXPECT_FALSE(sheet.contains("tabColor"));
    // The writer's own "Sheet1" gets no page setup.
    EXPECT_FALSE(out.at(QStringLiteral("xl/worksheets/sheet1.xml")).contains("pageSetup"));

    WorkbookReader back;
    ASSERT_TRUE(back.openData(w.toBytes(&error), &error)) << error.toStdString();
    const Worksheet& s = *back.sheet(QStringLiteral("330"));
    EXPECT_EQ(s.printArea, QStringLiteral("A1:J36"));
    EXPECT_EQ(s.pageSetUpProperties.attribute(QStringLiteral("fitToPage")), QStringLiteral("1"));
    EXPECT_EQ(s.printOptions.attribute(QStringLiteral("horizontalCentered")), QStringLiteral("1"));
    EXPECT_EQ(s.pageMargins.attribute(QStringLiteral("left")), QStringLiteral("0.25"));
    EXPECT_EQ(s.pageSetup.attribute(QStringLiteral("orientation")), QStringLiteral("landscape"));
    EXPECT_EQ(s.pageSetup.attribute(QStringLiteral("fitToHeight")), QStringLiteral("0"));
    EXPECT_TRUE(back.sheet(QStringLiteral("Sheet1"))->printArea.isEmpty());

    // A print area that is not one plain range of cells is not taken.
    for (const char* area : {"'330'!$A:$J", "'330'!$A$1:$B$2,'330'!$D$1:$E$2", "$A$1:$B$2", "'330'!#REF!"}) {
        SCOPED_TRACE(area);
        const QByteArray workbook =
            QByteArray(R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                       R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
                       R"(<sheet name="330" sheetId="1" r:id="rId1"/></sheets><definedNames>)"
                       R"(<definedName name="_xlnm.Print_Area" localSheetId="0">)") +
            area + "</definedName></definedNames></workbook>";
        // Only the workbook part changes between runs; the sheet part, with its page setup, stays.
        parts[2].second = part(workbook.constData());
        WorkbookReader odd;
        ASSERT_TRUE(odd.openData(zipOf(parts), &error)) << error.toStdString();
        EXPECT_TRUE(odd.sheets()[0].printArea.isEmpty()) << odd.sheets()[0].printArea.toStdString();
    }
}

TEST(WorkbookCopy, TwoCopiesOfOneSheetGetUniqueNames) {
    QString error;
    WorkbookReader source;
    // "a/b:c" is made safe as "a_b_c" for the first copy.
    ASSERT_TRUE(source.openData(zipOf(handWorkbook(plainSheet(), QStringLiteral("a/b:c"))), &error));
    WorkbookWriter w;
    w.copySheet(source.sheets()[0], source.styles(), 0);
    w.copySheet(source.sheets()[0], source.styles(), 0);
    // The second copy, also put at index 0, gets "(2)" and stands in front of the first.
    EXPECT_EQ(w.sheetNames(), (QStringList{QStringLiteral("a_b_c (2)"), QStringLiteral("a_b_c"), QStringLiteral("Sheet1")}));
    WorkbookReader back;
    ASSERT_TRUE(back.openData(w.toBytes(&error), &error)) << error.toStdString();
    EXPECT_EQ(back.sheetNames(), w.sheetNames());
    // sheets()[1] is the first copy, which kept A1's text.
    EXPECT_EQ(back.sheets()[1].cell(1, 1)->text, QStringLiteral("Glass"));
}

// The writer keeps its own record of the names taken: a sheet removed gives
// its name back, and names clash in any letter case.
TEST(WorkbookCopy, NamesTakenFollowSheetsAddedAndRemoved) {
    WorkbookWriter w;
    // Each sheet is appended at the end, so names[1] is "Style" and names[k] is "Style (k)" for k
    // from 2 to 300, beside "Sheet1".
    for (int i = 0; i < 300; ++i) w.addSheet(QStringLiteral("Style"), w.sheetCount());
    QStringList names = w.sheetNames();
    ASSERT_EQ(names.size(), 301);
    EXPECT_EQ(names[1], QStringLiteral("Style"));
    EXPECT_EQ(names[2], QStringLiteral("Style (2)"));
    EXPECT_EQ(names[300], QStringLiteral("Style (300)"));
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());

    // Index 7 holds "Style (7)"; removing it frees suffix 7, which "style" then takes while
    // keeping its own letter case.
    w.removeSheet(7);  // "Style (7)"
    EXPECT_EQ(w.sheet(w.addSheet(QStringLiteral("style"), w.sheetCount())).name, QStringLiteral("style (7)"));
    // With 2 to 300 all taken again, "STYLE" clashes in any case and gets 301.
    EXPECT_EQ(w.sheet(w.addSheet(QStringLiteral("STYLE"), w.sheetCount())).name, QStringLiteral("STYLE (301)"));
    // Removing "Sheet1" frees that name; "sheet1" takes it, and "Sheet1" then clashes only by
    // letter case.
    w.removeSheet(0);  // "Sheet1"
    EXPECT_EQ(w.sheet(w.addSheet(QStringLiteral("sheet1"), 0)).name, QStringLiteral("sheet1"));
    EXPECT_EQ(w.sheet(w.addSheet(QStringLiteral("Sheet1"), 0)).name, QStringLiteral("Sheet1 (2)"));
}

TEST(WorkbookHostile, RefusedWithAMessageAndNothingKept) {
    // Bounds of 64 KiB for any part and 8 entries in the zip, small enough for the cases below to
    // cross.
    WorkbookLimits small;
    small.maxPartBytes = 64 * 1024;
    small.maxEntries = 8;

    const QByteArray good = zipOf(handWorkbook(plainSheet()));
    // The relationship still names worksheets/sheet1.xml but its part is gone.
    std::vector<ZipPart> missingSheet = handWorkbook(plainSheet());
    missingSheet.pop_back();
    std::vector<ZipPart> noWorkbook = {{QStringLiteral("readme.txt"), QByteArray("hello")}};
    // 200 KiB of spaces makes this one sheet part larger than the 64 KiB part bound.
    std::vector<ZipPart> big = handWorkbook(
        part(R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)") +
        QByteArray(200 * 1024, ' ') + "</sheetData></worksheet>");
    // 5000 nested elements, far past the nesting depth of 48 that the message below names.
    QByteArray nested = part(R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)");
    for (int i = 0; i < 5000; ++i) nested += "<a>";
    for (int i = 0; i < 5000; ++i) nested += "</a>";
    nested += "</worksheet>";
    // Ten extra parts on top of the five of handWorkbook give 15 entries against the bound of 8.
    std::vector<ZipPart> many = handWorkbook(plainSheet());
    for (int i = 0; i < 10; ++i) many.push_back({QStringLiteral("x/%1.txt").arg(i), QByteArray("x")});
    // A document type declaration with an entity; the message says such a declaration is refused.
    std::vector<ZipPart> dtd = handWorkbook(
        part(R"(<!DOCTYPE lol [<!ENTITY a "aaaaaaaaaa">]><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"/>)"));
    // A t="s" cell points at shared string 5 in a workbook that has no shared strings.
    std::vector<ZipPart> badString = handWorkbook(
        part(R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
             R"(<row r="1"><c r="A1" t="s"><v>5</v></c></row></sheetData></worksheet>)"));
    // The worksheet relationship now points outside the package, so the reader finds a sheet
    // without its part.
    std::vector<ZipPart> escaping = handWorkbook(plainSheet());
    escaping[3].second.replace("worksheets/sheet1.xml", "../../../etc/passwd");

    struct Case {
        const char* what;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"not a zip", QByteArray("PK\x03\x04 this is no zip at all"), "not a workbook"},
        {"empty file", QByteArray(), "not a workbook"},
        {"truncated", good.left(good.size() / 2), "not a workbook"},
        {"no workbook part", zipOf(noWorkbook), "no workbook part"},
        {"missing sheet part", zipOf(missingSheet), "xl/worksheets/sheet1.xml is missing"},
        {"part above the size bound", zipOf(big), "larger than 65536 bytes"},
        {"deeply nested XML", zipOf(handWorkbook(nested)), "nested deeper than 48"},
        {"too many parts", zipOf(many), "more than 8 parts"},
        {"document type declaration", zipOf(dtd), "document type"},
        {"shared string out of range", zipOf(badString), "shared string"},
        {"relationship leaving the zip", zipOf(escaping), "sheet without its part"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkbookReader r(small);
        // A reader that held a workbook before holds nothing afterwards.
        QString error;
        // Opening a good workbook first means the failed open below must also clear what the
        // reader held.
        ASSERT_TRUE(r.openData(good, &error)) << error.toStdString();
        EXPECT_FALSE(r.openData(c.bytes, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.message))) << error.toStdString();
        EXPECT_FALSE(r.isOpen());
        EXPECT_TRUE(r.sheets().empty());
        EXPECT_TRUE(r.sharedStrings().isEmpty());
    }
}

TEST(WorkbookHostile, ForbiddenSheetNameIsMadeSafeOnCopy) {
    QString error;
    WorkbookReader r;
    // The reader keeps the forbidden name as written; only the copy makes it safe.
    ASSERT_TRUE(r.openData(zipOf(handWorkbook(plainSheet(), QStringLiteral("[x]*?"))), &error));
    EXPECT_EQ(r.sheetNames(), QStringList{QStringLiteral("[x]*?")});
    WorkbookWriter w;
    w.copySheet(r.sheets()[0], r.styles(), 0);
    EXPECT_EQ(w.sheetNames().first(), QStringLiteral("_x___"));
}

namespace {

// handWorkbook with more relationships of the workbook part and more parts.
std::vector<ZipPart> withWorkbookParts(std::vector<ZipPart> parts, const QByteArray& relationships,
                                       std::vector<ZipPart> more, const QByteArray& sheets = {}) {
    // Relationships go just before the closing tag of parts[3] and sheet entries just before
    // "</sheets>" in parts[2], so this relies on handWorkbook's part order.
    parts[3].second.replace("</Relationships>", relationships + "</Relationships>");
    if (!sheets.isEmpty()) parts[2].second.replace("</sheets>", sheets + "</sheets>");
    for (ZipPart& p : more) parts.push_back(std::move(p));
    return parts;
}

// Ids of the form "rX<n>" cannot clash with handWorkbook's "rId1".
QByteArray relationship(int id, const char* type, const char* target) {
    return QStringLiteral(R"(<Relationship Id="rX%1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/%2" Target="%3"/>)")
        .arg(id)
        .arg(QLatin1String(type), QLatin1String(target))
        .toUtf8();
}

}  // namespace

// A part that relationships name again and again is unpacked once: a small
// workbook must not grow into gigabytes by naming one large part many times.
TEST(WorkbookHostile, PartsNamedManyTimesAreReadOnce) {
    QByteArray strings = part(R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)");
    for (int i = 0; i < 1000; ++i) strings += "<si><t>text</t></si>";
    strings += "</sst>";
    const QByteArray styles =
        part(R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
             R"(<cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="2"/></cellXfs></styleSheet>)");
    QByteArray rels;
    // Sixteen relationships name one shared strings part and a hundred name one styles part.
    for (int i = 0; i < 16; ++i) rels += relationship(i, "sharedStrings", "sharedStrings.xml");
    for (int i = 16; i < 116; ++i) rels += relationship(i, "styles", "styles.xml");
    const auto parts = withWorkbookParts(handWorkbook(plainSheet()), rels,
                                         {{QStringLiteral("xl/sharedStrings.xml"), strings},
                                          {QStringLiteral("xl/styles.xml"), styles}});
    WorkbookLimits limits;
    // Room for every part once, not for the strings sixteen times.
    limits.maxTotalBytes = strings.size() * 2;
    WorkbookReader r(limits);
    QString error;
    ASSERT_TRUE(r.openData(zipOf(parts), &error)) << error.toStdString();
    EXPECT_EQ(r.sharedStrings().size(), 1000);
    EXPECT_EQ(r.styles().cellFormats.size(), 2u);
}

TEST(WorkbookHostile, OneBudgetForTheWholeWorkbookAndOnePartPerSheet) {
    // Each padded sheet holds about 40 KiB, under the 64 KiB part bound, but two of them pass the
    // 64 KiB total.
    const QByteArray padded =
        part(R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)") +
        QByteArray(40 * 1024, ' ') + "</sheetData></worksheet>";
    WorkbookLimits limits;
    limits.maxPartBytes = 64 * 1024;
    limits.maxTotalBytes = 64 * 1024;

    // Two sheets, each within the part bound, over the workbook's budget.
    const auto twoParts = withWorkbookParts(handWorkbook(padded), relationship(2, "worksheet", "worksheets/sheet2.xml"),
                                            {{QStringLiteral("xl/worksheets/sheet2.xml"), padded}},
                                            R"(<sheet name="second" sheetId="2" r:id="rX2"/>)");
    // Many sheets naming the same part.
    QByteArray sheets, rels;
    // 510 sheets all point at sheet1.xml; unlike the repeated strings and styles above, this is
    // refused even under the default limits.
    for (int i = 2; i < 512; ++i) {
        rels += relationship(i, "worksheet", "worksheets/sheet1.xml");
        sheets += QStringLiteral(R"(<sheet name="s%1" sheetId="%1" r:id="rX%1"/>)").arg(i).toUtf8();
    }
    const auto samePart = withWorkbookParts(handWorkbook(plainSheet()), rels, {}, sheets);

    const struct {
        std::vector<ZipPart> parts;
        WorkbookLimits limits;
        const char* message;
    } cases[] = {{twoParts, limits, "unpack to more than 65536 bytes"},
                 {samePart, WorkbookLimits(), "worksheets/sheet1.xml is named more than once"}};
    // Each case needs a fresh reader built with its own limits.
    for (const auto& [parts, caseLimits, message] : cases) {
        SCOPED_TRACE(message);
        WorkbookReader r(caseLimits);
        QString error;
        EXPECT_FALSE(r.openData(zipOf(parts), &error));
        EXPECT_TRUE(error.contains(QLatin1String(message))) << error.toStdString();
        EXPECT_TRUE(r.sheets().empty());
    }
}

namespace {

// handWorkbook with a styles part of the given body.
std::vector<ZipPart> withStyles(const QByteArray& body) {
    // The styles part is added through an rX2 relationship, so it sits beside the fixed parts of
    // handWorkbook.
    return withWorkbookParts(
        handWorkbook(plainSheet()), relationship(2, "styles", "styles.xml"),
        {{QStringLiteral("xl/styles.xml"),
          part(R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)") + body +
              "</styleSheet>"}});
}

QByteArray repeated(const char* open, const QByteArray& record, int count, const char* close) {
    QByteArray out(open);
    // Reserving once avoids repeated growth when a million records are joined.
    out.reserve(out.size() + record.size() * count + 32);
    for (int i = 0; i < count; ++i) out += record;
    return out + close;
}

}  // namespace

// Style lists are read record by record: each holds at most the
// spreadsheet's own count of cell formats, and what the records keep comes
// out of the workbook's byte budget, so a styles part of a million records,
// or of a few records with a million children, is refused without being
// held whole.
TEST(WorkbookHostile, StyleListsAreBoundedAsTheyAreRead) {
    // A full cell format naming font 0, so the last record kept can be checked by its fontId.
    const QByteArray xf = R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0"/>)";
    WorkbookLimits small;
    // A 1 MiB workbook budget for the wide-font case only; the other cases use the default limits.
    small.maxTotalBytes = 1024 * 1024;
    // The part is about 400000 bytes of "<b/>" children, under the 1 MiB budget, so the refusal
    // expected here comes from what the reader keeps for those children and not from the part's
    // own size.
    QByteArray wideFont = "<fonts><font>";
    for (int i = 0; i < 100000; ++i) wideFont += "<b/>";
    wideFont += "</font></fonts>";

    const struct {
        const char* what;
        std::vector<ZipPart> parts;
        WorkbookLimits limits;
        const char* message;  // null: read
        std::size_t formats;
    } cases[] = {
        {"the most cell formats", withStyles(repeated("<cellXfs>", xf, 64000, "</cellXfs>")), {}, nullptr, 64000},
        {"one cell format more", withStyles(repeated("<cellXfs>", xf, 64001, "</cellXfs>")), {},
         "xl/styles.xml: more than 64000 cell formats", 0},
        {"a million cell formats", withStyles(repeated("<cellXfs>", "<xf/>", 1000000, "</cellXfs>")), {},
         "more than 64000 cell formats", 0},
        {"one font more", withStyles(repeated("<fonts>", "<font/>", 64001, "</fonts>")), {}, "more than 64000 fonts", 0},
        {"one number format more", withStyles(repeated("<numFmts>", "<numFmt/>", 64001, "</numFmts>")), {},
         "more than 64000 number formats", 0},
        {"a font of a hundred thousand children", withStyles(wideFont), small,
         "xl/styles.xml: the styles unpack to more than 1048576 bytes", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorkbookReader r(c.limits);
        QString error;
        const bool read = r.openData(zipOf(c.parts), &error);
        // A null message means the open must succeed; the last record's fontId shows the final
        // format was kept whole.
        if (!c.message) {
            ASSERT_TRUE(read) << error.toStdString();
            EXPECT_EQ(r.styles().cellFormats.size(), c.formats);
            EXPECT_EQ(r.styles().cellFormats.back().attribute(QStringLiteral("fontId")), QStringLiteral("0"));
            continue;
        }
        EXPECT_FALSE(read);
        EXPECT_TRUE(error.contains(QLatin1String(c.message))) << error.toStdString();
        // A refused styles part leaves neither cell formats nor sheets behind.
        EXPECT_TRUE(r.styles().cellFormats.empty());
        EXPECT_TRUE(r.sheets().empty());
    }
}
