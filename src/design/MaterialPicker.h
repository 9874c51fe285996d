#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

#include "data/MaterialObject.h"
#include "data/MaterialTableModel.h"
#include "data/WorkingRecords.h"
#include "platform/RecordMap.h"

namespace qel {

class MaterialIconCache;

// What the material picker ("Complete Material List") lists and transfers,
// on the shared material table model. No widgets here.

// A composite: its code starts "KPMX"; its description lists a text and
// then the codes of its components, comma-separated.
bool isCompositeMaterial(const CMaterialObject& material);

// The picker's columns: "Material Name" (code with icon), "Thickness",
// "Desc", "BMP", "Category", "Special Category", "MatInLen" and, with
// barLength set, "InLenDef". wideDescription is the system editors' width.
struct PickerColumnsConfig {
    bool wideDescription = false;
    bool barLength = false;
};
MaterialColumns completeMaterialColumns(const PickerColumnsConfig& config);
// The picker's icons through the shared cache on a model.
void usePickerIcons(MaterialTableModel& model, MaterialIconCache& icons);

// The picker's icon: the material's own picture (32 x 32, black shown as
// transparent); none when it has no readable picture file.
QImage pickerIcon(MaterialIconCache& icons, const CMaterialObject& material);

// Row orders of the three fills.
std::vector<QString> pickerKeysAll(const RecordMap<CMaterialObject>& map);
std::vector<QString> pickerKeysCompositesFirst(const RecordMap<CMaterialObject>& map);
// A report's materials: those cut in lengths (the cut map's order, found by
// code), then those counted in pieces (key order).
std::vector<QString> pickerKeysForReport(const RecordMap<CMaterialObject>& map, const CuttingMap& cuts,
                                         const PieceMap& pieces);
// The category drop-down: "DEFAULT", then each category of the rows in the
// order first met (a text already there in any letter case is not added).
QStringList pickerCategories(const RecordMap<CMaterialObject>& map, const std::vector<QString>& keys);

// A transfer "in Length >>" (inLength) or "in Pieces >>" of one row of the
// list: the materials to add, in order; wrongKindComponents counts the
// components of a composite refused by the kind check (the editor says
// "Error in KPMX material.!!!").
struct PickerTransfer {
    std::vector<const CMaterialObject*> materials;
    int wrongKindComponents = 0;
};
PickerTransfer transferFromPicker(const MaterialTableModel& list, int row, bool inLength);

}  // namespace qel
