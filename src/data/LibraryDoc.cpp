/*
 * Stores a library of designs: each entry's design, picture name and description, plus the
 * document's counter, version and map.
 */
#include "data/LibraryDoc.h"

#include "platform/FileVersions.h"
#include "platform/Archive.h"

namespace qel {

void CLibraryObject::serialize(CArchive& ar) {
    design.serialize(ar);
    ar.str("libraryPictureName", pictureName);
    ar.str("description", description);
}

void CLibraryDoc::serialize(CArchive& ar) {
    // Storing always stamps the current library version; loading keeps whatever version the file
    // holds.
    if (ar.isStoring()) m_version = kLibraryFileVersion;
    ar.i32("designCounter", designCounter, NumberKind::Unused);
    ar.i32("version", m_version, NumberKind::Unused);
    ar.map("designs", designs);
}

void CLibraryDoc::deleteContents() {
    designCounter = 0;
    designs.clear();
    m_version = 1;
}

}  // namespace qel
