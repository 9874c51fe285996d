/*
 * Reads and writes the system document. The stream starts with a leading version, then holds each
 * system family, rule library and parameter set in a fixed order, with later collections present
 * only above a document version. After loading, each window system gets a repair pass under its
 * key. Clearing resets every member to an empty state. Two helpers serve door systems: one matches
 * a system's category list against a category, the other picks the first default system in key
 * order that serves it.
 */
#include "data/SystemDoc.h"
#include "data/DoorCategories.h"

#include <QRegularExpression>

#include "data/MemberBlocks.h"
#include "platform/Archive.h"

namespace qel {

void CSystemDoc::serialize(CArchive& ar) {
    // The version is handled first, and v is taken only after it, so each gate below reflects the
    // file's own version.
    serializeLeadingVersion(ar, m_version, kSystemFile);
    ar.i32("windowSystemsCounter", windowSystems.counter, NumberKind::Unused);
    reserved.serialize(ar);
    const std::int32_t v = m_version;

    serializeLists(ar, {{"ventOuterLengthRules", ventOuterLengthRules}});
    serializeLists(ar, {{"lengthRules", lengthRules}});
    // The flag in each entry says whether the list is in the stream at this version; for example,
    // style length rules appear only above 83.
    serializeLists(ar, {{"styleLengthRules", styleLengthRules, v > 83}});
    serializeLists(ar, {{"doorSystems", doorSystems}});
    ar.map("windowSystems", windowSystems.map);
    workOrderFlags.serialize(ar);
    cuttingOrderFlags.serialize(ar);
    serializeLists(ar, {{"customerTypes", customerTypes, v > 19}});
    serializeLists(ar, {{"externalMaterials", externalMaterials, v > 34}});
    if (ar.gate(v > 35)) {
        ar.i32("lastNoteNumber", lastNoteNumber, NumberKind::Unused);
        ar.map("reportNotes", reportNotes);
    }
    serializeLists(ar, {{"foldingDoorSystems", foldingDoorSystems, v > 40}});
    serializeLists(ar, {{"secGlzSystems", secGlzSystems, v > 53}});
    serializeLists(ar, {{"patioSystems", patioSystems, v > 69}});
    serializeLists(ar, {{"verSldrSystems", verSldrSystems, v > 55}});
    serializeLists(ar, {{"glassRules", glassRules, v > 57}});
    serializeLists(ar, {{"replacementRules", replacementRules, v > 71}});
    serializeLists(ar, {{"balanceRules", balanceRules, v > 73}});
    serializeLists(ar, {{"lengthAdjustRules", lengthAdjustRules, v > 84}});

    // Runs only once every list has been read, so each window system is repaired with the whole
    // document in place.
    if (ar.isLoading()) repairAfterLoad();
}

void CSystemDoc::repairAfterLoad() {
    windowSystems.map.forEachRecord([](const QString& key, CSystemObject& s) { s.repairAfterLoad(key); });
}

void CSystemDoc::deleteContents() {
    reserved = ReservedHeader{};
    windowSystems = {};
    doorSystems = {};
    foldingDoorSystems = {};
    secGlzSystems = {};
    patioSystems = {};
    verSldrSystems = {};
    ventOuterLengthRules = {};
    lengthRules = {};
    styleLengthRules = {};
    lengthAdjustRules = {};
    glassRules = {};
    replacementRules = {};
    balanceRules = {};
    customerTypes = {};
    externalMaterials = {};
    lastNoteNumber = 0;
    reportNotes.clear();
    workOrderFlags = CWOParamObject{};
    cuttingOrderFlags = CCOParamObject{};
    // The version goes back to 1 along with the contents, so a cleared document carries no version
    // from a file loaded earlier.
    m_version = 1;
}

bool doorSystemServes(const CDoorSystemObject& system, const QString& category) {
    // A blank category matches no system, not even one whose category text is blank.
    if (category.trimmed().isEmpty()) return false;
    // Categories are split on commas or semicolons, trimmed, and compared without regard to case;
    // for example, "Front; back ,Patio" serves "BACK".
    for (const QString& c : system.categories.split(QRegularExpression(QStringLiteral("[,;]"))))
        if (c.trimmed().compare(category.trimmed(), Qt::CaseInsensitive) == 0) return true;
    return false;
}

const CDoorSystemObject* defaultDoorSystemFor(const CSystemDoc& systems, const QString& category) {
    const CDoorSystemObject* found = nullptr;
    for (const auto& [key, s] : systems.doorSystems.map.inKeyOrder())
        if (!found && s->defaultFlag && doorSystemServes(*s, category)) found = s;
    return found;
}

}  // namespace qel
