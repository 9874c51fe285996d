/*
 * Reads and writes the order file: a header whose later fields depend on the file's version, then
 * all orders as one map; it also resets the document to empty.
 */
#include "data/OrderDoc.h"

#include "platform/Archive.h"

namespace qel {

void COrderDoc::serialize(CArchive& ar) {
    serializeHeader(ar);
    ar.map("orders", orders.map);
}

void COrderDoc::serializeHeader(CArchive& ar) {
    // The version comes first so each gate below can test it, e.g. logonId is present only above
    // version 20.
    serializeLeadingVersion(ar, m_version, kOrderFile);
    ar.i32("lastOrderNumber", orders.counter, NumberKind::Unused);
    reserved.serialize(ar);
    if (ar.gate(m_version > 20)) ar.str("logonId", logonId);
    if (ar.gate(m_version > 29)) ar.str("installedPriceDate", installedPriceDate);
    if (ar.gate(m_version > 30)) ar.str("installedProgramDate", installedProgramDate);
    if (ar.gate(m_version > 31)) {
        ar.str("skippedPriceDate", skippedPriceDate);
        ar.str("skippedProgramDate", skippedProgramDate);
    }
}

void COrderDoc::deleteContents() {
    orders.counter = 0;
    orders.map.clear();
    logonId.clear();
    installedPriceDate.clear();
    installedProgramDate.clear();
    skippedPriceDate.clear();
    skippedProgramDate.clear();
    reserved = ReservedHeader{};
    currentOrderNumber.clear();
    mergeList.clear();
    m_version = 1;
}

}  // namespace qel
