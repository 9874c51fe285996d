/*
 * Converts between row and column numbers and A1-style cell names, checks ranges against the sheet
 * bounds, and turns arbitrary text into sheet names the spreadsheet accepts. uniqueSheetName
 * builds on safeSheetName and isCellRange on parseCellName; cell() looks up the key that
 * Worksheet::cellKey builds.
 */
#include "workbook/Workbook.h"

#include <QRegularExpression>

namespace qel::workbook {

const Cell* Worksheet::cell(int row, int column) const {
    const auto it = cells.find(cellKey(row, column));
    return it == cells.end() ? nullptr : &it->second;
}

QString cellName(int row, int column) {
    QString letters;
    // Bijective base 26 with the last letter produced first: for column 28, (27 % 26) gives "B",
    // then c = 27 / 26 = 1 gives "A", so the result is "AB". A column below 1 gives no letters,
    // and the row is not checked.
    for (int c = column; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

bool parseCellName(const QString& name, int* row, int* column) {
    qsizetype i = 0;
    const qsizetype n = name.size();
    if (i < n && name[i] == u'$') ++i;
    int c = 0, letters = 0;
    // Only ASCII letters are taken, and either case is accepted through toUpper. More than three
    // letters or seven digits are refused before the value can overflow.
    while (i < n && name[i].isLetter() && name[i].unicode() < 128) {
        c = c * 26 + (name[i].toUpper().unicode() - u'A' + 1);
        if (++letters > 3) return false;
        ++i;
    }
    if (i < n && name[i] == u'$') ++i;
    int r = 0, digits = 0;
    while (i < n && name[i] >= u'0' && name[i] <= u'9') {
        r = r * 10 + (name[i].unicode() - u'0');
        if (++digits > 7) return false;
        ++i;
    }
    // The whole text must be used, so trailing characters fail. "XFE1" gives 24*676 + 6*26 + 5 =
    // 16385, which is above kMaxColumn and is refused.
    if (i != n || letters == 0 || digits == 0 || c < 1 || c > kMaxColumn || r < 1 || r > kMaxRow) return false;
    *row = r;
    *column = c;
    return true;
}

bool isCellRange(const QString& range) {
    const QStringList ends = range.split(QLatin1Char(':'));
    // Text without a colon is a single cell; more than one colon, or an empty end as in "A1:",
    // fails. The order of the two ends is not checked.
    if (ends.size() > 2) return false;
    int r = 0, c = 0;
    for (const QString& e : ends)
        if (!parseCellName(e, &r, &c)) return false;
    return true;
}

QString safeSheetName(const QString& name) {
    QString out;
    for (QChar ch : name) {
        // isSurrogate is true for each half of a pair, so a character outside the basic plane
        // becomes two underscores.
        if (ch == u':' || ch == u'\\' || ch == u'/' || ch == u'?' || ch == u'*' || ch == u'[' || ch == u']' ||
            ch.unicode() < 0x20 || ch.isSurrogate())
            out += u'_';
        else
            out += ch;
    }
    while (out.startsWith(u'\'')) out.remove(0, 1);
    // Leading apostrophes are removed before the cut and trailing ones after it, so the cut cannot
    // leave an apostrophe at the end.
    out.truncate(kMaxSheetName);
    while (out.endsWith(u'\'')) out.chop(1);
    // An empty name, or one made only of apostrophes, comes out as "Sheet".
    return out.isEmpty() ? QStringLiteral("Sheet") : out;
}

QString uniqueSheetName(const QString& name, const QSet<QString>& takenFolded) {
    const QString base = safeSheetName(name);
    // Names are compared folded, so takenFolded must already hold folded names.
    const auto free = [&](const QString& n) { return !takenFolded.contains(n.toCaseFolded()); };
    if (free(base)) return base;
    for (int i = 2;; ++i) {
        const QString suffix = QStringLiteral(" (%1)").arg(i);
        // The base is shortened to leave room for the suffix: a 31-character base with " (2)"
        // keeps 27 characters. Because takenFolded is finite, the loop ends.
        QString n = base.left(kMaxSheetName - suffix.size());
        while (n.endsWith(u'\'')) n.chop(1);
        n += suffix;
        if (free(n)) return n;
    }
}

}  // namespace qel::workbook
