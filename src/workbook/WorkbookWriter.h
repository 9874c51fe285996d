#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QHash>
#include <QSet>
#include <vector>

#include "workbook/Workbook.h"

namespace qel::workbook {

// A cell format made in code (the installation's own workbooks).
struct CellStyle {
    bool bold = false;
    QString numberFormat;  // e.g. "0.0"; empty for General
    QString fillColour;    // "FFDDEBF7"; empty for none
};

// How a sheet prints: its print area ("A1:J36"; empty: the whole sheet)
// on A4, fitted to so many pages across and down (0: as many as it takes).
struct PrintSetup {
    QString area;
    bool landscape = false;
    int pagesWide = 1;
    int pagesTall = 0;
};

// A new plain workbook (.xlsx, never with macros): one empty "Sheet1" to
// begin with, sheets copied into it from other workbooks (values, formulas,
// styles remapped into this workbook's tables, column widths, row heights,
// merged cells, the sheet view, the print area and page setup) and typed
// cell writes. Formulas are stored
// without results; the workbook asks for a full calculation when opened.
// Saved whole or not at all.
class WorkbookWriter {
public:
    WorkbookWriter();

    int sheetCount() const { return int(m_sheets.size()); }
    QStringList sheetNames() const;
    const Worksheet& sheet(int index) const { return m_sheets[std::size_t(index)]; }

    // A new empty sheet at position (0 = first) under a unique safe name.
    int addSheet(const QString& name, int position);
    // Removes a sheet; the last one left stays (a workbook holds one at least).
    void removeSheet(int index);
    // A copy of sheet (its cells formatted from styles) at position, named
    // uniquely after it. Returns the position.
    int copySheet(const Worksheet& sheet, const StyleSheet& styles, int position = 0);

    // Typed writes; a written cell keeps its format. Row and column 1-based
    // and in the sheet's bounds (others are ignored). An empty text
    // empties the cell.
    void setText(int sheet, int row, int column, const QString& text);
    void setInteger(int sheet, int row, int column, qint64 value);
    void setReal(int sheet, int row, int column, double value);
    void setFormula(int sheet, int row, int column, const QString& formula);  // without "="

    int addStyle(const CellStyle& style);
    void setStyle(int sheet, int row, int column, int style);
    void setColumnWidth(int sheet, int column, double width);
    void merge(int sheet, const QString& range);
    void setPrintSetup(int sheet, const PrintSetup& setup);

    QByteArray toBytes(QString* error) const;
    // Written to a temporary file beside path and renamed over it.
    bool save(const QString& path, QString* error) const;

private:
    Cell* cellAt(int sheet, int row, int column);
    int importStyle(const StyleSheet& from, int index, QHash<int, int>& done);
    int intern(std::vector<XmlNode>& table, QHash<QString, int>& index, const XmlNode& node);
    QByteArray sheetXml(const Worksheet& sheet, bool first, const QHash<QString, int>& strings) const;

    std::vector<Worksheet> m_sheets;
    // The sheets' names folded to one case: a workbook of a sheet for each
    // of hundreds of doors of a few styles names each new sheet by trying
    // "style (2)", "style (3)" ... against all of them.
    QSet<QString> m_takenNames;
    StyleSheet m_styles;
    QHash<QString, int> m_fontIndex, m_fillIndex, m_borderIndex, m_formatIndex;
    QHash<QString, int> m_numberFormatIndex;  // code -> id
};

}  // namespace qel::workbook
