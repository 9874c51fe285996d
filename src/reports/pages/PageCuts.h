#pragma once
#include <cstddef>
#include <vector>

#include "reports/pages/PageUnits.h"

namespace qel::pages {

// The pages cut from the units of one window, from its first unit that is
// not a carried heading.
struct Paged {
    std::vector<double> tops;  // where each page begins, then where the last ends
    std::vector<int> starts;   // each page's first position
    Heads heads;               // per page the column headings it repeats (equal: none)
    std::vector<std::size_t> first;  // each page's first unit
    // Whether the text after the window can no longer move the page's start,
    // and whether a window can begin with the page.
    std::vector<char> settled, restart;
};

// Cuts pages of at most pageHeight between units, from unit flow, the
// first page beginning at firstTop. complete: no text follows the units.
Paged paginate(const std::vector<Unit>& units, const Heads& heads, double pageHeight, std::size_t flow,
               double firstTop, bool complete);

}  // namespace qel::pages
