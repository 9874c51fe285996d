#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/AtomicFile.h"
#include "support/Seams.h"

namespace qel {
namespace {

// Each folder sync the helper asks for, with what the file held then.
struct SyncLog {
    static inline QStringList folders;
    static inline QByteArray contentAtSync;
    static inline QString watched;
    static void record(const QString& path) {
        folders << QFileInfo(path).absolutePath();
        contentAtSync = test::readAll(watched);
    }
};

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("data.dat"));
        SyncLog::folders.clear();
        SyncLog::contentAtSync.clear();
        SyncLog::watched = path;
        old = setFolderSync(&SyncLog::record);
    }
    void TearDown() override { setFolderSync(old); }
    QStringList filesInFolder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    QString path;
    FolderSync old = nullptr;
};

TEST_F(AtomicFileTest, ReplacesTheContentWholeThenSyncsTheFolder) {
    test::writeAll(path, QByteArray("an older and longer content"));
    QString error;
    ASSERT_TRUE(writeFileAtomically(path, QByteArray("new"), &error)) << error.toStdString();
    EXPECT_EQ(test::readAll(path), QByteArray("new"));
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("data.dat")});  // no temporary file left
    // Synced once, after the rename: the file already held its new content.
    EXPECT_EQ(SyncLog::folders, QStringList{QFileInfo(path).absolutePath()});
    EXPECT_EQ(SyncLog::contentAtSync, QByteArray("new"));

    // A writer filling it in pieces, a new file the same way.
    const QString fresh = dir.filePath(QStringLiteral("fresh.dat"));
    ASSERT_TRUE(writeFileAtomically(fresh, [](QFileDevice& out, QString*) {
        return out.write("one,") == 4 && out.write("two") == 3;
    }));
    EXPECT_EQ(test::readAll(fresh), QByteArray("one,two"));
}

TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    test::writeAll(path, QByteArray("kept"));
    struct Case {
        const char* name;
        QString target;
        FileWriter writer;
        QString reason;  // empty: the file system's
    } cases[] = {
        {"the writer gives up with its reason", path,
         [](QFileDevice& out, QString* why) {
             out.write("half of it");
             *why = QStringLiteral("the source ended early");
             return false;
         },
         QStringLiteral("the source ended early")},
        {"the writer gives up without one", path, [](QFileDevice&, QString*) { return false; }, QString()},
        {"the folder is missing", dir.filePath(QStringLiteral("missing/data.dat")),
         [](QFileDevice& out, QString*) { return out.write("x") == 1; }, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(writeFileAtomically(c.target, c.writer, &error));
        EXPECT_FALSE(error.isEmpty());
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(error, c.reason);
        }
        EXPECT_EQ(test::readAll(path), QByteArray("kept"));
        EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("data.dat")});
        EXPECT_TRUE(SyncLog::folders.isEmpty());
    }
}

}  // namespace
}  // namespace qel
