#pragma once
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace qel::pages {

// What a cell's format says of its spans, borders, paddings and vertical
// alignment; sides in the order top, right, bottom, left.
struct CellFormat {
    int rowSpan = 1, colSpan = 1;
    bool styled[4] = {};    // the side sets a border style
    double border[4] = {};  // its width where it does; 3 pixels unset, as in browsers
    bool padded[4] = {};    // its own padding, else the table's
    double padding[4] = {};
    int align = 0;  // vertical

    explicit CellFormat(const QTextFormat& f) {
        static constexpr QTextFormat::Property kBorder[] = {
            QTextFormat::TableCellTopBorder, QTextFormat::TableCellRightBorder, QTextFormat::TableCellBottomBorder,
            QTextFormat::TableCellLeftBorder};
        static constexpr QTextFormat::Property kStyle[] = {
            QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellRightBorderStyle,
            QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellLeftBorderStyle};
        static constexpr QTextFormat::Property kPadding[] = {
            QTextFormat::TableCellTopPadding, QTextFormat::TableCellRightPadding, QTextFormat::TableCellBottomPadding,
            QTextFormat::TableCellLeftPadding};
        rowSpan = std::max(1, f.intProperty(QTextFormat::TableCellRowSpan));
        colSpan = std::max(1, f.intProperty(QTextFormat::TableCellColumnSpan));
        for (int s = 0; s < 4; ++s) {
            styled[s] = f.hasProperty(kStyle[s]);
            if (styled[s]) border[s] = f.hasProperty(kBorder[s]) ? f.property(kBorder[s]).toReal() : 3.0;
            padded[s] = f.hasProperty(kPadding[s]);
            if (padded[s]) padding[s] = f.property(kPadding[s]).toReal();
        }
        align = f.intProperty(QTextFormat::TextVerticalAlignment);
    }
};

// Each cell format of a document read once into a Look (constructed from
// the QTextFormat): the cells of a report share a few.
template <class Look>
class CellLooks {
public:
    void reset(const QTextDocument& doc) {
        m_formats = doc.allFormats();
        m_looks.clear();
    }
    const Look& of(int format) {
        const auto known = m_looks.find(format);
        if (known != m_looks.end()) return known->second;
        // at(), not [], so the list the document shares is not copied
        const QTextFormat f = format >= 0 && format < m_formats.size() ? m_formats.at(format) : QTextFormat();
        return m_looks.emplace(format, Look(f)).first->second;
    }

private:
    QList<QTextFormat> m_formats;
    std::unordered_map<int, Look> m_looks;
};

// Walks a table's cells in reading order, each once, at its first row and
// column. Cells are compared with their neighbours to the left and above
// rather than asked for their row and column, a search that grows with the
// table. grid gets each row and column's cell as the index of its call to
// add(cell, row, column); add returns false to stop the walk (and false
// is returned).
template <class Add>
bool walkTableGrid(QTextTable& t, std::vector<int>& grid, Add&& add) {
    const int rows = t.rows(), cols = t.columns();
    grid.assign(std::size_t(std::max(rows, 0) * std::max(cols, 0)), -1);
    std::vector<QTextTableCell> above(std::size_t(std::max(cols, 0)));
    int cells = 0;
    for (int r = 0; r < rows; ++r) {
        QTextTableCell left;
        for (int c = 0; c < cols; ++c) {
            const QTextTableCell cell = t.cellAt(r, c);
            int& at = grid[std::size_t(r * cols + c)];
            if (c > 0 && cell == left) {
                at = grid[std::size_t(r * cols + c - 1)];
            } else if (r > 0 && cell == above[std::size_t(c)]) {
                at = grid[std::size_t((r - 1) * cols + c)];
            } else {
                at = cells++;
                if (!add(cell, r, c)) return false;
            }
            left = cell;
            above[std::size_t(c)] = cell;
        }
    }
    return true;
}

}  // namespace qel::pages
