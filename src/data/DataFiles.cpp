/*
 * Maps the six data files to their names and document types, and reads the leading version of the
 * material, system and order files without loading them. The name table drives look-ups in both
 * directions, while makeDocument, heldVersion and writtenVersion switch on the kind.
 * versionsFromFolder combines leadingVersion with the versions this program writes.
 */
#include "data/DataFiles.h"

#include <QDir>
#include <QFile>

#include "data/CompanyDoc.h"
#include "data/MaterialDoc.h"
#include "data/LibraryDoc.h"
#include "data/OrderDoc.h"
#include "data/SystemDoc.h"

namespace qel {
namespace {
struct KindName {
    DataFileKind kind;
    const char* name;
};
// Both dataFileKind and dataFileName scan this table, so a kind missing here can be neither found
// by name nor named.
constexpr KindName kNames[] = {
    {DataFileKind::Company, "QELComp.dat"}, {DataFileKind::Material, "QELMat.dat"},
    {DataFileKind::MaterialCust, "QELMatCu.dat"}, {DataFileKind::System, "QELSys.dat"},
    {DataFileKind::Order, "QELOrd.dat"},   {DataFileKind::Library, "QELLib.dat"},
};

}  // namespace

std::optional<std::int32_t> leadingVersion(const QString& path) {
    QFile f(path);
    // A missing file, one that cannot be opened, or one shorter than four bytes gives no version.
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray head = f.read(4);
    if (head.size() != 4) return std::nullopt;
    const auto* b = reinterpret_cast<const unsigned char*>(head.constData());
    // The bytes are read little-endian: 01 00 00 00 gives 1. The top byte is widened to unsigned
    // first, so shifting a high bit into place does not overflow int.
    return static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
}
std::optional<DataFileKind> dataFileKind(const QString& fileName) {
    for (const auto& k : kNames)
        if (fileName.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) return k.kind;
    return std::nullopt;
}

const char* dataFileName(DataFileKind kind) {
    for (const auto& k : kNames)
        if (k.kind == kind) return k.name;
    // A kind absent from the table gives an empty name, not null.
    return "";
}

std::unique_ptr<CDocument> makeDocument(DataFileKind kind) {
    switch (kind) {
    case DataFileKind::Company: return std::make_unique<CCompanyDoc>();
    case DataFileKind::Material: return std::make_unique<CMaterialDoc>();
    case DataFileKind::MaterialCust: return std::make_unique<CMaterialCustDoc>();
    case DataFileKind::Order: return std::make_unique<COrderDoc>();
    case DataFileKind::Library: return std::make_unique<CLibraryDoc>();
    case DataFileKind::System: return std::make_unique<CSystemDoc>();
    default: return nullptr;
    }
}

std::int32_t* heldVersion(FileVersions& versions, DataFileKind kind) {
    switch (kind) {
    case DataFileKind::Material: return &versions.material;
    case DataFileKind::System: return &versions.system;
    case DataFileKind::Order: return &versions.order;
    default: return nullptr;
    }
}

std::int32_t writtenVersion(DataFileKind kind) {
    switch (kind) {
    case DataFileKind::Material: return kMaterialFileVersion;
    case DataFileKind::System: return kSystemFileVersion;
    case DataFileKind::Order: return kOrderFileVersion;
    default: return 0;
    }
}

FileVersions versionsFromFolder(const QString& folder) {
    const QDir dir(folder);
    FileVersions v = FileVersions::current();
    // Each header overrides only its own field.
    if (auto m = leadingVersion(dir.filePath(QStringLiteral("QELMat.dat")))) v.material = *m;
    if (auto s = leadingVersion(dir.filePath(QStringLiteral("QELSys.dat")))) v.system = *s;
    if (auto o = leadingVersion(dir.filePath(QStringLiteral("QELOrd.dat")))) v.order = *o;
    return v;
}

}  // namespace qel
