#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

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

}  // namespace

void syncFolderOf(const QString& path) { g_folderSync(path); }

FolderSync setFolderSync(FolderSync sync) {
    const FolderSync old = g_folderSync;
    g_folderSync = sync ? sync : &syncFolderNow;
    return old;
}

bool writeFileAtomically(const QString& path, const FileWriter& write, QString* error) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error) *error = out.errorString();
        return false;
    }
    QString why;
    if (!write(out, &why)) {
        out.cancelWriting();
        if (error) *error = why.isEmpty() ? out.errorString() : why;
        return false;
    }
    // commit() flushes the file to the disk before the rename, and fails
    // when any write before it did.
    if (!out.commit()) {
        if (error) *error = out.errorString();
        return false;
    }
    syncFolderOf(path);
    return true;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    return writeFileAtomically(
        path, [&bytes](QFileDevice& out, QString*) { return out.write(bytes) == bytes.size(); }, error);
}

}  // namespace qel
