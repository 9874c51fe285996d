#pragma once
#include <QTextTable>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qel::pages {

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
