/*
 * Implements the system record's keyed copy, its picture-name rules, its repair after loading and
 * its archive layout. The keyed copy first copies every field through the default copy, then gives
 * the copy its own picture names and files so the source's pictures are left as they were.
 * serialize both reads and writes one fixed sequence of fields; each `ar.gate` or per-list
 * condition compares the archive's system version, so a file of an older version skips the fields
 * added after it. On loading, a U-value table of fewer than twelve entries is rebuilt from
 * scratch.
 */
#include "data/WinSystemObject.h"

#include "platform/FileVersions.h"
#include "platform/Archive.h"

#include <string>

namespace qel {
namespace {
// The result is a temporary std::string that lives until the end of the full expression, so each
// `.c_str()` pointer passed to an `ar` call below stays valid only for that one call.
std::string label(const char* block, const char* field) { return fieldLabel(block, field); }
}  // namespace

// Delegating to the default copy first means every picture field still names the source's file
// when the renaming below begins.
CSystemObject::CSystemObject(const CSystemObject& source, const QString& newKey, const QString& pictureFolder)
    : CSystemObject(source) {
    takeOwnPicture(*this, source, newKey, pictureFolder);
    // The category and U-value pictures are named after the key too: the
    // copy takes its own names and files, so pasting a picture into the
    // copy never writes over the source's.
    for (const auto& c : kCategoryPictures) {
        // The pointer to member picks one of the four category picture fields of this copy, and
        // the reference lets the assignment below rename it in place.
        QString& name = this->*c.field;
        // An empty name means there is no picture, so nothing is copied and the field stays empty.
        if (name.isEmpty()) continue;
        // For example, newKey "7" with the outer entry gives "SysOCat7.bmp".
        const QString own = c.nameFor(newKey);
        // The file is copied while name still holds the source's file name; assigning the new name
        // first would lose the file to copy from.
        copySystemPicture(pictureFolder, name, own);
        name = own;
    }
    // Unlike repairAfterLoad, entries without a picture keep their empty name here; for example,
    // system key "7" with entry "3" becomes "Sys7-UV3.bmp".
    uValues.map.forEachRecord([&](const QString& entryKey, CUValueObject& u) {
        if (u.pictureName.isEmpty()) return;
        const QString own = uValuePictureNameFor(newKey, entryKey);
        copySystemPicture(pictureFolder, u.pictureName, own);
        u.pictureName = own;
    });
}

// For example, key "12" gives "SysPic12.bmp".
QString CSystemObject::pictureNameFor(const QString& key) { return QStringLiteral("SysPic%1.bmp").arg(key); }

QString CSystemObject::uValuePictureNameFor(const QString& systemKey, const QString& entryKey) {
    // The two-argument arg fills %1 and %2 in a single pass, so a system key containing "%2" is
    // not substituted a second time.
    return QStringLiteral("Sys%1-UV%2.bmp").arg(systemKey, entryKey);
}

void CSystemObject::repairAfterLoad(const QString& key) {
    // Only an unnamed system has its U-value picture names rebuilt, and then every entry gets one,
    // including entries that had no picture.
    if (name.isEmpty()) {
        name = key;
        uValues.map.forEachRecord([&](const QString& entryKey, CUValueObject& u) {
            u.pictureName = uValuePictureNameFor(key, entryKey);
        });
    }
    // Whatever name was stored, the picture name ends up as the one derived from the key; the
    // comparison only skips assigning an equal string.
    const QString own = pictureNameFor(key);
    if (pictureName != own) pictureName = own;
}

// Fewer than twelve U-value entries: the table is started again with one
// empty entry per joint code.
void CSystemObject::fillUValueConditions() {
    // Every existing entry is dropped, including any that hold data.
    uValues.map.clear();
    // The keys run "1" to "12", each taking its joint code from kJointCodes[n - 1], so that table
    // must hold at least twelve entries.
    for (int n = 1; n <= 12; ++n) {
        auto u = std::make_unique<CUValueObject>();
        u->jointCode = QString::fromLatin1(kJointCodes[n - 1]);
        uValues.map.insert(QString::number(n), std::move(u));
    }
    // The counter is set to 12, the number of entries just inserted.
    uValues.counter = 12;
}

// The stream position of each field comes only from the order of these calls, so moving, adding or
// removing a call changes the file format for every version.
void CSystemObject::serialize(CArchive& ar) {
    // For example, v = 30 reads category1, category2 and pictureName (v > 5, v > 28) but not the
    // category block (v > 37).
    const std::int32_t v = ar.versions().system;

    // A file of version 48 or lower has no defaultFlag, so the field keeps its default of 1.
    if (ar.gate(v > 48)) ar.u16("defaultFlag", defaultFlag, NumberKind::Choice);
    ar.u16("fixType", fixType, NumberKind::Choice);
    ar.u16("casementType", casementType, NumberKind::Choice);
    ar.u16("systemType", systemType, NumberKind::Choice);
    ar.str("name", name);
    ar.str("notes", notes);
    ar.str("colour", colour);
    if (ar.gate(v > 5)) {
        ar.str("category1", category1);
        ar.str("category2", category2);
    }
    if (ar.gate(v > 28)) ar.str("pictureName", pictureName);
    if (ar.gate(v > 37)) {
        ar.str("outerCategory", outerCategory);
        ar.str("outerCategoryPicture", outerCategoryPicture);
        ar.str("ventCategory", ventCategory);
        ar.str("ventCategoryPicture", ventCategoryPicture);
        ar.str("transomCategory", transomCategory);
        ar.str("transomCategoryPicture", transomCategoryPicture);
        ar.str("mullionCategory", mullionCategory);
        ar.str("mullionCategoryPicture", mullionCategoryPicture);
    }

    // outer frame
    ar.f64("outerLabour", outer.labour, NumberKind::Price);
    ar.str("outerDefaultGlass", outer.defaultGlass);
    ar.i32("outerWidthThickness", outer.widthThickness, NumberKind::Length);
    ar.i32("outerHeightThickness", outer.heightThickness, NumberKind::Length);
    outer.materials.serialize(ar, "outer");

    // vent
    ar.f64("ventLabour", vent.labour, NumberKind::Price);
    ar.f64("dummyVentLabour", vent.dummyLabour, NumberKind::Price);
    ar.str("ventDefaultGlass", vent.defaultGlass);
    // The third argument, true up to version 31, selects the older encoding that f64OrOldI32
    // handles; later files use the double form.
    ar.f64OrOldI32("ventOverlap", vent.overlap, v <= 31, NumberKind::Offset);
    ar.i32("ventWidthThickness", vent.widthThickness, NumberKind::Length);
    ar.i32("ventHeightThickness", vent.heightThickness, NumberKind::Length);
    vent.materials.serialize(ar, "vent");
    // The third ListField value is the version condition: dummyPerBox exists only from version 65.
    serializeLists(ar, {{"dummyVentPerBox", vent.dummyPerBox, v > 64}});

    // rebate changer on fixed glass
    ar.f64("rcLabour", rebateChanger.labour, NumberKind::Price);
    ar.f64OrOldI32("rcOverlap", rebateChanger.overlap, v <= 31, NumberKind::Offset);
    ar.i32("rcWidthThickness", rebateChanger.widthThickness, NumberKind::Length);
    ar.i32("rcHeightThickness", rebateChanger.heightThickness, NumberKind::Length);
    if (ar.gate(v > 20)) ar.i32("rcDefaultSelection", rebateChanger.defaultSelection, NumberKind::Choice);
    rebateChanger.materials.serialize(ar, "rc");

    // rebate changer on a vent
    if (ar.gate(v > 25)) {
        ar.f64("rcVentLabour", rcVent.labour, NumberKind::Price);
        // This overlap switches encoding one version later than the vent and fixed-glass rebate
        // changer overlaps (32 rather than 31).
        ar.f64OrOldI32("rcVentOverlap", rcVent.overlap, v <= 32, NumberKind::Offset);
        ar.i32("rcVentWidthThickness", rcVent.widthThickness, NumberKind::Length);
        ar.i32("rcVentHeightThickness", rcVent.heightThickness, NumberKind::Length);
        ar.i32("rcVentReservedInt", rcVent.reservedInt, NumberKind::Unused);
        rcVent.materials.serialize(ar, "rcVent");
    }

    // rebate changer on a Z transom
    if (ar.gate(v > 79)) {
        ar.f64("rcZTransomLabour", rcZTransom.labour, NumberKind::Price);
        ar.f64("rcZTransomOverlap", rcZTransom.overlap, NumberKind::Offset);
    }
    if (ar.gate(v > 81)) ar.f64("rcZTransomInsert", rcZTransom.insert, NumberKind::Offset);
    if (ar.gate(v > 79)) ar.i32("rcZTransomTopWidthThickness", rcZTransom.topWidthThickness, NumberKind::Length);
    if (ar.gate(v > 80)) ar.i32("rcZTransomBottomWidthThickness", rcZTransom.bottomWidthThickness, NumberKind::Length);
    if (ar.gate(v > 79)) {
        ar.i32("rcZTransomHeightThickness", rcZTransom.heightThickness, NumberKind::Length);
        ar.i32("rcZTransomReservedInt", rcZTransom.reservedInt, NumberKind::Unused);
    }
    // Only the bottom width list starts at version 81; the other three start at 80.
    serializeLists(ar, {{"rcZTransomTopWidth", rcZTransom.topWidth, v > 79},
                        {"rcZTransomBottomWidth", rcZTransom.bottomWidth, v > 80},
                        {"rcZTransomPerBox", rcZTransom.perBox, v > 79},
                        {"rcZTransomHeight", rcZTransom.height, v > 79}});

    // pivot transfer
    ar.f64("pivotTransferLabour", pivotTransfer.labour, NumberKind::Price);
    ar.i32("pivotTransferOverlap", pivotTransfer.overlap, NumberKind::Offset);
    if (ar.gate(v > 15)) ar.i32("pivotTransferHingeThickness", pivotTransfer.hingeThickness, NumberKind::Length);
    ar.i32("pivotTransferWidthThickness", pivotTransfer.widthThickness, NumberKind::Length);
    ar.i32("pivotTransferHeightThickness", pivotTransfer.heightThickness, NumberKind::Length);
    pivotTransfer.materials.serialize(ar, "pivotTransfer");

    // vent bead and fixed glass bead
    for (auto [prefix, bead] : {std::pair{"ventBead", &ventBead}, std::pair{"fixedGlassBead", &fixedGlassBead}}) {
        ar.f64(label(prefix, "Labour").c_str(), bead->labour, NumberKind::Price);
        ar.i32(label(prefix, "InsertHeight").c_str(), bead->insertHeight, NumberKind::Offset);
        ar.i32(label(prefix, "InsertWidth").c_str(), bead->insertWidth, NumberKind::Offset);
        ar.i32(label(prefix, "WidthThickness").c_str(), bead->widthThickness, NumberKind::Length);
        ar.i32(label(prefix, "HeightThickness").c_str(), bead->heightThickness, NumberKind::Length);
        bead->materials.serialize(ar, prefix);
    }

    // Z transom bead: its normal-transom list sits between the counters and
    // the lists of the other three
    if (ar.gate(v > 79)) {
        ar.f64("zTransomBeadLabour", zTransomBead.labour, NumberKind::Price);
        ar.i32("zTransomBeadInsertHeight", zTransomBead.insertHeight, NumberKind::Offset);
        ar.i32("zTransomBeadInsertWidth", zTransomBead.insertWidth, NumberKind::Offset);
        ar.i32("zTransomBeadWidthThickness", zTransomBead.widthThickness, NumberKind::Length);
        ar.i32("zTransomBeadHeightThickness", zTransomBead.heightThickness, NumberKind::Length);
    }
    // The same list is passed to both the counters call and the maps call, so counters and maps
    // stay paired entry by entry across the normal-transom fields written between them.
    const std::initializer_list<ListField> zBeadLists = {{"zTransomBeadWidth", zTransomBead.materials.width, v > 79},
                                                         {"zTransomBeadPerBox", zTransomBead.materials.perBox, v > 79},
                                                         {"zTransomBeadHeight", zTransomBead.materials.height, v > 79}};
    serializeListCounters(ar, zBeadLists);
    // The normal-transom thickness and its list exist only from version 83.
    if (ar.gate(v > 82)) ar.i32("zTransomBeadNormalTransomWidthThickness", zTransomBead.normalTransomWidthThickness, NumberKind::Length);
    serializeLists(ar, {{"zTransomBeadNormalTransomWidth", zTransomBead.normalTransomWidth, v > 82}});
    serializeListMaps(ar, zBeadLists);

    // mullion and transom
    for (auto [prefix, bar] : {std::pair{"mullion", &mullion}, std::pair{"transom", &transom}}) {
        ar.f64(label(prefix, "Labour").c_str(), bar->labour, NumberKind::Price);
        // Total thickness uses the older encoding up to version 33, while the inserts below use it
        // only up to version 32.
        ar.f64OrOldI32(label(prefix, "TotalThickness").c_str(), bar->totalThickness, v <= 33, NumberKind::Length);
        if (ar.gate(v > 5)) ar.f64OrOldI32(label(prefix, "MitreInsert").c_str(), bar->mitreInsert, v <= 32, NumberKind::Offset);
        if (ar.gate(v > 14)) ar.f64OrOldI32(label(prefix, "DummyInsert").c_str(), bar->dummyInsert, v <= 32, NumberKind::Offset);
        bar->materials.serialize(ar, prefix);
    }

    // 100 mm transom (from version 37) and Z transom (from version 80)
    struct Extra {
        const char* prefix;
        ExtraTransomBlock* bar;
        bool stored;
    };
    // `stored` records whether the block exists at this version: the 100 mm transom from 37, the Z
    // transom from 80.
    for (const Extra& x : {Extra{"spTransom", &spTransom, v > 36}, Extra{"zTransom", &zTransom, v > 79}}) {
        if (ar.gate(x.stored)) {
            ar.f64(label(x.prefix, "Labour").c_str(), x.bar->labour, NumberKind::Price);
            ar.f64(label(x.prefix, "TotalThickness").c_str(), x.bar->totalThickness, NumberKind::Length);
            ar.f64(label(x.prefix, "MitreInsert").c_str(), x.bar->mitreInsert, NumberKind::Offset);
            ar.f64(label(x.prefix, "DummyInsert").c_str(), x.bar->dummyInsert, NumberKind::Offset);
            ar.f64(label(x.prefix, "Adjustment").c_str(), x.bar->adjustment, NumberKind::Offset);
        }
        // This call sits outside the gate and receives x.stored, leaving to materials.serialize
        // how its lists behave in a file without this block.
        x.bar->materials.serialize(ar, x.prefix, x.stored);
    }

    // cill
    ar.f64("cillLabour", cill.labour, NumberKind::Price);
    cill.materials.serialize(ar, "cill");

    // members around a door
    ar.f64("doorLabour", door.labour, NumberKind::Price);
    // Although glassAdjustmentAboveTransom is a top-level field, its place in the stream is inside
    // the door section, from version 7.
    if (ar.gate(v > 6)) ar.i32("glassAdjustmentAboveTransom", glassAdjustmentAboveTransom, NumberKind::Offset);
    ar.i32("outerAboveDoorThickness", door.outerAboveThickness, NumberKind::Length);
    ar.i32("transomAboveDoorThickness", door.transomAboveThickness, NumberKind::Length);
    ar.i32("bottomBelowDoorThickness", door.bottomBelowThickness, NumberKind::Length);
    // The first three door lists have no version condition; sideOfDoor exists only from version
    // 76.
    serializeLists(ar, {{"outerAboveDoor", door.outerAbove},
                        {"transomAboveDoor", door.transomAbove},
                        {"bottomBelowDoor", door.bottomBelow},
                        {"sideOfDoor", door.side, v > 75}});

    // glass inserts and options
    ar.f64("fixedGlassInsertHeight", fixedGlassInsert.height, NumberKind::Offset);
    ar.f64("fixedGlassInsertWidth", fixedGlassInsert.width, NumberKind::Offset);
    if (ar.gate(v > 11)) {
        ar.f64("ventGlassInsertHeight", ventGlassInsert.height, NumberKind::Offset);
        ar.f64("ventGlassInsertWidth", ventGlassInsert.width, NumberKind::Offset);
        ar.f64("rcGlassInsertHeight", rcGlassInsert.height, NumberKind::Offset);
        ar.f64("rcGlassInsertWidth", rcGlassInsert.width, NumberKind::Offset);
    }
    if (ar.gate(v > 79)) {
        ar.f64("zTransomGlassInsertHeight", zTransomGlassInsert.height, NumberKind::Offset);
        ar.f64("zTransomGlassInsertWidth", zTransomGlassInsert.width, NumberKind::Offset);
    }
    if (ar.gate(v > 65)) ar.i32("allowDummyTransomMullion", allowDummyTransomMullion, NumberKind::Choice);
    if (ar.gate(v > 79)) ar.i32("allowZTransom", allowZTransom, NumberKind::Choice);
    if (ar.gate(v > 67)) {
        ar.f64("lipWidth", lipWidth, NumberKind::Length);
        ar.f64("lipHeight", lipHeight, NumberKind::Length);
    }

    serializeLists(ar, {{"uValues", uValues}});
    if (ar.gate(v > 24)) ar.str("systemReference", systemReference);
    // This runs only on loading and after systemReference. For example, a file with 5 entries
    // loses all 5 and gets 12 empty ones, while a table of 12 or more is kept; saving never
    // changes the table.
    if (ar.isLoading() && uValues.map.size() < 12) fillUValueConditions();

    ar.str("lengthRules", lengthRules);
    ar.map("ventQuestions", ventQuestions);
    ar.map("outerQuestions", outerQuestions);
    ar.map("generalQuestions", generalQuestions);
    serializeLists(ar, {{"pieceQuestions", pieceQuestions}, {"lengthQuestions", lengthQuestions}});
    serializeLists(ar, {{"attachmentRules", attachmentRules}});
    // Report rows exist only from version 3.
    serializeLists(ar, {{"reportRows", reportRows, v > 2}});
}

}  // namespace qel
