#include "data/FileStamp.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "data/PictureFile.h"

namespace qel {

FileStamp fileStamp(const QString& path) {
    FileStamp out;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        out.state = (errno == ENOENT || errno == ENOTDIR) ? FileStamp::State::Missing : FileStamp::State::Unknown;
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.state = FileStamp::State::Unknown;
        return out;
    }
    out.state = FileStamp::State::Present;
    out.size = st.st_size;
    out.modifiedSec = st.st_mtim.tv_sec;
    out.modifiedNsec = st.st_mtim.tv_nsec;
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
