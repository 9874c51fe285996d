#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "data/T9Object.h"

namespace qel {

class TakeoffServices;
struct DesignValues;

// What the editor's small dialogs change on a frozen design: the dummy
// grid of a pane, the glass of chosen panes, positions typed for
// mullions and transoms. No widgets here.

// ---- dummy grid

// A vent (fill 0 or 2) or a dummy casement (fill 4) may take a grid.
bool dummyGridAllowed(const PaneRecord& pane);
bool hasDummyGrid(const PaneRecord& pane);
// Stores the counts (0 to 4) and the bar positions; the fill turns to 1, 3
// or 8.
void applyDummyGrid(CT9Object& item, const DesignValues& v, std::size_t pane, int mullions, int transoms);

// ---- "Update Default Glass"

// One row of the glass trees: a pane (upper tree), or one leaf part of a
// door pane (lower tree: leaf is LT, LB, RT or RB).
struct GlassRow {
    std::size_t pane = 0;
    int leaf = -1;
    QString text;
};
// The upper tree (door): every pane whose entry is not a door glass; the
// lower tree: the leaf parts of each door pane's door type.
std::vector<GlassRow> glassRows(const CT9Object& item, bool door);
// The row takes the glass: its entry changes and is kept from the
// editor's refresh; the row's text shows the new glass.
void setRowGlass(CT9Object& item, GlassRow& row, const QString& glass, const TakeoffServices* services);
// The leaf parts of a door type: LT; LT, LB; LT, RT; LT, LB, RT, RB.
std::vector<int> doorLeafParts(std::int32_t doorType);

// ---- "Transome / Mullion Input Dialog"

// "Mullion %d : %d" / "Transome %d : %d" for each section of the copy.
QStringList sectionRowTexts(const std::vector<SectionRecord>& sections, bool mullions);
// Why a typed position is refused for mullions (below the item width) or
// transoms (below the height); empty when it is accepted.
QString sectionValueProblem(const CT9Object& item, int value, bool mullions);
// "Mirror Mullion": row r takes p, row count - r - 1 takes width - p.
void mirrorMullion(const CT9Object& item, std::vector<SectionRecord>& copy, std::size_t row, int value);
// The editor after the dialog: every section whose copy moved is moved,
// mullions first. Returns the messages of the moves.
QString applySectionCopies(CT9Object& item, const DesignValues& v, const std::vector<SectionRecord>& mullions,
                           const std::vector<SectionRecord>& transoms);

}  // namespace qel
