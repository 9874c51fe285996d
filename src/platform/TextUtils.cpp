/*
 * Turns stored multi-line text into a single line or three separate lines, and finds a text in one
 * column of any list model; the functions share no state.
 */
#include "platform/TextUtils.h"

#include <QAbstractItemModel>

namespace qel {

void ReplaceNewLine(QString& text) { text.replace(QStringLiteral("\r\n"), QStringLiteral(", ")); }

std::array<QString, 3> BreakAddressLines(const QString& text) {
    std::array<QString, 3> lines;
    std::size_t n = 0;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        // Blank lines are skipped without counting, so "A\n\n B\r\n" gives {"A", "B", ""}.
        if (n == lines.size()) break;
        const QStringView trimmed = line.trimmed();  // also drops the "\r" of "\r\n"
        if (!trimmed.isEmpty()) lines[n++] = trimmed.toString();
    }
    return lines;
}

int CheckIfPresent(const QString& text, const QAbstractItemModel& list, int column) {
    // An out-of-range column returns -1 before any index is built.
    if (column < 0 || column >= list.columnCount()) return -1;
    const int rows = list.rowCount();
    for (int row = 0; row < rows; ++row)
        if (list.index(row, column).data(Qt::DisplayRole).toString() == text) return row;
    return -1;
}

}  // namespace qel
