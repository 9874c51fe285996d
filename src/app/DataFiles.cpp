/*
 * Describes each data file kind in one table row: its file name, the DataFolders member for its
 * folder, a factory for an empty document, its versioned-file entry, a termination message and a
 * deferred-save timer. A row is found by its kind through direct indexing, which a compile-time
 * check on row order allows, or by file name with letter case ignored. versionsFromFolder reads
 * the leading version of each versioned file in a folder, on top of the current versions.
 */
#include "app/DataFiles.h"

#include <QDir>
#include <QFile>

#include "app/CommandTable.h"
#include "data/CompanyDoc.h"
#include "data/LibraryDoc.h"
#include "data/MaterialDoc.h"
#include "data/OrderDoc.h"
#include "data/SystemDoc.h"

namespace qel {
namespace {

// Gives each row a plain function pointer that makes an empty document of type D.
template <class D>
std::unique_ptr<CDocument> make() {
    return std::make_unique<D>();
}

using shell::DataFolders;

// Rows must stay in DataFileKind order, which inKindOrder checks. Only Material, System and Order
// have a versioned entry. Company's timer is 0, so it is saved at once.
constexpr DataFileRow kDataFiles[] = {
    {DataFileKind::Company, "QELComp.dat", &DataFolders::company, &make<CCompanyDoc>, nullptr,
     "Cannot create Company file. Terminating.!!!", 0},
    {DataFileKind::Material, "QELMat.dat", &DataFolders::material, &make<CMaterialDoc>, &kMaterialFile,
     "Cannot create Material file. Terminating.!!!", app::IDT_SAVE_MATERIAL_DOC},
    {DataFileKind::MaterialCust, "QELMatCu.dat", &DataFolders::custMat, &make<CMaterialCustDoc>, nullptr,
     "Cannot create Material file. Terminating.!!!", app::IDT_SAVE_CUSTMAT_DOC},
    {DataFileKind::System, "QELSys.dat", &DataFolders::system, &make<CSystemDoc>, &kSystemFile,
     "Cannot create System file. Terminating.!!!", app::IDT_SAVE_SYSTEM_DOC},
    {DataFileKind::Order, "QELOrd.dat", &DataFolders::order, &make<COrderDoc>, &kOrderFile,
     "Cannot create Order file. Terminating.!!!", app::IDT_SAVE_ORDER_DOC},
    {DataFileKind::Library, "QELLib.dat", &DataFolders::library, &make<CLibraryDoc>, nullptr,
     "Cannot create Library file. Terminating.!!!", app::IDT_SAVE_LIBRARY_DOC},
};

// This is true only when each row's kind equals its index and there are exactly six rows, so
// adding a kind means adding its row in the same place.
constexpr bool inKindOrder() {
    for (std::size_t i = 0; i < std::size(kDataFiles); ++i)
        if (static_cast<std::size_t>(kDataFiles[i].kind) != i) return false;
    return std::size(kDataFiles) == 6;
}
static_assert(inKindOrder(), "dataFile() finds a row by its kind's number");

}  // namespace

std::span<const DataFileRow> dataFiles() { return kDataFiles; }

// The kind's number is used as the index without searching, which is valid only because of the
// static_assert above.
const DataFileRow& dataFile(DataFileKind kind) { return kDataFiles[static_cast<std::size_t>(kind)]; }

// Letter case is ignored, so "qelord.dat" gives Order; an unknown name gives nullopt.
std::optional<DataFileKind> dataFileKind(const QString& fileName) {
    for (const DataFileRow& row : kDataFiles)
        if (fileName.compare(QLatin1String(row.fileName), Qt::CaseInsensitive) == 0) return row.kind;
    return std::nullopt;
}

// The start is the current versions. For each versioned row, a version read from the file's header
// replaces its field, while a missing or unreadable file leaves the current value.
FileVersions versionsFromFolder(const QString& folder) {
    const QDir dir(folder);
    FileVersions v = FileVersions::current();
    for (const DataFileRow& row : kDataFiles)
        if (row.versioned)
            if (auto found = leadingVersion(dir.filePath(QLatin1String(row.fileName)))) v.*row.versioned->held = *found;
    return v;
}

}  // namespace qel
