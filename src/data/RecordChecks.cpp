/*
 * Refuses a malformed record: a reader archive is told the reason, then ArchiveError is thrown for
 * any archive.
 */
#include "data/RecordChecks.h"

#include "platform/Archive.h"

namespace qel {

void refuseMalformed(CArchive& ar, const std::string& what) {
    if (auto* reader = dynamic_cast<ArchiveReader*>(&ar)) reader->fail(what);
    throw ArchiveError(what);
}

}  // namespace qel
