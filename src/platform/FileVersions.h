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

// A file newer than this program: the message, then the process ends with
// code 18 and nothing is saved. kind is "Material", "Order" or "System".
[[noreturn]] void refuseNewerFile(const char* kind, std::int32_t version);
constexpr int kNewerFileExitCode = 18;
// "<kind> Version <version> Incompatible!!!"
QString newerFileMessage(const char* kind, std::int32_t version);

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
// a newer file is refused at once, before anything else of it is read;
// any other version becomes the read context's version of its kind.
void serializeLeadingVersion(CArchive& ar, std::int32_t& version, const VersionedFile& kind);

}  // namespace qel
