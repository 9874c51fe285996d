#pragma once
// Order files on temporary folder trees for the order management tests.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <unistd.h>

#include <gtest/gtest.h>

#include "data/OrderDoc.h"
#include "orders/OrderFileLock.h"
#include "platform/FileVersions.h"
#include "support/Seams.h"

namespace qel::test {

inline std::unique_ptr<CT9Object> designItem(int quantity, const QString& pictureName = QString()) {
    auto item = std::make_unique<CT9Object>();
    item->quantity = quantity;
    item->pictureName = pictureName;
    if (!pictureName.isEmpty()) item->secondPictureName = QStringLiteral("BMPRA") + pictureName.mid(3);
    return item;
}

inline COrderObject& addOrder(COrderDoc& doc, const QString& name, const QString& reference = QString(),
                              const QString& status = QStringLiteral("Quotation")) {
    auto o = std::make_unique<COrderObject>();
    o->customerName = name;
    o->orderReference = reference;
    o->status = status;
    o->orderDate = QStringLiteral("10-Mar-2024");
    const QString key = doc.orders.add(std::move(o));
    return *doc.orders.map.get(key);
}

inline void writePicture(const QString& folder, const QString& name) {
    writeAll(folder + name + QStringLiteral(".bmp"), QByteArray("BM-") + name.toUtf8());
}

inline bool saveOrderFile(COrderDoc& doc, const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    doc.setPath(path);
    return doc.save();
}

// Makes a folder unwritable, also for a test run as root (where only the
// immutable attribute stops a write); false when neither is possible here.
inline bool setFolderWritable(const QString& folder, bool writable) {
    if (geteuid() == 0) {
        return QProcess::execute(QStringLiteral("chattr"),
                                 {writable ? QStringLiteral("-i") : QStringLiteral("+i"), folder}) == 0;
    }
    QFile::Permissions p = QFile::ReadOwner | QFile::ExeOwner;
    if (writable) p |= QFile::WriteOwner;
    return QFile::setPermissions(folder, p);
}

// Another identity for the span of a test.
class IdentityAs {
public:
    explicit IdentityAs(QString id) {
        m_old = orders::setIdentitySource([id] { return id; });
    }
    ~IdentityAs() { orders::setIdentitySource(std::move(m_old)); }

private:
    orders::IdentitySource m_old;
};

// The test program started again to hold a lock, as another running program would.
class LockHolder {
public:
    explicit LockHolder(const QString& lockFile) {
        m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold-lock=") + lockFile});
        EXPECT_TRUE(m_process.waitForStarted(10000));
        EXPECT_TRUE(m_process.waitForReadyRead(20000));
        EXPECT_EQ(m_process.readLine().trimmed(), QByteArray("locked"));
    }
    ~LockHolder() { stop(); }
    void stop() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }
    // Ends it without letting it release the lock.
    void kill() {
        m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
};

}  // namespace qel::test
