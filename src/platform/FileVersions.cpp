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
    for (auto& w : words) ar.u16("reservedWord", w);
}

void refuseNewerFile(const char* kind, std::int32_t version) {
    platform::messageBox(QStringLiteral("%1 Version %2 Incompatible!!!").arg(QLatin1String(kind)).arg(version),
                         platform::MsgButtons::Ok, platform::MsgIcon::Error);
    platform::exitProcess(kNewerFileExitCode);
}

}  // namespace qel
