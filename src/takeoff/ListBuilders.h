#pragma once
#include <QString>
#include <cstdint>

#include "data/OrderMaterialObject.h"
#include "data/WorkingRecords.h"
#include "takeoff/TakeoffServices.h"

namespace qel::takeoff_detail {

// Where one item's cuts and pieces go, in which colour, under which marks.
// A missing length or piece map skips that kind of material.
struct ItemOutputs {
    CuttingMap* lengths = nullptr;
    PieceMap* pieces = nullptr;
    CuttingMap* secondLengths = nullptr;
    PieceMap* secondPieces = nullptr;
    QString& messages;
    const QString& colour;
    const ItemMarks& marks;
    const HardwareColours* hardware = nullptr;
};

// Every material of an in-length list cut to its adjustment + length,
// quantity times (once in the second map).
void addLengthList(const TakeoffServices& s, const MaterialList& list, double length, std::int32_t quantity,
                   const ItemOutputs& out);
// Every material of an in-piece list: its quantity x quantity pieces (its
// own quantity in the second map).
void addPieceList(const TakeoffServices& s, const MaterialList& list, std::int32_t quantity, const ItemOutputs& out);

}  // namespace qel::takeoff_detail
