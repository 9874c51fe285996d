#pragma once
#include <string>

namespace qel {

class CArchive;

// A count or size in a record that does not fit what the record has room
// for: the file is refused as malformed (ArchiveError), with the position
// when the archive knows it.
[[noreturn]] void refuseMalformed(CArchive& ar, const std::string& what);

}  // namespace qel
