/*
 * Reads a file's size and nanosecond modification time into a FileStamp and tells a missing path
 * apart from a failed look. FolderFiles keeps one open directory descriptor and stats bare names
 * relative to it, falling back to full paths when the open failed. The copy helpers replace
 * destinations and give each copy its source's modification time, so a later stamp of the copy
 * matches the source's. sameFileContent compares two files byte by byte.
 */
#include "data/FileStamp.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "data/PictureFile.h"
#include "platform/AtomicFile.h"

namespace qel {

namespace {

// A file's stamp from what stat said; only a regular file is Present,
// unless any kind of entry will do.
FileStamp stampOf(int result, const struct stat& st, bool regularOnly = true) {
    FileStamp out;
    if (result != 0) {
        // errno is read straight after the failed call. ENOENT and ENOTDIR mean nothing is at the
        // path; any other error gives Unknown rather than Missing.
        out.state = (errno == ENOENT || errno == ENOTDIR) ? FileStamp::State::Missing : FileStamp::State::Unknown;
        return out;
    }
    // A directory, device or other non-regular entry gives Unknown, not Present.
    if (regularOnly && !S_ISREG(st.st_mode)) {
        out.state = FileStamp::State::Unknown;
        return out;
    }
    out.state = FileStamp::State::Present;
    out.size = st.st_size;
    // Nanoseconds are kept, so two writes within the same second still give different stamps.
    out.modifiedSec = st.st_mtim.tv_sec;
    out.modifiedNsec = st.st_mtim.tv_nsec;
    return out;
}

}  // namespace

FileStamp fileStamp(const QString& path) {
    struct stat st {};
    const int result = ::stat(QFile::encodeName(path).constData(), &st);
    return stampOf(result, st);
}

// m_folder gets a trailing '/' so path() can simply append a name. If the open fails, m_fd stays
// -1 and stamp() falls back to full paths.
FolderFiles::FolderFiles(const QString& folder)
    : m_folder(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')),
      m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

FolderFiles::~FolderFiles() {
    if (m_fd >= 0) ::close(m_fd);
}

FileStamp FolderFiles::stamp(const QString& name) const {
    if (m_fd < 0) return fileStamp(path(name));
    struct stat st {};
    // The name is resolved relative to the open descriptor, and flags 0 follow symbolic links.
    const int result = ::fstatat(m_fd, QFile::encodeName(name).constData(), &st, 0);
    return stampOf(result, st);
}

FileStamp FolderFiles::folderStamp() const {
    struct stat st {};
    if (m_fd < 0) return FileStamp{FileStamp::State::Unknown};
    const int result = ::fstat(m_fd, &st);
    FileStamp out = stampOf(result, st, false);
    // The folder was opened, so any result other than Present, Missing included, is reported as
    // Unknown.
    if (!out.present()) out.state = FileStamp::State::Unknown;
    return out;
}

bool setModifiedTime(const QString& path, const FileStamp& stamp) {
    struct timespec times[2] {};
    // UTIME_OMIT leaves the access time untouched, and times[1] sets only the modification time.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(stamp.modifiedSec);
    times[1].tv_nsec = static_cast<long>(stamp.modifiedNsec);
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

bool copyFileKeepingTime(const QString& from, const QString& to, const FileStamp& source) {
    if (!copyFileReplacing(from, to)) return false;
    // The result of setModifiedTime is ignored, so the copy still counts as made.
    setModifiedTime(to, source);  // without it the copy is whole, only compared again next time
    return true;
}

std::vector<bool> copyFilesKeepingTime(const std::vector<FileCopy>& copies,
                                       const std::function<void(std::size_t done)>& progress) {
    std::vector<bool> made(copies.size(), false);
    const auto copy = [](const FileCopy& c, QFileDevice& out, QString*) {
        QFile in(c.from);
        bool ok = in.open(QIODevice::ReadOnly);
        char buf[64 * 1024];
        // The loop reads 64 KiB blocks until read returns 0. A negative read or a short write
        // stops it with ok false.
        for (qint64 n = 0; ok && (n = in.read(buf, sizeof buf)) != 0;) ok = n > 0 && out.write(buf, n) == n;
        // The flush comes before the time is set, so buffered bytes written afterwards cannot move
        // the modification time again.
        if (ok && out.flush()) {
            struct timespec times[2] {};
            times[0].tv_nsec = UTIME_OMIT;
            times[1].tv_sec = static_cast<time_t>(c.source.modifiedSec);
            times[1].tv_nsec = static_cast<long>(c.source.modifiedNsec);
            // without it the copy is whole, only compared again next time
            ::futimens(out.handle(), times);
        }
        return ok;
    };
    // Each copy is renamed over its destination when whole; the disk is
    // synced once for all of them, not per file: copies can be made again.
    QHash<QString, QString> folders;  // a copy made in each folder
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const FileCopy& c = copies[i];
        AtomicFile file(c.to);
        // The && chain short-circuits: a failed write skips finish and commit, and made[i] stays
        // false.
        made[i] = file.write([&](QFileDevice& out, QString* why) { return copy(c, out, why); }) &&
                  file.finish(false) && file.commit(false);
        if (made[i]) folders.insert(QFileInfo(c.to).absolutePath(), c.to);
        // progress receives the number of copies processed so far, failed ones included.
        if (progress) progress(i + 1);
    }
    for (const QString& path : std::as_const(folders)) syncDiskOf(path);
    return made;
}

bool sameFileContent(const QString& a, const QString& b) {
    QFile fa(a);
    QFile fb(b);
    // Files of different sizes return false without being read.
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size()) return false;
    char bufA[16 * 1024];
    char bufB[16 * 1024];
    for (;;) {
        const qint64 n = fa.read(bufA, sizeof bufA);
        // When a reaches its end, n is 0 and reading 0 bytes from b returns 0, so the files are
        // equal; the sizes were already checked to match.
        if (n < 0 || fb.read(bufB, n) != n) return false;
        if (n == 0) return true;
        if (std::memcmp(bufA, bufB, static_cast<std::size_t>(n)) != 0) return false;
    }
}

}  // namespace qel
