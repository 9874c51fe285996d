#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <vector>

#include "workbook/XmlTree.h"

namespace qel::workbook {

// What a workbook read from outside may hold at most. A workbook beyond
// any of them is refused whole.
struct WorkbookLimits {
    qint64 maxFileBytes = 64 * 1024 * 1024;
    int maxEntries = 2048;                   // parts in the zip
    qint64 maxPartBytes = 32 * 1024 * 1024;  // one part, unpacked
    qint64 maxTotalBytes = 64 * 1024 * 1024; // every part read, unpacked, together
    int maxDepth = 48;                       // XML element nesting
    int maxSheets = 512;
    // Records of each style list (cell formats, fonts, fills, borders,
    // number formats): the spreadsheet's own bound of cell formats.
    int maxStyleRecords = 64000;
};

// The spreadsheet's own bounds.
constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;
constexpr int kMaxSheetName = 31;

enum class CellType { Empty, Number, String, Boolean, Error, Formula };

struct Cell {
    CellType type = CellType::Empty;
    QString text;     // String, Error; the formula without "=" for Formula
    double number = 0;
    bool boolean = false;
    // A number kept as written ("12" stays a whole number, "12.0" a real).
    QString numberText;
    // Shared and array formulas: t, ref and si as the sheet wrote them.
    QString formulaKind, formulaRef, formulaShared;
    int style = -1;   // index into the workbook's cell formats; -1 none
};

struct RowFormat {
    double height = 0;
    bool customHeight = false;
    bool hidden = false;
    int style = -1;
};

struct ColumnFormat {
    int min = 1, max = 1;
    double width = 0;
    bool customWidth = false;
    bool hidden = false;
    int style = -1;
};

// One worksheet: cells by position, row and column formats, merged
// ranges and the sheet's view. Nothing else of a sheet is kept (drawings,
// links and the like are never carried).
struct Worksheet {
    QString name;
    std::map<std::uint64_t, Cell> cells;  // by cellKey(row, column): row order, then column
    std::map<int, RowFormat> rows;
    std::vector<ColumnFormat> columns;
    QStringList merged;  // "A1:C2"
    XmlNode sheetViews;  // empty name when none
    XmlNode sheetFormat;
    // How the sheet prints: its fit-to-page flag (sheetPr, nothing else of
    // it), print options, margins and page setup (no printer settings),
    // and its print area ("A1:J36"; empty: the whole sheet).
    XmlNode pageSetUpProperties;
    XmlNode printOptions, pageMargins, pageSetup;
    QString printArea;

    static std::uint64_t cellKey(int row, int column) { return (std::uint64_t(row) << 16) | std::uint64_t(column); }
    static int rowOf(std::uint64_t key) { return int(key >> 16); }
    static int columnOf(std::uint64_t key) { return int(key & 0xffff); }
    const Cell* cell(int row, int column) const;
};

// The formatting tables cells point into: number formats by id, fonts,
// fills, borders and the cell formats (xf) that combine them.
struct StyleSheet {
    std::map<int, QString> numberFormats;  // custom formats (id 164 and up)
    std::vector<XmlNode> fonts, fills, borders;
    std::vector<XmlNode> cellFormats;
};

// "B20" for row 20, column 2; both 1-based.
QString cellName(int row, int column);
// Row and column of "B20" (or "$B$20"); false for anything else.
bool parseCellName(const QString& name, int* row, int* column);
// A range "A1:C3" or a single cell, with both ends in bounds.
bool isCellRange(const QString& range);

// A sheet name the spreadsheet accepts: its forbidden characters
// (: \ / ? * [ ]) and control characters become "_", apostrophes at either
// end go, at most 31 characters; an empty result is "Sheet".
QString safeSheetName(const QString& name);
// name made safe and, when taken (in any letter case), "name (2)", "name (3)"
// ... cut so that it still fits in 31 characters. takenFolded holds the
// names taken folded to one case (toCaseFolded()): a look-up a try.
QString uniqueSheetName(const QString& name, const QSet<QString>& takenFolded);

}  // namespace qel::workbook
