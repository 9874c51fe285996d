#pragma once
#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class QFileDevice;

namespace qel {

// Fills the file being written, through the device or its handle(); false
// (with *why, when it knows) stops the write and leaves the old file.
using FileWriter = std::function<bool(QFileDevice& out, QString* why)>;

// Writes path whole or not at all, the one way every file of the program is
// saved: write fills a temporary file beside path, which is then flushed to
// the disk (a failed disk sync fails the save), renamed over path and the
// folder synced, so that a failed write leaves the old file and a finished
// one survives a power cut. On failure *error is the writer's reason, else
// the file system's.
bool writeFileAtomically(const QString& path, const FileWriter& write, QString* error = nullptr);
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// One of several files written together.
struct FileToWrite {
    QString path;
    FileWriter write;
};
enum class Together {
    AllOrNone,  // a file that cannot be written leaves every target as it was
    EachAlone,  // each file whole or not at all; the others are still made
};
// Writes every file beside its target, syncs them to the disk, then renames
// them all and syncs each folder once. All or none keeps each old file under
// a name of its own until every rename and sync has succeeded, and puts them
// back otherwise. Returns, per file, whether its target now holds the new
// content; *error is the first failure ("path: why").
std::vector<bool> writeFilesAtomically(const std::vector<FileToWrite>& files, Together mode,
                                       QString* error = nullptr);

// The steps of one atomic write, for a writer that runs elsewhere (a copy
// on a worker thread): the temporary file "<path>.XXXXXX" is made at once;
// the writer fills it through handle(); finish() syncs it to the disk and
// commit() renames it over path and syncs the folder. Destroyed before
// commit, it removes the temporary file. The temporary file is locked while
// it exists, so that a start-up can tell it from one a killed save left.
class AtomicFile {
public:
    explicit AtomicFile(QString path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int handle() const { return m_fd; }
    const QString& path() const { return m_path; }
    const QString& temporaryPath() const { return m_temporary; }
    // Why the last step failed.
    const QString& errorString() const { return m_error; }

    // Runs the writer on the open file, then flushes what it buffered.
    bool write(const FileWriter& writer);
    // The content on the disk, the file closed. Without syncToDisk it is
    // only handed to the system: for many files that one syncDiskOf() puts
    // on the disk together.
    bool finish(bool syncToDisk = true);
    // Renamed over path and the folder synced (syncFolder false: the caller
    // syncs it once for several files).
    bool commit(bool syncFolder = true);
    // Removes the temporary file (the target is untouched).
    void cancel();

private:
    bool fail(int errnum);
    void releaseLock();

    QString m_path;
    QString m_temporary;
    QString m_error;
    int m_fd = -1;
    int m_lock = -1;  // held on the temporary file until it is renamed or removed
    bool m_finished = false;
};

// Syncs the folder holding path. A rename is an entry in the folder: only a
// synced folder keeps it over a power cut. A file system that cannot sync a
// folder is left as it is; one that fails to is the save's failure (*why).
bool syncFolderOf(const QString& path, QString* why = nullptr);

// Puts on the disk whatever the system holds of the file system that
// holds path (files and folders alike); false with *error when it cannot.
bool syncDiskOf(const QString& path, QString* error = nullptr);

// The seam under the folder sync (tests see the call and fail it); null
// restores the real one. Returns the one it replaces.
using FolderSync = bool (*)(const QString& path, QString* why);
FolderSync setFolderSync(FolderSync sync);

// The seam under the rename of a written file over its target (tests fail
// one); null restores the real one. Returns the one it replaces.
using RenameFile = int (*)(const char* from, const char* to);
RenameFile setRenameFile(RenameFile rename);

// Removes a temporary file "<target>.XXXXXX" that a save cut short left,
// unless a write in progress (of any running program) still holds it.
bool removeAbandonedTemporary(const QString& path);

}  // namespace qel
