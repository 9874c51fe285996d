#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileDevice>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <signal.h>

#include <csignal>
#include <cstring>
#include <string>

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

// A disk that fills part way: however the writer writes (in one piece, in
// many, or without looking at what each write did, as Qt's PDF writer
// does), the write is refused once with the system's reason, and the old
// file and the folder are as they were.
TEST_F(AtomicFileTest, AWriteCutShortByAFullDiskIsRefusedWithItsReason) {
    test::writeAll(path, QByteArray("kept"));
    const QByteArray big(1 << 20, 'x');
    const struct Writer {
        const char* name;
        FileWriter write;
    } writers[] = {
        {"one large write", [&](QFileDevice& out, QString*) { return out.write(big) == big.size(); }},
        {"many small writes",
         [&](QFileDevice& out, QString*) {
             for (qsizetype at = 0; at < big.size(); at += 256)
                 if (out.write(big.constData() + at, 256) != 256) return false;
             return true;
         }},
        {"a writer that never looks",
         [&](QFileDevice& out, QString*) {
             out.write(big);
             out.write("the end");
             return true;
         }},
    };
    for (const qint64 room : {0, 1, 4096, 65536, 1000000}) {
        const test::DiskRoom disk(room);
        for (const Writer& w : writers) {
            SCOPED_TRACE(std::string(w.name) + ", room " + std::to_string(room));
            QString error;
            EXPECT_FALSE(writeFileAtomically(path, w.write, &error));
            EXPECT_EQ(error, QStringLiteral("the disk is full"));
            EXPECT_EQ(test::readAll(path), QByteArray("kept"));
            EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("data.dat")});
        }
    }
    // With room enough, the same writers write it whole.
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        const test::DiskRoom disk(big.size() + 16);
        EXPECT_TRUE(writeFileAtomically(path, w.write));
        EXPECT_TRUE(test::readAll(path).startsWith(big));
    }
}

namespace {

// A PDF of a few pages as Qt writes one.
QByteArray smallPdf() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        QPainter p(&pdf);
        for (int page = 1; page <= 3; ++page) {
            if (page > 1) pdf.newPage();
            for (int line = 0; line < 40; ++line)
                p.drawText(200, 300 + line * 240, QStringLiteral("Page %1, line %2 of the report").arg(page).arg(line));
        }
    }
    return buffer.data();
}

}  // namespace

// A PDF takes its name only when it is whole: written by its name (as a
// printer writes, whose failures no one hears of) or through the writer,
// with either kind of temporary file.
TEST_F(AtomicFileTest, APdfTakesItsNameOnlyWhenWhole) {
    const QByteArray pdf = smallPdf();
    ASSERT_GT(pdf.size(), 2000);
    const QString target = dir.filePath(QStringLiteral("report.pdf"));
    const qsizetype third = pdf.size() / 3;
    const struct Case {
        const char* name;
        QByteArray bytes;
        bool whole;
    } cases[] = {
        {"whole", pdf, true},
        {"cut short", pdf.left(third), false},
        {"its end missing", pdf.left(pdf.size() - 20), false},
        {"bytes lost in the middle", pdf.left(third) + pdf.mid(third + 512), false},
    };
    for (const TemporaryNaming naming : {TemporaryNaming::UnnamedWherePossible, TemporaryNaming::NamedAlways}) {
        const TemporaryNaming before = setTemporaryNaming(naming);
        for (const bool byName : {true, false}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (byName ? ", by name" : ", through the writer") +
                             (naming == TemporaryNaming::NamedAlways ? ", named" : ""));
                test::writeAll(target, "old report");
                AtomicFile out(target);
                ASSERT_TRUE(out.isOpen());
                if (byName) {
                    QFile f(out.temporaryPath());
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                    ASSERT_EQ(f.write(c.bytes), c.bytes.size());
                    f.close();
                } else {
                    ASSERT_TRUE(out.write([&](QFileDevice& f, QString*) { return f.write(c.bytes) == c.bytes.size(); }));
                }
                EXPECT_EQ(out.commit(), c.whole);
                EXPECT_EQ(test::readAll(target), c.whole ? c.bytes : QByteArray("old report"));
                if (!c.whole) EXPECT_EQ(out.errorString(), QStringLiteral("the file could not be written whole"));
                EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("report.pdf")});
            }
        }
        setTemporaryNaming(before);
    }
    // Written by name, nothing at all is no PDF either.
    AtomicFile out(target);
    EXPECT_FALSE(out.commit());
    EXPECT_EQ(test::readAll(target), QByteArray("old report"));
}

// Where the file system has unnamed files, the file being written has no
// name until it is whole and synced: a program killed while it writes
// leaves nothing beside the target.
TEST_F(AtomicFileTest, TheFileBeingWrittenHasNoNameUntilItIsWhole) {
    test::writeAll(path, QByteArray("old"));
    AtomicFile out(path);
    ASSERT_TRUE(out.isOpen());
    if (!out.temporaryPath().startsWith(QStringLiteral("/proc/self/fd/")))
        GTEST_SKIP() << "the file system of the temporary folder has no unnamed files";
    ASSERT_TRUE(out.write([](QFileDevice& f, QString*) { return f.write("new content") == 11; }));
    EXPECT_EQ(test::readAll(out.temporaryPath()), QByteArray("new content"));
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("data.dat")});
    ASSERT_TRUE(out.finish());
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("data.dat")});
    EXPECT_EQ(test::readAll(path), QByteArray("old"));
    ASSERT_TRUE(out.commit()) << out.errorString().toStdString();
    EXPECT_EQ(test::readAll(path), QByteArray("new content"));
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("data.dat")});
}

// A named temporary file a killed write left goes when its target is next
// written; one that a running write holds, and names that only look alike,
// stay.
TEST_F(AtomicFileTest, ANamedTemporaryLeftBehindGoesAtTheNextWrite) {
    const test::NamedTemporaries named;
    test::writeAll(path, QByteArray("old"));
    const QStringList others = {QStringLiteral("data.dat.Ab3xY"), QStringLiteral("data.dat.bak"),
                                QStringLiteral("other.dat.Ab3xY9")};
    for (const QString& o : others) test::writeAll(dir.filePath(o), "someone's");
    test::writeAll(path + QStringLiteral(".Zq81Xk"), "left by a killed print");
    AtomicFile running(path);
    ASSERT_TRUE(running.isOpen());
    EXPECT_TRUE(QFileInfo::exists(running.temporaryPath()));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".Zq81Xk")));
    ASSERT_TRUE(writeFileAtomically(path, QByteArray("new")));
    EXPECT_TRUE(QFileInfo::exists(running.temporaryPath()));
    for (const QString& o : others) EXPECT_EQ(test::readAll(dir.filePath(o)), QByteArray("someone's")) << o.toStdString();
    EXPECT_EQ(test::readAll(path), QByteArray("new"));
}

// A program that writes for its caller, stopped by a signal while it
// writes, leaves no temporary file under any name, then dies of the signal.
TEST_F(AtomicFileTest, ASignalLeavesNoTemporaryFileBehind) {
    const QString target = dir.filePath(QStringLiteral("out.pdf"));
    const bool unnamedHere = AtomicFile(target).temporaryPath().startsWith(QStringLiteral("/proc/self/fd/"));
    for (const char* naming : {"unnamed", "named"}) {
        for (const int signal : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(std::string(naming) + ", signal " + std::to_string(signal));
            test::writeAll(target, "old output");
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--write-until-signal=") + target, QLatin1String(naming)});
            ASSERT_TRUE(child.waitForReadyRead(30000));
            ASSERT_EQ(child.readLine().trimmed(), QByteArray("writing"));
            // Named, the temporary file stands beside the output while it is written.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
                      std::strcmp(naming, "named") == 0 || !unnamedHere ? 2 : 1);
            ASSERT_EQ(::kill(pid_t(child.processId()), signal), 0);
            ASSERT_TRUE(child.waitForFinished(30000));
            EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
            EXPECT_EQ(test::readAll(target), QByteArray("old output"));
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.pdf")});
        }
    }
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
    const test::NamedTemporaries named;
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
