#pragma once
#include <cstddef>

namespace qel {

// Scans for zero bytes at the speed of the cache: most of an order file is
// empty fixed regions, and every byte of them is looked at once per load.

// How many of the n bytes at p there are up to and including the last one
// that is not zero (0 when all are zero).
std::size_t contentLengthOf(const char* p, std::size_t n);

// Where the first byte that is not zero stands among the n bytes at p (n
// when all are zero).
std::size_t firstNonZeroOf(const char* p, std::size_t n);

}  // namespace qel
