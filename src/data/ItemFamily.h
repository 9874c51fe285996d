#pragma once

namespace qel {

// The families of items an order holds, and its own additional lines
// (which only the take-off walks; the item list has no row for them).
enum class ItemFamily { Design, FoldingDoor, HorizontalSlider, VerticalSlider, Patio, OrderLines };

// A family's short name, as the item list's type column and the take-off's
// item marks write it; design items and the order's own lines are named by
// each of those in its own way ("SF-Win" in the list, "W" and "O" in marks).
constexpr const char* familyName(ItemFamily f, const char* design, const char* orderLines) {
    switch (f) {
        case ItemFamily::Design: return design;
        case ItemFamily::FoldingDoor: return "FD";
        case ItemFamily::HorizontalSlider: return "SG";
        case ItemFamily::VerticalSlider: return "VS";
        case ItemFamily::Patio: return "P";
        case ItemFamily::OrderLines: break;
    }
    return orderLines;
}

// A family in words, as the take-off's messages name an item of it.
constexpr const char* familyWord(ItemFamily f) {
    switch (f) {
        case ItemFamily::Design: return "Window";
        case ItemFamily::FoldingDoor: return "Folding door";
        case ItemFamily::HorizontalSlider: return "Horizontal slider";
        case ItemFamily::VerticalSlider: return "Vertical slider";
        case ItemFamily::Patio: return "Patio";
        case ItemFamily::OrderLines: break;
    }
    return "Order";
}

}  // namespace qel
