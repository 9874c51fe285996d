#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QHash>
#include <QSet>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace qel {
namespace {

bool syncFolderNow(const QString& path, QString* why) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;  // a folder we may not open is one we cannot sync either
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    const int err = errno;
    ::close(fd);
    if (!ok && why) *why = QString::fromLocal8Bit(std::strerror(err));
    return ok;
}

FolderSync g_folderSync = &syncFolderNow;
RenameFile g_rename = &std::rename;

QString reason(int errnum) {
    if (errnum == ENOSPC) return QStringLiteral("the disk is full");
    return QString::fromLocal8Bit(std::strerror(errnum));
}

// Held by the writer on its temporary file for as long as it may still be
// renamed: start-up leaves a held one alone. A lock of its own (a second
// open) so that closing the written handle keeps it.
int holdLock(const QString& name) {
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether name still leads to the open file: a start-up may have removed it
// between its making and its lock.
bool namedAs(int fd, const QString& name) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(QFile::encodeName(name).constData(), &named) == 0 &&
           open.st_ino == named.st_ino && open.st_dev == named.st_dev;
}

// A free name "<target>.XXXXXX" (letters and digits) taken by make(name),
// which returns a handle, or -1 with errno (EEXIST: try another name).
template <class Make>
int takeFreeName(const QString& target, QString& name, const Make& make) {
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString suffix;
        for (int i = 0; i < 6; ++i)
            suffix += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))]);
        name = target + QLatin1Char('.') + suffix;
        const int fd = make(name);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A new file "<target>.XXXXXX", made only if that name was free, with the
// permissions of the file it will replace, and its lock.
int createTemporary(const QString& target, QString& name, int& lock) {
    struct stat old {};
    const bool replaces = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    return takeFreeName(target, name, [&](const QString& candidate) {
        const int fd =
            ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) return fd;
        // Locked before it takes the permissions of the file it replaces,
        // which may not let it be read; unlocked where it cannot be locked.
        lock = holdLock(candidate);
        if (!namedAs(fd, candidate)) {
            if (lock >= 0) ::close(lock);
            lock = -1;
            ::close(fd);
            errno = EEXIST;  // another name
            return -1;
        }
        if (replaces) ::fchmod(fd, old.st_mode & 07777);
        return fd;
    });
}

// A file that cannot sync (a pipe, some special file systems) says EINVAL:
// nothing is lost there that a sync would keep.
bool synced(int result) { return result == 0 || errno == EINVAL; }

}  // namespace

bool syncFolderOf(const QString& path, QString* why) { return g_folderSync(path, why); }

bool removeAbandonedTemporary(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat held {};
    struct stat named {};
    const bool removed = ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                         ::lstat(name.constData(), &named) == 0 && named.st_ino == held.st_ino &&
                         named.st_dev == held.st_dev && ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

RenameFile setRenameFile(RenameFile rename) {
    const RenameFile old = g_rename;
    g_rename = rename ? rename : &std::rename;
    return old;
}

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
    m_fd = createTemporary(m_path, m_temporary, m_lock);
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

// Qt takes a write cut short after some bytes (a full disk, a size limit)
// for no error at all, so the file system is asked for one more byte.
static QString shortWriteReason(const QFileDevice& out, int fd) {
    if (out.error() == QFileDevice::ResourceError) return reason(ENOSPC);
    if (out.error() != QFileDevice::NoError) return out.errorString();
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        const int err = ::posix_fallocate(fd, st.st_size, 1);
        if (err != 0 && err != EOPNOTSUPP && err != EINVAL) return reason(err);
    }
    return QStringLiteral("the file could not be written whole");
}

bool AtomicFile::write(const FileWriter& writer) {
    if (m_fd < 0) return false;
    QFile out;
    if (!out.open(m_fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        m_error = out.errorString();
        return false;
    }
    QString why;
    if (!writer(out, &why)) {
        m_error = why.isEmpty() ? shortWriteReason(out, m_fd) : why;
        return false;
    }
    // A write that failed before, or the flush of what is buffered.
    if (out.error() != QFileDevice::NoError || !out.flush()) {
        m_error = shortWriteReason(out, m_fd);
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
    if (g_rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_path).constData()) != 0)
        return fail(errno);
    m_temporary.clear();
    releaseLock();
    return !syncFolder || syncFolderOf(m_path, &m_error);
}

void AtomicFile::cancel() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty()) ::unlink(QFile::encodeName(m_temporary).constData());
    m_temporary.clear();
    releaseLock();
    m_finished = false;
}

void AtomicFile::releaseLock() {
    if (m_lock >= 0) ::close(m_lock);
    m_lock = -1;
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

namespace {

// A target's old content, kept under a name of its own beside it until every
// file of an all-or-none write has taken its name: a second name of the same
// file where the file system allows one, else a copy.
class KeptFile {
public:
    KeptFile() = default;
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;
    ~KeptFile() {
        if (!m_name.isEmpty()) ::unlink(QFile::encodeName(m_name).constData());
        if (m_lock >= 0) ::close(m_lock);
    }

    bool keep(const QString& target, QString* why) {
        m_target = target;
        const QByteArray path = QFile::encodeName(target);
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0) {
            if (errno == ENOENT) return true;  // nothing to put back: the new file goes
            *why = reason(errno);
            return false;
        }
        m_existed = true;
        const int lock = takeFreeName(target, m_name, [&](const QString& candidate) {
            if (::link(path.constData(), QFile::encodeName(candidate).constData()) != 0) return -1;
            const int fd = holdLock(candidate);
            if (fd >= 0 && namedAs(fd, candidate)) return fd;
            // Not held, so not safe from a start-up's tidy: a copy instead.
            if (fd >= 0) ::close(fd);
            ::unlink(QFile::encodeName(candidate).constData());
            errno = EPERM;
            return -1;
        });
        if (lock >= 0) {
            m_lock = lock;
            return true;
        }
        m_name.clear();
        m_copy = std::make_unique<AtomicFile>(target);
        const bool copied = m_copy->write([&target](QFileDevice& out, QString* whyNot) {
            QFile in(target);
            if (!in.open(QIODevice::ReadOnly)) {
                *whyNot = in.errorString();
                return false;
            }
            char buf[64 * 1024];
            for (qint64 n = 0; (n = in.read(buf, sizeof buf)) != 0;)
                if (n < 0 || out.write(buf, n) != n) return false;
            return true;
        }) && m_copy->finish();
        if (!copied) *why = m_copy->errorString();
        return copied;
    }

    // The old content back under the target's name (no target when there was none).
    bool putBack(QString* why) {
        const QByteArray path = QFile::encodeName(m_target);
        bool ok = true;
        if (!m_existed) {
            ok = ::unlink(path.constData()) == 0;
        } else if (m_copy) {
            if (!m_copy->commit(false)) {
                *why = m_copy->errorString();
                return false;
            }
        } else {
            ok = std::rename(QFile::encodeName(m_name).constData(), path.constData()) == 0;
            if (ok) m_name.clear();
        }
        if (!ok) *why = reason(errno);
        return ok;
    }

private:
    QString m_target;
    QString m_name;  // the second name, when the file system gave one
    int m_lock = -1;
    std::unique_ptr<AtomicFile> m_copy;
    bool m_existed = false;
};

}  // namespace

std::vector<bool> writeFilesAtomically(const std::vector<FileToWrite>& files, Together mode, QString* error) {
    std::vector<bool> made(files.size(), false);
    std::vector<std::unique_ptr<AtomicFile>> written(files.size());
    bool failed = false;
    const auto note = [&](const QString& path, const QString& why) {
        if (error && !failed) *error = QStringLiteral("%1: %2").arg(path, why);
        failed = true;
    };
    const bool allOrNone = mode == Together::AllOrNone;
    // Every file beside its target, on the disk, before any name changes.
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto file = std::make_unique<AtomicFile>(files[i].path);
        if (file->write(files[i].write) && file->finish()) {
            written[i] = std::move(file);
        } else {
            note(file->path(), file->errorString());
            if (allOrNone) return made;  // the temporaries go with their owners
        }
    }
    // All or none: each old file kept until every new one has its name.
    std::vector<KeptFile> kept(allOrNone ? files.size() : 0);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        QString why;
        if (!kept[i].keep(files[i].path, &why)) {
            note(files[i].path, why);
            return made;
        }
    }
    for (std::size_t i = 0; i < files.size() && !(allOrNone && failed); ++i) {
        if (!written[i]) continue;
        made[i] = written[i]->commit(false);
        if (!made[i]) note(files[i].path, written[i]->errorString());
    }
    // Each folder once; a folder that cannot be synced fails its files.
    QHash<QString, bool> folders;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!made[i]) continue;
        const QString folder = QFileInfo(files[i].path).absolutePath();
        auto it = folders.find(folder);
        if (it == folders.end()) {
            QString why;
            it = folders.insert(folder, syncFolderOf(files[i].path, &why));
            if (!it.value()) note(folder, why);
        }
        if (!allOrNone && !it.value()) made[i] = false;
    }
    if (allOrNone && failed) {
        for (std::size_t i = files.size(); i-- > 0;) {
            if (!made[i]) continue;
            QString why;
            made[i] = !kept[i].putBack(&why);
            if (made[i]) note(files[i].path, why);
        }
        QSet<QString> again;
        for (const FileToWrite& f : files)
            if (const QString folder = QFileInfo(f.path).absolutePath(); folders.contains(folder) && !again.contains(folder)) {
                again.insert(folder);
                syncFolderOf(f.path);
            }
    }
    return made;
}

}  // namespace qel
