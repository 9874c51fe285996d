/*
 * Checks how a workspace moves its orders onto a shared order folder that other users or programs
 * may hold. Each test starts workspaces on temporary roots through the OrderWorkspaces fixture.
 * The fixture's scripted messages record what is shown and hand out queued answers, and a snapshot
 * of every non-lock file proves that a refusal writes nothing. A held order file is marked by a
 * lock file beside it and by the logon id in its header. A lock held by a running program on this
 * machine refuses at once, while another machine's lock or id is reported and then taken over only
 * on Yes.
 */
#include <QSysInfo>

#include <gtest/gtest.h>

#include "orders/WorkspaceFixture.h"

namespace qel {
namespace {

using platform::MsgResult;

// The question shown after another machine's user is reported; the tests compare it exactly.
const QString kTakeOver = QStringLiteral(
    "Take over the order file anyway ?\nAnswer Yes only when that program is no longer running.");

class SharedFiles : public test::OrderWorkspaces {
protected:
    // A workspace whose switch folder is the shared one.
    std::unique_ptr<app::CDataWorkspace> startOn(const QString& name, const QString& sharedFolder) {
        // Starts the named root with one customer of its own, then points its company's order
        // folder at the shared folder, so a later switchOrderFolder goes there.
        auto ws = start(name, {name + QStringLiteral(" customer")});
        ws->company()->orderFolder = QDir::toNativeSeparators(sharedFolder);
        return ws;
    }
    // The order file the workspace currently uses, inside its current order folder.
    QString inUse(const app::CDataWorkspace& ws) const { return ws.folders().order + QStringLiteral("QELOrd.dat"); }
    // A lock as a program on another machine leaves it.
    static void foreignLock(const QString& orderFile) {
        // The lock names a host other than this one, so the refusal message reports that host and
        // the take-over question follows.
        test::writeAll(orders::OrderFileLock::lockPath(orderFile), QByteArray("4242\nqel2022\nother-host\n"));
    }
};

TEST_F(SharedFiles, SecondUserIsRefusedAndNothingIsWritten) {
    const QString shared = sharedFile(QStringLiteral("shared"), {"S1"});
    const QString folder = QFileInfo(shared).path();
    auto ann = startOn(QStringLiteral("ann"), folder);
    auto bob = startOn(QStringLiteral("bob"), folder);
    {
        // Ann's switch asks confirmLogonId once, with her own id, and the fixture answers yes.
        test::IdentityAs me(QStringLiteral("ann@pc1"));
        auto om = manage(*ann);
        ASSERT_TRUE(om.switchOrderFolder());
        EXPECT_EQ(confirmed, QStringList{QStringLiteral("ann@pc1")});
    }
    // After the switch Ann works on the shared file, and its header stores her id.
    EXPECT_TRUE(orders::sameFile(inUse(*ann), shared));
    EXPECT_EQ(ann->orders()->logonId, QStringLiteral("ann@pc1"));
    EXPECT_EQ(orders::readOrderFileHeader(shared)->logonId, QStringLiteral("ann@pc1"));

    // Bob's company change is not saved yet; the refusal must not lose it.
    bob->company()->companyName = QStringLiteral("Bob's unsaved name");
    // Snapshot of every data file before Bob's attempt; lock files are left out, so only data
    // writes would show as a difference.
    const auto before = files(tmp.path());
    messages.shown.clear();
    {
        test::IdentityAs me(QStringLiteral("bob@pc2"));
        auto om = manage(*bob);
        EXPECT_FALSE(om.switchOrderFolder());
    }
    // Bob's refusal shows only the message naming Ann, with no take-over question.
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("User ann@pc1 logged in !!!")});
    // The refusal writes nothing, not even Bob's own file, keeps the program running with its
    // unsaved company name, and leaves Bob on his root's file.
    EXPECT_EQ(files(tmp.path()), before);
    EXPECT_FALSE(bob->terminating());
    EXPECT_EQ(bob->company()->companyName, QStringLiteral("Bob's unsaved name"));
    EXPECT_TRUE(orders::sameFile(inUse(*bob), orderFileOf(rootOf(QStringLiteral("bob")))));

    // Ann switches back: the shared file is free and its id cleared.
    {
        test::IdentityAs me(QStringLiteral("ann@pc1"));
        auto om = manage(*ann);
        ASSERT_TRUE(om.switchOrderFolder());
    }
    // Leaving the shared file clears the stored id and removes the lock, so Bob's switch now
    // succeeds.
    EXPECT_TRUE(orders::readOrderFileHeader(shared)->logonId.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(shared + QStringLiteral(".lock")));
    test::IdentityAs me(QStringLiteral("bob@pc2"));
    auto om = manage(*bob);
    EXPECT_TRUE(om.switchOrderFolder());
}

TEST_F(SharedFiles, ARunningProgramsLockRefusesAndAnEndedOnesIsTakenOver) {
    const QString shared = sharedFile(QStringLiteral("shared"), {"S1"});
    auto ws = startOn(QStringLiteral("root"), QFileInfo(shared).path());
    auto om = manage(*ws);
    // A lock held by a live program on this machine.
    test::LockHolder holder(orders::OrderFileLock::lockPath(shared));
    const auto before = files(tmp.path());
    EXPECT_FALSE(om.switchOrderFolder());
    ASSERT_EQ(messages.shown.size(), 1);  // on this machine: no question
    // The one message names this machine's host as the holder.
    EXPECT_TRUE(messages.shown[0].startsWith(QStringLiteral("User ") + QSysInfo::machineHostName()));
    EXPECT_EQ(files(tmp.path()), before);

    holder.kill();  // its lock file stays behind
    ASSERT_TRUE(QFileInfo::exists(shared + QStringLiteral(".lock")));
    messages.shown.clear();
    // A lock whose program has ended is taken over without any message, and the workspace then
    // holds a lock of its own.
    EXPECT_TRUE(om.switchOrderFolder());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ws->orderLock() && ws->orderLock()->held());
}

TEST_F(SharedFiles, AnotherMachinesLockOrIdAsksBeforeTakingOver) {
    struct Case {
        const char* name;
        bool lock;
        QString storedId;
        QString holder;
    };
    // One case has another host's lock and no stored id; the other has another user's stored id
    // and no lock. The message names the lock's host or the stored id.
    const Case cases[] = {{"lock from another host", true, QString(), QStringLiteral("other-host")},
                          {"foreign id without a lock", false, QStringLiteral("carl@pc3"), QStringLiteral("carl@pc3")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shared = sharedFile(QLatin1String(c.name), {"S1"}, c.storedId);
        auto ws = startOn(QStringLiteral("root-") + QString::number(c.lock), QFileInfo(shared).path());
        if (c.lock) foreignLock(shared);
        auto om = manage(*ws);
        test::IdentityAs me(QStringLiteral("ann@pc1"));

        const auto before = files(tmp.path());
        messages.shown.clear();
        // The first queued answer goes to the message naming the holder and the second to the
        // take-over question, where No refuses.
        messages.answer(MsgResult::Ok);
        messages.answer(MsgResult::No);
        EXPECT_FALSE(om.switchOrderFolder());
        EXPECT_EQ(messages.shown, (QStringList{QStringLiteral("User %1 logged in !!!").arg(c.holder), kTakeOver}));
        EXPECT_EQ(files(tmp.path()), before);
        // Refusing leaves an existing foreign lock in place and creates none where there was none.
        EXPECT_EQ(QFileInfo::exists(shared + QStringLiteral(".lock")), c.lock);

        messages.shown.clear();
        messages.answer(MsgResult::Ok);
        // Answering Yes takes the file over: the same two messages appear, then the workspace uses
        // the shared file, stores its own id in the header and holds the lock.
        messages.answer(MsgResult::Yes);
        EXPECT_TRUE(om.switchOrderFolder());
        EXPECT_EQ(messages.shown.size(), 2);
        EXPECT_TRUE(orders::sameFile(inUse(*ws), shared));
        EXPECT_EQ(orders::readOrderFileHeader(shared)->logonId, QStringLiteral("ann@pc1"));
        EXPECT_TRUE(ws->orderLock() && ws->orderLock()->held());
    }
}

TEST_F(SharedFiles, NewerOrMissingFileLeavesTheProgramOnItsOwnFile) {
    auto ws = start(QStringLiteral("root"), {"A"});
    const QString newer = path(QStringLiteral("newer/QELOrd.dat"));
    QDir().mkpath(QFileInfo(newer).path());
    // A header this program does not accept as its version: the switch is refused with one message
    // before anything is written or locked.
    test::writeAll(newer, QByteArray("\x63\0\0\0\0\0\0\0", 8));
    ws->company()->orderFolder = QDir::toNativeSeparators(QFileInfo(newer).path());
    auto om = manage(*ws);
    const auto before = files(tmp.path());
    EXPECT_FALSE(om.switchOrderFolder());
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Order Version 99 Incompatible!!!")});
    // The program keeps running on its own file with its single order.
    EXPECT_FALSE(ws->terminating());
    EXPECT_EQ(files(tmp.path()), before);
    EXPECT_EQ(ws->orders()->orders.map.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(newer + QStringLiteral(".lock")));

    // A damaged file that passes the header is read and refused after the file in use was written.
    test::writeAll(newer, QByteArray("\x21\0\0\0\x01\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xff\xff\xff\xff", 28));
    messages.shown.clear();
    EXPECT_FALSE(om.switchOrderFolder());
    // This failure comes after the current file was written, yet the workspace keeps its one order
    // and still holds the lock on its root's own file.
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Cannot switch to that Order file.!!!")});
    EXPECT_EQ(ws->orders()->orders.map.size(), 1u);
    EXPECT_TRUE(ws->orderLock() && ws->orderLock()->held());
    EXPECT_TRUE(orders::sameFile(ws->orderLock()->orderFile(), orderFileOf(rootOf(QStringLiteral("root")))));
}

TEST_F(SharedFiles, StartUpIsRefusedWhileAnotherProgramHoldsTheRootsFile) {
    const QString root = rootOf(QStringLiteral("root"));
    {
        COrderDoc doc;
        test::addOrder(doc, QStringLiteral("A"));
        ASSERT_TRUE(test::saveOrderFile(doc, orderFileOf(root)));
    }
    {
        // While a live program holds the root's own file, start-up fails: the workspace is marked
        // terminating, has no order document, and shows one message naming a user.
        test::LockHolder holder(orders::OrderFileLock::lockPath(orderFileOf(root)));
        app::CDataWorkspace ws(root);
        EXPECT_FALSE(ws.checkAndCreateFolders());
        EXPECT_TRUE(ws.terminating());
        EXPECT_EQ(ws.orders(), nullptr);
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown[0].startsWith(QStringLiteral("User ")));
    }
    // With another host's lock instead, start-up asks the take-over question and succeeds only
    // when the answer is Yes.
    foreignLock(orderFileOf(root));
    for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        messages.shown.clear();
        messages.answer(MsgResult::Ok);
        messages.answer(answer);
        app::CDataWorkspace ws(root);
        EXPECT_EQ(ws.checkAndCreateFolders(), answer == MsgResult::Yes);
        EXPECT_EQ(messages.shown, (QStringList{QStringLiteral("User other-host logged in !!!"), kTakeOver}));
        // Runs the pending timers before the workspace is closed.
        timers.fireAll();
        ws.close(true);
    }
}

TEST_F(SharedFiles, LocksGoWithTheFileAndRestoreWritesTheRootsOwnFile) {
    const QString shared = sharedFile(QStringLiteral("shared"), {"S1", "S2"});
    auto ws = startOn(QStringLiteral("root"), QFileInfo(shared).path());
    const QString rootFile = orderFileOf(rootOf(QStringLiteral("root")));
    // A started workspace holds the lock on its root's file, and switching moves that lock to the
    // shared file.
    EXPECT_TRUE(QFileInfo::exists(rootFile + QStringLiteral(".lock")));
    auto om = manage(*ws);
    ASSERT_TRUE(om.switchOrderFolder());
    EXPECT_FALSE(QFileInfo::exists(rootFile + QStringLiteral(".lock")));
    EXPECT_TRUE(QFileInfo::exists(shared + QStringLiteral(".lock")));

    // Folder backups leave the lock behind.
    ws->backupFolders();
    // No file under the backup folder, at any depth, may be a lock.
    QDirIterator it(ws->folders().backup, QDirIterator::Subdirectories);
    while (it.hasNext()) EXPECT_FALSE(it.next().endsWith(QStringLiteral(".lock")));

    // A backup to restore.
    COrderDoc backup;
    test::addOrder(backup, QStringLiteral("Restored"));
    const QString backupFile = ws->folders().backup + QStringLiteral("QELOrd-old.dat");
    ASSERT_TRUE(test::saveOrderFile(backup, backupFile));
    // The scripted file picker returns this backup when restoreOrderFile asks for a file.
    pickers.answers.push_back(backupFile);
    ASSERT_TRUE(ws->restoreOrderFile());
    // Restoring writes the backup's bytes over the root's own file, while the shared file keeps
    // its two orders and loses its stored id.
    EXPECT_EQ(test::readAll(rootFile), test::readAll(backupFile));
    COrderDoc sharedAfter;
    ASSERT_TRUE(orders::readOrderFile(sharedAfter, shared));
    EXPECT_EQ(sharedAfter.orders.map.size(), 2u);
    EXPECT_TRUE(sharedAfter.logonId.isEmpty());
    // Every lock is gone once the documents are closed.
    EXPECT_FALSE(QFileInfo::exists(shared + QStringLiteral(".lock")));
    EXPECT_FALSE(QFileInfo::exists(rootFile + QStringLiteral(".lock")));
}

}  // namespace
}  // namespace qel
