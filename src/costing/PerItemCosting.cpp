/*
 * Accumulates the take-off like AccumulatingSink and also prices each item as one unit when the
 * engine ends it, keeping one PricedLine per item. beginItem resets the first fixed, vent and door
 * glass texts, which addGlass captures for the design item's line. endItem sends the order's own
 * lines to orderLines and every other item to itemLine. orderLines feeds the order's additional
 * materials twice, split by their extra-material flag, into emptied per-item collections while the
 * whole-order collections are set aside. recostOrder packs the whole order after the take-off and
 * prices it with priceOrder.
 */
#include "costing/PerItemCosting.h"

#include <cmath>
#include <utility>

#include "costing/Pricing.h"
#include "data/FamilyOrderItems.h"
#include "data/OrderAdditional.h"
#include "data/OrderFamilies.h"
#include "data/OrderObject.h"
#include "data/T9Object.h"
#include "takeoff/TakeoffServices.h"

namespace qel {

namespace {

// The text after the first " - " of a glass text.
QString descriptionPart(const QString& glass) {
    // Everything after the first " - ", or the whole text when there is none. For example, "G4 -
    // Clear" gives "Clear".
    const qsizetype dash = glass.indexOf(QStringLiteral(" - "));
    return dash < 0 ? glass : glass.mid(dash + 3);
}

template <class T>
const T* itemOf(const Collection<T>& items, const QString& key) {
    // A missing key gives null, which each caller tests.
    return items.map.get(key);
}

}  // namespace

PerItemCosting::PerItemCosting(const TakeoffServices& services, const COrderObject& order, PriceSettings settings)
    : AccumulatingSink(services), m_services(services), m_order(order), m_settings(std::move(settings)) {}

void PerItemCosting::beginItem(const ItemContext& item) {
    // The base class goes first. The texts are reset so that one item's glass never labels the
    // next.
    AccumulatingSink::beginItem(item);
    m_fixedText.clear();
    m_ventText.clear();
    m_doorText.clear();
}

void PerItemCosting::addGlass(const ItemContext& item, const GlassPaneCall& call) {
    // Only the first pane of each kind sets its text. Every pane still reaches the base class
    // below.
    if (call.kind == PaneKind::Fixed && m_fixedText.isEmpty())
        m_fixedText = descriptionPart(call.glassText);
    else if (call.kind == PaneKind::Vent && m_ventText.isEmpty())
        m_ventText = descriptionPart(call.glassText);
    else if (call.kind == PaneKind::DoorSubPane && m_doorText.isEmpty()) {
        const auto [code, description] = GetGlassCodeDesc(call.glassText);
        // Door text is "code - description", or the code alone when the description is empty.
        m_doorText = description.isEmpty() ? code : code + QStringLiteral(" - ") + description;
    }
    AccumulatingSink::addGlass(item, call);
}

void PerItemCosting::endItem(const ItemContext& item) {
    // The engine's orderAdditional gives its context the OrderLines family; every other item gets
    // an item line.
    if (item.family == ItemFamily::OrderLines)
        orderLines(item);
    else
        itemLine(item);
}

// Passing m_close lets a list without a usable bar length mark the report to close. recostOrder
// carries the flag into its result.
std::int32_t PerItemCosting::barOf(const CCuttingObject& list) { return usableBarLength(list, messages(), m_close); }

double PerItemCosting::lengthPrice(const CCuttingObject& list, double bars) const {
    // Accessory-flagged lists take the piece adjustment; the others take the length adjustment.
    return adjustPrice(list.sellingPrice * bars,
                       list.accessory != 0 ? m_settings.pieceAdjustment : m_settings.lengthAdjustment);
}

// Reads only the item's own collections, so the result is one unit's price. Bars come from
// individualBars per list, not from the order's packing.
PerItemCosting::UnitPrice PerItemCosting::priceUnit() {
    UnitPrice u;
    const WorkingCollections& own = item();
    own.lengths.forEachRecord([&](const QString&, const CCuttingObject& list) {
        if (list.cuts.empty()) return;  // a list the item uses nothing of costs nothing
        u.material += lengthPrice(list, individualBars(list.cuts, barOf(list)));
    });
    own.pieces.forEachRecord([&](const QString&, const CAddMatPcObject& p) {
        // Total quantity × quantity per unit, priced and adjusted per record.
        const double quantity = p.totalQuantity * double(p.quantityPerUnit);
        u.material += adjustPrice(p.sellingPrice * quantity, m_settings.pieceAdjustment);
    });
    own.labour.forEachRecord([&](const QString&, const CLabourStorageObject& l) {
        u.labour += adjustPrice(l.total, m_settings.labourAdjustment);
    });
    own.glass.forEachRecord([&](const QString&, const CGlassStorageObject& g) {
        u.glass += adjustPrice(g.pricePerSquareMetre * chargeableArea(g), m_settings.glassAdjustment);
    });
    return u;
}

PricedLine itemLineFields(const TakeoffServices& services, const COrderObject& order, ItemFamily family,
                          const QString& key, QString* cillMaterial) {
    PricedLine line;
    QString cill;
    // Design keys read the design items. Other families dispatch through withFamily to their own
    // list, whose lambda sets the family and the mid-rail flag before the common fields are
    // copied.
    if (family == ItemFamily::Design) {
        if (const CT9Object* t9 = itemOf(order.designItems, key)) {
            line.picture = t9->pictureName;
            line.style = t9->reference;
            line.system = t9->systemName;
            line.category = services.GetSystemCategory(t9->systemName);
            line.width = t9->width;
            line.height = t9->height;
            line.quantity = t9->quantity;
            cill = t9->cillMaterial;
        }
    } else {
        const CFamilyOrderItem* f = withFamily(family, [&](auto tag) -> const CFamilyOrderItem* {
            const auto* item = itemOf(familyItems<decltype(tag)::value>(order), key);
            line.family = family;
            if (item && hasMidRail(*item)) line.midRail = 1;
            return item;
        });
        if (f) {
            line.style = f->styleCode;
            line.system = f->systemName;
            line.glass1 = f->doorGlass;
            line.width = f->width;
            line.height = f->height;
            line.quantity = f->quantity;
            cill = f->cillMaterial;
        }
    }
    // Written even when the key was not found, so the caller always gets the current or an empty
    // text.
    if (cillMaterial) *cillMaterial = cill;
    return line;
}

void PerItemCosting::itemLine(const ItemContext& item) {
    QString cillMaterial;
    PricedLine line = itemLineFields(m_services, m_order, item.family, item.key, &cillMaterial);
    // The context's colour, reference and quantity replace what the order record gave.
    line.colour = item.colourOrWhite();
    line.reference = item.reference;
    line.quantity = item.quantity;
    if (item.family == ItemFamily::Design) {
        line.glass1 = m_fixedText;
        line.glass2 = m_ventText;
        line.glass3 = m_doorText;
    }
    // The cill is described in the line's colour.
    if (!cillMaterial.isEmpty()) line.cill = m_services.GetColouredMaterialDesc(cillMaterial, line.colour, false);
    const UnitPrice u = priceUnit();
    line.material = u.material;
    line.labour = u.labour;
    line.glass = u.glass;
    // total is one unit's price. m_itemsTotal adds it without multiplying by quantity.
    line.total = line.shown = u.material + u.labour + u.glass;
    m_itemsTotal += line.total;
    m_lines.push_back(std::move(line));
}

// The engine takes the order's lines off together; the report splits them
// by their extra-material flag and prices each part from its own lists.
void PerItemCosting::orderLines(const ItemContext& item) {
    // The order matters. Non-extra lines are fed and written as Additional lines, then the
    // extra-flagged lines are fed and summed into the single Extra line. Each feed empties the
    // per-item lists left by the one before.
    feedOrderLines(item, 0);
    additionalLines();
    feedOrderLines(item, 1);
    extraLine();
}

void PerItemCosting::feedOrderLines(const ItemContext& item, std::int32_t extraFlag) {
    // Only the per-item lists: the order's already hold every line.
    WorkingCollections whole = std::move(order());
    order() = WorkingCollections{};
    this->item().clear();
    m_order.additionalInLength.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
        // Any non-zero emFlag counts as extra. Lines on the other side of extraFlag are skipped.
        if ((m.emFlag != 0) != (extraFlag != 0)) return;
        LengthCall c;
        c.code = m.code;
        c.length = orderLineLength(m);
        // A length line is one cut of orderLineLength. A piece line uses its stored quantity for
        // both unit and order.
        c.orderQuantity = c.unitQuantity = 1;
        c.keyText = item.key;
        addLength(item, c);
    });
    m_order.additionalInPiece.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
        if ((m.emFlag != 0) != (extraFlag != 0)) return;
        PieceCall c;
        c.code = m.code;
        c.orderQuantity = c.unitQuantity = m.quantity;
        addPieces(item, c);
    });
    order() = std::move(whole);
}

void PerItemCosting::additionalLines() {
    const auto text = [](const ColouredMaterialFields& m) { return m.resolvedCode + QLatin1Char(' ') + m.description; };
    // One Additional line per list, labelled with the resolved code and description.
    item().lengths.forEachRecord([&](const QString&, const CCuttingObject& list) {
        const double bars = individualBars(list.cuts, barOf(list));
        if (bars <= 0) return;  // nothing to charge, nothing to divide by
        PricedLine line;
        line.kind = PricedLine::Kind::Additional;
        line.style = line.reference = text(list);
        line.quantity = bars;
        // The line shows the adjusted price per bar. For example, 3 bars adjusted to 90 give a
        // unit price of 30 with quantity 3.
        line.total = line.shown = lengthPrice(list, bars) / bars;
        line.material = line.total;
        m_lines.push_back(std::move(line));
    });
    item().pieces.forEachRecord([&](const QString&, const CAddMatPcObject& p) {
        // Truncated toward zero, so 2.7 pieces are priced and shown as 2.
        const double quantity = std::trunc(p.totalQuantity * double(p.quantityPerUnit));
        PricedLine line;
        line.kind = PricedLine::Kind::Additional;
        line.style = line.reference = text(p);
        line.quantity = quantity;
        // A pack quantity of 0 leaves no pieces: the unit price is the
        // adjusted selling price and the line comes to 0.
        line.total = line.shown = quantity > 0
                                      ? adjustPrice(p.sellingPrice * quantity, m_settings.pieceAdjustment) / quantity
                                      : adjustPrice(p.sellingPrice, m_settings.pieceAdjustment);
        line.material = line.total;
        m_lines.push_back(std::move(line));
    });
}

void PerItemCosting::extraLine() {
    double sum = 0;
    item().lengths.forEachRecord([&](const QString&, const CCuttingObject& list) {
        // Bars and pieces × selling price, with no adjustment and no truncation.
        sum += individualBars(list.cuts, barOf(list)) * list.sellingPrice;
    });
    item().pieces.forEachRecord([&](const QString&, const CAddMatPcObject& p) {
        sum += p.totalQuantity * double(p.quantityPerUnit) * p.sellingPrice;
    });
    // A sum below 1.0 writes no extra line.
    if (sum < 1.0) return;
    PricedLine line;
    line.kind = PricedLine::Kind::Extra;
    line.style = line.reference = QStringLiteral("Order Extra Material");
    line.quantity = 1.0;
    line.total = line.shown = line.material = sum;
    m_lines.push_back(std::move(line));
}

PricedOrder PerItemCosting::recostOrder(const PackingSettings& packing) {
    // Packing the order's length lists must come before pricing. A close request from packing,
    // pricing or the per-item bar lookups marks the result.
    const bool close = SortCuttingMaterial(m_services, order().lengths, packing, messages());
    PricedOrder o = priceOrder(order(), m_services, m_settings, messages());
    o.close = o.close || close || m_close;
    return o;
}

}  // namespace qel
