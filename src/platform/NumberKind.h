#pragma once
#include <cmath>
#include <cstdint>

namespace qel {

// What a stored number stands for. Every number a record stores names its
// kind where serialize() lists it; the number checks of the take-off judge
// a value by that kind alone, never by the field's name.
enum class NumberKind : std::uint8_t {
    None,         // nothing declared: a fault of the record, found by its test
    Length,       // mm, 0 to 100 m: widths, heights, cut lengths, thicknesses
    Offset,       // mm either way: inserts, overlaps, adjustments, positions
    Limit,        // the ends of a rule's range: only ever compared
    Quantity,     // an item's quantity, and the members or panes of one item
    Pieces,       // pieces and fixings of one material line or rule
    StockLength,  // mm, a stock bar or roll: 0 (none, sold by the piece), 100 mm to 500 m
    Price,        // money: prices, labour, charges
    Rate,         // percentages
    UValue,       // W/m²K, W/mK
    Area,         // m²
    Weight,       // kg, per m or per m²
    Choice,       // an option or switch the code compares, never calculates with
    Unused,       // counters, versions, reserved fields
};

struct NumberBound {
    NumberKind kind;
    double low;
    double high;
};

// The one table of what a real window, door or price can be. A size of
// 100 m is a long shopfront; an item quantity above 10,000 or a price above
// ten million is a broken file, never an order. Stock runs from short
// blocks (100 mm) through bars (a lorry carries 20 m at most) to the rolls
// gaskets and seals come on (50 to 250 m; 500 m covers any): a "bar" of
// 1 mm would turn every cut into thousands of pieces.
inline constexpr NumberBound kNumberBounds[] = {
    {NumberKind::Length, 0.0, 100000.0},
    {NumberKind::Offset, -100000.0, 100000.0},
    {NumberKind::Limit, -1e9, 1e9},
    {NumberKind::Quantity, 0.0, 10000.0},
    {NumberKind::Pieces, 0.0, 1000000.0},
    {NumberKind::StockLength, 100.0, 500000.0},
    {NumberKind::Price, -1e7, 1e7},
    {NumberKind::Rate, -1000.0, 1000.0},
    {NumberKind::UValue, -100.0, 100.0},  // a linear value may be below 0
    {NumberKind::Area, 0.0, 10000.0},
    {NumberKind::Weight, 0.0, 100000.0},
    {NumberKind::Choice, -1.0, 65535.0},  // -1 stands for none
};

constexpr const NumberBound* numberBound(NumberKind kind) {
    for (const NumberBound& b : kNumberBounds)
        if (b.kind == kind) return &b;
    return nullptr;
}

// Whether a value is one a field of that kind can hold; false for NaN.
inline bool withinBounds(NumberKind kind, double value) {
    if (kind == NumberKind::Unused) return true;
    // A material not sold in bars keeps no bar length.
    if (kind == NumberKind::StockLength && value == 0.0) return true;
    if (const NumberBound* b = numberBound(kind)) return value >= b->low && value <= b->high;
    return std::isfinite(value);
}

}  // namespace qel
