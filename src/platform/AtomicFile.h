#pragma once
#include <QString>

namespace qel {

// Syncs the folder holding path. A rename is an entry in the folder: only a
// synced folder keeps it over a power cut. A file system that cannot sync a
// folder is left as it is.
void syncFolderOf(const QString& path);

}  // namespace qel
