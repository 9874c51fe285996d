#pragma once
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <array>

#include "app/DataWorkspace.h"
#include "data/CompanyDoc.h"
#include "platform/FileVersions.h"
#include "platform/Archive.h"
#include "support/Seams.h"

namespace qel::test {

// A small document in place of a real one, to follow the workspace's
// handling of files: the leading version of its kind (if any) and one text.
class TestDoc : public CDocument {
public:
    explicit TestDoc(DataFileKind kind) : kind(kind) {}
    DataFileKind kind;
    QString payload;
    static inline std::array<int, 6> writes{};

    void serialize(CArchive& ar) override {
        if (const VersionedFile* versioned = dataFile(kind).versioned) serializeLeadingVersion(ar, m_version, *versioned);
        ar.str("payload", payload);
        if (ar.isStoring()) ++writes[static_cast<std::size_t>(kind)];
    }
    void deleteContents() override { payload.clear(); }
};

// The real company document, test documents for the other five.
inline app::CDataWorkspace::DocumentFactory testDocuments() {
    return [](DataFileKind kind) -> std::unique_ptr<CDocument> {
        if (kind == DataFileKind::Company) return std::make_unique<CCompanyDoc>();
        return std::make_unique<TestDoc>(kind);
    };
}

inline QByteArray testFileBytes(DataFileKind kind, const QString& payload) {
    TestDoc d(kind);
    d.payload = payload;
    const std::string b = d.toBytes();
    return QByteArray(b.data(), static_cast<qsizetype>(b.size()));
}

// Every file and folder under root with the files' bytes, for "nothing was
// touched". The order file's lock comes and goes with the program and is no data.
inline QMap<QString, QByteArray> snapshot(const QString& root) {
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const bool dir = it.fileInfo().isDir();
        if (!dir && path.endsWith(QLatin1String(".lock"))) continue;
        files.insert(QDir(root).relativeFilePath(path), dir ? QByteArray("<folder>") : readAll(path));
    }
    return files;
}

}  // namespace qel::test
