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

// The versions of the loaded files, held application-wide: records read
// their gated fields against the version of the file kind they belong to,
// wherever they are stored. Set only when a file's header is read.
struct AppVersions {
    std::int32_t system = 0;
    std::int32_t material = 0;
    std::int32_t order = 0;

    // The versions a file written by this program carries; used when a
    // record file is read without the file that sets its version.
    static AppVersions current() { return {kSystemFileVersion, kMaterialFileVersion, kOrderFileVersion}; }
};

AppVersions& appVersions();

// Sets the versions for a scope and puts the old ones back on leaving it,
// also when reading fails.
class ScopedAppVersions {
public:
    explicit ScopedAppVersions(const AppVersions& v) : m_saved(appVersions()) { appVersions() = v; }
    ~ScopedAppVersions() { appVersions() = m_saved; }
    ScopedAppVersions(const ScopedAppVersions&) = delete;
    ScopedAppVersions& operator=(const ScopedAppVersions&) = delete;

private:
    AppVersions m_saved;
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

}  // namespace qel
