#pragma once
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/FileVersions.h"
#include "platform/RecordArena.h"

namespace qel {

class ArchiveReader;
class CArchive;

// A data document: the whole content of one archive file. It knows its own
// path, reads the whole file on open (as a stream, in chunks) and writes the
// whole file on save.
class CDocument {
public:
    virtual ~CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const QString& path() const { return m_path; }
    void setPath(const QString& path) { m_path = path; }
    std::int32_t version() const { return m_version; }

    // The versions its records are read against: set by the opener to those
    // of the files beside it; after a read they hold the file's own version
    // as its header gave it.
    const FileVersions& fileVersions() const { return m_fileVersions; }
    void setFileVersions(const FileVersions& v) { m_fileVersions = v; }

    // Reads the file at path(). A zero-length file opens as an empty
    // document. On failure returns false with a one-line reason; records
    // read before the fault stay (the caller decides what to do). A file
    // newer than this program is refused before anything of it is read:
    // newerFile() then says which, its version and the newest known.
    bool open(QString* error = nullptr);
    const std::optional<NewerFile>& newerFile() const { return m_newerFile; }
    // Writes the whole file to a temporary file in the same folder (where
    // the file system cannot keep it unnamed: "<name>.XXXXXX"), renames it
    // over the old one and syncs the folder, so a failed write leaves the
    // old file and a finished one survives a power cut.
    bool save(QString* error = nullptr) { return saveTo(m_path, error); }
    bool saveTo(const QString& path, QString* error = nullptr);

    // The file's bytes as this document writes them.
    std::string toBytes();
    // Reads bytes against fileVersions(); throws ArchiveError on malformed
    // input, NewerFileError on a file newer than this program.
    void fromBytes(const char* data, std::size_t size);

    // Whole content in store order, both directions.
    virtual void serialize(CArchive& ar) = 0;
    // Back to the state of a new, empty document.
    virtual void deleteContents() = 0;

protected:
    explicit CDocument(std::int32_t initialVersion = 1) : m_version(initialVersion) {}
    std::int32_t m_version;

private:
    void readFrom(ArchiveReader& ar);

    QString m_path;
    FileVersions m_fileVersions;
    // The arena of the last read's records.
    ArenaHold m_arena;
    std::optional<NewerFile> m_newerFile;  // the last open's refusal
};

}  // namespace qel
