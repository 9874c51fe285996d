/*
 * Adds resolved, coloured materials to cut lists (for lengths) and piece maps (for pieces), and
 * reports codes that do not resolve. It also moves cuts from one material's list onto a
 * replacement material. Every entry point first resolves code and colour through
 * GetColouredMaterial and keys its map by the resolved code. Lengths go through cutListFor, which
 * creates a list on first use by copying the resolved material fields. Pieces go through a local
 * lambda that does the same for piece records. The replacement routines take cuts out of a list's
 * cuts vector, re-add each one through AddMaterial, and lower totalCutLength as they go.
 */
#include "takeoff/Packing.h"
#include "takeoff/TakeoffServices.h"

namespace qel {

namespace {

// The cut list under the resolved code, created when missing. A second map
// gets neither the display category nor the caller's code.
CCuttingObject& cutListFor(CuttingMap& map, const ColouredMaterial& r, bool firstMap) {
    // The list is keyed by the resolved code, so every later call for the same resolved material
    // appends to the same list; firstMap only matters on the call that creates it.
    if (CCuttingObject* list = map.get(r.resolvedCode)) return *list;
    auto fresh = std::make_unique<CCuttingObject>();
    // Only the ColouredMaterialFields base part is copied from the resolved material; the rest of
    // the new list keeps its default state.
    static_cast<ColouredMaterialFields&>(*fresh) = r;
    if (!firstMap) {
        fresh->displayCategory.clear();
        fresh->materialCode.clear();
    }
    // The reference returned by insert is what the caller appends its cuts to.
    return map.insert(r.resolvedCode, std::move(fresh));
}

}  // namespace

QString materialNotFoundNote(const QString& code) {
    return QStringLiteral("MATERIAL NOT FOUND IN DATABASE : ") + code +
           QStringLiteral(" : IGNORING.. Report INCORRECT");
}

// Adds quantity cuts of length to the code's list in map and, when second is given, secondQuantity
// of them to second. With pieceCheck, a material counted in pieces is refused only while map has
// no list for it yet; once a list exists, later calls append normally.
void TakeoffServices::addLength(const QString& code, double length, std::int32_t quantity, const QString& colour,
                                CuttingMap& map, std::int32_t secondQuantity, CuttingMap* second, Problems& problems,
                                const QString& orderNo, const QString& itemKey, bool pieceCheck) const {
    // Written as !(length >= 1.0) so a NaN length is dropped too; lengths under 1 and quantities
    // under 1 add nothing and report nothing.
    if (!(length >= 1.0) || quantity < 1) return;
    const ColouredMaterial r = GetColouredMaterial(code, colour);
    if (!r.resolved()) {
        problems.add(materialNote(code));
        return;
    }
    if (pieceCheck && !map.contains(r.resolvedCode) && r.materialInPieces > 0) {
        // Once per code, whatever colour it was asked in.
        problems.add(QStringLiteral("Piece found in Length : ") + code + QStringLiteral(" : ") + r.description,
                     QStringLiteral("piece in length\n") + code);
        // Returning here also skips the second map, so neither map gets the cuts.
        return;
    }
    cutListFor(map, r, true).addCuts(length, quantity, orderNo, itemKey);
    // The second list is made with firstMap false and is given secondQuantity; the guard above
    // tested only quantity.
    if (second) cutListFor(*second, r, false).addCuts(length, secondQuantity, orderNo, itemKey);
}

// Returns an empty string on success or when the guard drops the call; an unresolved code returns
// its note instead of adding it to a Problems list.
QString TakeoffServices::AddMaterial(const QString& code, double length, std::int32_t quantity, CuttingMap& map,
                                     const QString& colour, const QString& orderNo, const QString& itemKey) const {
    if (!(length >= 1.0) || quantity < 1) return {};
    const ColouredMaterial r = GetColouredMaterial(code, colour);
    if (!r.resolved()) return materialNote(code);
    cutListFor(map, r, true).addCuts(length, quantity, orderNo, itemKey);
    return {};
}

// Returns nullptr only when the code does not resolve; otherwise the existing or a newly created
// list, so a lookup can leave an empty list in map.
CCuttingObject* TakeoffServices::CutListFor(const QString& code, const QString& colour, CuttingMap& map) const {
    const ColouredMaterial r = GetColouredMaterial(code, colour);
    return r.resolved() ? &cutListFor(map, r, true) : nullptr;
}

// Unlike addLength there is no guard on the quantities, and refusal depends on materialInPieces
// only when a new record would be made.
void TakeoffServices::AddMaterialPieces(const QString& code, double quantity, const QString& colour, PieceMap& map,
                                        double secondQuantity, PieceMap* second, Problems& problems,
                                        const QString& reference, const HardwareColours* hardware) const {
    ColouredMaterial r = GetColouredMaterial(code, colour);
    if (r.resolved() && hardware) {
        const QString def = QStringLiteral("Default");
        QString usedColour = colour;
        // Only Handle and Hinge categories switch colour, and only when the hardware colour is not
        // the literal Default; every other category keeps the caller's colour.
        if (r.materialCategory == QLatin1String("Handle") && hardware->handle != def)
            usedColour = hardware->handle;
        else if (r.materialCategory == QLatin1String("Hinge") && hardware->hinge != def)
            usedColour = hardware->hinge;
        // Re-resolving replaces r wholesale, so the record is keyed by the hardware-coloured
        // resolved code.
        if (usedColour != colour) r = GetColouredMaterial(code, usedColour);
    }
    if (!r.resolved()) {
        // Also a handle or hinge colour the material does not come in.
        problems.add(materialNote(code));
        return;
    }
    // Returns false only when a new record would be needed for a material with materialInPieces of
    // zero or below; an existing record is updated whatever its kind.
    const auto addTo = [&](PieceMap& target, double q) {
        if (CAddMatPcObject* rec = target.get(r.resolvedCode)) {
            rec->update(q, reference);
            return true;
        }
        if (r.materialInPieces <= 0) {
            problems.add(QStringLiteral("LENGTH FOUND IN PIECE : ") + code + QStringLiteral(" : ") + r.description,
                         QStringLiteral("length in piece\n") + code);
            return false;
        }
        auto fresh = std::make_unique<CAddMatPcObject>();
        static_cast<ColouredMaterialFields&>(*fresh) = r;
        fresh->add(q, reference);
        target.insert(r.resolvedCode, std::move(fresh));
        return true;
    };
    // A refusal in the first map skips the second, so the length-in-piece problem is added once
    // per call.
    if (!addTo(map, quantity)) return;
    if (second) addTo(*second, secondQuantity);
}

// Moves cuts[first, next) onto replacementCode's list in map, one cut at a time, and reports how
// many moved. An unresolved replacement, or one resolving to this same list, leaves the cuts
// untouched and sets out.problem. An out-of-range first returns with nothing moved and no problem.
ReplacementMove TakeoffServices::RemoveReplMatforSingleBarsize(std::int32_t first, std::int32_t bar,
                                                               CCuttingObject& cuts, const QString& replacementCode,
                                                               const QString& colour, CuttingMap& map) const {
    ReplacementMove out;
    out.first = first;
    const ColouredMaterial r = GetColouredMaterial(replacementCode, colour);
    if (!r.resolved()) {
        // The cuts stay where they are rather than vanish.
        out.problem = materialNote(replacementCode);
        return out;
    }
    // Both the resolved code and list identity are checked, so cuts are never moved into the list
    // they are taken from.
    if (r.resolvedCode == cuts.resolvedCode || map.get(r.resolvedCode) == &cuts) {
        out.problem = QStringLiteral("Replacment material is same as coloured material : ") + replacementCode;
        return out;
    }
    if (first < 0 || first >= cuts.cutCount()) return out;
    // next is used as the end index of the run: the loop reads cuts[first, next) and the same
    // range is erased afterwards.
    const std::int32_t next = SetOffcutforSingleBarsize(first, bar, cuts.cuts);
    for (std::int32_t i = first; i < next; ++i) {
        const std::int32_t c = cuts.cuts[static_cast<std::size_t>(i)];
        // Each cut goes in as a quantity-one cut; the returned note is ignored, since the
        // replacement resolved above.
        AddMaterial(replacementCode, c, 1, map, colour);
        cuts.totalCutLength -= c;
    }
    // Erasing after the loop keeps the indices the loop reads valid.
    cuts.cuts.erase(cuts.cuts.begin() + first, cuts.cuts.begin() + next);
    out.moved = next - first;
    return out;
}

// Packs this material's cuts onto bars of length bar and lets PackWithReplacement hand some cuts
// to the replacement's bars. A bar under 1 stops at once with BadBarLength and the cuts untouched.
ReplacementOutcome TakeoffServices::PackWithReplacementMaterial(CCuttingObject& cuts, std::int32_t bar,
                                                                const QString& replacementCode,
                                                                const QString& colour, CuttingMap& map) const {
    ReplacementOutcome out;
    if (bar < 1) {
        out.status = ReplacementOutcome::Status::BadBarLength;
        out.problem = QStringLiteral("Material %1 with bar length 0.\nIncorrect material. Ignore the report")
                          .arg(cuts.resolvedCode);
        return out;
    }
    const ColouredMaterial r = GetColouredMaterial(replacementCode, colour);
    QString unusable;
    // Three checks lead to packing without a replacement: the replacement is not found, it is this
    // same list, or its own bar length is under 1. The first failing check gives the message.
    if (!r.resolved())
        unusable = materialNote(replacementCode);
    else if (r.resolvedCode == cuts.resolvedCode || map.get(r.resolvedCode) == &cuts)
        unusable = QStringLiteral("Replacment material is same as coloured material : ") + replacementCode;
    else if (r.barLength < 1)
        unusable = QStringLiteral("Material %1 with bar length 0.\nIncorrect material. Ignore the report")
                       .arg(replacementCode);
    if (!unusable.isEmpty()) {
        // Packed on its own bars; every cut stays on this material.
        FixVeryLongMaterialAndSort(bar, cuts.cuts, 0, cuts.accessory != 0);
        SortSingleBarsize(bar, cuts.cuts);
        out.status = ReplacementOutcome::Status::ReplacementUnusable;
        out.problem = unusable;
        return out;
    }

    FixVeryLongMaterialAndSort(bar, cuts.cuts, r.barLength, cuts.accessory != 0);
    ReplacementPacking packed = PackWithReplacement(bar, r.barLength, cuts.cuts);
    // Each moved cut is re-added to the replacement as a single cut and taken off this list's
    // total; ownCuts then becomes this material's cut vector.
    for (const std::int32_t c : packed.movedCuts) {
        AddMaterial(replacementCode, c, 1, map, colour);
        cuts.totalCutLength -= c;
    }
    cuts.cuts = std::move(packed.ownCuts);
    out.moved = static_cast<std::int32_t>(packed.movedCuts.size());
    // An InvalidCalculation result keeps the moves already made; only the status and message are
    // added.
    if (packed.status == ReplacementPacking::Status::InvalidCalculation) {
        out.status = ReplacementOutcome::Status::InvalidCalculation;
        out.problem = QStringLiteral("Invalid calculation. Please contact Corvane.!!!");
    }
    return out;
}

}  // namespace qel
