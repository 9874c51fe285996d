#pragma once
#include <QString>

#include <memory>
#include <optional>

#include "platform/FileVersions.h"
#include "platform/Document.h"

namespace qel {

// The six data files, known by their file names.
enum class DataFileKind { Company, Material, MaterialCust, System, Order, Library };

std::optional<DataFileKind> dataFileKind(const QString& fileName);
const char* dataFileName(DataFileKind kind);
// A new, empty document of that kind; nullptr while this build cannot hold it.
std::unique_ptr<CDocument> makeDocument(DataFileKind kind);

// The version in a read context that records of this kind of file read
// against (material, system, order); null for the other kinds.
std::int32_t* heldVersion(FileVersions& versions, DataFileKind kind);
// The format version this program writes for those kinds; 0 for the others.
std::int32_t writtenVersion(DataFileKind kind);

// The first 32-bit value of a file (the version of the material, system
// and order files), without reading the rest.
std::optional<std::int32_t> leadingVersion(const QString& path);

// The versions that records of a file in this folder are read against,
// taken from the headers of QELMat.dat, QELSys.dat and QELOrd.dat beside
// it; a file that is missing or unreadable gives the version this program
// writes.
FileVersions versionsFromFolder(const QString& folder);

}  // namespace qel
