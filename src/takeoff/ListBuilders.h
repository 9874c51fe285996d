#pragma once
#include <cstdint>

#include "data/OrderMaterialObject.h"
#include "takeoff/TakeoffServices.h"

namespace qel::takeoff_detail {

// Every material of an in-length list cut to its adjustment + length,
// quantity times (once in the second map). With a piece map, a piece
// material met here is noted once and added as pieces instead (quantity x
// its pieces multiplier).
void addLengthList(const TakeoffServices& s, const MaterialList& list, double length, std::int32_t quantity,
                   const ItemOutputs& out);
// Every material of an in-piece list: its quantity x quantity pieces (its
// own quantity in the second map). With a length map, a length material
// met here is noted once and added as that many 1 mm cuts (times its
// pieces multiplier) under its code with "*" appended.
void addPieceList(const TakeoffServices& s, const MaterialList& list, std::int32_t quantity, const ItemOutputs& out);

}  // namespace qel::takeoff_detail
