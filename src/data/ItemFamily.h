#pragma once

namespace qel {

// The families of items an order holds, and its own additional lines
// (which only the take-off walks; the item list has no row for them).
enum class ItemFamily { Design, FoldingDoor, HorizontalSlider, VerticalSlider, Patio, OrderLines };

}  // namespace qel
