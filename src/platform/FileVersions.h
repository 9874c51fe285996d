#pragma once
#include <QString>

#include <array>
#include <cstdint>

namespace qel {

class CArchive;

// Format versions this program writes.
constexpr std::int32_t kMaterialFileVersion = 10;
constexpr std::int32_t kOrderFileVersion = 33;
constexpr std::int32_t kSystemFileVersion = 88;
constexpr std::int32_t kCompanyFileVersion = 2;
constexpr std::int32_t kLibraryFileVersion = 1;
constexpr std::int32_t kDesignItemVersion = 19;

// The versions of the files a read belongs to: records read their gated
// fields against the version of the file kind they belong to, wherever
// they are stored. Every archive carries one (its read context); a
// document's header sets its own kind, the opener sets the others.
struct FileVersions {
    std::int32_t system = kSystemFileVersion;
    std::int32_t material = kMaterialFileVersion;
    std::int32_t order = kOrderFileVersion;

    // The versions a file written by this program carries; used when a
    // record file is read without the file that sets its version.
    static FileVersions current() { return {}; }
    bool operator==(const FileVersions&) const = default;
};

// The two strings and six words that the system and order files carry after
// their first two values. Written empty and zero; read and kept, unused.
struct ReservedHeader {
    QString text1, text2;
    std::array<std::uint16_t, 6> words{};
    void serialize(CArchive& ar);
};

// "<kind> Version <version> Incompatible!!!"; kind is "Material", "Order" or "System".
QString newerFileMessage(const char* kind, std::int32_t version);

// A file newer than this program, refused before anything else of it is
// read. The reader never decides what follows: it hands the refusal to its
// caller (CDocument::open returns it), and the program or tool ends as it
// sees fit.
struct NewerFile {
    const char* kind;      // "Material", "Order" or "System"
    std::int32_t version;  // the file's
    std::int32_t newest;   // the newest this program reads
    QString message() const { return newerFileMessage(kind, version); }
};

// A file kind whose file leads with its version.
struct VersionedFile {
    const char* name;                  // "Material", "System", "Order", as the refusal names it
    std::int32_t FileVersions::*held;  // its place in a read context
    std::int32_t written;              // the version this program writes
};
inline constexpr VersionedFile kMaterialFile{"Material", &FileVersions::material, kMaterialFileVersion};
inline constexpr VersionedFile kSystemFile{"System", &FileVersions::system, kSystemFileVersion};
inline constexpr VersionedFile kOrderFile{"Order", &FileVersions::order, kOrderFileVersion};

// The prologue of every versioned document. Writing, the version this
// program writes (or the one of the older layout being written). Reading,
// a newer file is refused at once (NewerFileError), before anything else of
// it is read; any other version becomes the read context's version of its kind.
void serializeLeadingVersion(CArchive& ar, std::int32_t& version, const VersionedFile& kind);

}  // namespace qel
