/*
 * Tests that move orders between order files. One group calls moveOrders directly with each plan.
 * The others go through the order manager to archive, export, send to the switch folder and copy
 * back from an archive. Each test builds workspaces and order files with the OrderWorkspaces
 * fixture. Results are checked in memory, in the files read back with readOrderFile, and in the
 * folder listings taken before and after. Scripted message answers, folder picks and the typed
 * reference stand in for the user, so each test sets them before the call that asks.
 */
#include <gtest/gtest.h>

#include "platform/Archive.h"

#include "orders/WorkspaceFixture.h"

namespace qel {
namespace {

using orders::MovePlan;
using orders::OtherOrderFile;

// Only gives the suite its name; every helper it uses (start, manage, path, files, sharedFile,
// makeUnwritable) comes from OrderWorkspaces.
class Moves : public test::OrderWorkspaces {};

TEST_F(Moves, UnwritableTargetLeavesBothFilesAsTheyWere) {
    // One move plan per case; the name labels the trace and keeps each case's folders apart.
    struct Case {
        const char* name;
        MovePlan::Numbering numbering;
        MovePlan::SourceChange change;
    };
    // Send gives the moved order the target's next number and switches the source, export numbers
    // the same way but archives the source, and archive keeps the number and removes the source.
    const Case cases[] = {{"send", MovePlan::Numbering::Next, MovePlan::SourceChange::Switched},
                          {"export", MovePlan::Numbering::Next, MovePlan::SourceChange::Archived},
                          {"archive", MovePlan::Numbering::Same, MovePlan::SourceChange::Removed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh source folder per case, so files and pictures from one case cannot affect the
        // next.
        const QString sourceFolder = path(QStringLiteral("src-%1/").arg(QLatin1String(c.name)));
        COrderDoc source;
        // Order 1 has one design item whose picture BMP1-1 is on disk, so the move has a picture
        // to copy as well as a record to write.
        test::addOrder(source, QStringLiteral("Smith")).designItems.add(test::designItem(1, QStringLiteral("BMP1-1")));
        ASSERT_TRUE(test::saveOrderFile(source, sourceFolder + QStringLiteral("QELOrd.dat")));
        test::writePicture(sourceFolder, QStringLiteral("BMP1-1"));
        // The target file starts with one order; the size check further down shows that the failed
        // move added nothing to it.
        const QString targetFile = sharedFile(QStringLiteral("target-%1").arg(QLatin1String(c.name)), {"Old"});
        const QString targetFolder = QFileInfo(targetFile).path();
        // Snapshot of every file under the temporary root, compared after the failure to show that
        // the disk was untouched.
        const auto before = files(tmp.path());

        OtherOrderFile::Failure failure;
        // The target is opened while its folder is still writable, so the failure comes when the
        // move writes, not when the file is opened.
        auto target = OtherOrderFile::openForWriting(targetFolder, OtherOrderFile::Start::Existing,
                                                     FileVersions::current(), &failure);
        ASSERT_TRUE(target);
        makeUnwritable(targetFolder);
        // makeUnwritable may fail or skip on some platforms; the case stops here rather than
        // testing a writable folder.
        if (HasFatalFailure() || IsSkipped()) return;
        MovePlan plan;
        plan.numbering = c.numbering;
        plan.sourceChange = c.change;
        // Read-back is asked for only with the archive plan, the one that removes the source
        // order.
        plan.readBack = c.change == MovePlan::SourceChange::Removed;
        const auto r = orders::moveOrders(source, sourceFolder, {QStringLiteral("1")}, *target, plan);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
        // Nothing changed in memory or on disk.
        ASSERT_TRUE(source.orders.map.contains("1"));
        EXPECT_EQ(source.orders.map.get("1")->status, QStringLiteral("Quotation"));
        EXPECT_EQ(target->doc().orders.map.size(), 1u);
        EXPECT_EQ(files(tmp.path()), before);
        // Writable again, so it is taken off the fixture's list of folders to restore.
        test::setFolderWritable(targetFolder, true);
        unwritable.removeAll(targetFolder);
    }
}

// Orders 1 to 3 belong to A, B and C. Orders 3 and 1 are archived in that order, each with a
// design item and both of its pictures.
TEST_F(Moves, ArchiveOutOfOrderTakesTheHighestNumberAndKeepsPicturesWhoseCopyFailed) {
    auto ws = start(QStringLiteral("root"), {"A", "B", "C"});
    COrderDoc& doc = *ws->orders();
    const QString orderFolder = ws->folders().order;
    doc.orders.map.get("1")->designItems.add(test::designItem(1, QStringLiteral("BMP1-1")));
    doc.orders.map.get("3")->designItems.add(test::designItem(2, QStringLiteral("BMP3-1")));
    for (const char* p : {"BMP1-1", "BMPRA1-1", "BMP3-1", "BMPRA3-1"}) test::writePicture(orderFolder, QLatin1String(p));
    // Order 3 is current, so archiving it must leave the source with no current order.
    doc.currentOrderNumber = QStringLiteral("3");

    // The typed reference becomes the start of the new archive folder's name.
    reference = QStringLiteral("Smith");
    auto om = manage(*ws);
    auto archive = om.createArchive();
    ASSERT_TRUE(archive);
    const QString folder = archive->folder();
    EXPECT_TRUE(folder.endsWith(QStringLiteral("Archive/Smith-10Mar2024-090507/"))) << folder.toStdString();
    // The message gives the new path with native separators.
    EXPECT_TRUE(messages.shown.contains(QStringLiteral("Path created : ") + QDir::toNativeSeparators(folder)));
    // The copy of one picture cannot be made: a folder stands in its place.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("BMPRA3-1.bmp")));

    ASSERT_TRUE(om.archiveOrders(*archive, {QStringLiteral("3"), QStringLiteral("1")}));
    // Although 3 was handed in first, the archive's counter takes the highest number, 3, while its
    // current order is the last one moved, 1.
    EXPECT_EQ(archive->doc().orders.counter, 3);
    EXPECT_EQ(archive->doc().currentOrderNumber, QStringLiteral("1"));
    EXPECT_FALSE(doc.orders.map.contains("1"));
    EXPECT_FALSE(doc.orders.map.contains("3"));
    // Only the orders handed in leave; order 2 stays.
    EXPECT_TRUE(doc.orders.map.contains("2"));
    EXPECT_TRUE(doc.currentOrderNumber.isEmpty());
    // Pictures whose copy succeeded are deleted from the order folder.
    EXPECT_FALSE(QFileInfo::exists(orderFolder + QStringLiteral("BMP1-1.bmp")));
    EXPECT_FALSE(QFileInfo::exists(orderFolder + QStringLiteral("BMP3-1.bmp")));
    // The copy of BMPRA3-1 failed because a folder stands at its target, so the source picture is
    // kept.
    EXPECT_TRUE(QFileInfo::exists(orderFolder + QStringLiteral("BMPRA3-1.bmp")));  // its copy failed
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("BMP3-1.bmp")));
    // The archive on disk holds both; the file in use is written by its deferred save.
    COrderDoc check;
    // The archive file is written at once and holds both orders.
    ASSERT_TRUE(orders::readOrderFile(check, folder + QStringLiteral("QELOrd.dat")));
    EXPECT_EQ(check.orders.map.size(), 2u);
    // The source file is not written here; its save waits on the workspace's save timer.
    EXPECT_TRUE(timers.isPending(ws->timerOwner(), app::IDT_SAVE_ORDER_DOC));
}

TEST_F(Moves, ExportRefusesAnUnreadableTargetAndLeavesItAlone) {
    auto ws = start(QStringLiteral("root"), {"A"});
    const QString target = path(QStringLiteral("elsewhere/QELOrd.dat"));
    QDir().mkpath(QFileInfo(target).path());
    // Bytes that the order reader cannot accept as an order file, kept to compare after the
    // export.
    const QByteArray garbage("\x21\0\0\0\x05\0\0\0\xff\xff\xff", 11);
    test::writeAll(target, garbage);
    messages.answer(platform::MsgResult::No);  // no new folder
    // Answering No to a new folder leads to the folder picker, which is given the folder holding
    // the bad file.
    pickers.answers.push_back(QFileInfo(target).path());
    auto om = manage(*ws);
    EXPECT_FALSE(om.exportOrders({QStringLiteral("1")}));
    EXPECT_TRUE(messages.shown.contains(QStringLiteral("Cannot open Archive Order file.!!!")));
    // The refused target keeps its bytes exactly.
    EXPECT_EQ(test::readAll(target), garbage);
    // The source status gets no archive suffix when the export fails.
    EXPECT_EQ(ws->orders()->orders.map.get("1")->status, QStringLiteral("Quotation"));
}

TEST_F(Moves, ExportIntoANewReferenceFolderAndIntoAnExistingFile) {
    auto ws = start(QStringLiteral("root"), {"A", "B"});
    auto om = manage(*ws);
    reference = QStringLiteral("Job 7");
    // Yes makes a new folder under the archive folder, named from the reference.
    messages.answer(platform::MsgResult::Yes);
    // Orders 2 and 1 go out in that order, so in the new file order 2 becomes 1 and order 1
    // becomes 2.
    ASSERT_TRUE(om.exportOrders({QStringLiteral("2"), QStringLiteral("1")}));
    // An exported order stays in the source, with " - Archive" added to its status.
    EXPECT_EQ(ws->orders()->orders.map.get("1")->status, QStringLiteral("Quotation - Archive"));
    const QString made = ws->folders().archive + QStringLiteral("Job 7-10Mar2024-090507/QELOrd.dat");
    COrderDoc out;
    ASSERT_TRUE(orders::readOrderFile(out, made));
    ASSERT_EQ(out.orders.map.size(), 2u);
    EXPECT_EQ(out.orders.map.get("1")->customerName, QStringLiteral("B"));
    // The note records the source number; the logon id is empty because no identity is set at this
    // point.
    EXPECT_EQ(out.orders.map.get("1")->reportNote, QStringLiteral("Original Order Number = 2 \nLogon id = "));

    // Into a picked folder whose file exists: the identity is confirmed and noted.
    const QString existing = sharedFile(QStringLiteral("picked"), {"X"});
    // No to a new folder, so the export goes into the picked folder.
    messages.answer(platform::MsgResult::No);
    pickers.answers.push_back(QFileInfo(existing).path());
    test::IdentityAs me(QStringLiteral("ann@pc1"));
    ASSERT_TRUE(om.exportOrders({QStringLiteral("1")}));
    // The identity is confirmed once before writing into a file that already exists.
    EXPECT_EQ(confirmed, QStringList{QStringLiteral("ann@pc1")});
    COrderDoc picked;
    ASSERT_TRUE(orders::readOrderFile(picked, existing));
    // The picked file already held one order, so the exported one takes the next number, 2.
    ASSERT_TRUE(picked.orders.map.contains("2"));
    EXPECT_EQ(picked.orders.map.get("2")->reportNote, QStringLiteral("Original Order Number = 1 \nLogon id = ann@pc1"));
}

// Each reference is tried for both export and a new archive, with Yes given to the new-folder
// question.
TEST_F(Moves, TypedReferencesNeverLeaveTheArchiveFolder) {
    auto ws = start(QStringLiteral("root"), {"A"});
    auto om = manage(*ws);
    const auto before = files(tmp.path());
    const QStringList beforeDirs = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // One reference climbs out of the folder and one holds a separator; both must be refused.
    for (const char* bad : {"../x", "a/b"}) {
        reference = QLatin1String(bad);
        messages.answer(platform::MsgResult::Yes);
        EXPECT_FALSE(om.exportOrders({QStringLiteral("1")})) << bad;
        EXPECT_FALSE(om.createArchive()) << bad;
    }
    // The archive folder stays empty, the temporary root gains no entries, and no x appears beside
    // the data root.
    EXPECT_EQ(QDir(ws->folders().archive).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), beforeDirs);
    EXPECT_FALSE(QFileInfo::exists(ws->folders().root + QStringLiteral("x")));
    EXPECT_EQ(files(tmp.path()), before);
}

TEST_F(Moves, SendTwiceToTheSwitchFolderAndCopyBackFromAnArchive) {
    // The switch file starts with one order, S1.
    const QString shared = sharedFile(QStringLiteral("shared"), {"S1"});
    auto ws = start(QStringLiteral("root"), {"A", "B"});
    // The company's switch folder is pointed at the folder of the shared file.
    ws->company()->orderFolder = QDir::toNativeSeparators(QFileInfo(shared).path());
    auto om = manage(*ws);
    test::IdentityAs me(QStringLiteral("ann@pc1"));
    ws->orders()->orders.map.get("2")->status = QStringLiteral("Order");
    // Each status keeps its own text and gains " - Switch".
    ASSERT_TRUE(om.sendToSwitch({QStringLiteral("1"), QStringLiteral("2")}, true));
    EXPECT_EQ(ws->orders()->orders.map.get("1")->status, QStringLiteral("Quotation - Switch"));
    EXPECT_EQ(ws->orders()->orders.map.get("2")->status, QStringLiteral("Order - Switch"));
    // Sending order 1 again writes another copy but leaves its status as it was, without a second
    // suffix.
    ASSERT_TRUE(om.sendToSwitch({QStringLiteral("1")}, true));
    EXPECT_EQ(ws->orders()->orders.map.get("1")->status, QStringLiteral("Quotation - Switch"));
    COrderDoc target;
    ASSERT_TRUE(orders::readOrderFile(target, shared));
    // Four orders: S1 plus the three copies sent in the two sends, numbered 2 to 4.
    EXPECT_EQ(target.orders.map.size(), 4u);
    EXPECT_EQ(target.orders.counter, 4);
    EXPECT_EQ(target.currentOrderNumber, QString());  // working data, not stored
    // Order 2 in the switch file is the first copy of source order 1, and its note names that
    // number and the logon identity.
    EXPECT_TRUE(target.orders.map.get("2")->reportNote.startsWith(QStringLiteral("Original Order Number = 1 \nLogon id = ann@pc1")));

    // Copy from that file as an archive: read only, versions held unchanged.
    const FileVersions held = ws->versions();
    pickers.answers.push_back(QFileInfo(shared).path());
    // The file's bytes are kept to show that reading it as an archive writes nothing.
    const QByteArray sharedBytes = test::readAll(shared);
    auto archive = om.openArchiveToCopyFrom();
    ASSERT_TRUE(archive);
    EXPECT_EQ(ws->versions(), held);
    // No lock file is made for a read-only archive.
    EXPECT_FALSE(QFileInfo::exists(shared + QStringLiteral(".lock")));
    // The workspace holds orders 1 and 2, so the copy takes key 3 and becomes the current order.
    const QString key = orders::copyOrderFrom(*ws->orders(), *archive->doc().orders.map.get("1"), archive->folder(),
                                              ws->folders().order);
    EXPECT_EQ(key, QStringLiteral("3"));
    EXPECT_EQ(ws->orders()->currentOrderNumber, QStringLiteral("3"));
    EXPECT_EQ(ws->orders()->orders.map.get("3")->customerName, QStringLiteral("S1"));
    // Closing the archive still leaves the shared file byte for byte as it was.
    archive.reset();
    EXPECT_EQ(test::readAll(shared), sharedBytes);
}

TEST_F(Moves, AnOlderArchiveIsReadUnderItsOwnVersionAndTheFilesInUseKeepTheirs) {
    auto ws = start(QStringLiteral("root"), {"A"});
    COrderDoc old;
    // An order with a note and one design item of quantity 2, written in the older layout with
    // order version 25.
    COrderObject& o = test::addOrder(old, QStringLiteral("Old customer"), QStringLiteral("Old ref"), QStringLiteral("Order"));
    o.reportNote = QStringLiteral("note");
    o.designItems.add(test::designItem(2));
    FileVersions older;
    older.order = 25;
    ArchiveWriter w;
    w.writeOlderLayout(older);
    old.serialize(w);
    // takeBytes empties the writer and gives back the whole archive image, which is then written
    // as the archive's order file.
    const std::string bytes = w.takeBytes();
    const QString file = path(QStringLiteral("old-archive/QELOrd.dat"));
    QDir().mkpath(QFileInfo(file).path());
    test::writeAll(file, QByteArray(bytes.data(), qsizetype(bytes.size())));

    const FileVersions held = ws->versions();
    pickers.answers.push_back(QFileInfo(file).path());
    auto om = manage(*ws);
    auto archive = om.openArchiveToCopyFrom();
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->doc().fileVersions().order, 25);
    // The archive reads under version 25, while the workspace and its order document keep the
    // current versions.
    EXPECT_EQ(ws->versions(), held);
    EXPECT_EQ(ws->orders()->fileVersions().order, kOrderFileVersion);
    const COrderObject* read = archive->doc().orders.map.get("1");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->customerName, QStringLiteral("Old customer"));
    EXPECT_EQ(read->status, QStringLiteral("Order"));
    EXPECT_EQ(read->designItems.map.get("1")->quantity, 2);
    // The workspace has only order 1, so the copy becomes order 2 and keeps its note unchanged.
    orders::copyOrderFrom(*ws->orders(), *read, archive->folder(), ws->folders().order);
    EXPECT_EQ(ws->orders()->orders.map.get("2")->reportNote, QStringLiteral("note"));
}

}  // namespace
}  // namespace qel
