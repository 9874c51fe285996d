#include "data/FileStamp.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "data/PictureFile.h"

namespace qel {

namespace {

// A file's stamp from what stat said; only a regular file is Present,
// unless any kind of entry will do.
FileStamp stampOf(int result, const struct stat& st, bool regularOnly = true) {
    FileStamp out;
    if (result != 0) {
        out.state = (errno == ENOENT || errno == ENOTDIR) ? FileStamp::State::Missing : FileStamp::State::Unknown;
        return out;
    }
    if (regularOnly && !S_ISREG(st.st_mode)) {
        out.state = FileStamp::State::Unknown;
        return out;
    }
    out.state = FileStamp::State::Present;
    out.size = st.st_size;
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

FolderFiles::FolderFiles(const QString& folder)
    : m_folder(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')),
      m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

FolderFiles::~FolderFiles() {
    if (m_fd >= 0) ::close(m_fd);
}

FileStamp FolderFiles::stamp(const QString& name) const {
    if (m_fd < 0) return fileStamp(path(name));
    struct stat st {};
    const int result = ::fstatat(m_fd, QFile::encodeName(name).constData(), &st, 0);
    return stampOf(result, st);
}

FileStamp FolderFiles::folderStamp() const {
    struct stat st {};
    if (m_fd < 0) return FileStamp{FileStamp::State::Unknown};
    const int result = ::fstat(m_fd, &st);
    FileStamp out = stampOf(result, st, false);
    if (!out.present()) out.state = FileStamp::State::Unknown;
    return out;
}

bool setModifiedTime(const QString& path, const FileStamp& stamp) {
    struct timespec times[2] {};
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(stamp.modifiedSec);
    times[1].tv_nsec = static_cast<long>(stamp.modifiedNsec);
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

bool copyFileKeepingTime(const QString& from, const QString& to, const FileStamp& source) {
    if (!copyFileReplacing(from, to)) return false;
    setModifiedTime(to, source);  // without it the copy is whole, only compared again next time
    return true;
}

namespace {

// Writes the bytes of `from` into a new file `temp` with the source's
// modification time; nothing of `temp` is left when it fails.
bool writeTemporaryCopy(const QByteArray& from, const QByteArray& temp, const FileStamp& source) {
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const int out = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        for (ssize_t written = 0; ok && written < n;) {
            const ssize_t w = ::write(out, buf + written, static_cast<std::size_t>(n - written));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) ok = false;
            else written += w;
        }
        if (!ok) break;
    }
    if (ok) {
        struct timespec times[2] {};
        times[0].tv_nsec = UTIME_OMIT;
        times[1].tv_sec = static_cast<time_t>(source.modifiedSec);
        times[1].tv_nsec = static_cast<long>(source.modifiedNsec);
        ::futimens(out, times);  // without it the copy is whole, only compared again next time
    }
    ::close(in);
    if (::close(out) != 0) ok = false;
    if (!ok) ::unlink(temp.constData());
    return ok;
}

void syncFolder(const QByteArray& folder, bool wholeFileSystem) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
#ifdef __linux__
    if (wholeFileSystem) ::syncfs(fd);
#else
    if (wholeFileSystem) ::sync();
#endif
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::vector<bool> copyFilesKeepingTime(const std::vector<FileCopy>& copies,
                                       const std::function<void(std::size_t done)>& progress) {
    std::vector<bool> made(copies.size(), false);
    std::vector<QByteArray> temps(copies.size());
    QSet<QString> folders;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const FileCopy& c = copies[i];
        const QByteArray temp = QFile::encodeName(c.to + QStringLiteral(".copying"));
        if (writeTemporaryCopy(QFile::encodeName(c.from), temp, c.source)) {
            temps[i] = temp;
            folders.insert(QFileInfo(c.to).absolutePath());
        }
        if (progress) progress(i + 1);
    }
    // The bytes are on the disk before any name points at them.
    for (const QString& folder : std::as_const(folders)) syncFolder(QFile::encodeName(folder), true);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        if (temps[i].isEmpty()) continue;
        made[i] = ::rename(temps[i].constData(), QFile::encodeName(copies[i].to).constData()) == 0;
        if (!made[i]) ::unlink(temps[i].constData());
    }
    for (const QString& folder : std::as_const(folders)) syncFolder(QFile::encodeName(folder), false);
    return made;
}

bool sameFileContent(const QString& a, const QString& b) {
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size()) return false;
    char bufA[16 * 1024];
    char bufB[16 * 1024];
    for (;;) {
        const qint64 n = fa.read(bufA, sizeof bufA);
        if (n < 0 || fb.read(bufB, n) != n) return false;
        if (n == 0) return true;
        if (std::memcmp(bufA, bufB, static_cast<std::size_t>(n)) != 0) return false;
    }
}

}  // namespace qel
