#include "takeoff/ListBuilders.h"

namespace qel::takeoff_detail {

void addLengthList(const TakeoffServices& s, const MaterialList& list, double length, std::int32_t quantity,
                   const ItemOutputs& out) {
    if (!out.lengths) return;
    // Lists in their map order, as every material list is walked.
    list.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
        s.AddMaterialLength(m.code, m.adjustment + length, quantity, out.colour, *out.lengths, 1, out.secondLengths,
                            out.problems, out.marks.orderNo, out.marks.itemKey);
    });
}

void addPieceList(const TakeoffServices& s, const MaterialList& list, std::int32_t quantity, const ItemOutputs& out) {
    if (!out.pieces) return;
    const HardwareColours* hardware = out.hardware ? &*out.hardware : nullptr;
    list.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
        s.AddMaterialPieces(m.code, static_cast<double>(m.quantity) * quantity, out.colour, *out.pieces, m.quantity,
                            out.secondPieces, out.problems, out.marks.reference, hardware);
    });
}

}  // namespace qel::takeoff_detail
