#pragma once
#include <QString>

#include <vector>

#include "reports/workorder/WorkOrderText.h"

namespace qel {

class CT9Object;
class CDoorOrderObject;
class CDoorSystemObject;
class TakeoffServices;
class Problems;

// The doors of a design item as the production sheets write them: one
// text for the item's "Door" row (every door pane in pane order, each
// door's size, threshold, note, member cuts, bars, glass, beads and
// question answers), and the doors' vent question rows, which stand above
// that row. Sizes follow the door system's deductions and the door split
// of the member geometry. A door pane without its door record, or a door
// without its door system, is left out with its message; the other doors
// are written.
struct DoorRows {
    std::vector<SectionLine> ventRows;
    QString text;  // empty when the item writes no door
};
struct DoorBlockOptions {
    bool hardwareColours = true;  // piece answers of category Handle/Hinge in the door's colours
};
DoorRows doorRows(const CT9Object& item, const TakeoffServices& services, Problems& problems,
                  DoorBlockOptions options = {});

// The text of one door (without its vent question rows, which go to rows).
QString doorText(const CDoorOrderObject& door, std::int32_t paneNumber, const CT9Object& item,
                 const CDoorSystemObject& system, const TakeoffServices& services, DoorBlockOptions options,
                 std::vector<SectionLine>& rows);

}  // namespace qel
