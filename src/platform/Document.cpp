#include "platform/Document.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/Archive.h"

#include <memory>
#include <new>

namespace qel {

bool CDocument::open(QString* error) {
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("Cannot open %1: %2").arg(m_path, f.errorString());
        return false;
    }
    const qint64 size = f.size();
    if (size <= 0) return true;  // a zero-length file is an empty document
    // Mapping spares a copy of files that reach hundreds of megabytes;
    // where the file system cannot map, it is read.
    const char* data = nullptr;
    std::unique_ptr<char[]> copy;
    if (uchar* mapped = f.map(0, size)) {
        data = reinterpret_cast<const char*>(mapped);
    } else {
        copy.reset(new (std::nothrow) char[static_cast<std::size_t>(size)]);
        if (!copy) {
            if (error) *error = QStringLiteral("Cannot read %1: not enough memory").arg(m_path);
            return false;
        }
        qint64 got = 0;
        while (got < size) {
            const qint64 n = f.read(copy.get() + got, size - got);
            if (n <= 0) {
                if (error) *error = QStringLiteral("Cannot read %1: %2").arg(m_path, f.errorString());
                return false;
            }
            got += n;
        }
        data = copy.get();
    }
    try {
        fromBytes(data, static_cast<std::size_t>(size));
    } catch (const ArchiveError& e) {
        if (error) *error = QStringLiteral("%1 is damaged: %2").arg(m_path, QString::fromStdString(e.what()));
        return false;
    } catch (const std::bad_alloc&) {
        if (error) *error = QStringLiteral("%1 is damaged: it asks for more memory than there is").arg(m_path);
        return false;
    }
    return true;
}

void CDocument::fromBytes(const char* data, std::size_t size) {
    ArchiveReader ar(data, size);
    ar.setVersions(m_fileVersions);
    serialize(ar);
    m_fileVersions = ar.versions();
}

std::string CDocument::toBytes() {
    ArchiveWriter ar;
    serialize(ar);
    return ar.takeBytes();
}

bool CDocument::saveTo(const QString& path, QString* error) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error) *error = QStringLiteral("Cannot write %1: %2").arg(path, f.errorString());
        return false;
    }
    // Written in chunks as it is produced: a large order file never sits
    // in memory twice.
    ArchiveWriter ar;
    ar.setSink([&f](const char* data, std::size_t size) {
        return f.write(data, static_cast<qint64>(size)) == static_cast<qint64>(size);
    });
    serialize(ar);
    if (!ar.finish() || !f.commit()) {
        if (error) *error = QStringLiteral("Cannot write %1: %2").arg(path, f.errorString());
        f.cancelWriting();
        return false;
    }
    return true;
}

}  // namespace qel
