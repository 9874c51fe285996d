/*
 * Reads and writes one material line through the archive, against the system-file version. The
 * first six fields are always read or written. After them come textValue with numberValue, then
 * emFlag, then adjustment, each behind its own version test.
 */
#include "data/OrderMaterialObject.h"

#include "platform/FileVersions.h"
#include "platform/Archive.h"

namespace qel {

void COrderMaterialObject::serialize(CArchive& ar) {
    const std::int32_t v = ar.versions().system;
    ar.i32("thickness", thickness, NumberKind::Length);
    // Unlike the fixed kinds on the other numbers, quantity takes its number kind from the archive
    // through lineQuantity().
    ar.i32("quantity", quantity, ar.lineQuantity());
    ar.str("code", code);
    ar.str("description", description);
    ar.str("pictureName", pictureName);
    ar.str("category", category);
    if (ar.gate(v > 18)) {
        ar.str("textValue", textValue);
        ar.f64("numberValue", numberValue, NumberKind::Price);
    }
    if (ar.gate(v > 27)) ar.i32("emFlag", emFlag, NumberKind::Choice);
    if (ar.gate(v > 30)) ar.i32("adjustment", adjustment, NumberKind::Offset);
}

}  // namespace qel
