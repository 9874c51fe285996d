/*
 * Turns the length, piece, labour and glass calls of a take-off into entries in two sets of
 * working collections: the whole order's, which last across items, and the current item's, which
 * beginItem empties. Each material call resolves its code in the item's colour through the
 * services. A code that does not resolve is noted in messages and dropped. A material stored in
 * the other kind is redirected: lengths become piece entries, and pieces become 1 mm cuts under
 * the code with "*" appended. Every glass pane is also kept as it came, for the reports.
 */
#include "costing/TakeoffSink.h"

#include <cmath>

#include "data/MaterialObject.h"

namespace qel {

namespace {

// The family's tag from familyName, used as the first half of every item mark.
QString familyTag(ItemFamily f) { return QLatin1String(familyName(f, "W", "O")); }

// The list under the key, created from the coloured material when missing.
CCuttingObject& listUnder(CuttingMap& map, const QString& key, const ColouredMaterial& m) {
    // An existing list is returned untouched, so the material fields of a later call never
    // overwrite it.
    if (CCuttingObject* list = map.get(key)) return *list;
    auto fresh = std::make_unique<CCuttingObject>();
    // Only the ColouredMaterialFields base of the new list is assigned from the coloured material.
    static_cast<ColouredMaterialFields&>(*fresh) = m;
    return map.insert(key, std::move(fresh));
}

// Entries are keyed by the resolved code, not by the key argument. That key text goes to update on
// an existing record and to add on a new one.
void addPieceEntry(PieceMap& map, const ColouredMaterial& m, double quantity, const QString& key) {
    if (CAddMatPcObject* rec = map.get(m.resolvedCode)) {
        rec->update(quantity, key);
        return;
    }
    auto fresh = std::make_unique<CAddMatPcObject>();
    static_cast<ColouredMaterialFields&>(*fresh) = m;
    fresh->add(quantity, key);
    map.insert(m.resolvedCode, std::move(fresh));
}

std::int32_t count32(std::int64_t n) {
    // Clamps into 0 to INT32_MAX: -3 gives 0 and 5,000,000,000 gives 2147483647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// For example, key "1" gives the family tag followed by ":1".
QString ItemContext::itemMark() const { return familyTag(family) + QLatin1Char(':') + key; }

QString ItemContext::colourOrWhite() const { return colour.isEmpty() ? QStringLiteral("White") : colour; }

void WorkingCollections::clear() {
    lengths.clear();
    pieces.clear();
    labour.clear();
    glass.clear();
}

// Only the per-item collections are cleared; the order collections keep accumulating across items.
void TakeoffSink::beginItem(const ItemContext&) { m_item.clear(); }

void AccumulatingSink::addLength(const ItemContext& item, const LengthCall& call) {
    // The negated test also rejects a NaN length. A 0.5 mm length or an order quantity of 0 adds
    // nothing.
    if (!(call.length >= 1.0) || call.orderQuantity < 1) return;
    const ColouredMaterial m = m_services.GetColouredMaterial(call.code, item.colourOrWhite());
    if (!m.resolved()) {
        messages().add(m_services.materialNote(call.code));
        return;
    }
    // A positive materialInPieces means the material is counted in pieces, so the length call is
    // taken over as pieces.
    if (m.materialInPieces > 0) {
        lengthsAsPieces(m, call);
        return;
    }
    const QString mark = item.itemMark();
    // Both lists are created even for a noCut call, so the code appears in the lists without a
    // cut. The order list takes the order quantity and the item list the unit quantity.
    CCuttingObject& list = listUnder(order().lengths, m.resolvedCode, m);
    if (!call.noCut) list.addCuts(call.length, call.orderQuantity, item.orderNo, mark);
    CCuttingObject& own = listUnder(this->item().lengths, m.resolvedCode, m);
    if (!call.noCut) own.addCuts(call.length, call.unitQuantity, item.orderNo, mark);
}

void AccumulatingSink::lengthsAsPieces(const ColouredMaterial& m, const LengthCall& call) {
    messages().add(QStringLiteral("Piece found in Length : ") + call.code + QStringLiteral(" : ") + m.description,
                   QStringLiteral("piece in length\n") + call.code);
    // For example, an order quantity of 4 with quantityPerUnit 2 gives 8 pieces for the order.
    const double multiplier = m.quantityPerUnit;
    addPieceEntry(order().pieces, m, double(call.orderQuantity) * multiplier, call.keyText);
    if (call.unitQuantity > 0)
        addPieceEntry(this->item().pieces, m, double(call.unitQuantity) * multiplier, call.keyText);
}

void AccumulatingSink::addPieces(const ItemContext& item, const PieceCall& call) {
    const QString colour = item.colourOrWhite();
    ColouredMaterial m = m_services.GetColouredMaterial(call.code, colour);
    if (m.resolved()) {
        // The door's hardware colours apply only when the call is on a door and the item carries
        // door hardware.
        const HardwareColours& hw = call.onDoor && item.doorHardware ? *item.doorHardware : item.hardware;
        const QString def = QStringLiteral("Default");
        QString used = colour;
        // Only Handle and Hinge materials take a hardware colour, and only when that colour is not
        // "Default".
        if (m.materialCategory == QLatin1String("Handle") && hw.handle != def)
            used = hw.handle;
        else if (m.materialCategory == QLatin1String("Hinge") && hw.hinge != def)
            used = hw.hinge;
        // The material is resolved again only when the colour changed. If the hardware colour
        // fails to resolve, the call is noted and dropped below, with no fall-back to the item
        // colour.
        if (used != colour) m = m_services.GetColouredMaterial(call.code, used);
    }
    if (!m.resolved()) {
        messages().add(m_services.materialNote(call.code));
        return;
    }
    // An order quantity such as 0.9 adds nothing, while 1.5 passes and is stored unrounded.
    if (std::trunc(call.orderQuantity) < 1.0) return;
    if (m.materialInPieces <= 0) {
        piecesAsLengths(item, m, call);
        return;
    }
    addPieceEntry(order().pieces, m, call.orderQuantity, call.keyText);
    if (call.unitQuantity >= 1.0) addPieceEntry(this->item().pieces, m, call.unitQuantity, call.keyText);
}

void AccumulatingSink::piecesAsLengths(const ItemContext& item, const ColouredMaterial& m, const PieceCall& call) {
    messages().add(QStringLiteral("LENGTH FOUND IN PIECE : ") + call.code + QStringLiteral(" : ") + m.description,
                   QStringLiteral("length in piece\n") + call.code);
    // The multiplier is at least 1. With quantityPerUnit 0 and an order quantity of 3, there are 3
    // one-millimetre cuts.
    const std::int64_t multiplier = std::max<std::int32_t>(m.quantityPerUnit, 1);
    // The "*" keeps these cuts apart from a real length list under the same code.
    const QString key = m.resolvedCode + QLatin1Char('*');
    const QString mark = item.itemMark();
    listUnder(order().lengths, key, m)
        .addCuts(1.0, truncToInt64(call.orderQuantity) * multiplier, item.orderNo, mark);
    if (call.unitQuantity >= 1.0)
        listUnder(this->item().lengths, key, m)
            .addCuts(1.0, truncToInt64(call.unitQuantity) * multiplier, item.orderNo, mark);
}

void AccumulatingSink::addLabour(const ItemContext&, const LabourCall& call) {
    // Both maps are always called; the item's line gets the unit quantity even when it is 0.
    qel::addLabour(order().labour, call.name, call.orderQuantity, call.unitPrice, call.unitText);
    qel::addLabour(item().labour, call.name, call.unitQuantity, call.unitPrice, call.unitText);
}

void AccumulatingSink::addGlass(const ItemContext&, const GlassPaneCall& call) {
    // The pane is recorded before and regardless of the map updates.
    m_panes.push_back(call);
    const auto add = [&](GlassMap& map, std::int64_t quantity) {
        double price = 0.0;
        // The selling price is looked up only when the code is new to that map; otherwise, or when
        // the material is missing, 0.0 is passed.
        if (!map.contains(call.glassCode))
            if (const CMaterialObject* m = m_services.GetMaterialObject(call.glassCode)) price = m->sellingPrice;
        addGlassPane(map, call.glassCode, price, call.width, call.height, count32(quantity), call.itemNumber,
                     {call.printedName, call.paneText, QString(), QString()}, call.minimumArea);
    };
    // The same pane goes to the order map at the order quantity and to the item map at the unit
    // quantity, each clamped by count32.
    add(order().glass, call.orderQuantity);
    add(item().glass, call.unitQuantity);
}

double labourUnitPrice(const CLabourStorageObject& line) {
    // For example, a total of 150 over a quantity of 3 prints 50.
    return line.quantity != 0 ? line.total / double(line.quantity) : line.unitPrice;
}

std::span<const std::int32_t> cutsOfItem(const CCuttingObject& list, const ItemContext& item) {
    // The list's current marks must be this item's order number and item mark, or the item has no
    // cuts here.
    if (list.currentOrderMark != item.orderNo || list.currentItemMark != item.itemMark()) return {};
    // firstCutOfItem is clamped into 0 to cuts.size(): -1 starts at 0, and a value past the end
    // gives an empty span.
    const std::size_t first = std::min<std::size_t>(std::size_t(std::max(list.firstCutOfItem, 0)), list.cuts.size());
    // The span views the list's own cuts, so it is valid only until those cuts change.
    return std::span<const std::int32_t>(list.cuts).subspan(first);
}

}  // namespace qel
