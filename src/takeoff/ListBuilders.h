#pragma once
#include <cstdint>

#include "data/OrderMaterialObject.h"
#include "takeoff/TakeoffServices.h"

namespace qel::takeoff_detail {

// Every material of an in-length list cut to its adjustment + length,
// quantity times (once in the second map).
void addLengthList(const TakeoffServices& s, const MaterialList& list, double length, std::int32_t quantity,
                   const ItemOutputs& out);
// Every material of an in-piece list: its quantity x quantity pieces (its
// own quantity in the second map).
void addPieceList(const TakeoffServices& s, const MaterialList& list, std::int32_t quantity, const ItemOutputs& out);

}  // namespace qel::takeoff_detail
