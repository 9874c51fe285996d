#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace qel {
namespace {

void syncFolderNow(const QString& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

FolderSync g_folderSync = &syncFolderNow;

QString reason(int errnum) { return QString::fromLocal8Bit(std::strerror(errnum)); }

// A new file "<target>.XXXXXX" (letters and digits), made only if that name
// was free, with the permissions of the file it will replace.
int createTemporary(const QString& target, QString& name) {
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    struct stat old {};
    const bool replaces = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString suffix;
        for (int i = 0; i < 6; ++i)
            suffix += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))]);
        name = target + QLatin1Char('.') + suffix;
        const int fd =
            ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 && replaces) ::fchmod(fd, old.st_mode & 07777);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A file that cannot sync (a pipe, some special file systems) says EINVAL:
// nothing is lost there that a sync would keep.
bool synced(int result) { return result == 0 || errno == EINVAL; }

}  // namespace

void syncFolderOf(const QString& path) { g_folderSync(path); }

bool syncDiskOf(const QString& path, QString* error) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::syncfs(fd) == 0;
    const int errnum = errno;
    if (fd >= 0) ::close(fd);
    if (!ok && error) *error = QStringLiteral("%1: %2").arg(path, reason(errnum));
    return ok;
}

FolderSync setFolderSync(FolderSync sync) {
    const FolderSync old = g_folderSync;
    g_folderSync = sync ? sync : &syncFolderNow;
    return old;
}

AtomicFile::AtomicFile(QString path) : m_path(std::move(path)) {
    // A folder under the target's name could never be replaced by a file.
    if (QFileInfo(m_path).isDir()) {
        fail(EISDIR);
        return;
    }
    m_fd = createTemporary(m_path, m_temporary);
    if (m_fd < 0) {
        fail(errno);
        m_temporary.clear();
    }
}

AtomicFile::~AtomicFile() { cancel(); }

bool AtomicFile::fail(int errnum) {
    m_error = reason(errnum);
    return false;
}

bool AtomicFile::write(const FileWriter& writer) {
    if (m_fd < 0) return false;
    QFile out;
    if (!out.open(m_fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        m_error = out.errorString();
        return false;
    }
    QString why;
    const bool ok = writer(out, &why);
    if (!ok) {
        m_error = why.isEmpty() ? out.errorString() : why;
        return false;
    }
    // A write that failed before, or the flush of what is buffered.
    if (out.error() != QFileDevice::NoError || !out.flush()) {
        m_error = out.errorString();
        return false;
    }
    return true;
}

bool AtomicFile::finish(bool syncToDisk) {
    if (m_fd < 0) return m_finished;
    const bool ok = !syncToDisk || synced(::fsync(m_fd));
    const int syncError = errno;
    const bool closed = ::close(m_fd) == 0;
    const int closeError = errno;
    m_fd = -1;
    if (!ok) return fail(syncError);
    if (!closed) return fail(closeError);
    m_finished = true;
    return true;
}

bool AtomicFile::commit(bool syncFolder) {
    if (!finish()) return false;
    if (std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_path).constData()) != 0)
        return fail(errno);
    m_temporary.clear();
    if (syncFolder) syncFolderOf(m_path);
    return true;
}

void AtomicFile::cancel() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty()) ::unlink(QFile::encodeName(m_temporary).constData());
    m_temporary.clear();
    m_finished = false;
}

bool writeFileAtomically(const QString& path, const FileWriter& write, QString* error) {
    AtomicFile file(path);
    if (file.write(write) && file.commit()) return true;
    if (error) *error = file.errorString();
    return false;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    return writeFileAtomically(
        path, [&bytes](QFileDevice& out, QString*) { return out.write(bytes) == bytes.size(); }, error);
}

std::vector<bool> writeFilesAtomically(const std::vector<FileToWrite>& files, Together mode, QString* error) {
    std::vector<bool> made(files.size(), false);
    std::vector<std::unique_ptr<AtomicFile>> written(files.size());
    bool failed = false;
    const auto note = [&](const AtomicFile& f) {
        if (error && !failed) *error = QStringLiteral("%1: %2").arg(f.path(), f.errorString());
        failed = true;
    };
    // Every file beside its target, on the disk, before any name changes.
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto file = std::make_unique<AtomicFile>(files[i].path);
        if (file->write(files[i].write) && file->finish()) {
            written[i] = std::move(file);
        } else {
            note(*file);
            if (mode == Together::AllOrNone) return made;  // the temporaries go with their owners
        }
    }
    QSet<QString> folders;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!written[i]) continue;
        made[i] = written[i]->commit(false);
        if (made[i]) {
            folders.insert(files[i].path);
            continue;
        }
        note(*written[i]);
        if (mode == Together::AllOrNone) break;  // a folder met under a later name only now
    }
    QSet<QString> synced;
    for (const QString& path : std::as_const(folders))
        if (const QString folder = QFileInfo(path).absolutePath(); !synced.contains(folder)) {
            synced.insert(folder);
            syncFolderOf(path);
        }
    return made;
}

}  // namespace qel
