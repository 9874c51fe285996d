/*
 * Copies, names and stores a patio door system. Storing is left to the shared sliding-system
 * serialiser, which receives the patio's panel block and length adjustment as its extra fields.
 */
#include "data/PatioSystemObject.h"

namespace qel {

CPatioSystemObject::CPatioSystemObject(const CPatioSystemObject& source, const QString& newKey,
                                       const QString& pictureFolder)
    : CPatioSystemObject(source) {
    takeOwnPicture(*this, source, newKey, pictureFolder);
}

QString CPatioSystemObject::pictureNameFor(const QString& key) { return QStringLiteral("PSysPic%1.bmp").arg(key); }

void CPatioSystemObject::serialize(CArchive& ar) {
    const PatioFields extra{panel, lengthAdjustment};
    serializeSlidingSystem(ar, *this, &extra);
}

}  // namespace qel
