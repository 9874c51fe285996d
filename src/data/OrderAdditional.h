#pragma once
#include <cstdint>

#include "data/OrderMaterialObject.h"

namespace qel {

// The order's own additional in-length list keeps a line's length in
// `quantity` and the material's cut thickness in `thickness`; the item's
// list and every system list keep the length or thickness in `thickness`.
inline std::int32_t orderLineLength(const COrderMaterialObject& m) { return m.quantity; }

}  // namespace qel
