/*
 * Turns a work-order item's texts and cut lengths into the strings and rows the sheet prints.
 * titledRows splits a multi-line text into cells, joinEntries wraps comma-joined entries, cutRows
 * and materialRows lay cuts out in blocks marked to stay on one page, and lengthQuestionText
 * writes a length question's sides. The functions share no state; materialRows builds on cutRows.
 */
#include "reports/workorder/WorkOrderText.h"

#include <algorithm>

#include "data/SystemSmallRecords.h"
#include "platform/CLocale.h"

namespace qel {
namespace {

// The first line of text (without its break) and what follows the break.
std::pair<QString, QString> splitFirstLine(const QString& text) {
    // Only '\n' splits, and a '\r' before it is chopped, so "A\r\nB" gives "A" and "B"; text
    // without a break gives the whole text and an empty rest.
    const qsizetype at = text.indexOf(QLatin1Char('\n'));
    QString first = at < 0 ? text : text.left(at);
    if (first.endsWith(QLatin1Char('\r'))) first.chop(1);
    return {first, at < 0 ? QString() : text.mid(at + 1)};
}

}  // namespace

std::vector<TitledRow> titledRows(const QString& title, const QString& text) {
    std::vector<TitledRow> rows;
    if (text.isEmpty()) return rows;
    auto [first, rest] = splitFirstLine(text);
    rows.push_back(title.isEmpty() ? TitledRow{first, QString()} : TitledRow{title, first});
    // Trimming here and after each line drops leading blank lines, so empty lines make no row; the
    // first line itself stays untrimmed.
    rest = rest.trimmed();
    while (!rest.isEmpty()) {
        auto [line, after] = splitFirstLine(rest);
        rows.push_back({QStringLiteral("-"), line.trimmed()});
        rest = after.trimmed();
    }
    return rows;
}

QString joinEntries(const QStringList& entries, const QString& indent) {
    QString out;
    qsizetype count = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            // count holds the characters since the last wrap; once it reaches 60 the indent
            // replaces ", " and count restarts at the indent's length, e.g. 10 for kIndentMember.
            if (count >= 60) {
                out += indent;
                count = indent.size();
            } else {
                out += QStringLiteral(", ");
                count += 2;
            }
        }
        // An entry never wraps inside ("BDVT = 2 *" / "520"): its spaces do not break.
        out += QString(entries[i]).replace(QLatin1Char(' '), QChar::Nbsp);
        count += entries[i].size();
    }
    return out;
}

QStringList cutRows(const std::vector<std::int32_t>& cuts) {
    QStringList rows;
    QString row;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        row += QString::number(cuts[i]);
        // With 12 cuts the rows are the first ten, each with ",   ", then "c11,   c12".
        if (i % 10 == 9) {
            rows << row + QStringLiteral(",   ");
            row.clear();
        } else if (i + 1 < cuts.size()) {
            row += QStringLiteral(",   ");
        }
    }
    if (!row.isEmpty()) rows << row;
    return rows;
}

std::vector<KeptRow> materialRows(const QString& code, const QString& description,
                                  const std::vector<std::int32_t>& cuts) {
    const QStringList rows = cutRows(cuts);
    if (rows.isEmpty()) return {{{code, description}, false}};
    std::vector<KeptRow> out;
    // E.g. 70 cut rows give parts of 30, 30 and 10, the later two under "(continued)"; each part's
    // last cut row is not kept with the next, so a page may break only there.
    for (qsizetype from = 0; from < rows.size(); from += kCutRowsTogether) {
        out.push_back({{code, from == 0 ? description : description + QStringLiteral(" (continued)")}, true});
        const qsizetype to = std::min(rows.size(), from + kCutRowsTogether);
        for (qsizetype i = from; i < to; ++i) out.push_back({{QStringLiteral("  "), rows[i]}, i + 1 < to});
    }
    return out;
}

QString lengthQuestionText(const CMatInLenQObject& q, double width, double height, const QString& what) {
    // One adjustment widens both ways: width 1000, height 800 and adjustment -5 give 995 across
    // and 795 down.
    const double across = width + q.adjustment, down = height + q.adjustment;
    QString text;
    for (const auto& [side, mm] : {std::pair{q.top, across}, std::pair{q.bottom, across}, std::pair{q.left, down},
                                   std::pair{q.right, down}})
        if (side != 0) text += cFormat("%.0f", mm) + QStringLiteral(" * ") + what + QStringLiteral(", ");
    if (q.size > 0 && q.quantity > 0)
        text += QStringLiteral("%1 * %2 * ").arg(q.quantity).arg(q.size) + what + QStringLiteral(", ");
    return text;
}

}  // namespace qel
