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
// on a worker thread, a printer given temporaryPath()): the temporary file
// is made at once, in path's folder but without a name (Linux's O_TMPFILE),
// so that a program killed while it writes leaves nothing behind; the
// writer fills it through handle() or temporaryPath(); finish() syncs it to
// the disk and commit() names it "<path>.XXXXXX", renames that over path and
// syncs the folder. Where the file system has no unnamed files the
// temporary file is "<path>.XXXXXX" from the start, and one that a killed
// write left there is removed by the next write to path. Destroyed before
// commit, it removes the temporary file. A named temporary file is locked
// while it exists, so that a start-up can tell it from one a killed save
// left.
//
// Every write is checked: one cut short (a full disk) fails the write with
// the system's reason ("the disk is full"), asked of the system before the
// device's own text (Qt's is "Unknown error" for a write cut short). A PDF
// (by its first bytes, or by path's suffix when written through
// temporaryPath()) takes its name only when it ends with its
// cross-reference table, which a writer cut short never wrote.
class AtomicFile {
public:
    explicit AtomicFile(QString path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int handle() const { return m_fd; }
    const QString& path() const { return m_path; }
    // Where a writer that opens files by name writes (an unnamed file's
    // "/proc/self/fd/N"); valid until finish().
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
    bool failWith(QString why);
    void releaseLock();
    bool openUnnamed();
    bool openNamed();
    bool name();
    // Why a write the writer ended as whole is not (a PDF cut short); empty when whole.
    QString notWhole() const;

    QString m_path;
    QString m_temporary;  // the name, or the unnamed file's path through /proc
    QString m_error;
    int m_fd = -1;
    int m_lock = -1;  // held on the temporary file until it is renamed or removed
    int m_signalSlot = -1;  // the temporary's name among those a signal removes
    bool m_unnamed = false;
    bool m_written = false;  // filled through write()
    bool m_finished = false;
};

// How temporary files are made: unnamed where the file system allows (the
// program's way), or named from the start (the fallback, which tests
// choose to try it). Returns the one it replaces.
enum class TemporaryNaming { UnnamedWherePossible, NamedAlways };
TemporaryNaming setTemporaryNaming(TemporaryNaming naming);

// The seam of a full disk, for tests: each file written through write()
// takes at most this many bytes, and a write past them fails as on a full
// disk; negative: no limit (the program's way). Returns the one it replaces.
qint64 setWriteRoom(qint64 bytes);

// A program that writes outputs for its caller (qelreport) removes, on
// SIGINT, SIGTERM and SIGHUP, the named temporary files it holds (and the
// second names of old files an all-or-none write keeps), then dies of the
// signal as it would have.
void removeTemporariesOnSignals();

// Removes what writes to target cut short left beside it ("<target>.XXXXXX",
// letters and digits), unless a running write still holds it.
void removeAbandonedTemporaries(const QString& target);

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
