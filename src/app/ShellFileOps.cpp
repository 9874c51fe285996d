/*
 * Copies and deletes files and folder trees by path, without asking, returning ShellResult codes.
 * The last part of a path may hold a wildcard. A single file goes through replaceFileWith or
 * replaceFileFrom into writeFileAtomically, and copyFileContents moves its bytes with
 * copy_file_range, or with a pread/pwrite loop where the kernel refuses. copyTree recurses into
 * folders; it keeps the first failure but goes on copying. The backup wrappers pass each result
 * through showShellResult, which shows a warning for any non-zero code.
 */
#include "app/ShellFileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDevice>

#include "platform/Services.h"
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace qel::app {
namespace {

// Only '*' and '?' make a name a wildcard; every other name takes the single-path branch.
bool hasWildcard(const QString& name) { return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')); }

// "*.*" means every name, also names without a dot.
QString namePattern(const QString& name) { return name == QLatin1String("*.*") ? QStringLiteral("*") : name; }

// Lists the entries of the pattern's folder whose names match its last part, sorted by name.
// Files, folders, hidden and system entries are all included, while "." and ".." are left out.
QFileInfoList matches(const QString& pattern) {
    const QFileInfo info(QDir::fromNativeSeparators(pattern));
    QDir dir(info.path());
    return dir.entryInfoList({namePattern(info.fileName())},
                             QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// An order file's lock belongs to the running program that made it; a copy
// would lock the copied file for nobody.
bool isLockFile(const QFileInfo& f) { return !f.isDir() && f.fileName().endsWith(QLatin1String(".lock")); }

// Copies one entry to target. A link to a folder and a .lock file are both skipped as success, and
// a file is replaced atomically. For a folder, the folder is created and each entry inside is
// copied in turn; the first non-zero child result is returned, but the later children are still
// copied.
unsigned copyTree(const QFileInfo& src, const QString& target) {
    if (src.isDir() && src.isSymLink()) return kShellOk;  // never follow a link into another tree
    if (isLockFile(src)) return kShellOk;
    if (!src.isDir()) return replaceFileWith(src.filePath(), target) ? kShellOk : kShellTargetFailed;
    if (!QDir().mkpath(target)) return kShellTargetFailed;
    unsigned first = kShellOk;
    const QDir dir(src.filePath());
    for (const QFileInfo& e :
         dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const unsigned r = copyTree(e, target + QLatin1Char('/') + e.fileName());
        if (first == kShellOk) first = r;
    }
    return first;
}

}  // namespace

// The kernel copies where it can (copy_file_range: the bytes never pass
// through this program); where it cannot (another file system, an old
// kernel) they go through one buffer.
bool copyFileContents(int in, int out, QString* error) {
    // Both offsets live here and are passed by address, so each copy starts at byte 0 of both
    // files whatever the descriptors' own positions are.
    off_t inAt = 0, outAt = 0;
    for (;;) {
        // Copies up to 1 GiB per call; a return of 0 means the end of the input.
        const ssize_t n = ::copy_file_range(in, &inAt, out, &outAt, std::size_t(1) << 30, 0);
        if (n == 0) return true;
        if (n > 0) continue;
        if (errno == EINTR) continue;
        // These errors mean the kernel cannot copy between these two files. The buffered loop then
        // continues from the offsets already reached; any other error fails the copy.
        if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP || errno == EBADF) break;
        if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Uses a 1 MiB buffer.
    std::vector<char> buf(std::size_t(1) << 20);
    for (;;) {
        const ssize_t n = ::pread(in, buf.data(), buf.size(), inAt);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        if (n == 0) return true;
        inAt += n;
        // Writes until the whole chunk read is out. A pwrite that returns 0 is reported as no
        // space left.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::pwrite(out, buf.data() + done, static_cast<std::size_t>(n - done), outAt);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                if (error) *error = QString::fromLocal8Bit(std::strerror(w < 0 ? errno : ENOSPC));
                return false;
            }
            done += w;
            outAt += w;
        }
    }
}

bool replaceFileWith(const QString& source, const QString& target, QString* error) {
    QFile in(source);
    // Opened unbuffered because only its descriptor is used, by copyFileContents.
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (error) *error = in.errorString();
        return false;
    }
    return replaceFileFrom(in, target, error);
}

// The writer callback copies from in's descriptor onto the descriptor of the device that
// writeFileAtomically hands it.
bool replaceFileFrom(QFile& in, const QString& target, QString* error) {
    return writeFileAtomically(
        target, [&in](QFileDevice& out, QString* why) { return copyFileContents(in.handle(), out.handle(), why); },
        error);
}

// Without a wildcard, the checks run before any copy. A missing source, or a file whose folder is
// not a folder, gives kShellSourceMissing. The target's parent folder is created, and a file that
// cannot be opened gives kShellReadFailed. With a wildcard, dst is created as a folder and each
// match is copied into it. A read failure on one match is recorded, but the rest are still copied.
unsigned shellCopy(const QString& source, const QString& target) {
    const QString src = QDir::fromNativeSeparators(source);
    const QString dst = QDir::fromNativeSeparators(target);
    const QFileInfo info(src);
    if (!hasWildcard(info.fileName())) {
        if (!info.exists()) return kShellSourceMissing;
        if (info.isFile() && !QFileInfo(info.path()).isDir()) return kShellSourceMissing;
        if (!QDir().mkpath(QFileInfo(dst).path())) return kShellTargetFailed;
        if (info.isFile() && !QFile(src).open(QIODevice::ReadOnly)) return kShellReadFailed;
        return copyTree(info, dst);
    }
    const QFileInfoList found = matches(src);
    if (found.isEmpty()) return kShellSourceMissing;
    if (!QDir().mkpath(dst)) return kShellTargetFailed;
    unsigned first = kShellOk;
    for (const QFileInfo& e : found) {
        unsigned r = kShellOk;
        if (e.isFile() && !QFile(e.filePath()).open(QIODevice::ReadOnly))
            r = kShellReadFailed;
        else
            r = copyTree(e, dst + QLatin1Char('/') + e.fileName());
        if (first == kShellOk) first = r;
    }
    return first;
}

// Without a wildcard, a dangling link still counts as present and is removed as a file, while a
// real folder is removed with all it holds. With a wildcard, every match is tried and the first
// failure's code is returned.
unsigned shellDelete(const QString& path) {
    const QString p = QDir::fromNativeSeparators(path);
    const QFileInfo info(p);
    if (!hasWildcard(info.fileName())) {
        if (!info.exists() && !info.isSymLink()) return kShellSourceMissing;
        if (info.isDir() && !info.isSymLink()) return QDir(p).removeRecursively() ? kShellOk : kShellDeleteFailed;
        return QFile::remove(p) ? kShellOk : kShellDeleteFailed;
    }
    const QFileInfoList found = matches(p);
    if (found.isEmpty()) return kShellSourceMissing;
    unsigned first = kShellOk;
    for (const QFileInfo& e : found) {
        // A wildcard delete removes files only.
        if (e.isDir() && !e.isSymLink()) continue;
        if (!QFile::remove(e.filePath()) && first == kShellOk) first = kShellDeleteFailed;
    }
    return first;
}

// Shows the code in upper-case hex: 0x1E appears as "Return Value : 1E".
unsigned showShellResult(unsigned result) {
    if (result != kShellOk)
        platform::messageBox(QStringLiteral("Return Value : %1").arg(QString::number(result, 16).toUpper()),
                             platform::MsgButtons::Ok, platform::MsgIcon::Warning);
    return result;
}

unsigned backupFolderCopy(const QString& source, const QString& target) {
    return showShellResult(shellCopy(source, target));
}

unsigned backupDeleteFile(const QString& path) { return showShellResult(shellDelete(path)); }

}  // namespace qel::app
