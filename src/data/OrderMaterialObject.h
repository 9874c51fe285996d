#pragma once
#include <QString>

#include <cstdint>

#include "platform/Object.h"
#include "platform/RecordMap.h"

namespace qel {

// One material line: the element of every material list of orders, design
// items, systems and rules. Read against the system-file version wherever
// it is stored.
class COrderMaterialObject : public CObject {
    QEL_RECORD(COrderMaterialObject)
public:
    QString code;
    QString description;
    QString pictureName;
    QString category;
    std::int32_t thickness = 0;   // cut thickness, lists of materials in length
    std::int32_t quantity = 0;    // count, lists of materials in piece
    std::int32_t adjustment = 0;  // length adjustment, mm
    QString textValue;            // unit of an external material
    double numberValue = 0.0;     // price of an external material, or a stock length
    std::int32_t emFlag = 0;
};

using MaterialLines = RecordMap<COrderMaterialObject>;
// A material list with its counter (last key issued), keys "1" to "n".
using MaterialList = Collection<COrderMaterialObject>;

}  // namespace qel
