/*
 * Builds a horizontal slider system record: a copy stored under a new key with its own picture,
 * its picture file name by key, and its storage.
 */
#include "data/SecGlzSystemObject.h"

namespace qel {

CSecGlzSystemObject::CSecGlzSystemObject(const CSecGlzSystemObject& source, const QString& newKey,
                                         const QString& pictureFolder)
    : CSecGlzSystemObject(source) {
    takeOwnPicture(*this, source, newKey, pictureFolder);
}

QString CSecGlzSystemObject::pictureNameFor(const QString& key) { return QStringLiteral("SGSysPic%1.bmp").arg(key); }

// The null PatioFields means no panel block or length adjustment is read or written, so the stream
// holds only the shared sliding layout.
void CSecGlzSystemObject::serialize(CArchive& ar) { serializeSlidingSystem(ar, *this, nullptr); }

}  // namespace qel
