#include "platform/Services.h"
#include "takeoff/Packing.h"
#include "takeoff/TakeoffServices.h"

namespace qel {

namespace {

const QString kNotFoundStart = QStringLiteral("MATERIAL NOT FOUND IN DATABASE : ");
const QString kNotFoundEnd = QStringLiteral(" : IGNORING.. Report INCORRECT");

void fillFromMaterial(CCuttingObject& list, const ColouredMaterial& r, const QString& colour) {
    list.colour = colour;
    list.description = r.description;
    list.resolvedCode = r.code;
    list.picturePath = r.picturePath;
    list.unit = r.unit;
    list.supplierCode = r.supplierCode;
    list.sellingPrice = r.sellingPrice;
    list.costPrice = r.costPrice;
    list.weightPerMetre = r.weightPerMetre;
    list.setupCharge = r.setupCharge;
    list.rollingCharge = r.rollingCharge;
    list.barLength = r.barLength;
    list.pieceFlag = r.pieceFlag;
    list.overrideQuarterCuts = r.overrideQuarterCuts;
    list.materialInPieces = r.materialInPieces;
    list.accessory = r.accessory;
    list.paintSurcharge = r.paintSurcharge;
}

void fillFromMaterial(CAddMatPcObject& rec, const ColouredMaterial& r, const QString& colour, const QString& code) {
    rec.colour = colour;
    rec.description = r.description;
    rec.resolvedCode = r.code;
    rec.materialCode = code;
    rec.picturePath = r.picturePath;
    rec.unit = r.unit;
    rec.supplierCode = r.supplierCode;
    rec.displayCategory = r.displayCategory;
    rec.sellingPrice = r.sellingPrice;
    rec.costPrice = r.costPrice;
    rec.weightPerMetre = r.weightPerMetre;
    rec.setupCharge = r.setupCharge;
    rec.rollingCharge = r.rollingCharge;
    rec.barLength = r.barLength;
    rec.quantityPerUnit = r.quantity;
    rec.pieceFlag = r.pieceFlag;
    rec.overrideQuarterCuts = r.overrideQuarterCuts;
    rec.materialInPieces = r.materialInPieces;
    rec.accessory = r.accessory;
    rec.paintSurcharge = r.paintSurcharge;
}

// The cut list under the resolved code, created when missing. A second map
// gets neither the display category nor the caller's code.
CCuttingObject& cutListFor(CuttingMap& map, const ColouredMaterial& r, const QString& colour, const QString& code,
                           bool firstMap) {
    if (CCuttingObject* list = map.get(r.code)) return *list;
    auto fresh = std::make_unique<CCuttingObject>();
    fillFromMaterial(*fresh, r, colour);
    if (firstMap) {
        fresh->displayCategory = r.displayCategory;
        fresh->materialCode = code;
    }
    return map.insert(r.code, std::move(fresh));
}

}  // namespace

QString materialNotFoundNote(const QString& code) {
    return QLatin1Char('\n') + kNotFoundStart + code + kNotFoundEnd + QLatin1Char('\n');
}

bool appendNoteOnce(QString& messages, const QString& note, const QString& keyText) {
    if (messages.contains(keyText)) return false;
    messages += note;
    return true;
}

void TakeoffServices::addLength(const QString& code, double length, std::int32_t quantity, const QString& colour,
                                CuttingMap& map, std::int32_t secondQuantity, CuttingMap* second,
                                QString& messages, const QString& orderNo, const QString& itemKey,
                                bool pieceCheck) const {
    if (!(length >= 1.0) || quantity < 1) return;
    const ColouredMaterial r = GetColouredMaterial(code, colour);
    if (!r.resolved()) {
        appendNoteOnce(messages, materialNotFoundNote(code), kNotFoundStart + code + kNotFoundEnd);
        return;
    }
    if (pieceCheck && !map.contains(r.code) && r.materialInPieces > 0) {
        // The key text ends with the separator so that a code that begins
        // another code's note is still reported.
        const QString key = QStringLiteral("Piece found in Length : ") + code + QStringLiteral(" : ");
        appendNoteOnce(messages, QLatin1Char('\n') + key + r.description + QLatin1Char('\n'), key);
        platform::messageBox(messages);
        return;
    }
    cutListFor(map, r, colour, code, true).addCuts(length, quantity, orderNo, itemKey);
    if (second) cutListFor(*second, r, colour, code, false).addCuts(length, secondQuantity, orderNo, itemKey);
}

QString TakeoffServices::AddMaterial(const QString& code, double length, std::int32_t quantity, CuttingMap& map,
                                     const QString& colour, const QString& orderNo, const QString& itemKey) const {
    if (!(length >= 1.0) || quantity < 1) return {};
    const ColouredMaterial r = GetColouredMaterial(code, colour);
    if (!r.resolved()) return materialNotFoundNote(code);
    cutListFor(map, r, colour, code, true).addCuts(length, quantity, orderNo, itemKey);
    return {};
}

void TakeoffServices::addPieces(const QString& code, double quantity, const QString& colour, PieceMap& map,
                                double secondQuantity, PieceMap* second, QString& messages,
                                const QString& reference, const HardwareColours* item) const {
    QString usedColour = colour;
    ColouredMaterial r = GetColouredMaterial(code, colour);
    if (r.resolved() && item) {
        const QString def = QStringLiteral("Default");
        if (r.materialCategory == QLatin1String("Handle") && item->handle != def)
            usedColour = item->handle;
        else if (r.materialCategory == QLatin1String("Hinge") && item->hinge != def)
            usedColour = item->hinge;
        if (usedColour != colour) r = GetColouredMaterial(code, usedColour);
    }
    if (!r.resolved()) {
        // Also a handle or hinge colour the material does not come in.
        appendNoteOnce(messages, materialNotFoundNote(code), kNotFoundStart + code + kNotFoundEnd);
        return;
    }
    const auto addTo = [&](PieceMap& target, double q) {
        if (CAddMatPcObject* rec = target.get(r.code)) {
            rec->update(q, reference);
            return true;
        }
        if (r.materialInPieces <= 0) {
            const QString key = QStringLiteral("LENGTH FOUND IN PIECE : ") + code + QStringLiteral(" : ");
            appendNoteOnce(messages, QLatin1Char('\n') + key + r.description + QLatin1Char('\n'), key);
            platform::messageBox(messages);
            return false;
        }
        auto fresh = std::make_unique<CAddMatPcObject>();
        fillFromMaterial(*fresh, r, usedColour, code);
        fresh->add(q, reference);
        target.insert(r.code, std::move(fresh));
        return true;
    };
    if (!addTo(map, quantity)) return;
    if (second) addTo(*second, secondQuantity);
}

ReplacementMove TakeoffServices::RemoveReplMatforSingleBarsize(std::int32_t first, std::int32_t bar,
                                                               CCuttingObject& cuts, const QString& replacementCode,
                                                               const QString& colour, CuttingMap& map) const {
    ReplacementMove out;
    out.first = first;
    const ColouredMaterial r = GetColouredMaterial(replacementCode, colour);
    if (!r.resolved()) {
        // The cuts stay where they are rather than vanish.
        out.problem = materialNotFoundNote(replacementCode);
        return out;
    }
    if (r.code == cuts.resolvedCode || map.get(r.code) == &cuts) {
        out.problem = QStringLiteral("Replacment material is same as coloured material : ") + replacementCode;
        return out;
    }
    if (first < 0 || first >= cuts.cutCount()) return out;
    const std::int32_t next = SetOffcutforSingleBarsize(first, bar, cuts.cuts);
    for (std::int32_t i = first; i < next; ++i) {
        const std::int32_t c = cuts.cuts[static_cast<std::size_t>(i)];
        AddMaterial(replacementCode, c, 1, map, colour);
        cuts.totalCutLength -= c;
    }
    cuts.cuts.erase(cuts.cuts.begin() + first, cuts.cuts.begin() + next);
    out.moved = next - first;
    return out;
}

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
    if (!r.resolved())
        unusable = materialNotFoundNote(replacementCode);
    else if (r.code == cuts.resolvedCode || map.get(r.code) == &cuts)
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
    for (const std::int32_t c : packed.movedCuts) {
        AddMaterial(replacementCode, c, 1, map, colour);
        cuts.totalCutLength -= c;
    }
    cuts.cuts = std::move(packed.ownCuts);
    out.moved = static_cast<std::int32_t>(packed.movedCuts.size());
    if (packed.status == ReplacementPacking::Status::InvalidCalculation) {
        out.status = ReplacementOutcome::Status::InvalidCalculation;
        out.problem = QStringLiteral("Invalid calculation. Please contact Corvane.!!!");
    }
    return out;
}

}  // namespace qel
