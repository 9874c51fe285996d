#pragma once
#include <QStringList>

#include <array>

namespace qel {

// The colour variants every material gets unless it brings its own, in
// this order; keys "1" to "7" of a material's colour map.
inline constexpr std::array<const char*, 7> kDefaultColourNames = {"White", "Brown", "Black", "Silver",
                                                                    "RAL",   "Mill",  "7016"};

inline QStringList defaultColourNames() {
    QStringList out;
    for (const char* n : kDefaultColourNames) out << QString::fromLatin1(n);
    return out;
}

}  // namespace qel
