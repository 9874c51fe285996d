#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace qel {

class CMatInLenQObject;

// The two production sheets of one order: the concise sheet and the
// summary, which differ only in their footers and menu.
enum class WorkOrderForm { Concise, Summary };

// One titled line of an item's sections, before it is cut into rows.
struct SectionLine {
    QString title;
    QString text;
    bool operator==(const SectionLine&) const = default;
};

// One row of an item block: the title cell and the text cell.
struct TitledRow {
    QString title;
    QString text;
    bool operator==(const TitledRow&) const = default;
};

// The rows one titled text becomes: its first line under the title, each
// further line trimmed under "-"; empty lines vanish, an empty text gives
// no row. Without a title the first line goes into the first cell.
std::vector<TitledRow> titledRows(const QString& title, const QString& text);

// The separators a section's entries wrap with.
inline const QString kIndentMember = QStringLiteral(",\n        ");
inline const QString kIndentGlass = QStringLiteral(",\n\t");
inline const QString kIndentSubGlass = QStringLiteral(",\n\t\t");
inline const QString kIndentZRebate = QStringLiteral(",\n                ");

// Entries joined by ", "; once the characters since the last wrap reach
// 60, the next separator is the indent (which counts towards the new line).
// The spaces inside an entry are non-breaking: a line wraps between entries.
QString joinEntries(const QStringList& entries, const QString& indent);

// A material's cut lengths ten to a row, each followed by ",   " (a full
// row ends with it), the rest in a last row.
QStringList cutRows(const std::vector<std::int32_t>& cuts);

// A row of an item block and whether it prints on the same page as the next.
struct KeptRow {
    TitledRow row;
    bool keepWithNext = false;
};
// Rows of cut lengths under one material row: well within a page of the
// sheet's font (about fifty rows).
constexpr qsizetype kCutRowsTogether = 30;
// A material's row and its cut rows (under "  "), kept together: a block
// that fits a page moves whole to the next. A longer one goes in parts of
// at most kCutRowsTogether cut rows, each under the material's row again
// ("... (continued)"), so every page the lengths run onto names it.
std::vector<KeptRow> materialRows(const QString& code, const QString& description,
                                  const std::vector<std::int32_t>& cuts);

// A material-in-length question's line: the length along each side it
// flags (the width across, the height down, each with its adjustment), then
// quantity * size; "what" is the material's description.
QString lengthQuestionText(const CMatInLenQObject& q, double width, double height, const QString& what);

}  // namespace qel
