#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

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
std::atomic<TemporaryNaming> g_naming{TemporaryNaming::UnnamedWherePossible};
std::atomic<qint64> g_writeRoom{-1};

QString reason(int errnum) {
    if (errnum == ENOSPC || errnum == EDQUOT) return QStringLiteral("the disk is full");
    return QString::fromLocal8Bit(std::strerror(errnum));
}

// ---- the names a signal removes -------------------------------------------
// A fixed table the handler reads without locks or allocation: a slot is
// free (0), being filled (1) or holds a name (2).
constexpr int kSignalNames = 64;
struct SignalName {
    std::atomic<int> state{0};
    char path[PATH_MAX];
};
SignalName g_signalNames[kSignalNames];
static_assert(std::atomic<int>::is_always_lock_free);

// The slot holding the name, or -1 when it has none (the name is then only
// removed by the next write to its target, or a start-up).
int holdForSignals(const QString& name) {
    const QByteArray path = QFile::encodeName(name);
    if (path.size() >= PATH_MAX) return -1;
    for (int i = 0; i < kSignalNames; ++i) {
        int free = 0;
        if (!g_signalNames[i].state.compare_exchange_strong(free, 1)) continue;
        std::memcpy(g_signalNames[i].path, path.constData(), std::size_t(path.size()) + 1);
        g_signalNames[i].state.store(2);
        return i;
    }
    return -1;
}

void letGoForSignals(int& slot) {
    if (slot >= 0) g_signalNames[slot].state.store(0);
    slot = -1;
}

extern "C" void removeNamesAndDie(int signal) {
    const int saved = errno;
    for (SignalName& n : g_signalNames)
        if (n.state.load() == 2) ::unlink(n.path);
    errno = saved;
    // The handler was reset on entry: the signal now ends the program as it would have.
    ::raise(signal);
}

// ---- the checked device ---------------------------------------------------
// The file a writer fills: a write cut short is kept with its errno, since
// Qt passes a write of some of the bytes (a full disk) as no error at all.
class CheckedFile final : public QFile {
public:
    CheckedFile() : m_room(g_writeRoom.load()) {}
    bool failed() const { return m_failed; }
    // The errno of the first write that failed; 0 when it left none.
    int failure() const { return m_errno; }

protected:
    qint64 writeData(const char* data, qint64 len) override {
        if (m_room >= 0 && m_count + len > m_room) return refuse(ENOSPC);
        errno = 0;
        const qint64 n = QFile::writeData(data, len);
        if (n != len) return refuse(errno);
        m_count += n;
        return n;
    }

private:
    qint64 refuse(int errnum) {
        if (!m_failed) m_errno = errnum;
        m_failed = true;
        return -1;
    }
    qint64 m_room;
    qint64 m_count = 0;
    bool m_failed = false;
    int m_errno = 0;
};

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

// A file that cannot sync (a pipe, some special file systems) says EINVAL:
// nothing is lost there that a sync would keep.
bool synced(int result) { return result == 0 || errno == EINVAL; }

// The permissions of the file a new one replaces, if there is one.
std::optional<mode_t> modeOf(const QString& target) {
    struct stat old {};
    if (::stat(QFile::encodeName(target).constData(), &old) != 0) return std::nullopt;
    return old.st_mode & 07777;
}

// Unnamed files are named again through /proc; without it they never could be.
bool unnamedFilesCanBeNamed() {
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

// Why a file that was not written whole could not be: the file system is
// asked for one more byte first (a full disk says so), then the error the
// failed write left (errnum, 0: none), then the device's own text.
QString shortWriteReason(int fd, int errnum = 0, const QString& deviceReason = {}) {
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        const int err = ::posix_fallocate(fd, st.st_size, 1);
        if (err != 0 && err != EOPNOTSUPP && err != EINVAL) return reason(err);
    }
    if (errnum > 0) return reason(errnum);
    // Qt's text for a write cut short says nothing.
    if (!deviceReason.isEmpty() && deviceReason != QLatin1String("Unknown error")) return deviceReason;
    return QStringLiteral("the file could not be written whole");
}

// Whether the PDF in fd ends as a whole one does: "startxref", the offset of
// its cross-reference ("xref", or the object of a cross-reference stream),
// and "%%EOF". A writer cut short by a full disk never writes that end; one
// that lost bytes in the middle has its offset point elsewhere.
bool wholePdf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < 32) return false;
    char tail[1024];
    const qint64 tailSize = std::min<qint64>(st.st_size, qint64(sizeof tail));
    if (::pread(fd, tail, std::size_t(tailSize), st.st_size - tailSize) != tailSize) return false;
    const QByteArray end = QByteArray(tail, tailSize).trimmed();
    if (!end.endsWith("%%EOF")) return false;
    const qsizetype at = end.lastIndexOf("startxref");
    if (at < 0) return false;
    bool ok = false;
    const qint64 offset = end.mid(at + 9, end.size() - 5 - at - 9).trimmed().toLongLong(&ok);
    if (!ok || offset <= 0 || offset >= st.st_size) return false;
    char head[32] = {};
    const ssize_t n = ::pread(fd, head, sizeof head, offset);
    if (n < 4) return false;
    const QByteArray h(head, n);
    if (h.startsWith("xref")) return true;
    static const QRegularExpression object(QStringLiteral("^\\d+\\s+\\d+\\s+obj"));
    return object.match(QString::fromLatin1(h)).hasMatch();
}

bool startsAsPdf(int fd) {
    char head[5] = {};
    return ::pread(fd, head, sizeof head, 0) == ssize_t(sizeof head) && std::memcmp(head, "%PDF-", 5) == 0;
}

// "<name>.XXXXXX" names in the folder: what named writes cut short may have left.
QStringList leftInFolder(const QString& folder) {
    static const QRegularExpression left(QStringLiteral("^.+\\.[A-Za-z0-9]{6}$"));
    QStringList out;
    for (const QFileInfo& e : QDir(folder).entryInfoList({QStringLiteral("*.??????")},
                                                         QDir::Files | QDir::Hidden | QDir::CaseSensitive))
        if (!e.isSymLink() && left.match(e.fileName()).hasMatch()) out << e.fileName();
    return out;
}

// Removes what earlier named writes to target, cut short, left beside it.
// Each folder is listed once a run (a folder of 50,000 icons is written
// file by file), and a name goes when its own target is next written.
void removeLeftBeside(const QString& target) {
    static std::mutex mutex;
    static QHash<QString, QStringList> left;  // by folder, not yet removed
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    const QString prefix = info.fileName() + QLatin1Char('.');
    QStringList mine;
    {
        const std::lock_guard lock(mutex);
        auto names = left.find(folder);
        if (names == left.end()) names = left.insert(folder, leftInFolder(folder));
        for (auto n = names->begin(); n != names->end();) {
            if (n->size() == prefix.size() + 6 && n->startsWith(prefix)) {
                mine << *n;
                n = names->erase(n);
            } else {
                ++n;
            }
        }
    }
    for (const QString& name : mine) removeAbandonedTemporary(folder + QLatin1Char('/') + name);
}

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

void removeAbandonedTemporaries(const QString& target) {
    const QFileInfo info(target);
    const QRegularExpression own(QRegularExpression::anchoredPattern(QRegularExpression::escape(info.fileName()) +
                                                                     QStringLiteral("\\.[A-Za-z0-9]{6}")));
    for (const QFileInfo& e : info.dir().entryInfoList({info.fileName() + QStringLiteral(".??????")},
                                                       QDir::Files | QDir::Hidden | QDir::CaseSensitive))
        if (!e.isSymLink() && own.match(e.fileName()).hasMatch()) removeAbandonedTemporary(e.filePath());
}

RenameFile setRenameFile(RenameFile rename) {
    const RenameFile old = g_rename;
    g_rename = rename ? rename : &std::rename;
    return old;
}

TemporaryNaming setTemporaryNaming(TemporaryNaming naming) { return g_naming.exchange(naming); }

qint64 setWriteRoom(qint64 bytes) { return g_writeRoom.exchange(bytes); }

void removeTemporariesOnSignals() {
    struct sigaction action {};
    action.sa_handler = &removeNamesAndDie;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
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
    if (g_naming.load() == TemporaryNaming::UnnamedWherePossible && openUnnamed()) return;
    // Named from the start: what an earlier write cut short left goes first.
    removeLeftBeside(m_path);
    if (!openNamed()) fail(errno);
}

// An unnamed file in the target's folder (O_TMPFILE); false where the
// kernel or the file system has none, or it cannot be named later.
bool AtomicFile::openUnnamed() {
    if (!unnamedFilesCanBeNamed()) return false;
    const std::optional<mode_t> mode = modeOf(m_path);
    const QByteArray folder = QFile::encodeName(QFileInfo(m_path).absolutePath());
    m_fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (m_fd < 0) return false;  // the named way says why, if it fails too
    if (mode) ::fchmod(m_fd, *mode);
    m_unnamed = true;
    m_temporary = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
    return true;
}

// A new file "<target>.XXXXXX", made only if that name was free, with the
// permissions of the file it will replace, and its lock.
bool AtomicFile::openNamed() {
    const std::optional<mode_t> mode = modeOf(m_path);
    m_fd = takeFreeName(m_path, m_temporary, [&](const QString& candidate) {
        const int fd =
            ::open(QFile::encodeName(candidate).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) return fd;
        // Locked before it takes the permissions of the file it replaces,
        // which may not let it be read; unlocked where it cannot be locked.
        m_lock = holdLock(candidate);
        if (!namedAs(fd, candidate)) {
            releaseLock();
            ::close(fd);
            errno = EEXIST;  // another name
            return -1;
        }
        if (mode) ::fchmod(fd, *mode);
        return fd;
    });
    if (m_fd < 0) {
        const int err = errno;
        m_temporary.clear();
        errno = err;
        return false;
    }
    m_signalSlot = holdForSignals(m_temporary);
    return true;
}

AtomicFile::~AtomicFile() { cancel(); }

bool AtomicFile::fail(int errnum) {
    m_error = reason(errnum);
    return false;
}

bool AtomicFile::failWith(QString why) {
    m_error = std::move(why);
    return false;
}

bool AtomicFile::write(const FileWriter& writer) {
    if (m_fd < 0) return false;
    CheckedFile out;
    if (!out.open(m_fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) return failWith(out.errorString());
    m_written = true;
    QString why;
    const bool wrote = writer(out, &why);
    // What is still buffered goes now: its failure is the write's too.
    const bool flushed = out.flush();
    const int errnum = out.failed() ? out.failure() : errno;
    if (!wrote && !why.isEmpty()) return failWith(why);
    if (!wrote || out.failed() || !flushed || out.error() != QFileDevice::NoError)
        return failWith(shortWriteReason(m_fd, out.failed() || !flushed ? errnum : 0, out.errorString()));
    return true;
}

QString AtomicFile::notWhole() const {
    // A PDF written by another program by name carries no sign of its
    // failures but its end; one written here is checked as well.
    const bool pdf = startsAsPdf(m_fd) || (!m_written && m_path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive));
    return pdf && !wholePdf(m_fd) ? shortWriteReason(m_fd) : QString();
}

bool AtomicFile::finish(bool syncToDisk) {
    if (m_fd < 0) return m_finished;
    if (const QString why = notWhole(); !why.isEmpty()) {
        cancel();
        return failWith(why);
    }
    const bool ok = !syncToDisk || synced(::fsync(m_fd));
    const int syncError = errno;
    // An unnamed file lives on in a second handle (with the lock taken when
    // it is named) until it has its name.
    if (m_unnamed && ok) m_lock = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    const bool closed = ::close(m_fd) == 0;
    const int closeError = errno;
    m_fd = -1;
    if (m_unnamed) m_temporary.clear();
    if (!ok || !closed || (m_unnamed && m_lock < 0)) {
        const int err = !ok ? syncError : !closed ? closeError : errno;
        cancel();
        return fail(err);
    }
    m_finished = true;
    return true;
}

// The unnamed file gets "<path>.XXXXXX", locked first so that a start-up
// leaves it alone for the moment before the rename.
bool AtomicFile::name() {
    if (!m_unnamed) return true;
    if (::flock(m_lock, LOCK_EX) != 0) return fail(errno);
    const QByteArray self = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(m_lock);
    const int made = takeFreeName(m_path, m_temporary, [&](const QString& candidate) {
        return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(candidate).constData(),
                        AT_SYMLINK_FOLLOW);
    });
    if (made != 0) {
        const int err = errno;
        m_temporary.clear();
        return fail(err);
    }
    m_unnamed = false;
    m_signalSlot = holdForSignals(m_temporary);
    return true;
}

bool AtomicFile::commit(bool syncFolder) {
    if (!finish()) return false;
    if (!name()) {
        cancel();
        return false;
    }
    if (g_rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_path).constData()) != 0) {
        const int err = errno;
        cancel();
        return fail(err);
    }
    m_temporary.clear();
    letGoForSignals(m_signalSlot);
    releaseLock();
    m_finished = false;
    return !syncFolder || syncFolderOf(m_path, &m_error);
}

void AtomicFile::cancel() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty() && !m_unnamed) ::unlink(QFile::encodeName(m_temporary).constData());
    m_temporary.clear();
    letGoForSignals(m_signalSlot);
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
        letGoForSignals(m_signalSlot);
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
            m_signalSlot = holdForSignals(m_name);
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
            if (ok) {
                m_name.clear();
                letGoForSignals(m_signalSlot);
            }
        }
        if (!ok) *why = reason(errno);
        return ok;
    }

private:
    QString m_target;
    QString m_name;  // the second name, when the file system gave one
    int m_lock = -1;
    int m_signalSlot = -1;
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
