#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "costing/BarSizing.h"
#include "costing/OrderPricing.h"
#include "costing/TakeoffSink.h"

namespace qel {

class COrderObject;

// One priced line of the sales and detail reports: an item (the price of
// one unit), an order additional material, or the order's extra material.
struct PricedLine {
    enum class Kind { Item, Additional, Extra };
    Kind kind = Kind::Item;
    QString picture;    // the design item's picture name; empty otherwise
    QString style;      // design items: the reference; families: the style; materials: the line text
    QString reference;  // materials: the line text
    QString system;
    QString category;  // the design item's system category
    QString glass1;    // design items: fixed glass; families: the item's glass
    QString glass2;    // vent glass
    QString glass3;    // door glass
    QString cill;      // coloured description of the cill material
    QString colour;
    std::int32_t width = 0;
    std::int32_t height = 0;
    double quantity = 0;      // items: their quantity; materials: bars or pieces
    std::int16_t midRail = 0;  // a folding door with a mid rail
    ItemFamily family = ItemFamily::Design;  // also of the material lines
    double surcharge = 0;
    double material = 0;  // of one unit
    double labour = 0;
    double glass = 0;
    double total = 0;  // the unit price
    double shown = 0;  // the unit price as the report prints it
};

// The fields of an item's line that the item itself gives, per family:
// picture, style, system, category, the family's glass text, sizes,
// quantity, mid rail and type. No prices, colour, reference or design
// glass texts. cillMaterial, when given, receives the item's cill text.
// A key the family lacks gives a line of the family's type only.
PricedLine itemLineFields(const TakeoffServices& services, const COrderObject& order, ItemFamily family,
                          const QString& key, QString* cillMaterial = nullptr);

// Prices every item of an order on its own (one unit, from the per-item
// collections) while the engine takes the whole order off, then the
// order's additional and extra lines; the whole order is priced again at
// the end as the quotation prices it.
class PerItemCosting : public AccumulatingSink {
public:
    PerItemCosting(const TakeoffServices& services, const COrderObject& order, PriceSettings settings);

    bool itemListsFromEveryPass() const override { return true; }
    void beginItem(const ItemContext& item) override;
    void endItem(const ItemContext& item) override;
    void addGlass(const ItemContext& item, const GlassPaneCall& call) override;

    const std::vector<PricedLine>& lines() const { return m_lines; }
    // The unit prices of the items summed.
    double itemsTotal() const { return m_itemsTotal; }

    // The order's packed accumulators priced as the quotation prices them
    // (call once, after the take-off).
    PricedOrder recostOrder(const PackingSettings& packing);

    // One unit's material, labour and glass from the per-item collections.
    struct UnitPrice {
        double material = 0, labour = 0, glass = 0;
    };
    UnitPrice priceUnit();

private:
    void itemLine(const ItemContext& item);
    void orderLines(const ItemContext& item);
    void feedOrderLines(const ItemContext& item, std::int32_t extraFlag);
    void additionalLines();
    void extraLine();
    double lengthPrice(const CCuttingObject& list, double bars) const;
    std::int32_t barOf(const CCuttingObject& list);

    const TakeoffServices& m_services;
    const COrderObject& m_order;
    PriceSettings m_settings;
    std::vector<PricedLine> m_lines;
    double m_itemsTotal = 0;
    QString m_fixedText, m_ventText, m_doorText;
    bool m_close = false;
};

}  // namespace qel
