#include <QDir>
#include <QDirIterator>
#include <QFileDevice>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>

#include "platform/AtomicFile.h"
#include "support/Seams.h"

namespace qel {
namespace {

// Each folder sync the helper asks for, with what the file held then.
struct SyncLog {
    static inline QStringList folders;
    static inline QByteArray contentAtSync;
    static inline QString watched;
    static inline bool fails = false;
    static bool record(const QString& path, QString* why) {
        folders << QFileInfo(path).absolutePath();
        contentAtSync = test::readAll(watched);
        if (fails && why) *why = QStringLiteral("Input/output error");
        return !fails;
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
        SyncLog::fails = false;
        old = setFolderSync(&SyncLog::record);
    }
    void TearDown() override {
        SyncLog::fails = false;
        setFolderSync(old);
    }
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

    // The rename stands, but a folder that was not synced may lose it.
    SyncLog::fails = true;
    QString why;
    EXPECT_FALSE(writeFileAtomically(path, QByteArray("newer"), &why));
    EXPECT_EQ(why, QStringLiteral("Input/output error"));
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

// Qt takes a write that stopped part way (a full disk, a size limit) for no
// error at all; the message must still say why.
TEST_F(AtomicFileTest, AWriteCutShortSaysTheSystemsReason) {
    test::writeAll(path, QByteArray("kept"));
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 64 * 1024;
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool written = writeFileAtomically(path, QByteArray(256 * 1024, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(test::readAll(path), QByteArray("kept"));
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("data.dat")});
}

// Several outputs together: one that cannot take its name, or a folder that
// cannot be synced, leaves every target as it was, whether it existed or not.
TEST_F(AtomicFileTest, AllOrNonePutsBackEveryTargetWhenALaterStepFails) {
    const QString a = dir.filePath(QStringLiteral("a.pdf"));
    const QString b = dir.filePath(QStringLiteral("b.rtf"));
    const QString c = dir.filePath(QStringLiteral("c.xlsx"));
    const auto bytes = [](const char* text) {
        return [text](QFileDevice& out, QString*) { return out.write(text) == qint64(std::strlen(text)); };
    };
    struct Case {
        const char* name;
        bool bExisted;
        bool renameFails;  // c's, the last
        QString failedPath;
    } cases[] = {
        {"the last rename fails", true, true, c},
        {"the last rename fails, b new", false, true, c},
        {"the folder cannot be synced", true, false, dir.path()},
        {"the folder cannot be synced, b new", false, false, dir.path()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        test::writeAll(a, "old a");
        QFile::remove(b);
        if (k.bExisted) test::writeAll(b, "old b");
        test::writeAll(c, "old c");
        SyncLog::fails = !k.renameFails;
        // As another user's file in a shared sticky folder refuses.
        const RenameFile real = setRenameFile(
            k.renameFails ? +[](const char* from, const char* to) {
                if (QString::fromLocal8Bit(to).endsWith(QStringLiteral("c.xlsx"))) {
                    errno = EPERM;
                    return -1;
                }
                return std::rename(from, to);
            }
                          : nullptr);
        QString error;
        const std::vector<bool> made = writeFilesAtomically(
            {{a, bytes("new a")}, {b, bytes("new b")}, {c, bytes("new c")}}, Together::AllOrNone, &error);
        setRenameFile(real);
        EXPECT_EQ(made, std::vector<bool>(3, false));
        EXPECT_TRUE(error.startsWith(k.failedPath + QStringLiteral(": "))) << error.toStdString();
        EXPECT_EQ(test::readAll(a), QByteArray("old a"));
        if (k.bExisted)
            EXPECT_EQ(test::readAll(b), QByteArray("old b"));
        else
            EXPECT_FALSE(QFileInfo::exists(b));
        EXPECT_EQ(test::readAll(c), QByteArray("old c"));
        // Neither the new files nor the kept old ones stay behind.
        QStringList expected{QStringLiteral("a.pdf")};
        if (k.bExisted) expected << QStringLiteral("b.rtf");
        expected << QStringLiteral("c.xlsx");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
                  expected);
    }

    // And when all goes well, all are new and nothing else is left.
    SyncLog::fails = false;
    QString error;
    EXPECT_EQ(writeFilesAtomically({{a, bytes("new a")}, {b, bytes("new b")}, {c, bytes("new c")}},
                                   Together::AllOrNone, &error),
              std::vector<bool>(3, true))
        << error.toStdString();
    EXPECT_EQ(test::readAll(a) + test::readAll(b) + test::readAll(c), QByteArray("new anew bnew c"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

// Each on its own: a folder that cannot be synced fails only its own files.
TEST_F(AtomicFileTest, EachAloneFailsTheFilesOfAFolderThatCannotBeSynced) {
    SyncLog::fails = true;
    QString error;
    const std::vector<bool> made = writeFilesAtomically(
        {{path, [](QFileDevice& out, QString*) { return out.write("x") == 1; }}}, Together::EachAlone, &error);
    EXPECT_EQ(made, std::vector<bool>{false});
    EXPECT_EQ(error, dir.path() + QStringLiteral(": Input/output error"));
}

// What a killed save leaves is removed at the next start; what a save still
// running holds is not.
TEST_F(AtomicFileTest, OnlyAnAbandonedTemporaryFileIsRemoved) {
    AtomicFile running(path);
    ASSERT_TRUE(running.isOpen());
    const QString left = path + QStringLiteral(".Ab3xY9");
    test::writeAll(left, "left by a killed save");
    const QString elsewhere = dir.filePath(QStringLiteral("other.dat"));
    test::writeAll(elsewhere, "someone's file");
    const QString link = path + QStringLiteral(".Lnk123");
    ASSERT_TRUE(QFile::link(elsewhere, link));

    EXPECT_FALSE(removeAbandonedTemporary(running.temporaryPath()));
    EXPECT_TRUE(removeAbandonedTemporary(left));
    EXPECT_FALSE(removeAbandonedTemporary(link));  // never followed
    EXPECT_TRUE(QFileInfo::exists(running.temporaryPath()));
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_EQ(test::readAll(elsewhere), QByteArray("someone's file"));

    // Still held from its write to its rename.
    ASSERT_TRUE(running.write([](QFileDevice& out, QString*) { return out.write("x") == 1; }));
    ASSERT_TRUE(running.finish());
    EXPECT_FALSE(removeAbandonedTemporary(running.temporaryPath()));
    ASSERT_TRUE(running.commit());
    EXPECT_EQ(test::readAll(path), QByteArray("x"));
}

// Every file the program keeps is written through writeFileAtomically or
// AtomicFile: a file opened or named for writing anywhere else in src/
// could be left half written.
TEST(DurableWrites, GoOnlyThroughAtomicFile) {
    const QString tests = qEnvironmentVariable("QEL_TEST_SOURCE_DIR");
    const QDir src(tests + QStringLiteral("/../src"));
    if (tests.isEmpty() || !src.exists(QStringLiteral("platform/AtomicFile.cpp")))
        GTEST_SKIP() << "QEL_TEST_SOURCE_DIR does not lead to src/";
    const QRegularExpression writer(QStringLiteral(
        R"(QIODevice::(WriteOnly|ReadWrite|Append)|QSaveFile|QFile::copy|QFile::rename|QFile::link|\bfopen\b|)"
        R"(ofstream|\bO_(WRONLY|RDWR|CREAT)\b|\brename\s*\(|\blink\s*\(|QPdfWriter\s*\w*\s*\(\s*(path|QString)|)"
        R"(\.save\(\s*(path|QString|QStringLiteral|file|name))"));
    // Writers into memory, and the one rename that writes nothing: a file the
    // program could not read moved aside, never over anything.
    const QStringList allowed = {
        QStringLiteral("platform/AtomicFile.cpp"),
        QStringLiteral("reports/RtfWriter.cpp: QIODevice::WriteOnly"),
        QStringLiteral("reports/pages/ReportPages.cpp: QIODevice::WriteOnly"),
        QStringLiteral("workbook/ZipParts.cpp: QIODevice::WriteOnly"),
        QStringLiteral("app/DataWorkspace.cpp: QFile::rename"),
    };
    int files = 0;
    QStringList found;
    QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = src.relativeFilePath(it.next());
        if (allowed.contains(rel)) continue;
        ++files;
        // Comments may name what they will.
        const QString text = QString::fromUtf8(test::readAll(it.filePath()))
                                 .remove(QRegularExpression(QStringLiteral("//[^\\n]*")));
        for (auto m = writer.globalMatch(text); m.hasNext();)
            if (const QString hit = rel + QStringLiteral(": ") + m.next().captured(); !allowed.contains(hit))
                found << hit;
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace qel
