/*
 * Reads and writes a door system record of the system file, against the system file version held
 * by the archive. Fields added in later versions sit behind version gates. The rail, stile, bar
 * and glazing members follow in four groups, then the question maps and the version-conditioned
 * lists. A copy constructor taking a new key also gives the copy its own picture through
 * takeOwnPicture.
 */
#include "data/DoorSystemObject.h"

#include <string>

#include "platform/FileVersions.h"
#include "platform/Archive.h"

namespace qel {
namespace {
// Holds a reference, so an entry is valid only while the record it points into lives, as within a
// single serializeMembers call.
struct NamedMember {
    const char* name;
    CDoorSystemObject::Member& member;
};

// A group of door members: their thicknesses, their counters, their lists.
void serializeMembers(CArchive& ar, std::initializer_list<NamedMember> members) {
    // Three passes give the file layout: all thicknesses of the group, then all counters, then all
    // maps. For the rails that means three thicknesses, three counters and then three maps, not
    // each member's fields together.
    for (const auto& m : members) ar.i32(fieldLabel(m.name, "thickness").c_str(), m.member.thickness, NumberKind::Length);
    for (const auto& m : members) ar.i32(fieldLabel(m.name, "materialsCounter").c_str(), m.member.materials.counter, NumberKind::Unused);
    for (const auto& m : members) ar.map(fieldLabel(m.name, "materials").c_str(), m.member.materials.map);
}
}  // namespace

// Copies every field from source first, then hands the copy, the source, the new key and the
// folder to takeOwnPicture.
CDoorSystemObject::CDoorSystemObject(const CDoorSystemObject& source, const QString& newKey,
                                     const QString& pictureFolder)
    : CDoorSystemObject(source) {
    takeOwnPicture(*this, source, newKey, pictureFolder);
}

// Key "12" gives "SFDrSysPic12.bmp".
QString CDoorSystemObject::pictureNameFor(const QString& key) { return QStringLiteral("SFDrSysPic%1.bmp").arg(key); }

void CDoorSystemObject::serialize(CArchive& ar) {
    const std::int32_t v = ar.versions().system;

    // The default flag is the first field only in versions above 48; older files start at the
    // notes.
    if (ar.gate(v > 48)) ar.u16("defaultFlag", defaultFlag, NumberKind::Choice);
    ar.str("notes", notes);
    ar.str("name", name);
    ar.u16("antiFingerTrap", antiFingerTrap, NumberKind::Choice);
    ar.f64("antiFingerTrapJamAdjustment", antiFingerTrapJamAdjustment, NumberKind::Offset);
    ar.f64("beadHeightAdjustment", beadHeightAdjustment, NumberKind::Offset);
    ar.f64("beadWidthAdjustment", beadWidthAdjustment, NumberKind::Offset);
    ar.f64("topGlassHeight", topGlassHeight, NumberKind::Length);
    ar.f64("bottomGlassHeight", bottomGlassHeight, NumberKind::Length);
    ar.f64("fullGlassHeight", fullGlassHeight, NumberKind::Length);
    ar.f64("hBarCuttingAdjustment", hBarCuttingAdjustment, NumberKind::Offset);
    ar.f64("vBarCuttingAdjustment", vBarCuttingAdjustment, NumberKind::Offset);
    ar.f64("hingeLockStile", hingeLockStile, NumberKind::Length);
    ar.f64("midRailFromBottom", midRailFromBottom, NumberKind::Offset);
    ar.f64("midRailFromStile", midRailFromStile, NumberKind::Offset);
    ar.f64("singleDoorGlassWidth", singleDoorGlassWidth, NumberKind::Length);
    ar.f64("doubleDoorGlassWidth", doubleDoorGlassWidth, NumberKind::Length);
    ar.f64("singleDoorRail", singleDoorRail, NumberKind::Length);
    ar.f64("doubleDoorRail", doubleDoorRail, NumberKind::Length);
    ar.f64("singleDropDrip", singleDropDrip, NumberKind::Length);
    ar.f64("doubleDoorDrip", doubleDoorDrip, NumberKind::Length);
    // Each gate names the last version without the field: v > 29 means version 30 and later.
    if (ar.gate(v > 29)) ar.f64("midRailAdjustment", midRailAdjustment, NumberKind::Offset);
    if (ar.gate(v > 7)) {
        ar.i32("singleDoorLabour", singleDoorLabour, NumberKind::Price);
        ar.i32("singleDoorMidRailLabour", singleDoorMidRailLabour, NumberKind::Price);
        ar.i32("doubleDoorLabour", doubleDoorLabour, NumberKind::Price);
        ar.i32("doubleDoorMidRailLabour", doubleDoorMidRailLabour, NumberKind::Price);
        ar.str("defaultDoorGlass", defaultDoorGlass);
    }
    if (ar.gate(v > 8)) {
        ar.i32("topOverlap", topOverlap, NumberKind::Offset);
        ar.i32("bottomOverlap", bottomOverlap, NumberKind::Offset);
        ar.i32("leftOverlap", leftOverlap, NumberKind::Offset);
        ar.i32("rightOverlap", rightOverlap, NumberKind::Offset);
    }
    if (ar.gate(v > 23)) ar.i32("lowThresholdBottomOverlap", lowThresholdBottomOverlap, NumberKind::Offset);
    if (ar.gate(v > 9)) ar.i32("lockStrikeStileOverlap", lockStrikeStileOverlap, NumberKind::Offset);
    if (ar.gate(v > 10)) {
        ar.i32("glassInsertWidth", glassInsertWidth, NumberKind::Offset);
        ar.i32("glassInsertHeight", glassInsertHeight, NumberKind::Offset);
    }
    if (ar.gate(v > 22)) ar.str("categories", categories);
    if (ar.gate(v > 26)) ar.str("doorType", doorType);
    if (ar.gate(v > 47)) ar.str("opening", opening);
    // The picture name exists only from version 55.
    if (ar.gate(v > 54)) ar.str("pictureName", pictureName);

    // The group order, and the member order inside each group, are fixed by the file and must stay
    // as they are.
    serializeMembers(ar, {{"topRail", topRail}, {"bottomRail", bottomRail}, {"midRail", midRail}});
    serializeMembers(ar, {{"hingeStile", hingeStile}, {"lockStile", lockStile}, {"strikeStile", strikeStile}});
    serializeMembers(ar, {{"hBar", hBar}, {"vBar", vBar}});
    serializeMembers(ar, {{"bead", bead}, {"drip", drip}, {"antiFingerTrapJam", antiFingerTrapJam}});

    ar.map("generalQuestions", generalQuestions);
    ar.str("lengthRules", lengthRules);
    ar.map("doorQuestions", doorQuestions);
    // Lists given a third value, such as v > 3, pass that version test along with the name and the
    // list.
    serializeLists(ar, {{"pieceQuestions", pieceQuestions}, {"lengthQuestions", lengthQuestions}});
    serializeLists(ar, {{"attachmentRules", attachmentRules}});
    serializeLists(ar, {{"reportRows", reportRows, v > 3}});
    serializeLists(ar, {{"piecesPerGlass", piecesPerGlass, v > 13}});
    serializeLists(ar, {{"lowThresholds", lowThresholds, v > 38}});
}

}  // namespace qel
