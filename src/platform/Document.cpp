#include "platform/Document.h"
#include "platform/LongWork.h"

#include <QFile>
#include <QFileInfo>

#include "platform/Archive.h"
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <new>

namespace qel {

bool CDocument::open(QString* error) {
    m_newerFile.reset();
    QFile f(m_path);
    // Unbuffered: the reader keeps its own buffer, one copy is enough.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (error) *error = QStringLiteral("Cannot open %1: %2").arg(m_path, f.errorString());
        return false;
    }
    const qint64 size = f.size();
    if (size <= 0) return true;  // a zero-length file is an empty document
    // Read as a stream through reused buffers: files reach hundreds of
    // megabytes, and only the records read from them need to stay. Read by
    // offset, so that more than one thread can read at once.
    const int fd = f.handle();
    std::atomic<int> readError{0};
    try {
        // Inside the try: the reader (and its read-ahead) is gone before
        // the file's error state is looked at.
        ArchiveReader ar(
            [fd, &readError](char* dst, std::size_t n, std::uint64_t offset) -> std::int64_t {
                for (;;) {
                    const ssize_t got = ::pread(fd, dst, n, static_cast<off_t>(offset));
                    if (got >= 0) return got;
                    if (errno == EINTR) continue;
                    readError.store(errno);
                    return -1;
                }
            },
            static_cast<std::size_t>(size));
        readFrom(ar);
    } catch (const NewerFileError& e) {
        m_newerFile = e.file;
        if (error) *error = e.file.message();
        return false;
    } catch (const ArchiveError& e) {
        if (const int err = readError.load()) {
            if (error) *error = QStringLiteral("Cannot read %1: %2").arg(m_path, qt_error_string(err));
        } else if (error) {
            *error = QStringLiteral("%1 is damaged: %2").arg(m_path, QString::fromStdString(e.what()));
        }
        return false;
    } catch (const std::bad_alloc&) {
        if (error) *error = QStringLiteral("%1 is damaged: it asks for more memory than there is").arg(m_path);
        return false;
    }
    return true;
}

void CDocument::fromBytes(const char* data, std::size_t size) {
    ArchiveReader ar(data, size);
    readFrom(ar);
}

void CDocument::readFrom(ArchiveReader& ar) {
    // The records read come from one arena, freed at once when they have
    // all gone; those of an earlier read keep theirs until then.
    ArenaScope arena(m_arena.renew());
    ar.setVersions(m_fileVersions);
    serialize(ar);
    m_fileVersions = ar.versions();
}

std::string CDocument::toBytes() {
    ArchiveWriter ar;
    serialize(ar);
    return ar.takeBytes();
}

bool CDocument::saveTo(const QString& path, QString* error) {
    QString why;
    const bool written = writeFileAtomically(
        path,
        [this](QFileDevice& f, QString*) {
            // Written in chunks as it is produced: a large order file never
            // sits in memory twice.
            ArchiveWriter ar;
            ar.setSink([&f](const char* data, std::size_t size) {
                platform::workStep();  // a cancelled save leaves the old file
                return f.write(data, static_cast<qint64>(size)) == static_cast<qint64>(size);
            });
            serialize(ar);
            return ar.finish();
        },
        &why);
    if (!written && error) *error = QStringLiteral("Cannot write %1: %2").arg(path, why);
    return written;
}

}  // namespace qel
