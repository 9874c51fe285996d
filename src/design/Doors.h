#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

#include "data/DoorSystemObject.h"
#include "data/DoorCategories.h"
#include "data/T9Object.h"

namespace qel {

class CSystemDoc;
class CSystemObject;
class TakeoffServices;

// Doors placed in the panes of a design: the door types, the door systems
// that serve them, the values a door takes from its system, its bars, and
// adding and removing a door. No widgets here.

// "SD OIRH" ... "DDM OOLH"; "Open In Right Hung" ...; "Open In" / "Open Out".
QString doorTypeCode(int type);
QString doorOpeningName(int type);
// In words, for the type's button: "SD OIRH - Single door, Open In Right Hung".
QString doorTypeName(int type);
QString doorDirection(int type);
bool isDoubleDoor(int type);
bool hasMidRail(int type);

// The names the door page offers for a type: default, serving the category,
// leaf kind "Both" or the type's ("Single", "Double"), the type's opening.
QStringList doorSystemsFor(const CSystemDoc& systems, const QString& category, int type);
const CDoorSystemObject* doorSystemNamed(const CSystemDoc& systems, const QString& name);

// What the editor hands the door page about the pane.
struct DoorPlace {
    std::int32_t leftMember = 0;    // full at the frame, half at a mullion
    std::int32_t bottomMember = 0;
    std::int32_t glassWidth = 0, glassHeight = 0;
    std::int32_t openingHeight = 0;
};
DoorPlace doorPlaceOf(const CT9Object& item, const PaneRecord& pane);

// A new door record of a type for the pane.
CDoorOrderObject newDoor(int type, const CT9Object& item);
// A door system chosen on the page: questions, labour, rails, overlaps,
// stiles and bars, sizes from the pane's glass, the mid rail; bars cleared.
void applyDoorSystem(CDoorOrderObject& door, const CDoorSystemObject& system, const DoorPlace& place);
// "Overide Default" cleared: the rails back from the system.
void resetDoorRails(CDoorOrderObject& door, const CDoorSystemObject& system);
// A low-threshold type ("None" or one of the system's).
void applyLowThreshold(CDoorOrderObject& door, const CDoorSystemObject* system, const QString& type);
// "Un-Equal Door": the width from the left of the frame typed.
void setUnequalWidth(CDoorOrderObject& door, std::int32_t fromLeftOfFrame, std::int32_t leftMemberAllowance);
// What the section counts would leave without room: empty when they fit.
QString doorSectionsProblem(const CDoorOrderObject& door);
// OK on the page: bar counts from the section counts.
void setDoorBarCounts(CDoorOrderObject& door);

// The bars of every leaf, spaced equally, in the door and from the frame.
void UpdateHVBarForDoor(const CT9Object& item, CDoorOrderObject& door, const PaneRecord& pane);
// Every door of the item with its pane.
void updateAllDoorBars(CT9Object& item);

// The door rows of the editor's list: "Dr%d - MidRailfromFrame",
// "Dr%d - LeftVB%d", "Dr%d - LeftHB%d", "Dr%d - RightVB%d", "Dr%d - RightHB%d".
struct DoorBarRow {
    QString property;
    std::int32_t value = 0;
};
std::vector<DoorBarRow> doorBarRows(const CT9Object& item);
bool isDoorBarRow(const QString& property);
// An edit of one: the refusal to show, empty when stored.
QString editDoorBar(CT9Object& item, const QString& property, std::int32_t value);

// The pane's door: the counter's next key, the pane a door pane.
CDoorOrderObject& addDoor(CT9Object& item, std::size_t pane, CDoorOrderObject door);
CDoorOrderObject* doorOfPane(CT9Object& item, const PaneRecord& pane);
// The door removed; the pane fixed glass with the default fixed glass.
void removeDoor(CT9Object& item, std::size_t pane, const TakeoffServices* services);

// The frame members around a door of an "FHLM" design, as the user
// answered: above (frame top or transom, marked as a door transom), below
// (frame bottom or transom), the sides (the side list added, lengths
// adjusted to the pane's opening height).
struct DoorSurround {
    bool above = false, below = false, side = false;
};
void UpdateMaterialAroundDoor(CT9Object& item, const CSystemObject& system, const PaneRecord& pane,
                              const DoorSurround& answers);

// The door's low-threshold conversion of a one-pane "MLM" item: the bottom
// member takes the entry's materials and frame thickness, the sides the
// frame adjustment. Empty when done, else why not.
QString convertToLowThreshold(CT9Object& item, CDoorOrderObject& door, const CDoorSystemObject& system);
bool lowThresholdAllowed(const CT9Object& item);

// The picture of a door type for the door choice: leaves, mid rail, hinge
// side and opening.
QImage doorTypePicture(int type, int width = 96, int height = 128);

}  // namespace qel
