#pragma once
#include <QString>

#include "data/SlidingSystemFields.h"
#include "platform/Object.h"

namespace qel {

// One horizontal slider ("secondary glazing") system.
class CSecGlzSystemObject : public CObject, public SlidingSystemFields {
    QEL_RECORD(CSecGlzSystemObject)
public:
    CSecGlzSystemObject() = default;
    CSecGlzSystemObject(const CSecGlzSystemObject&) = default;
    // A copy to be stored under newKey, its picture file copied along.
    CSecGlzSystemObject(const CSecGlzSystemObject& source, const QString& newKey, const QString& pictureFolder);
    // "SGSysPic%s.bmp" with the system key.
    static QString pictureNameFor(const QString& key);
};

}  // namespace qel
