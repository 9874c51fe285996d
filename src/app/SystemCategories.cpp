/*
 * Fills in empty member categories of window systems after the system file is read.
 * updateSystemCategoryData visits the outer, vent, transom and mullion members of each window
 * system. For each one, fillCategory picks a width material by thickness, sets the code and a
 * picture name, and copies that material's picture into the System folder.
 */
#include "app/SystemCategories.h"

#include "data/PictureFile.h"
#include "data/SystemDoc.h"
#include "platform/FileVersions.h"

namespace qel::app {
namespace {

void fillCategory(const QString& key, double thickness, const MaterialList& widthMaterials, CategoryIndex which,
                  QString& code, QString& picture, const QString& materialFolder, const QString& systemFolder) {
    // A category that already has a code is left unchanged, picture included.
    if (!code.isEmpty()) return;
    // The threshold truncates to an integer: a thickness of 55 gives 49.5, so 49. The first
    // material in the map's walk order whose thickness is 49 or more is then chosen.
    const auto threshold = static_cast<std::int32_t>(thickness * 0.9);
    const COrderMaterialObject* chosen = nullptr;
    widthMaterials.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
        if (!chosen && m.thickness >= threshold) chosen = &m;
    });
    if (!chosen) return;
    code = chosen->code;
    if (picture.isEmpty()) picture = kCategoryPictures[which].nameFor(key);
    // Names from the file are used only as bare names inside their folders.
    const QString from = pictureFile(materialFolder, chosen->pictureName);
    const QString to = fileInFolder(systemFolder, picture);
    // The copy is made only when both paths resolve, and its result is not checked.
    if (!from.isEmpty() && !to.isEmpty()) copyFileReplacing(from, to);  // a missing picture is no error
}

}  // namespace

void updateSystemCategoryData(CSystemDoc& doc, const QString& materialFolder, const QString& systemFolder) {
    // Files of version 37 or lower, and files with no window systems, are left unchanged.
    if (doc.fileVersions().system <= 37 || doc.windowSystems.map.size() == 0) return;
    doc.windowSystems.map.forEachRecord([&](const QString& key, CSystemObject& s) {
        fillCategory(key, s.outer.widthThickness, s.outer.materials.width, kOuterCategory, s.outerCategory,
                     s.outerCategoryPicture, materialFolder, systemFolder);
        fillCategory(key, s.vent.widthThickness, s.vent.materials.width, kVentCategory, s.ventCategory,
                     s.ventCategoryPicture, materialFolder, systemFolder);
        fillCategory(key, s.transom.totalThickness, s.transom.materials.inLength, kTransomCategory, s.transomCategory,
                     s.transomCategoryPicture, materialFolder, systemFolder);
        fillCategory(key, s.mullion.totalThickness, s.mullion.materials.inLength, kMullionCategory, s.mullionCategory,
                     s.mullionCategoryPicture, materialFolder, systemFolder);
    });
}

}  // namespace qel::app
