#include "takeoff/ListBuilders.h"

#include <algorithm>
#include <limits>

namespace qel::takeoff_detail {

namespace {

// A material of the other kind is taken over in its own kind, noted once
// per code (the same note the sink writes, so that both paths share it).
void notePieceInLength(const ColouredMaterial& r, const QString& code, Problems& problems) {
    problems.add(QStringLiteral("Piece found in Length : ") + code + QStringLiteral(" : ") + r.description,
                 QStringLiteral("piece in length\n") + code);
}

void noteLengthInPiece(const ColouredMaterial& r, const QString& code, Problems& problems) {
    problems.add(QStringLiteral("LENGTH FOUND IN PIECE : ") + code + QStringLiteral(" : ") + r.description,
                 QStringLiteral("length in piece\n") + code);
}

// The cut list under key, created from the resolved material when missing.
CCuttingObject& starredList(CuttingMap& map, const QString& key, const ColouredMaterial& r) {
    if (CCuttingObject* list = map.get(key)) return *list;
    auto fresh = std::make_unique<CCuttingObject>();
    static_cast<ColouredMaterialFields&>(*fresh) = r;
    return map.insert(key, std::move(fresh));
}

}  // namespace

void addLengthList(const TakeoffServices& s, const MaterialList& list, double length, std::int32_t quantity,
                   const ItemOutputs& out) {
    if (!out.lengths) return;
    const HardwareColours* hardware = out.hardware ? &*out.hardware : nullptr;
    // Lists in their map order, as every material list is walked.
    list.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
        const double mm = m.adjustment + length;
        if (out.pieces && mm >= 1.0 && quantity >= 1) {
            const ColouredMaterial r = s.GetColouredMaterial(m.code, out.colour);
            if (r.resolved() && r.materialInPieces > 0) {
                // A piece material in a length list: its pieces, quantity x
                // its pieces multiplier.
                notePieceInLength(r, m.code, out.problems);
                const double multiplier = r.quantityPerUnit;
                s.AddMaterialPieces(m.code, double(quantity) * multiplier, out.colour, *out.pieces, multiplier,
                                    out.secondPieces, out.problems, out.marks.reference, hardware);
                return;
            }
        }
        s.AddMaterialLength(m.code, mm, quantity, out.colour, *out.lengths, 1, out.secondLengths, out.problems,
                            out.marks.orderNo, out.marks.itemKey);
    });
}

void addPieceList(const TakeoffServices& s, const MaterialList& list, std::int32_t quantity, const ItemOutputs& out) {
    if (!out.pieces) return;
    const HardwareColours* hardware = out.hardware ? &*out.hardware : nullptr;
    list.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
        const double total = static_cast<double>(m.quantity) * quantity;
        if (out.lengths && total >= 1.0) {
            const ColouredMaterial r = s.GetColouredMaterial(m.code, out.colour);
            if (r.resolved() && r.materialInPieces <= 0) {
                // A length material in a piece list: as many 1 mm cuts
                // (times its pieces multiplier) under its code with "*".
                noteLengthInPiece(r, m.code, out.problems);
                const std::int64_t multiplier = std::max<std::int32_t>(r.quantityPerUnit, 1);
                const QString key = r.resolvedCode + QLatin1Char('*');
                const auto cuts = [&](double n) {
                    return std::int32_t(std::clamp<std::int64_t>(std::int64_t(n) * multiplier, 0,
                                                                 std::numeric_limits<std::int32_t>::max()));
                };
                starredList(*out.lengths, key, r).addCuts(1.0, cuts(total), out.marks.orderNo, out.marks.itemKey);
                if (out.secondLengths && m.quantity >= 1)
                    starredList(*out.secondLengths, key, r)
                        .addCuts(1.0, cuts(m.quantity), out.marks.orderNo, out.marks.itemKey);
                return;
            }
        }
        s.AddMaterialPieces(m.code, total, out.colour, *out.pieces, m.quantity, out.secondPieces, out.problems,
                            out.marks.reference, hardware);
    });
}

}  // namespace qel::takeoff_detail
