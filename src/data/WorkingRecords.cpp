/*
 * Implements the report run's working records: saturating double-to-integer truncation, a cut list
 * capped at a piece budget, piece quantities summed per key, and labour and glass accumulators.
 * addLabour and addGlassPane create a record in their map on the first use of a name or code and
 * add to it on each later call.
 */
#include "data/WorkingRecords.h"

#include <cmath>
#include <limits>

namespace qel {

// Never stored.
void CCuttingObject::serialize(CArchive&) {}
void CAddMatPcObject::serialize(CArchive&) {}
void CLabourStorageObject::serialize(CArchive&) {}
void CGlassStorageObject::serialize(CArchive&) {}

std::int32_t truncToInt(double value) {
    // NaN is handled first because every comparison with NaN is false, so it would reach the cast
    // below, which is undefined for NaN.
    if (std::isnan(value)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    if (value <= lo) return std::numeric_limits<std::int32_t>::min();
    // For example, 3e9 gives 2147483647 and -7.9 gives -7.
    if (value >= hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

std::int64_t truncToInt64(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 as a double; the lowest int64 is exactly representable.
    constexpr double lo = -9223372036854775808.0;
    // hi is one past the int64 maximum, so every value that passes the check below is below 2^63
    // and the cast is defined.
    constexpr double hi = 9223372036854775808.0;
    if (value <= lo) return std::numeric_limits<std::int64_t>::min();
    if (value >= hi) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(value);
}

bool CCuttingObject::addCuts(double length, std::int64_t count, const QString& orderMark, const QString& itemMark) {
    // Written as `!(length >= 1.0)` so that a NaN length is rejected too.
    if (!(length >= 1.0) || count < 1) return false;
    if (orderMark != currentOrderMark || itemMark != currentItemMark) {
        // For example, with 40 cuts already present the new item's first cut will be at index 40;
        // the marks are updated even if the cuts are then refused.
        firstCutOfItem = cutCount();
        currentOrderMark = orderMark;
        currentItemMark = itemMark;
    }
    const std::int32_t cut = truncToInt(length);
    // Once any cut is refused, all later cuts are refused even if they would fit, so the material
    // stays out as a whole. For example, 4,999,990 cuts plus a count of 20 is refused.
    if (refusedCuts > 0 || std::int64_t(cuts.size()) + count > kPieceBudget) {
        if (refusedCuts == 0) {
            refusedItem = itemMark;
            refusedItemCuts = count;
        }
        refusedCuts += count;
        return false;
    }
    cuts.insert(cuts.end(), static_cast<std::size_t>(count), cut);
    // The multiplication is done in 64 bits, so a large count cannot overflow 32 bits.
    totalCutLength += static_cast<std::int64_t>(cut) * count;
    return true;
}

const CAddMatPcObject::Entry* CAddMatPcObject::find(const QString& key) const {
    for (const Entry& e : entries)
        if (e.key == key) return &e;
    return nullptr;
}

void CAddMatPcObject::add(double quantity, const QString& key) {
    if (!entries.empty()) {
        update(quantity, key);
        return;
    }
    const std::int64_t q = truncToInt64(quantity);
    entries.push_back({key, q});
    // On a record with no entries the total is assigned rather than added.
    totalQuantity = q;
}

void CAddMatPcObject::update(double quantity, const QString& key) {
    const std::int64_t q = truncToInt64(quantity);
    bool found = false;
    for (Entry& e : entries) {
        if (e.key == key) {
            e.quantity += q;
            found = true;
            break;
        }
    }
    if (!found) entries.push_back({key, q});
    totalQuantity += q;
}

void CGlassStorageObject::addPane(double width, double height, std::int32_t quantity, std::int32_t number,
                                  const std::array<QString, 4>& texts, double largest) {
    GlassPane p;
    p.width = truncToInt(width);
    p.height = truncToInt(height);
    // The size text uses the truncated sizes while the area uses the exact ones: 1000.6 by 500,
    // quantity 2, gives "1000 * 500" and 1.0006 m².
    p.sizeText = QStringLiteral("%1 * %2").arg(p.width).arg(p.height);
    p.quantity = quantity;
    p.number = number;
    p.texts = texts;
    panes.push_back(std::move(p));
    // Dividing square millimetres by 1,000,000 gives square metres.
    const double area = width * height * quantity / 1000000.0;
    totalArea += area;
    totalPrice += area * pricePerSquareMetre;
    if (largest > largestValue) largestValue = largest;
}

CLabourStorageObject& addLabour(LabourMap& map, const QString& name, std::int64_t quantity, double unitPrice,
                                const QString& description) {
    if (CLabourStorageObject* line = map.get(name)) {
        line->quantity += quantity;
        line->total += double(quantity) * unitPrice;
        return *line;
    }
    auto line = std::make_unique<CLabourStorageObject>();
    line->quantity = quantity;
    line->unitPrice = unitPrice;
    line->total = double(quantity) * unitPrice;
    line->description = description;
    return map.insert(name, std::move(line));
}

CGlassStorageObject& addGlassPane(GlassMap& map, const QString& glassCode, double pricePerSquareMetre, double width,
                                  double height, std::int32_t quantity, std::int32_t number,
                                  const std::array<QString, 4>& texts, double largest) {
    // The price per square metre is taken only when the record is created; the price passed on
    // later calls for the same code is ignored.
    CGlassStorageObject* glass = map.get(glassCode);
    if (!glass) {
        auto fresh = std::make_unique<CGlassStorageObject>();
        fresh->unit = QStringLiteral("SqM");
        fresh->pricePerSquareMetre = pricePerSquareMetre;
        glass = &map.insert(glassCode, std::move(fresh));
    }
    glass->addPane(width, height, quantity, number, texts, largest);
    return *glass;
}

}  // namespace qel
