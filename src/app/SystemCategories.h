#pragma once
#include <QString>

namespace qel {
class CSystemDoc;
}

namespace qel::app {

// After the system file is read: every window/shopfront member category
// (outer, vent, transom, mullion) without a material code takes the first
// width material at least nine tenths of the member's thickness, a picture
// name from the system's key when it has none, and a copy of that
// material's picture in the System folder. Only for files of version 38
// on; the file itself is not written here.
void updateSystemCategoryData(CSystemDoc& doc, const QString& materialFolder, const QString& systemFolder);

}  // namespace qel::app
