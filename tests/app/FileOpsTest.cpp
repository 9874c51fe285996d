#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <future>
#include <memory>

#include "app/ShellFileOps.h"
#include "app/StartUpBackup.h"
#include "support/Seams.h"

namespace qel::app {
namespace {

// The longest a test waits for the backup's worker.
constexpr std::chrono::seconds kBound{60};

TEST(ShellFileOps, CopiesFilesAndWildcardSetsAndReportsFailures) {
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src"));
    QDir().mkpath(src + QStringLiteral("/sub"));
    test::writeAll(src + QStringLiteral("/a.dat"), "A");
    test::writeAll(src + QStringLiteral("/noext"), "N");
    test::writeAll(src + QStringLiteral("/sub/b.bmp"), "B");

    // A wildcard set goes into a new folder, folders included.
    EXPECT_EQ(shellCopy(src + QStringLiteral("/*.*"), dir.filePath(QStringLiteral("out"))), kShellOk);
    EXPECT_EQ(test::readAll(dir.filePath(QStringLiteral("out/a.dat"))), QByteArray("A"));
    EXPECT_EQ(test::readAll(dir.filePath(QStringLiteral("out/noext"))), QByteArray("N"));
    EXPECT_EQ(test::readAll(dir.filePath(QStringLiteral("out/sub/b.bmp"))), QByteArray("B"));

    // A single file replaces the target whole.
    test::writeAll(dir.filePath(QStringLiteral("target.dat")), "old");
    EXPECT_EQ(shellCopy(src + QStringLiteral("/a.dat"), dir.filePath(QStringLiteral("target.dat"))), kShellOk);
    EXPECT_EQ(test::readAll(dir.filePath(QStringLiteral("target.dat"))), QByteArray("A"));

    // A missing source fails and leaves the target.
    EXPECT_EQ(shellCopy(src + QStringLiteral("/none.dat"), dir.filePath(QStringLiteral("target.dat"))),
              kShellSourceMissing);
    EXPECT_EQ(shellCopy(src + QStringLiteral("/*.xyz"), dir.filePath(QStringLiteral("out2"))), kShellSourceMissing);
    EXPECT_EQ(test::readAll(dir.filePath(QStringLiteral("target.dat"))), QByteArray("A"));
    // A target under a file cannot be written.
    EXPECT_EQ(shellCopy(src + QStringLiteral("/a.dat"), dir.filePath(QStringLiteral("target.dat/x.dat"))),
              kShellTargetFailed);

    test::ScriptedMessages messages;
    EXPECT_EQ(backupFolderCopy(src + QStringLiteral("/none.dat"), dir.filePath(QStringLiteral("x.dat"))),
              kShellSourceMissing);
    EXPECT_EQ(backupDeleteFile(dir.filePath(QStringLiteral("none.dat"))), kShellSourceMissing);
    EXPECT_EQ(backupFolderCopy(src + QStringLiteral("/a.dat"), dir.filePath(QStringLiteral("target.dat/x.dat"))),
              kShellTargetFailed);
    EXPECT_EQ(messages.shown, (QStringList{QStringLiteral("Return Value : 2"), QStringLiteral("Return Value : 2"),
                                           QStringLiteral("Return Value : 52")}));

    // Deleting a wildcard set removes files only.
    EXPECT_EQ(shellDelete(dir.filePath(QStringLiteral("out/*.*"))), kShellOk);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out/a.dat"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("out/sub/b.bmp"))));
    EXPECT_EQ(shellDelete(dir.filePath(QStringLiteral("target.dat"))), kShellOk);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("target.dat"))));
}

// Files of every size arrive whole and byte for byte, also over a longer
// target, which is left as it was when the source cannot be read.
TEST(ShellFileOps, ReplaceCopiesEveryByteOfLargeFiles) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target.dat"));
    test::writeAll(target, QByteArray(5 << 20, 'x'));
    for (const int size : {0, 1, 65537, (3 << 20) + 5}) {
        SCOPED_TRACE(size);
        QByteArray bytes(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131) ^ (i >> 9));
        const QString source = dir.filePath(QStringLiteral("source.dat"));
        test::writeAll(source, bytes);
        QString error;
        ASSERT_TRUE(replaceFileWith(source, target, &error)) << error.toStdString();
        EXPECT_EQ(test::readAll(target), bytes);
    }
    const QByteArray before = test::readAll(target);
    EXPECT_FALSE(replaceFileWith(dir.filePath(QStringLiteral("missing.dat")), target));
    EXPECT_EQ(test::readAll(target), before);
}

void backUpOnce(bool named);

// The backup's name appears only once its bytes are synced; until then the
// copy has no name (or, on a file system without unnamed files, a
// temporary one), and a rename that fails leaves neither behind.
TEST(StartUpBackup, CarriesItsNameOnlyWhenCompleteAndLeavesNothingWhenItFails) {
    for (const TemporaryNaming naming : {TemporaryNaming::NamedAlways, TemporaryNaming::UnnamedWherePossible}) {
        SCOPED_TRACE(naming == TemporaryNaming::NamedAlways ? "named" : "unnamed where possible");
        const TemporaryNaming before = setTemporaryNaming(naming);
        backUpOnce(naming == TemporaryNaming::NamedAlways);
        setTemporaryNaming(before);
    }
}

// One backup, then one whose rename fails.
void backUpOnce(bool named) {
    QTemporaryDir dir;
    QByteArray bytes(3 << 20, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + (i >> 12));
    const QString source = dir.filePath(QStringLiteral("QELOrd.dat"));
    test::writeAll(source, bytes);
    const auto temporaries = [&] {
        return QDir(dir.path()).entryList({QStringLiteral("QELOrd-2024-03-10-120000.dat.*")}, QDir::AllEntries);
    };
    for (const bool failRename : {false, true}) {
        SCOPED_TRACE(failRename);
        const QString target = dir.filePath(QStringLiteral("QELOrd-2024-03-10-120000.dat"));
        auto in = std::make_shared<QFile>(source);
        ASSERT_TRUE(in->open(QIODevice::ReadOnly));
        std::promise<void> atRename, release, finished;
        auto released = release.get_future();
        StartUpBackup backup(
            in, target, [&] { finished.set_value(); },
            [&] {
                atRename.set_value();
                // Bounded: a test that stopped early never releases it.
                released.wait_for(kBound);
            });
        EXPECT_EQ(backup.started(), kShellOk);
        ASSERT_EQ(atRename.get_future().wait_for(kBound), std::future_status::ready);
        // Synced but not yet renamed: the name is still free.
        EXPECT_FALSE(QFileInfo::exists(target));
        if (named || !temporaries().isEmpty()) {
            ASSERT_EQ(temporaries().size(), 1);
            EXPECT_TRUE(StartUpBackup::isStrayTemporaryName(temporaries().front()));
            EXPECT_EQ(test::readAll(dir.filePath(temporaries().front())), bytes);
        }
        EXPECT_FALSE(backup.isDone());
        if (failRename) QDir().mkpath(target + QStringLiteral("/inside"));
        release.set_value();
        EXPECT_EQ(backup.done(), failRename ? kShellTargetFailed : kShellOk);
        // The owner hears of the end either way.
        ASSERT_EQ(finished.get_future().wait_for(kBound), std::future_status::ready);
        EXPECT_TRUE(temporaries().isEmpty());
        if (failRename)
            EXPECT_TRUE(QFileInfo(target + QStringLiteral("/inside")).isDir());
        else
            EXPECT_EQ(test::readAll(target), bytes);
        QDir(target).removeRecursively();
        QFile::remove(target);
    }
}

TEST(StartUpBackup, TemporaryNamesAreKnownExactly) {
    for (const char* name : {"QELOrd-2024-03-10-120000.dat.Ab3xY9", "QELOrd-1999-12-31-235959.dat.000000"})
        EXPECT_TRUE(StartUpBackup::isStrayTemporaryName(QLatin1String(name))) << name;
    for (const char* name : {"QELOrd-2024-03-10-120000.dat", "QELOrd-2024-03-10-120000.dat.Ab3xY", "QELOrd.dat.Ab3xY9",
                             "QELOrd-copy.dat.Ab3xY9", "QELOrd-2024-03-10-120000.dat.Ab3-Y9",
                             "qelord-2024-03-10-120000.dat.Ab3xY9", "QELOrd-2024-03-10-120000.dat.Ab3xY9.bak"})
        EXPECT_FALSE(StartUpBackup::isStrayTemporaryName(QLatin1String(name))) << name;
}

}  // namespace
}  // namespace qel::app
