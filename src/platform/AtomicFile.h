#pragma once
#include <QByteArray>
#include <QString>

#include <functional>

class QFileDevice;

namespace qel {

// Fills the file being written; false (with *why, when it knows) stops the
// write and leaves the old file.
using FileWriter = std::function<bool(QFileDevice& out, QString* why)>;

// Writes path whole or not at all, the one way every file of the program is
// saved: write fills a temporary file beside path, which is then flushed to
// the disk, renamed over path and the folder synced, so that a failed write
// leaves the old file and a finished one survives a power cut. On failure
// *error is the writer's reason, else the file system's.
bool writeFileAtomically(const QString& path, const FileWriter& write, QString* error = nullptr);
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Syncs the folder holding path. A rename is an entry in the folder: only a
// synced folder keeps it over a power cut. A file system that cannot sync a
// folder is left as it is.
void syncFolderOf(const QString& path);

// The seam under the folder sync (tests see the call); null restores the
// real one. Returns the one it replaces.
using FolderSync = void (*)(const QString& path);
FolderSync setFolderSync(FolderSync sync);

}  // namespace qel
