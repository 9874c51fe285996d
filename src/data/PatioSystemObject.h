#pragma once
#include <QString>

#include "data/SlidingSystemFields.h"
#include "platform/Object.h"

namespace qel {

// One patio door system: the horizontal slider's layout with a panel block
// and a length adjustment choice.
class CPatioSystemObject : public CObject, public SlidingSystemFields {
    QEL_RECORD(CPatioSystemObject)
public:
    CPatioSystemObject() = default;
    CPatioSystemObject(const CPatioSystemObject&) = default;
    // A copy to be stored under newKey, its picture file copied along.
    CPatioSystemObject(const CPatioSystemObject& source, const QString& newKey, const QString& pictureFolder);
    // "PSysPic%s.bmp" with the system key.
    static QString pictureNameFor(const QString& key);

    PanelBlock panel;          // "D Panel"
    QString lengthAdjustment;  // length-adjust-on-length category, "Length Adj to be applied"
};

}  // namespace qel
