#include "platform/Document.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/Archive.h"

namespace qel {

bool CDocument::open(QString* error) {
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("Cannot open %1: %2").arg(m_path, f.errorString());
        return false;
    }
    const qint64 size = f.size();
    std::string bytes;
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        qint64 got = 0;
        while (got < size) {
            const qint64 n = f.read(bytes.data() + got, size - got);
            if (n <= 0) {
                if (error) *error = QStringLiteral("Cannot read %1: %2").arg(m_path, f.errorString());
                return false;
            }
            got += n;
        }
    }
    if (bytes.empty()) return true;
    try {
        fromBytes(bytes.data(), bytes.size());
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
    serialize(ar);
}

std::string CDocument::toBytes() {
    ArchiveWriter ar;
    serialize(ar);
    return ar.takeBytes();
}

bool CDocument::saveTo(const QString& path, QString* error) {
    const std::string bytes = toBytes();
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error) *error = QStringLiteral("Cannot write %1: %2").arg(path, f.errorString());
        return false;
    }
    if (f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) || !f.commit()) {
        if (error) *error = QStringLiteral("Cannot write %1: %2").arg(path, f.errorString());
        f.cancelWriting();
        return false;
    }
    return true;
}

}  // namespace qel
