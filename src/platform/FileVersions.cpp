/*
 * Serializes the pieces that open versioned files: the reserved header block and the leading
 * version. On reading, the leading version is checked and then stored in the archive's read
 * context, where later records read their gated fields against it.
 */
#include "platform/FileVersions.h"

#include "platform/Archive.h"

namespace qel {

void ReservedHeader::serialize(CArchive& ar) {
    if (ar.isStoring()) {
        // The program always writes the block empty.
        text1.clear();
        text2.clear();
        words.fill(0);
    }
    ar.str("reserved1", text1);
    ar.str("reserved2", text2);
    for (auto& w : words) ar.u16("reservedWord", w, NumberKind::Unused);
}

QString newerFileMessage(const char* kind, std::int32_t version) {
    return QStringLiteral("%1 Version %2 Incompatible!!!").arg(QLatin1String(kind)).arg(version);
}

void serializeLeadingVersion(CArchive& ar, std::int32_t& version, const VersionedFile& kind) {
    // Writing an older layout stores the version that the read context holds for this kind; any
    // other write stores the version this program writes.
    if (ar.isStoring()) version = ar.writesOlderLayout() ? ar.versions().*kind.held : kind.written;
    ar.i32("version", version, NumberKind::Unused);
    if (ar.isStoring()) return;
    if (version > kind.written) throw NewerFileError(NewerFile{kind.name, version, kind.written});
    FileVersions v = ar.versions();
    v.*kind.held = version;
    ar.setVersions(v);
}

}  // namespace qel
