#pragma once
#include <QString>
#include <QStringList>

#include <vector>

#include "data/T9Object.h"
#include "design/ExtraMaterials.h"

namespace qel {

struct DesignValues;

// The members of a frozen design and their material lines, as the
// shopfront material dialog edits them. No widgets here.

// The cut-length records in the order of their running numbers.
std::vector<CLengthObject*> membersInNumberOrder(CT9Object& item);
// "Ref No", "Name", "Type", "Thickness", "Materials", "Length".
QStringList memberRowTexts(const CLengthObject& member, int refNo);
// A member's lines with their thicknesses.
std::vector<AdditionalRow> memberMaterialRows(const CLengthObject& member);

// "&Update": the member's lines become the rows (keys from "1") and its
// thickness the total. True when the member is a 100 mm or Z transom,
// whose vent handling the user must still see to.
bool updateMemberMaterials(CLengthObject& member, const std::vector<AdditionalRow>& rows, std::int32_t total);

// The editor after the dialog: sections take the members' thicknesses,
// marks, sides and glass sizes again; when anything was updated the vents
// lose their dummy grids.
void afterMemberMaterials(CT9Object& item, const DesignValues& v, bool updated);

// A pane's dummy grid removed: fill 1, 3, 8 back to 0, 2, 4, counts and
// positions from the frame cleared.
void removeDummyGrid(PaneRecord& pane);

}  // namespace qel
