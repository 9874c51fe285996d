/*
 * Runs the data workspace against a temporary data root: building its folders, opening the six
 * data files in order with hooks between them, moving unreadable files aside and refusing newer
 * ones. It also covers deferred and cancellable saves, start-up and on-demand backups with
 * tidying, browsing to another root, restoring an order file and removing stray temporary files.
 * Most tests use the test factory, where five kinds are TestDoc, whose content is one text and
 * whose stored writes are counted per kind; the company file stays the real document. The scripted
 * messages record each text shown, timers fire only when a test asks, the clock stays fixed and
 * the pickers answer from a queue.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/CommandTable.h"
#include "app/DataWorkspace.h"
#include "platform/AtomicFile.h"
#include "app/TestDocuments.h"
#include "data/MaterialDoc.h"
#include "data/SystemDoc.h"
#include "support/LongWorkFakes.h"
#include "support/Seams.h"

namespace qel {
namespace {

using app::CDataWorkspace;
using test::TestDoc;

// Maps each kind to its folder under the root; CustMat is the one folder that does not share its
// kind's name. The empty string is returned only for a value outside the six kinds.
const char* folderName(DataFileKind kind) {
    switch (kind) {
        case DataFileKind::Company:
            return "Company";
        case DataFileKind::Material:
            return "Material";
        case DataFileKind::MaterialCust:
            return "CustMat";
        case DataFileKind::System:
            return "System";
        case DataFileKind::Order:
            return "Order";
        case DataFileKind::Library:
            return "Library";
    }
    return "";
}

// Every kind, from the table of data files.
std::vector<DataFileKind> allKinds() {
    std::vector<DataFileKind> kinds;
    for (const DataFileRow& row : dataFiles()) kinds.push_back(row.kind);
    return kinds;
}

class Workspace : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        // The write counters are static and shared by every TestDoc in every test, so they are
        // cleared for each test.
        TestDoc::writes = {};
    }

    QString root() const { return tmp.filePath(QStringLiteral("QEL2022")); }
    // Gives <root>/<folder>/<data file name>, or the same path under another root when one is
    // passed.
    QString file(DataFileKind kind, const QString& under = QString()) const {
        return (under.isEmpty() ? root() : under) + QLatin1Char('/') + QLatin1String(folderName(kind)) +
               QLatin1Char('/') + QLatin1String(dataFileName(kind));
    }
    std::unique_ptr<CDataWorkspace> make(const QString& at = QString()) const {
        // Uses the test factory, so five of the six documents are TestDoc.
        return std::make_unique<CDataWorkspace>(at.isEmpty() ? root() : at, test::testDocuments());
    }
    // A data root as a previous run left it: all six files, valid.
    void seed(const QString& at = QString()) const {
        // Writes each file through its own serialization. The company goes through
        // CCompanyDoc::save; the others are TestDoc bytes whose payload is "stored N", with N the
        // kind's integer value, which gives the "stored 4" checked later for Order.
        for (DataFileKind kind : allKinds()) {
            const QString path = file(kind, at);
            QDir().mkpath(QFileInfo(path).path());
            if (kind == DataFileKind::Company) {
                CCompanyDoc c;
                c.companyName = QStringLiteral("Acme Glazing");
                c.setPath(path);
                ASSERT_TRUE(c.save());
            } else {
                test::writeAll(path, test::testFileBytes(kind, QStringLiteral("stored %1").arg(int(kind))));
            }
        }
    }
    TestDoc* testDoc(CDataWorkspace& ws, DataFileKind kind) const { return ws.document<TestDoc>(kind); }

    QTemporaryDir tmp;
    test::ScriptedMessages messages;
    test::ManualTimers timers;
    test::FakeClock clock{QDateTime(QDate(2024, 3, 10), QTime(12, 0, 0))};
    test::ScriptedPickers pickers;
};

TEST_F(Workspace, FreshRootBuildsEveryFolderButPicturesAndStartsEveryDocumentEmpty) {
    auto ws = make();
    int updateChecks = 0;
    ws->hooks.updateCheck = [&](CDataWorkspace&) { ++updateChecks; };
    QString title;
    ws->hooks.titleChanged = [&](const QString& t) { title = t; };

    ASSERT_TRUE(ws->checkAndCreateFolders());

    for (const char* f : {"Company", "System", "Library", "Material", "CustMat", "Order", "Reports", "Excel", "Archive",
                          "Backup", "Download"})
        EXPECT_TRUE(QFileInfo(root() + QLatin1Char('/') + QLatin1String(f)).isDir()) << f;
    // Pictures is not created, yet its path is still reported in folders().
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("/Pictures")));
    EXPECT_EQ(ws->folders().pictures, root() + QStringLiteral("/Pictures/"));
    EXPECT_EQ(ws->folders().root, root() + QLatin1Char('/'));
    EXPECT_EQ(title, QStringLiteral("QEL2022 - %1 - Order Path - %2")
                         .arg(QDir::toNativeSeparators(root() + QLatin1Char('/')),
                              QDir::toNativeSeparators(root() + QStringLiteral("/Order/"))));

    // No order file yet: nothing to back up and nothing to complain about.
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('|').toStdString();
    EXPECT_TRUE(QDir(root() + QStringLiteral("/Backup")).isEmpty());

    // Every document is there and empty; no file is written before the first save.
    for (DataFileKind kind : allKinds()) {
        // Each document exists and already knows its path, but no file is written until close.
        ASSERT_NE(ws->document(kind), nullptr) << folderName(kind);
        EXPECT_FALSE(QFileInfo::exists(file(kind))) << folderName(kind);
        EXPECT_EQ(ws->document(kind)->path(), file(kind));
    }
    EXPECT_TRUE(ws->company()->companyName.isEmpty());
    EXPECT_EQ(ws->company()->customers.map.size(), 0u);
    // Records read later follow the layout this program writes.
    EXPECT_EQ(ws->versions().material, kMaterialFileVersion);
    EXPECT_EQ(ws->versions().order, kOrderFileVersion);
    EXPECT_EQ(ws->versions().system, kSystemFileVersion);

    // The update check runs once, from its timer.
    EXPECT_TRUE(timers.isPending(ws->timerOwner(), app::IDT_STARTUP_CHECK));
    EXPECT_EQ(updateChecks, 0);
    timers.fireAll();
    EXPECT_EQ(updateChecks, 1);

    // Closing writes all six.
    ASSERT_TRUE(ws->close());
    for (DataFileKind kind : allKinds()) EXPECT_TRUE(QFileInfo::exists(file(kind))) << folderName(kind);
    EXPECT_EQ(ws->document(DataFileKind::Company), nullptr);
}

TEST_F(Workspace, OpensExistingFilesInOrderWithTheirHooks) {
    // With every file present, the hooks show the order of opening: the merge hook runs after
    // Material and CustMat and before System, and the pictures hook runs after System and before
    // Order.
    seed();
    auto ws = make();
    QStringList steps;
    ws->hooks.afterCustomerMaterialOpened = [&](CDataWorkspace& w) {
        steps << QStringLiteral("merge");
        EXPECT_NE(w.document(DataFileKind::Material), nullptr);
        EXPECT_NE(w.document(DataFileKind::MaterialCust), nullptr);
        EXPECT_EQ(w.document(DataFileKind::System), nullptr);
    };
    ws->hooks.afterSystemOpened = [&](CDataWorkspace& w) {
        steps << QStringLiteral("pictures");
        EXPECT_NE(w.document(DataFileKind::System), nullptr);
        EXPECT_EQ(w.document(DataFileKind::Order), nullptr);
    };
    ASSERT_TRUE(ws->checkAndCreateFolders());
    EXPECT_EQ(steps, (QStringList{QStringLiteral("merge"), QStringLiteral("pictures")}));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ws->company()->companyName, QStringLiteral("Acme Glazing"));
    EXPECT_EQ(testDoc(*ws, DataFileKind::Order)->payload, QStringLiteral("stored 4"));
}

TEST_F(Workspace, UnreadableFileIsMovedAsideNeverOverwritten) {
    struct Case {
        DataFileKind kind;
        QByteArray garbage;
    };
    // The bytes for each case come from a different kind and cannot be read as that kind.
    const Case cases[] = {
        {DataFileKind::Company, QByteArray("\x03\x00\x00\x00\x05"
                                           "Ac",
                                           7)},                                // name cut short
        {DataFileKind::Order, QByteArray("\x21\x00\x00\x00\xff\xff\x00", 7)},  // text longer than the file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(folderName(c.kind));
        QTemporaryDir dir;
        const QString at = dir.filePath(QStringLiteral("root"));
        seed(at);
        test::writeAll(file(c.kind, at), c.garbage);
        messages.shown.clear();

        auto ws = make(at);
        ASSERT_TRUE(ws->checkAndCreateFolders());
        const QString folder = QFileInfo(file(c.kind, at)).path();
        // The suffix carries the fixed clock's time, so exactly one moved file should match.
        const QStringList aside =
            QDir(folder).entryList({QStringLiteral("*-unreadable-2024-03-10-120000.dat")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        const QString asidePath = folder + QLatin1Char('/') + aside.first();
        EXPECT_EQ(test::readAll(asidePath), c.garbage);
        // One message naming the file and where it went.
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown.first().contains(QDir::toNativeSeparators(asidePath)));
        EXPECT_TRUE(messages.shown.first().contains(QLatin1String(dataFileName(c.kind))));
        // The document starts empty, not with what was read before the fault.
        if (c.kind == DataFileKind::Company) {
            EXPECT_TRUE(ws->company()->companyName.isEmpty());
        } else {
            EXPECT_TRUE(testDoc(*ws, c.kind)->payload.isEmpty());
        }
        // The order version stays the program's own even though one file failed to read.
        EXPECT_EQ(ws->versions().order, kOrderFileVersion);

        // Closing writes a fresh file at the original path; the moved copy stays byte-identical,
        // and a later start that shows no message proves the new file reads back.
        ASSERT_TRUE(ws->close());
        EXPECT_EQ(test::readAll(asidePath), c.garbage);
        // The new file is a good one.
        auto again = make(at);
        messages.shown.clear();
        ASSERT_TRUE(again->checkAndCreateFolders());
        EXPECT_TRUE(messages.shown.isEmpty());
        EXPECT_EQ(test::readAll(asidePath), c.garbage);
    }
}

TEST_F(Workspace, FolderThatCannotBeMadeEndsTheProgramWithoutWriting) {
    // The data root is a file: no folder can be made under it.
    test::writeAll(root(), QByteArray("not a folder"));
    auto ws = make();
    EXPECT_FALSE(ws->checkAndCreateFolders());
    EXPECT_TRUE(ws->terminating());
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.last(), QStringLiteral("Cannot create Company file. Terminating.!!!"));
    EXPECT_EQ(ws->document(DataFileKind::Company), nullptr);
    EXPECT_TRUE(ws->close());
    EXPECT_EQ(test::readAll(root()), QByteArray("not a folder"));
    EXPECT_EQ(TestDoc::writes, (std::array<int, 6>{}));
}

// A newer system file: the workspace opens nothing, leaves the file where it
// is and hands the refusal up; the program's start-up shows it (and ends
// with 18: MainWindow.NewerOrderFileEndsTheProgramWith18AndReleasesAll).
TEST_F(Workspace, NewerFileIsHandedToTheStartUpWhichEndsTheProgram) {
    const QString system = file(DataFileKind::System);
    QDir().mkpath(QFileInfo(system).path());
    const QByteArray newer("\x59\0\0\0\0\0\0\0", 8);
    test::writeAll(system, newer);
    // The program's own documents are used so that the real system document reads the version
    // header.
    CDataWorkspace ws(root());  // the program's own documents
    EXPECT_FALSE(ws.checkAndCreateFolders());
    ASSERT_TRUE(ws.newerFile());
    EXPECT_STREQ(ws.newerFile()->kind, "System");
    EXPECT_EQ(ws.newerFile()->version, 89);
    EXPECT_EQ(ws.newerFile()->newest, kSystemFileVersion);
    EXPECT_TRUE(messages.shown.isEmpty());  // neither the termination text nor a move aside
    EXPECT_TRUE(ws.terminating());
    EXPECT_EQ(ws.document(DataFileKind::Company), nullptr);
    EXPECT_TRUE(ws.close());
    // The refused file stays byte-identical, and its folder holds no other file, hidden temporary
    // files included.
    EXPECT_EQ(test::readAll(system), newer);
    EXPECT_EQ(QDir(QFileInfo(system).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QLatin1String(dataFileName(DataFileKind::System))});

    // The message is built from the refusal's kind and version.
    app::announceNewerFile(*ws.newerFile());
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("System Version 89 Incompatible!!!")});
}

TEST_F(Workspace, StartUpBackupIsNamedByTimeAndTidyAgesByLastWrite) {
    seed();
    const QString backup = root() + QStringLiteral("/Backup/");
    QDir().mkpath(backup);
    const QDateTime now = clock.time;
    // The last-write time decides; the time in a name is never read.
    const struct {
        const char* name;
        QDateTime written;
        bool kept;
    } cases[] = {
        {"QELOrd-2022-01-01-000000.dat", now.addSecs(-60), true},           // old name, written a minute ago
        {"QELOrd-2099-01-01-000000.dat", now.addDays(-30), false},          // future name, a month old
        {"QELOrd-2024-03-02-130000.dat", now.addSecs(-691200), false},      // exactly 8 days
        {"QELOrd-2024-03-02-120000.dat", now.addSecs(-691199), true},       // a second under
        {"QELOrd-copy.dat", now.addDays(-9), false},                        // no time in the name
        {"QELOrd-keep.dat", now.addDays(-7), true},
        {"Other-2020-01-01-000000.dat", now.addDays(-900), true},           // not an order backup
    };
    for (const auto& c : cases) {
        const QString path = backup + QLatin1String(c.name);
        test::writeAll(path, QByteArray("old"));
        QFile f(path);
        // setFileTime needs an open file, which is why each file is opened before its time is set.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(c.written, QFileDevice::FileModificationTime));
    }
    // The order file itself has not changed for a month: its backup is still new.
    {
        QFile f(file(DataFileKind::Order));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(now.addDays(-30), QFileDevice::FileModificationTime));
    }

    auto ws = make();
    ASSERT_TRUE(ws->checkAndCreateFolders());
    // Called before the copy is read, so the comparison sees the finished backup.
    EXPECT_EQ(ws->finishStartUpBackup(), 0u);  // its sync runs on after start-up
    const QString taken = backup + QStringLiteral("QELOrd-2024-03-10-120000.dat");
    EXPECT_EQ(CDataWorkspace::backupFileName(now), QStringLiteral("QELOrd-2024-03-10-120000.dat"));
    EXPECT_EQ(test::readAll(taken), test::readAll(file(DataFileKind::Order)));
    for (const auto& c : cases) EXPECT_EQ(QFileInfo::exists(backup + QLatin1String(c.name)), c.kept) << c.name;

    // The backup just taken survives a tidy even when its copy looks a month old.
    {
        QFile f(taken);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(now.addDays(-30), QFileDevice::FileModificationTime));
    }
    ws->tidyBackupFolder();
    EXPECT_TRUE(QFileInfo::exists(taken));
    // Eight days on, it goes.
    clock.time = now.addDays(8);
    ws->tidyBackupFolder();
    EXPECT_TRUE(QFileInfo::exists(taken));  // still this run's own backup
    // At the next start, this backup is no longer the run's own. Its last write is 38 days before
    // the moved clock, and the new run's own backup carries a different name, so the tidy removes
    // it.
    ws.reset();  // one copy of the program on a data root at a time
    auto later = make();
    ASSERT_TRUE(later->checkAndCreateFolders());
    EXPECT_FALSE(QFileInfo::exists(taken));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(QLatin1Char('|')).toStdString();
}

TEST_F(Workspace, DeferredSavesCoalesceAndTheCompanyFileIsWrittenAtOnce) {
    auto ws = make();
    ASSERT_TRUE(ws->checkAndCreateFolders());
    // Start-up timers are fired and the counters cleared afterwards, so only the saves below are
    // counted.
    timers.fireAll();
    TestDoc::writes = {};

    struct Case {
        DataFileKind kind;
        int timer;
    };
    const Case cases[] = {{DataFileKind::Order, app::IDT_SAVE_ORDER_DOC},
                          {DataFileKind::System, app::IDT_SAVE_SYSTEM_DOC},
                          {DataFileKind::Material, app::IDT_SAVE_MATERIAL_DOC},
                          {DataFileKind::Library, app::IDT_SAVE_LIBRARY_DOC},
                          {DataFileKind::MaterialCust, app::IDT_SAVE_CUSTMAT_DOC}};
    for (const Case& c : cases) {
        SCOPED_TRACE(folderName(c.kind));
        testDoc(*ws, c.kind)->payload = QStringLiteral("changed");
        // Two requests for the same kind leave one pending timer, and firing it writes exactly
        // once.
        ws->requestSave(c.kind);
        ws->requestSave(c.kind);
        EXPECT_TRUE(timers.isPending(ws->timerOwner(), c.timer));
        EXPECT_FALSE(QFileInfo::exists(file(c.kind)));  // not before the timer
        EXPECT_TRUE(timers.fire(ws->timerOwner(), c.timer));
        EXPECT_EQ(TestDoc::writes[static_cast<std::size_t>(c.kind)], 1);
        EXPECT_EQ(test::readAll(file(c.kind)), test::testFileBytes(c.kind, QStringLiteral("changed")));
    }
    EXPECT_EQ(timers.pendingCount(), 0u);

    ws->company()->companyName = QStringLiteral("Now");
    // The company file is written at once, with no timer, and a separate CCompanyDoc reads it
    // back.
    ASSERT_TRUE(ws->saveDocumentNow(DataFileKind::Company));
    CCompanyDoc check;
    check.setPath(file(DataFileKind::Company));
    ASSERT_TRUE(check.open());
    EXPECT_EQ(check.companyName, QStringLiteral("Now"));
}

// A save runs on a worker; cancelled, the old file stays byte for byte with
// nothing beside it and no message, and the change waits for the next save.
TEST_F(Workspace, ACancelledSaveLeavesTheOldFile) {
    seed();
    auto ws = make();
    ASSERT_TRUE(ws->checkAndCreateFolders());
    timers.fireAll();
    const QString path = file(DataFileKind::Order);
    const QByteArray old = test::readAll(path);
    const QStringList before = QDir(QFileInfo(path).path()).entryList(QDir::Files);
    testDoc(*ws, DataFileKind::Order)->payload = QStringLiteral("changed");
    // The cancelled pass runs first, so the finished pass shows the in-memory change was still
    // there to be written.
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "finished");
        // The waiter cancels the labels it is given, so an empty list lets the save finish. Both
        // passes must show the same label.
        test::CancellingWaiter waiter(cancel ? QStringList{QStringLiteral("Saving QELOrd.dat...")} : QStringList{});
        // The save reports false when cancelled and true when finished.
        EXPECT_EQ(ws->saveDocumentNow(DataFileKind::Order), !cancel);
        EXPECT_EQ(waiter.labels, QStringList{QStringLiteral("Saving QELOrd.dat...")});
        EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files), before) << "no temporary file";
        EXPECT_EQ(test::readAll(path),
                  cancel ? old : test::testFileBytes(DataFileKind::Order, QStringLiteral("changed")));
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(QLatin1Char('|')).toStdString();
}

TEST_F(Workspace, TerminateFlagWritesNothing) {
    seed();
    auto ws = make();
    ASSERT_TRUE(ws->checkAndCreateFolders());
    int logonCleared = 0;
    ws->hooks.clearOrderLogonId = [&](CDataWorkspace&) { ++logonCleared; };
    ws->finishStartUpBackup();  // the start-up backup is not part of what is compared
    // The snapshot skips .lock files, which come and go with the workspace.
    const auto before = test::snapshot(root());
    testDoc(*ws, DataFileKind::Order)->payload = QStringLiteral("unsaved");
    ws->requestSave(DataFileKind::Order);
    // Terminate is set after a save was requested: neither close nor the pending save timer may
    // write, and the logon hook is not run.
    ws->setTerminate();
    EXPECT_TRUE(ws->close());
    timers.fireAll();
    EXPECT_EQ(test::snapshot(root()), before);
    EXPECT_EQ(logonCleared, 0);
    EXPECT_EQ(ws->document(DataFileKind::Order), nullptr);
}

TEST_F(Workspace, CloseClearsTheLogonIdThenWritesAll) {
    seed();
    auto ws = make();
    ASSERT_TRUE(ws->checkAndCreateFolders());
    QString payloadWhenCleared;
    // The hook sees the seeded payload, and its change is what close writes, so the logon id is
    // cleared before the files are written.
    ws->hooks.clearOrderLogonId = [&](CDataWorkspace& w) {
        payloadWhenCleared = w.document<TestDoc>(DataFileKind::Order)->payload;
        w.document<TestDoc>(DataFileKind::Order)->payload = QStringLiteral("logged off");
    };
    ASSERT_TRUE(ws->close());
    EXPECT_EQ(payloadWhenCleared, QStringLiteral("stored 4"));
    EXPECT_EQ(test::readAll(file(DataFileKind::Order)),
              test::testFileBytes(DataFileKind::Order, QStringLiteral("logged off")));
}

TEST_F(Workspace, BrowseWritesEverythingAndOpensTheChosenRoot) {
    seed();
    auto ws = make();
    ASSERT_TRUE(ws->checkAndCreateFolders());
    timers.fireAll();
    ws->company()->companyName = QStringLiteral("Changed in memory");
    QString title;
    ws->hooks.titleChanged = [&](const QString& t) { title = t; };

    const QString other = tmp.filePath(QStringLiteral("Elsewhere"));
    QDir().mkpath(other);
    // The picker takes its answers from this queue; with the queue empty, a picker question counts
    // as cancelled.
    pickers.answers.push_back(other);
    messages.shown.clear();
    // Browse writes the current root first, so its company file holds the in-memory change. The
    // chosen root is then opened fresh: folders built, an empty company under the new path, the
    // title updated and the start-up check timer pending again.
    ASSERT_TRUE(ws->browse());

    CCompanyDoc old;
    old.setPath(file(DataFileKind::Company));
    ASSERT_TRUE(old.open());
    EXPECT_EQ(old.companyName, QStringLiteral("Changed in memory"));
    EXPECT_EQ(ws->folders().root, other + QLatin1Char('/'));
    EXPECT_TRUE(QFileInfo(other + QStringLiteral("/Backup")).isDir());
    EXPECT_TRUE(ws->company()->companyName.isEmpty());
    EXPECT_EQ(ws->company()->path(), file(DataFileKind::Company, other));
    EXPECT_TRUE(title.contains(QDir::toNativeSeparators(other)));
    EXPECT_TRUE(timers.isPending(ws->timerOwner(), app::IDT_STARTUP_CHECK));
}

TEST_F(Workspace, CancelledBrowseReopensTheSameRoot) {
    seed();
    auto ws = make();
    ASSERT_TRUE(ws->checkAndCreateFolders());
    ws->company()->companyName = QStringLiteral("Kept");
    messages.shown.clear();
    ASSERT_TRUE(ws->browse());  // no answer: cancelled
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.first(), QStringLiteral("No Data Folder selected, Current path will be used.!!!"));
    // After a cancel, the root is unchanged and the in-memory company name is still there.
    EXPECT_EQ(ws->folders().root, root() + QLatin1Char('/'));
    EXPECT_EQ(ws->company()->companyName, QStringLiteral("Kept"));
    EXPECT_EQ(testDoc(*ws, DataFileKind::Order)->payload, QStringLiteral("stored 4"));
}

TEST_F(Workspace, RestoreOrderFileAsksChecksAndEndsWithoutWritingAgain) {
    seed();
    auto ws = make();
    ASSERT_TRUE(ws->checkAndCreateFolders());
    const QString backup = root() + QStringLiteral("/Backup/");
    const QString good = backup + QStringLiteral("QELOrd-2024-03-01-080000.dat");
    test::writeAll(good, test::testFileBytes(DataFileKind::Order, QStringLiteral("from the backup")));
    const QString junk = backup + QStringLiteral("notes.dat");
    test::writeAll(junk, QByteArray("\x05\x00\x00\x00 these are notes", 20));
    const QString newer = backup + QStringLiteral("QELOrd-newer.dat");
    test::writeAll(newer, QByteArray("\x22\x00\x00\x00\x00", 5));
    const QByteArray current = test::readAll(file(DataFileKind::Order));

    // Cancelled picker, then "No" to "Are you sure ?".
    EXPECT_FALSE(ws->restoreOrderFile());
    pickers.answers.push_back(good);
    messages.answer(platform::MsgResult::No);
    messages.shown.clear();
    EXPECT_FALSE(ws->restoreOrderFile());
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Are you sure ?")});

    // A file that does not load as an order file, and one from a newer program.
    pickers.answers.push_back(junk);
    pickers.answers.push_back(newer);
    messages.shown.clear();
    EXPECT_FALSE(ws->restoreOrderFile());
    EXPECT_FALSE(ws->restoreOrderFile());
    // Each of the two attempts shows two messages with its refusal second, so indexes 1 and 3 hold
    // the refusals.
    ASSERT_EQ(messages.shown.size(), 4);
    EXPECT_TRUE(messages.shown[1].endsWith(QStringLiteral("is not an Order file.!!!")));
    EXPECT_EQ(messages.shown[3], QStringLiteral("Order Version 34 Incompatible!!!"));
    // Failed restores leave the workspace running, the order document open and the order file
    // unchanged.
    EXPECT_FALSE(ws->terminating());
    EXPECT_NE(ws->document(DataFileKind::Order), nullptr);
    EXPECT_EQ(test::readAll(file(DataFileKind::Order)), current);

    // The real thing: everything written, the file replaced, the program ends.
    ws->company()->companyName = QStringLiteral("Saved first");
    pickers.answers.push_back(good);
    ASSERT_TRUE(ws->restoreOrderFile());
    EXPECT_TRUE(ws->terminating());
    EXPECT_EQ(ws->document(DataFileKind::Order), nullptr);
    EXPECT_TRUE(ws->close());
    timers.fireAll();
    EXPECT_EQ(test::readAll(file(DataFileKind::Order)), test::readAll(good));
    CCompanyDoc company;
    company.setPath(file(DataFileKind::Company));
    ASSERT_TRUE(company.open());
    EXPECT_EQ(company.companyName, QStringLiteral("Saved first"));
}

TEST_F(Workspace, OpenBackupFolderPathDeletesOnlyBackupsAfterAsking) {
    auto ws = make();
    ASSERT_TRUE(ws->checkAndCreateFolders());
    const QString backup = root() + QStringLiteral("/Backup/");
    const QString a = backup + QStringLiteral("QELOrd-2024-03-01-080000.dat");
    const QString b = backup + QStringLiteral("Order-01Mar-080000/QELOrd.dat");
    QDir().mkpath(QFileInfo(b).path());
    test::writeAll(a, "a");
    test::writeAll(b, "b");
    // The text starts inside Backup but resolves into Company. It is refused, so the check goes by
    // the resolved location rather than the text.
    const QString outside = root() + QStringLiteral("/Backup/../Company/QELComp.dat");
    // The company file is saved so that it exists and its survival can be checked.
    ASSERT_TRUE(ws->saveDocumentNow(DataFileKind::Company));

    auto answer = [&](QStringList files) {
        // The scripted picker gives one file per question.
        for (const QString& f : files) pickers.answers.push_back(f);
    };
    messages.shown.clear();
    answer({outside});
    ws->openBackupFolderPath();
    EXPECT_TRUE(QFileInfo::exists(file(DataFileKind::Company)));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().startsWith(QStringLiteral("Only files in the Backup folder")));

    messages.shown.clear();
    messages.answer(platform::MsgResult::No);
    answer({a});
    ws->openBackupFolderPath();
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Are you sure ?")});
    EXPECT_TRUE(QFileInfo::exists(a));

    answer({a});
    ws->openBackupFolderPath();
    EXPECT_FALSE(QFileInfo::exists(a));
    // A file in a subfolder of Backup is accepted and deleted as well.
    answer({b});
    ws->openBackupFolderPath();
    EXPECT_FALSE(QFileInfo::exists(b));
}

TEST_F(Workspace, BackupFoldersCopiesTheThreeFoldersUnderOneStamp) {
    seed();
    auto ws = make();
    ASSERT_TRUE(ws->checkAndCreateFolders());
    test::writeAll(root() + QStringLiteral("/Order/LIB1.bmp"), "picture");
    messages.shown.clear();
    // The three folders are copied whole, LIB1.bmp included, each under its name followed by the
    // fixed clock's day, month and time stamp.
    ws->backupFolders();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(QLatin1Char('|')).toStdString();
    const QString b = root() + QStringLiteral("/Backup/");
    EXPECT_EQ(test::readAll(b + QStringLiteral("Order-10Mar-120000/QELOrd.dat")),
              test::readAll(file(DataFileKind::Order)));
    EXPECT_EQ(test::readAll(b + QStringLiteral("Order-10Mar-120000/LIB1.bmp")), QByteArray("picture"));
    EXPECT_EQ(test::readAll(b + QStringLiteral("System-10Mar-120000/QELSys.dat")),
              test::readAll(file(DataFileKind::System)));
    EXPECT_EQ(test::readAll(b + QStringLiteral("Material-10Mar-120000/QELMat.dat")),
              test::readAll(file(DataFileKind::Material)));
}

// The backup is copied while the documents open; a copy that fails still
// says so once, and the documents are open all the same.
TEST_F(Workspace, FailedStartUpBackupIsReportedAndTheDataStillOpens) {
    seed();
    // Where the backup would go stands a folder of the same name.
    QDir().mkpath(root() + QStringLiteral("/Backup/QELOrd-2024-03-10-120000.dat"));
    auto ws = make();
    ASSERT_TRUE(ws->checkAndCreateFolders());
    EXPECT_EQ(messages.shown, QStringList({QStringLiteral("Return Value : 52")}));
    for (DataFileKind kind : allKinds()) EXPECT_NE(ws->document(kind), nullptr) << dataFileName(kind);
    EXPECT_EQ(testDoc(*ws, DataFileKind::Order)->payload, QStringLiteral("stored %1").arg(int(DataFileKind::Order)));
    ASSERT_TRUE(ws->close());
}

// A save cut short between the temporary file and the rename leaves
// "<name>.XXXXXX" beside the document; start-up removes exactly those that
// no save in progress holds.
TEST_F(Workspace, StartUpRemovesOnlyTheDocumentsOwnStrayTemporaryFiles) {
    seed();
    const QString order = root() + QStringLiteral("/Order/");
    const QString system = root() + QStringLiteral("/System/");
    // Removed: the document's exact file name, or a dated order backup's name in Backup, followed
    // by a dot and exactly six letters or digits ("000000" counts). Kept: five or seven
    // characters, a '-', another letter case, an extra extension, another base name, a name
    // outside the folder it belongs to, a directory, and a temporary file a running save still
    // holds.
    const QStringList stray = {order + "QELOrd.dat.Ab3xY9", order + "QELOrd.dat.000000", system + "QELSys.dat.qT5mZz",
                               root() + "/Company/QELComp.dat.ABCDEF", root() + "/CustMat/QELMatCu.dat.a1b2c3",
                               root() + "/Backup/QELOrd-2024-03-09-080000.dat.Zq81Xk"};
    const QStringList kept = {order + "QELOrd.dat.Ab3xY",   order + "QELOrd.dat.Ab3xY9x", order + "QELOrd.dat.Ab3-Y9",
                              order + "qelord.dat.Ab3xY9",  order + "QELOrd.dat.Ab3xY9.txt", order + "QELOrd.dat.bak",
                              order + "Mine.dat.Ab3xY9",    system + "QELOrd.dat.Ab3xY9", root() + "/Backup/QELOrd.dat.Ab3xY9",
                              root() + "/Backup/QELOrd-2024-03-09-080000.dat",
                              root() + "/Backup/QELOrd-2024-03-09-080000.dat.Zq81X"};
    QDir().mkpath(root() + "/Backup");
    // A save of a copy still running (another user of a shared order folder),
    // its temporary file named as on a file system without unnamed files.
    const test::NamedTemporaries named;
    AtomicFile running(order + "QELOrd.dat");
    ASSERT_TRUE(running.isOpen());
    for (const QString& f : stray + kept) test::writeAll(f, "left");
    QDir().mkpath(order + "QELOrd.dat.Dir123");

    auto ws = make();
    ASSERT_TRUE(ws->checkAndCreateFolders());
    // The running save's temporary file survives the workspace's start-up cleanup.
    EXPECT_TRUE(QFileInfo::exists(running.temporaryPath()));
    for (const QString& f : stray) EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
    for (const QString& f : kept) EXPECT_EQ(test::readAll(f), QByteArray("left")) << f.toStdString();
    EXPECT_TRUE(QFileInfo(order + "QELOrd.dat.Dir123").isDir());
    ASSERT_TRUE(ws->close());
}

// An older system file is read at its own version, and the files opened
// after it read their records against that version.
TEST_F(Workspace, OlderSystemFileSetsTheVersionOfTheFilesReadAfterIt) {
    // The system file is written in the older layout at version 50, with the material and order
    // versions at this program's own.
    seed();
    {
        CSystemDoc old;
        ArchiveWriter w;
        w.writeOlderLayout({50, kMaterialFileVersion, kOrderFileVersion});
        old.serialize(w);
        test::writeAll(file(DataFileKind::System), QByteArray::fromStdString(w.takeBytes()));
    }
    const auto before = test::snapshot(root() + QStringLiteral("/System"));
    // The real system document parses the older layout; every other kind stays a TestDoc.
    CDataWorkspace ws(root(), [](DataFileKind kind) {
        return kind == DataFileKind::System ? makeDocument(kind) : test::testDocuments()(kind);
    });
    ASSERT_TRUE(ws.checkAndCreateFolders());
    ASSERT_NE(ws.document(DataFileKind::System), nullptr);
    EXPECT_EQ(ws.document(DataFileKind::System)->version(), 50);
    // The version is taken from the file's header.
    EXPECT_EQ(ws.versions().system, 50);
    // The files opened after the system file read their records against its version 50, while the
    // order version stays this program's own.
    for (DataFileKind later : {DataFileKind::Order, DataFileKind::Library})
        EXPECT_EQ(ws.document(later)->fileVersions().system, 50) << dataFileName(later);
    EXPECT_EQ(ws.document(DataFileKind::Order)->fileVersions().order, kOrderFileVersion);
    // Opening writes nothing.
    EXPECT_EQ(test::snapshot(root() + QStringLiteral("/System")), before);
    ASSERT_TRUE(ws.close());
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

TEST(WorkspaceStartUp, BringsBackUsersMaterialsFromTheirCopy) {
    QTemporaryDir tmp;
    test::ScriptedMessages messages;
    test::ManualTimers timers;
    const QString root = tmp.filePath(QStringLiteral("QEL2022"));
    QDir().mkpath(root + QStringLiteral("/Material"));
    QDir().mkpath(root + QStringLiteral("/CustMat"));
    {
        // The material file holds no user materials; the customer copy holds three, keyed 5000 to
        // 5002, with the next user number at 5003.
        CMaterialDoc replaced;  // a maker's file without the users' materials
        replaced.setPath(root + QStringLiteral("/Material/QELMat.dat"));
        ASSERT_TRUE(replaced.save());
        CMaterialCustDoc copies;
        copies.nextUserNumber = 5003;
        for (int k = 5000; k < 5003; ++k) {
            auto m = std::make_unique<CMaterialObject>();
            m->code = QStringLiteral("U%1").arg(k);
            copies.materials.insert(QString::number(k), std::move(m));
        }
        copies.setPath(root + QStringLiteral("/CustMat/QELMatCu.dat"));
        ASSERT_TRUE(copies.save());
    }
    app::CDataWorkspace ws(root);
    ASSERT_TRUE(ws.checkAndCreateFolders());
    auto* db = ws.document<CMaterialDoc>(DataFileKind::Material);
    ASSERT_NE(db, nullptr);
    // Start-up brings both the copy's next user number and its materials into the material
    // document, and each key keeps its code.
    EXPECT_EQ(db->nextUserNumber, 5003);
    ASSERT_NE(db->materials.get(5002), nullptr);
    EXPECT_EQ(db->materials.get(5002)->code, QStringLiteral("U5002"));
}

}  // namespace
}  // namespace qel
