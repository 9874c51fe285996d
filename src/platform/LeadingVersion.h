#pragma once
#include <QString>

#include <cstdint>
#include <optional>

namespace qel {

// The first 32-bit value of a file (the version of the material, system
// and order files), without reading the rest. None when the file cannot be
// read or is shorter than four bytes.
std::optional<std::int32_t> leadingVersion(const QString& path);

}  // namespace qel
