#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

#include "support/SampleData.h"
#include "tools/QelReportRun.h"

namespace qel {
namespace {

using test::filesUnder;
using test::qelreport;
using test::ToolResult;

// The workbook as an independent reader (openpyxl) sees it: the sheet
// names in order and, per sheet, each cell's value and type, how it
// prints, and the texts its column is too narrow for where the next cell
// is filled (a spreadsheet cuts them there).
const char* kReadBack = R"(
import json, sys
from openpyxl import load_workbook
from openpyxl.utils import get_column_letter
book = load_workbook(sys.argv[1])
out = {"sheets": book.sheetnames, "cells": {}, "print": {}, "cut": {}}
for ws in book.worksheets:
    cells = {}
    cut = []
    for row in ws.iter_rows():
        for c in row:
            if c.value is not None:
                cells[c.coordinate] = [type(c.value).__name__, c.value]
            if isinstance(c.value, str) and not c.value.startswith("="):
                width = ws.column_dimensions[get_column_letter(c.column)].width or 8.43
                merged = any(c.coordinate in m for m in ws.merged_cells.ranges)
                if not merged and ws.cell(c.row, c.column + 1).value is not None and len(c.value) > width:
                    cut.append(c.coordinate)
    out["cells"][ws.title] = cells
    out["cut"][ws.title] = cut
    setup = ws.page_setup
    area = ws.print_area
    area = ",".join(area) if isinstance(area, (list, tuple)) else str(area)
    out["print"][ws.title] = [area.split("!")[-1], bool(ws.sheet_properties.pageSetUpPr.fitToPage),
                              setup.fitToWidth, setup.fitToHeight, setup.orientation]
print(json.dumps(out))
)";

TEST(QelReportFDExcel, WorkbookReadsBackWithAnIndependentReader) {
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("sample"));
    ASSERT_EQ(qelreport({"--sample", root}).exitCode, 0);
    QDir().mkpath(root + QStringLiteral("/Excel"));
    const auto before = filesUnder(root);

    const QString xlsx = dir.filePath(QStringLiteral("doors.xlsx"));
    const QString pdf = dir.filePath(QStringLiteral("doors.pdf"));
    const ToolResult built = qelreport({root, sample::kOrderNumber, "fdexcel", "--xlsx", xlsx, "--pdf", pdf});
    ASSERT_EQ(built.exitCode, 0) << built.messages.join('\n').toStdString();
    // Every door of the sample has its sheet in its system's workbook.
    EXPECT_TRUE(built.messages.isEmpty()) << built.messages.join('\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // The data root, Excel folder included, is untouched.
    EXPECT_EQ(filesUnder(root), before);

    // The system's Python, where Debian's python3-openpyxl lives (scripts/deps.sh).
    QString interpreter = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo(interpreter).isExecutable()) interpreter = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (interpreter.isEmpty()) GTEST_SKIP() << "python3 missing";
    QProcess python;
    python.start(interpreter, {QStringLiteral("-c"), QString::fromLatin1(kReadBack), xlsx});
    ASSERT_TRUE(python.waitForFinished(120000));
    const QByteArray err = python.readAllStandardError();
    ASSERT_EQ(python.exitCode(), 0) << err.toStdString() << " (python3-openpyxl: scripts/deps.sh installs it)";
    const QJsonObject seen = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    // The doors' sheets in the order of the doors, and no empty one.
    EXPECT_EQ(seen.value("sheets").toArray().toVariantList(),
              (QVariantList{"101", "330", "330 (2)", "220", "202"}));
    // Each prints on one landscape page across, as its system's sheet
    // does, and no head or text is cut by the cell beside it.
    for (const QVariant& sheet : seen.value("sheets").toArray().toVariantList()) {
        const QString name = sheet.toString();
        EXPECT_EQ(seen.value("print").toObject().value(name).toArray().toVariantList(),
                  (QVariantList{"$A$1:$J$36", true, 1, 1, "landscape"}))
            << name.toStdString();
        EXPECT_TRUE(seen.value("cut").toObject().value(name).toArray().isEmpty())
            << name.toStdString() << " "
            << QJsonDocument(seen.value("cut").toObject().value(name).toArray()).toJson().toStdString();
    }

    const QJsonObject cells = seen.value("cells").toObject();
    const auto cell = [&](const char* sheet, const char* name) {
        return cells.value(QLatin1String(sheet)).toObject().value(QLatin1String(name)).toArray();
    };
    const auto expectCell = [&](const char* sheet, const char* name, const char* type, const QJsonValue& value) {
        const QJsonArray c = cell(sheet, name);
        EXPECT_EQ(c.at(0).toString(), QLatin1String(type)) << sheet << " " << name;
        EXPECT_EQ(c.at(1), value) << sheet << " " << name;
    };
    for (const char* sheet : {"330", "330 (2)"}) {
        expectCell(sheet, "B1", "str", sample::kCustomerName);
        expectCell(sheet, "A2", "str", "System:");
        expectCell(sheet, "B2", "str", sample::kFoldingSystem);
        expectCell(sheet, "B3", "str", "White");
        expectCell(sheet, "J2", "int", 31);
        expectCell(sheet, "D22", "str", "H - F");
        EXPECT_EQ(cell(sheet, "B22").at(0).toString(), QStringLiteral("int")) << sheet;
        EXPECT_EQ(cell(sheet, "C22").at(0).toString(), QStringLiteral("float")) << sheet;
        // The workbook's own formula, stored without a result.
        expectCell(sheet, "E32", "str", "=B32*C32*D32/1000000");
    }
    // Without a mid rail: the glass label and text, one glass row.
    expectCell("330", "H2", "int", 2403);
    expectCell("330", "I2", "int", 2101);
    expectCell("330", "B20", "float", 2403.0);
    expectCell("330", "C20", "float", 1994.0);
    expectCell("330", "D20", "str", "Square");
    expectCell("330", "A30", "str", "Glass");
    expectCell("330", "B30", "str", "G28 - 28mm sealed unit");
    expectCell("330", "D32", "int", 3);
    EXPECT_EQ(cell("330", "C32").at(0).toString(), QStringLiteral("float"));
    EXPECT_TRUE(cell("330", "A32").isEmpty());
    // With one: two glass rows, each with its glass text.
    expectCell("330 (2)", "H2", "int", 2407);
    expectCell("330 (2)", "C20", "float", 2172.0);
    for (const char* name : {"A32", "A33"}) expectCell("330 (2)", name, "str", "G28 - 28mm sealed unit");
    for (const char* name : {"D32", "D33"}) expectCell("330 (2)", name, "int", 3);
    // Top and bottom glass heights, each its own.
    EXPECT_EQ(cell("330 (2)", "C32").at(0).toString(), QStringLiteral("float"));
    EXPECT_EQ(cell("330 (2)", "C33").at(0).toString(), QStringLiteral("float"));
    EXPECT_NE(cell("330 (2)", "C32").at(1).toDouble(), cell("330 (2)", "C33").at(1).toDouble());
    EXPECT_TRUE(cell("330 (2)", "B30").isEmpty());
}

TEST(QelReportFDExcel, ExitStatuses) {
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("sample"));
    ASSERT_EQ(qelreport({"--sample", root}).exitCode, 0);
    const auto before = filesUnder(root);
    // Built without a workbook asked: nothing written anywhere.
    EXPECT_EQ(qelreport({root, sample::kOrderNumber, "fdexcel"}).exitCode, 0);
    // A workbook asked of a report that makes none.
    const QString xlsx = dir.filePath(QStringLiteral("out.xlsx"));
    const ToolResult glass = qelreport({root, sample::kOrderNumber, "glass", "--xlsx", xlsx});
    EXPECT_EQ(glass.exitCode, 1);
    EXPECT_TRUE(glass.messages.join('\n').contains(QStringLiteral("makes no workbook")));
    EXPECT_FALSE(QFileInfo::exists(xlsx));
    // An order that does not exist; a folder that cannot take the workbook.
    EXPECT_EQ(qelreport({root, "999", "fdexcel", "--xlsx", xlsx}).exitCode, 1);
    EXPECT_EQ(qelreport({root, sample::kOrderNumber, "fdexcel", "--xlsx", dir.filePath("none/out.xlsx")}).exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(xlsx));
    EXPECT_EQ(filesUnder(root), before);
}

}  // namespace
}  // namespace qel
