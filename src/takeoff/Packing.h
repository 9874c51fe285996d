#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace qel {

// Bar packing on plain cut lists: whole millimetres, bar lengths in whole
// millimetres. These know nothing of materials or documents; the services
// apply them to cut lists (TakeoffServices).

using CutList = std::vector<std::int32_t>;

// Splits every cut that is longer than the bar (and, when repl is 1 or
// more, also longer than repl), cuts appended by the split included: a cut
// whose half is still longer than the bar becomes full bars plus the rest;
// otherwise an accessory is cut to one bar plus the remainder, anything
// else into two halves (integer halving). Then sorts longest first.
// A bar below 1 changes nothing and returns false: it would never end.
bool FixVeryLongMaterialAndSort(std::int32_t bar, CutList& cuts, std::int32_t repl, bool accessory);
// How many pieces the cuts become once FixVeryLongMaterialAndSort has split
// them, worked out without splitting; counting stops once past `limit`.
std::int64_t piecesAfterSplitting(std::int32_t bar, std::span<const std::int32_t> cuts, std::int32_t repl,
                                  bool accessory, std::int64_t limit);

// One bar, first fit with pulling forward, from index first to end: a cut
// that fits is taken; otherwise the first later cut that fits is moved to
// the current place (those between shift back one) and taken; when none
// fits the bar is closed. Works on the cuts given (the caller passes a
// copy when the order must stay). Returns the offcut of that bar.
std::int32_t GetOffcutforSingleBarsize(std::int32_t bar, std::int32_t first, std::int32_t end,
                                       std::span<std::int32_t> cuts);
// The same walk on the list itself; returns the index of the first cut not
// in the bar (the count when every cut fits; first when none does).
std::int32_t SetOffcutforSingleBarsize(std::int32_t first, std::int32_t bar, CutList& cuts);

// The same walk over the whole list, a new bar starting with the current
// cut whenever nothing fits, so that consecutive runs of the list fill one
// bar after another. A bar below 1 changes nothing and returns false.
bool SortSingleBarsize(std::int32_t bar, CutList& cuts);

// How many bars a list in that bar-by-bar order fills: each run of cuts
// that fits a bar, the next cut that does not fit starting the next bar.
std::int64_t barsInPackedOrder(std::int32_t bar, const CutList& cuts);

// Packing a material's cuts bar by bar, each bar either of its own length
// or of its replacement material's length, whichever leaves the smaller
// offcut. Cuts must already be split and sorted (FixVeryLongMaterialAndSort
// with both lengths). A bar that takes no cut is never chosen; when
// neither bar takes the next cut the packing stops as an invalid
// calculation, every cut still in the own list.
struct ReplacementPacking {
    enum class Status { Done, InvalidCalculation, BadBarLength };
    Status status = Status::Done;
    CutList ownCuts;    // the cuts that stay, bar by bar (then any left unpacked)
    CutList movedCuts;  // the cuts moved to the replacement, bar by bar
    std::int64_t ownBars = 0;
    std::int64_t replacementBars = 0;
};
ReplacementPacking PackWithReplacement(std::int32_t bar, std::int32_t replBar, const CutList& cuts);

}  // namespace qel
