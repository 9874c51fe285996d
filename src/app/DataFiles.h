#pragma once
#include <QString>

#include <memory>
#include <optional>
#include <span>

#include "platform/Document.h"
#include "platform/FileVersions.h"
#include "platform/LeadingVersion.h"
#include "shell/DataFolders.h"
#include "shell/Workspace.h"

namespace qel {

// Everything about one kind of data file, in one row.
struct DataFileRow {
    DataFileKind kind;
    const char* fileName;                   // "QELOrd.dat"; matched in any letter case
    QString shell::DataFolders::*folder;      // the folder it lives in under the data root
    std::unique_ptr<CDocument> (*make)();   // a new, empty document of the kind
    const VersionedFile* versioned;         // its leading version; null when it has none
    const char* terminationMessage;         // when it can be neither opened nor started
    int saveTimer;                          // the deferred save's timer; 0: saved at once
};

// The table, in the order of DataFileKind.
std::span<const DataFileRow> dataFiles();
const DataFileRow& dataFile(DataFileKind kind);

std::optional<DataFileKind> dataFileKind(const QString& fileName);
inline const char* dataFileName(DataFileKind kind) { return dataFile(kind).fileName; }
inline std::unique_ptr<CDocument> makeDocument(DataFileKind kind) { return dataFile(kind).make(); }


// The versions that records of a file in this folder are read against,
// taken from the headers of the versioned files beside it; a file that is
// missing or unreadable gives the version this program writes.
FileVersions versionsFromFolder(const QString& folder);

}  // namespace qel
