#include "platform/FileVersions.h"

#include "platform/Archive.h"
#include "platform/Services.h"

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

void refuseNewerFile(const char* kind, std::int32_t version) {
    platform::messageBox(newerFileMessage(kind, version), platform::MsgButtons::Ok, platform::MsgIcon::Error);
    platform::exitProcess(kNewerFileExitCode);
}

void serializeLeadingVersion(CArchive& ar, std::int32_t& version, const VersionedFile& kind) {
    if (ar.isStoring()) version = ar.writesOlderLayout() ? ar.versions().*kind.held : kind.written;
    ar.i32("version", version, NumberKind::Unused);
    if (ar.isStoring()) return;
    if (version > kind.written) refuseNewerFile(kind.name, version);
    FileVersions v = ar.versions();
    v.*kind.held = version;
    ar.setVersions(v);
}

}  // namespace qel
