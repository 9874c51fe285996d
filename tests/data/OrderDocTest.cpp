/*
 * Tests writing and reading the order file through COrderDoc and the library file through
 * CLibraryDoc. The cases are byte-exact round trips of current files, older order layouts built by
 * hand, and two files of different versions read in turns. Streaming through short or failing
 * sources is checked too, as is refusing newer or damaged files while leaving them untouched. The
 * rest cover deep copies of an order and the rewrite of the qeldump tool. The helpers write old
 * headers and tagged records directly, and fill gives a document whose order counter is 3 but
 * holds two orders.
 */
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "OrderTestData.h"
#include "data/LibraryDoc.h"
#include "data/OrderDoc.h"
#include "platform/FileVersions.h"
#include "platform/Archive.h"
#include "platform/JsonArchive.h"
#include "support/Seams.h"

namespace qel {
namespace {

using test::materialLine;
using test::readRecord;
using test::recordBytes;
using test::sampleOrder;

// Writes a record with its class tag by hand, for layouts the current
// writer no longer produces. Only for the first record of a class in a
// file that carries no later class references.
void taggedByHand(ArchiveWriter& w, const char* className, const std::function<void()>& fields) {
    // The prefix is the u16 values 0xFFFF and 1, then the name length as a u16 and the name bytes
    // with no terminator; fields() then writes the record body.
    std::uint16_t tag = 0xFFFF, schema = 1, len = static_cast<std::uint16_t>(std::strlen(className));
    w.u16("", tag);
    w.u16("", schema);
    w.u16("", len);
    // raw takes a non-const pointer because the same call serves reading and writing, hence the
    // const_cast on a buffer that is only read here.
    w.raw("", const_cast<char*>(className), len);
    fields();
}

// The header of QELOrd.dat as a program of that version wrote it.
void orderHeader(ArchiveWriter& w, std::int32_t version, std::int32_t lastOrder) {
    w.i32("", version);
    w.i32("", lastOrder);
    // A default ReservedHeader fills the reserved part of the header.
    ReservedHeader reserved;
    reserved.serialize(w);
    // The same text fills every date slot, and the number of slots grows with the version: none at
    // 20, one for 21 to 29, two at 30, three at 31, five from 32.
    QString text = QStringLiteral("20220301");
    if (version > 20) w.str("", text);
    if (version > 29) w.str("", text);
    if (version > 30) w.str("", text);
    if (version > 31) {
        w.str("", text);
        w.str("", text);
    }
}

class OrderFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Each test gets a new fixture and so a new empty temporary directory.
    QString path() const { return dir.filePath(QStringLiteral("QELOrd.dat")); }
};

// Adds three sample orders and removes the one under key "2". The counter stays at 3 while two
// orders remain, one of them under key 3, so a gap in the keys is written and read back.
COrderDoc& fill(COrderDoc& doc) {
    doc.logonId = QStringLiteral("alice");
    doc.installedPriceDate = QStringLiteral("20220101");
    doc.installedProgramDate = QStringLiteral("20220102");
    doc.skippedPriceDate = QStringLiteral("20220103");
    doc.skippedProgramDate = QStringLiteral("20220104");
    for (int i = 0; i < 3; ++i) doc.orders.add(sampleOrder());
    doc.orders.map.remove(QStringLiteral("2"));
    return doc;
}

TEST_F(OrderFileTest, OrderWithEveryKindOfItemRewritesByteForByte) {
    COrderDoc doc;
    const std::string first = fill(doc).toBytes();
    // A document that was never opened writes the current order version.
    EXPECT_EQ(doc.version(), 33);

    COrderDoc loaded;
    loaded.fromBytes(first.data(), first.size());
    EXPECT_EQ(loaded.fileVersions().order, 33);
    EXPECT_EQ(loaded.orders.counter, 3);
    EXPECT_EQ(loaded.logonId, QStringLiteral("alice"));
    EXPECT_EQ(loaded.skippedProgramDate, QStringLiteral("20220104"));
    ASSERT_EQ(loaded.orders.map.inKeyOrder().size(), 2u);
    const COrderObject& o = *loaded.orders.map.get(3);
    EXPECT_EQ(o.customerName, QStringLiteral("Smith & Sons"));
    EXPECT_EQ(o.status, QStringLiteral("Order"));
    EXPECT_EQ(o.paintFractionApplied, 0.5);
    EXPECT_EQ(o.parametersNotYetSet, 0);
    EXPECT_EQ(o.designItems.map.size(), 2u);
    EXPECT_EQ(o.designItems.map.get(2)->doors.map.get(1)->leftLeaf.verticalFromFrame[1], 600);
    EXPECT_EQ(o.foldingDoorItems.map.get(2)->midRailChoice, QStringLiteral("Yes"));
    EXPECT_EQ(o.foldingDoorItems.map.get(2)->reservedInt3, 3);
    EXPECT_EQ(o.sliderItems.map.get(1)->mullionPositions[8], 2700.0);
    EXPECT_EQ(o.patioItems.map.get(1)->outerAnswers.find(QStringLiteral("Track"))->toStdString(), "Flush");
    EXPECT_EQ(o.verticalSliderItems.map.get(2)->glassWeight, 32.5);
    EXPECT_EQ(o.verticalSliderItems.map.get(2)->equalGlass, 0);
    EXPECT_EQ(o.verticalSliderItems.map.get(2)->inLengthQuestions.map.get(1)->adjustment, 12.5);
    EXPECT_EQ(o.externalMaterials.map.get(1)->textValue, QStringLiteral("each"));
    EXPECT_EQ(o.additionalInPiece.counter, 2);
    EXPECT_EQ(o.additionalInLength.map.get(1)->quantity, 1500);

    // One round trip, and two, give back the very bytes.
    COrderDoc twice;
    const std::string second = loaded.toBytes();
    EXPECT_EQ(second, first);
    twice.fromBytes(second.data(), second.size());
    EXPECT_EQ(twice.toBytes(), first);
}

// Each order as the dump shows it, by order number.
QMap<QString, QJsonObject> ordersByKey(COrderDoc& doc) {
    QMap<QString, QJsonObject> out;
    doc.orders.map.forEachRecord(
        [&](const QString& key, COrderObject& o) { out.insert(key, JsonArchive::recordToJson(o)); });
    return out;
}

// Order management holds a second order file of another version beside the
// current one: read record by record in turns, each file's records follow
// its own version, exactly as when each file is read alone.
TEST_F(OrderFileTest, TwoVersionsReadInterleavedGiveWhatEachGivesAlone) {
    COrderDoc source;
    fill(source);
    const std::string current = source.toBytes();
    // The same document is written by a writer told to use the layout of order version 25, so
    // fields added after 25 are left out.
    FileVersions old;
    old.order = 25;
    ArchiveWriter w;
    w.writeOlderLayout(old);
    source.serialize(w);
    const std::string older = w.takeBytes();

    COrderDoc aloneCurrent, aloneOlder;
    aloneCurrent.fromBytes(current.data(), current.size());
    aloneOlder.fromBytes(older.data(), older.size());
    EXPECT_EQ(aloneCurrent.fileVersions().order, kOrderFileVersion);
    EXPECT_EQ(aloneOlder.fileVersions().order, 25);
    const auto wantCurrent = ordersByKey(aloneCurrent), wantOlder = ordersByKey(aloneOlder);
    ASSERT_EQ(wantCurrent.size(), 2);
    // The versions matter: fields the older file lacks read as defaults.
    ASSERT_NE(wantCurrent, wantOlder);

    // Each reader takes its own header and order count first; the older side comes first in sides,
    // so each turn reads one of its records before one of the current file's.
    ArchiveReader readCurrent(current), readOlder(older);
    COrderDoc headCurrent, headOlder;
    headOlder.serializeHeader(readOlder);
    headCurrent.serializeHeader(readCurrent);
    struct Side {
        ArchiveReader& r;
        std::uint32_t left;
        QMap<QString, QJsonObject> got;
    } sides[] = {{readOlder, readOlder.readCount(), {}}, {readCurrent, readCurrent.readCount(), {}}};
    // Each pass reads one key and record from every side with records left, and the loop stops
    // after a pass that reads none. With two orders on each side that is two reading passes and
    // one empty one. If the readers shared version state, the interleaving would mix the layouts
    // and the JSON would differ.
    for (bool more = true; more;) {
        more = false;
        for (Side& s : sides) {
            if (!s.left) continue;
            --s.left;
            more = true;
            const QString key = s.r.readStr();
            const std::unique_ptr<CObject> order = s.r.readObject();
            ASSERT_NE(order, nullptr);
            s.got.insert(key, JsonArchive::recordToJson(*order));
        }
    }
    // atEnd shows every byte of both files was used, so neither reader skipped or overran.
    EXPECT_TRUE(readOlder.atEnd());
    EXPECT_TRUE(readCurrent.atEnd());
    EXPECT_EQ(sides[0].got, wantOlder);
    EXPECT_EQ(sides[1].got, wantCurrent);
}

// Streamed through a buffer of any size, with a source that gives fewer
// bytes than asked, a file reads as it does from memory; a source that
// fails or ends early refuses it.
TEST_F(OrderFileTest, StreamedInAnyChunkReadsAsFromMemory) {
    COrderDoc doc;
    const std::string bytes = fill(doc).toBytes();
    COrderDoc fromMemory;
    fromMemory.fromBytes(bytes.data(), bytes.size());
    const auto want = ordersByKey(fromMemory);

    const struct {
        std::size_t chunk, mostPerCall;
    } cases[] = {{1, 1}, {7, 3}, {4096, 4096}, {4096, 1000}, {std::size_t(1) << 20, 1 << 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chunk);
        ArchiveReader r(
            [&](char* dst, std::size_t n, std::uint64_t at) {
                // The smallest of the bytes asked, the cap and the bytes left after offset at, so
                // the source never copies past the end.
                n = std::min<std::uint64_t>({n, c.mostPerCall, bytes.size() - at});
                std::memcpy(dst, bytes.data() + at, n);
                return std::int64_t(n);
            },
            bytes.size(), c.chunk);
        COrderDoc back;
        ASSERT_NO_THROW(back.serialize(r));
        EXPECT_TRUE(r.atEnd());
        EXPECT_EQ(ordersByKey(back), want);
    }

    // Serves only the first half; at or past the middle it returns -1 for a failed source or 0 for
    // one that has ended. Each must give an ArchiveError whose text tells the two cases apart.
    for (const std::int64_t failAt : {std::int64_t(-1), std::int64_t(0)}) {
        ArchiveReader r(
            [&](char* dst, std::size_t n, std::uint64_t at) -> std::int64_t {
                if (at >= bytes.size() / 2) return failAt;
                n = std::min<std::uint64_t>(n, bytes.size() / 2 - at);
                std::memcpy(dst, bytes.data() + at, n);
                return std::int64_t(n);
            },
            bytes.size(), 4096);
        COrderDoc back;
        try {
            back.serialize(r);
            // Reaching this line means a half file was read without an error.
            ADD_FAILURE() << "read on";
        } catch (const ArchiveError& e) {
            EXPECT_NE(std::string(e.what()).find(failAt < 0 ? "cannot be read" : "ends too early"), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(OrderFileTest, SaveAndOpenThroughTheFile) {
    COrderDoc doc;
    fill(doc).setPath(path());
    QString error;
    ASSERT_TRUE(doc.save(&error)) << error.toStdString();
    COrderDoc back;
    back.setPath(path());
    ASSERT_TRUE(back.open(&error)) << error.toStdString();
    back.currentOrderNumber = QStringLiteral("3");
    // currentOrder looks up currentOrderNumber: key 3 was saved and is found, while key 2 was
    // removed in fill and gives null.
    ASSERT_NE(back.currentOrder(), nullptr);
    EXPECT_EQ(back.currentOrder()->designItems.counter, 2);
    back.currentOrderNumber = QStringLiteral("2");
    EXPECT_EQ(back.currentOrder(), nullptr);
}

TEST_F(OrderFileTest, VersionTwentyFileHasNoLogonAndNoDates) {
    ArchiveWriter w;
    orderHeader(w, 20, 0);
    // A version 20 header has no date strings; the order count of 0 ends the file.
    w.writeCount(0);
    COrderDoc doc;
    doc.setPath(path());
    test::writeAll(path(), QByteArray::fromStdString(w.bytes()));
    ASSERT_TRUE(doc.open());
    EXPECT_EQ(doc.version(), 20);
    EXPECT_EQ(doc.fileVersions().order, 20);
    EXPECT_TRUE(doc.logonId.isEmpty());
    EXPECT_TRUE(doc.installedPriceDate.isEmpty());

    doc.logonId = QStringLiteral("bob");
    // Saving writes the current layout, so the reopened file reports version 33 and now carries
    // the logon.
    ASSERT_TRUE(doc.save());
    COrderDoc back;
    back.setPath(path());
    ASSERT_TRUE(back.open());
    EXPECT_EQ(back.version(), 33);
    EXPECT_EQ(back.logonId, QStringLiteral("bob"));
}

TEST_F(OrderFileTest, VersionFourOrderKeepsTheDefaultsOfLaterFields) {
    ArchiveWriter w;
    orderHeader(w, 4, 1);
    w.writeCount(1);
    w.writeStr(QStringLiteral("1"));
    // The body of a version 4 order record is a design item count, a zero int32 and eight strings
    // ending in the report note. Three zero counters follow, then three empty lists. Every field
    // added later is absent and must keep its constructor value: parametersNotYetSet 1,
    // replacementMaterial "NO", status "Quotation".
    taggedByHand(w, "COrderObject", [&] {
        w.writeCount(0);  // design items
        std::int32_t zero = 0;
        w.i32("", zero);
        for (const char* s : {"Jones", "2 Low Road", "0987", "01-Feb-2001", "cn", "sn", "ref", "report note"})
            w.writeStr(QString::fromLatin1(s));
        for (int i = 0; i < 3; ++i) w.i32("", zero);  // in-length, in-piece, external counters
        for (int i = 0; i < 3; ++i) w.writeCount(0);  // external, in-length, in-piece
    });
    COrderDoc doc;
    const std::string bytes = w.takeBytes();
    doc.fromBytes(bytes.data(), bytes.size());
    const COrderObject* o = doc.orders.map.get(1);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->customerName, QStringLiteral("Jones"));
    EXPECT_EQ(o->reportNote, QStringLiteral("report note"));
    EXPECT_TRUE(o->quarterCut.isEmpty());
    EXPECT_TRUE(o->customerType.isEmpty());
    EXPECT_EQ(o->parametersNotYetSet, 1);
    EXPECT_EQ(o->replacementMaterial, QStringLiteral("NO"));
    EXPECT_EQ(o->status, QStringLiteral("Quotation"));
    EXPECT_EQ(o->foldingDoorItems.map.size(), 0u);
}

TEST_F(OrderFileTest, EmptyItemColourIsStoredAndReadAsWhite) {
    auto fd = std::make_unique<CFoldingDoorOrderObject>();
    fd->colour.clear();
    const std::string bytes = recordBytes(*fd);
    // The search string is a one-byte length 5 followed by "White", which shows the empty colour
    // was written as "White".
    EXPECT_NE(bytes.find("\x05White"), std::string::npos);
    CFoldingDoorOrderObject back;
    readRecord(back, bytes);
    EXPECT_EQ(back.colour, QStringLiteral("White"));

    // An empty colour in a file from elsewhere reads as "White" too.
    CVerSldrOrderObject vs;
    vs.colour.clear();
    std::string raw = recordBytes(vs);
    const std::size_t at = raw.find("\x05White");
    ASSERT_NE(at, std::string::npos);
    // Replaces that length and text with a single zero byte, an empty string as a file from
    // elsewhere would hold. width and reference still read their sample values, so the shorter
    // record stays aligned.
    raw.replace(at, 6, std::string(1, '\0'));
    CVerSldrOrderObject vsBack;
    readRecord(vsBack, raw);
    EXPECT_EQ(vsBack.colour, QStringLiteral("White"));
    EXPECT_EQ(vsBack.width, 1100);
    EXPECT_EQ(vsBack.reference, QStringLiteral("VS"));
}

// A material line carries as many fields as the system file's version had.
TEST_F(OrderFileTest, MaterialLinesFollowTheSystemFileVersion) {
    const struct {
        std::int32_t system;
        bool values, em, adjustment;
    } cases[] = {{10, false, false, false}, {18, false, false, false}, {19, true, false, false},
                 {27, true, false, false},  {28, true, true, false},   {30, true, true, false},
                 {31, true, true, true},    {88, true, true, true}};
    auto line = materialLine(QStringLiteral("CODE"), 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        ArchiveWriter w;
        w.i32("", line->thickness);
        w.i32("", line->quantity);
        for (const auto* s : {&line->code, &line->description, &line->pictureName, &line->category}) w.writeStr(*s);
        // The fields are written by hand in the reader's order, gated exactly as the cases table
        // says.
        if (c.values) {
            w.writeStr(line->textValue);
            w.f64("", line->numberValue);
        }
        if (c.em) w.i32("", line->emFlag);
        if (c.adjustment) w.i32("", line->adjustment);

        FileVersions v = FileVersions::current();
        v.system = c.system;
        v.order = 5;  // the order-file version plays no part
        COrderMaterialObject back;
        ASSERT_NO_THROW(readRecord(back, w.bytes(), v));
        EXPECT_EQ(back.code, QStringLiteral("CODE"));
        EXPECT_EQ(back.quantity, 3);
        // Fields the version lacks must read as empty or zero, not as bytes taken from elsewhere.
        EXPECT_EQ(back.textValue, c.values ? QStringLiteral("each") : QString());
        EXPECT_EQ(back.numberValue, c.values ? 19.5 : 0.0);
        EXPECT_EQ(back.emFlag, c.em ? 1 : 0);
        EXPECT_EQ(back.adjustment, c.adjustment ? -3 : 0);
    }
}

// Refused at its version, before the rest of its header is taken.
TEST_F(OrderFileTest, NewerFileIsRefusedBeforeTheRestOfItsHeader) {
    ArchiveWriter w;
    // Version 34 is one above the newest known version, which test 205 shows is 33.
    orderHeader(w, 34, 5);
    w.writeCount(0);
    test::writeAll(path(), QByteArray::fromStdString(w.bytes()));
    COrderDoc doc;
    doc.setPath(path());
    test::ScriptedMessages messages;
    QString error;
    EXPECT_FALSE(doc.open(&error));
    EXPECT_EQ(error, QStringLiteral("Order Version 34 Incompatible!!!"));
    ASSERT_TRUE(doc.newerFile());
    EXPECT_STREQ(doc.newerFile()->kind, "Order");
    EXPECT_EQ(doc.newerFile()->version, 34);
    EXPECT_EQ(doc.newerFile()->newest, kOrderFileVersion);
    // The refusal is reported through the error text and newerFile only, with no message shown.
    // The empty date and zero counter show nothing after the version was taken, and the file's
    // bytes are unchanged.
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(doc.skippedProgramDate.isEmpty());
    EXPECT_EQ(doc.orders.counter, 0);
    EXPECT_EQ(test::readAll(path()).toStdString(), w.bytes());
}

TEST_F(OrderFileTest, HostilePaneCountMakesTheFileDamaged) {
    COrderDoc doc;
    fill(doc);
    // The writer accepts a pane count of 100000, but reading refuses the whole file as damaged,
    // names the panes, and leaves the file as it was.
    doc.orders.map.get(3)->designItems.map.get(2)->paneCount = 100000;
    test::writeAll(path(), QByteArray::fromStdString(doc.toBytes()));
    const QByteArray before = test::readAll(path());

    COrderDoc back;
    back.setPath(path());
    QString error;
    EXPECT_FALSE(back.open(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("damaged"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("panes"))) << error.toStdString();
    EXPECT_EQ(test::readAll(path()), before);
}

TEST_F(OrderFileTest, OrderCopySharesNothingAndRenamesItsPictures) {
    QTemporaryDir pictures, target;
    auto order = sampleOrder();
    order->designItems.map.get(1)->pictureName = QStringLiteral("BMP12-1");
    order->designItems.map.get(1)->secondPictureName = QStringLiteral("BMPRA12-1");
    order->designItems.map.get(2)->pictureName = QStringLiteral("BMP12-2");
    test::writeAll(pictures.filePath(QStringLiteral("BMP12-1.bmp")), "one");
    test::writeAll(pictures.filePath(QStringLiteral("BMPRA12-1.bmp")), "one ra");
    test::writeAll(pictures.filePath(QStringLiteral("BMP12-2.bmp")), "two");

    // The copy is given order number 57: each picture name has 12 replaced by 57, the picture
    // files are copied into the target directory under the new names, and the source keeps its
    // names.
    auto copy = copyOrder(*order, QStringLiteral("57"), pictures.path(), target.path());
    EXPECT_EQ(copy->designItems.map.get(1)->pictureName, QStringLiteral("BMP57-1"));
    EXPECT_EQ(copy->designItems.map.get(1)->secondPictureName, QStringLiteral("BMPRA57-1"));
    EXPECT_EQ(copy->designItems.map.get(2)->pictureName, QStringLiteral("BMP57-2"));
    EXPECT_EQ(copy->designItems.map.keys(), order->designItems.map.keys());
    EXPECT_EQ(test::readAll(target.filePath(QStringLiteral("BMP57-1.bmp"))), QByteArray("one"));
    EXPECT_EQ(test::readAll(target.filePath(QStringLiteral("BMPRA57-1.bmp"))), QByteArray("one ra"));
    EXPECT_EQ(test::readAll(target.filePath(QStringLiteral("BMP57-2.bmp"))), QByteArray("two"));
    EXPECT_EQ(order->designItems.map.get(1)->pictureName, QStringLiteral("BMP12-1"));

    // Apart from the picture names the copy writes the same bytes.
    for (const QString& key : {QStringLiteral("1"), QStringLiteral("2")}) {
        copy->designItems.map.get(key)->pictureName = order->designItems.map.get(key)->pictureName;
        copy->designItems.map.get(key)->secondPictureName = order->designItems.map.get(key)->secondPictureName;
    }
    EXPECT_EQ(recordBytes(*copy), recordBytes(*order));

    // Changing the copy anywhere leaves the source as it was.
    copy->foldingDoorItems.map.get(1)->inPieceQuestions.map.get(1)->quantity = 99;
    copy->sliderItems.map.get(2)->generalAnswers.set(QStringLiteral("G"), QStringLiteral("changed"));
    copy->externalMaterials.map.get(1)->code = QStringLiteral("changed");
    copy->designItems.map.get(1)->doors.map.get(1)->doorAnswers.clear();
    copy->verticalSliderItems.map.remove(QStringLiteral("1"));
    EXPECT_EQ(order->foldingDoorItems.map.get(1)->inPieceQuestions.map.get(1)->quantity, 2);
    EXPECT_EQ(*order->sliderItems.map.get(2)->generalAnswers.find(QStringLiteral("G")), QStringLiteral("1"));
    EXPECT_EQ(order->externalMaterials.map.get(1)->code, QStringLiteral("EX1"));
    EXPECT_EQ(order->designItems.map.get(1)->doors.map.get(1)->doorAnswers.size(), 1u);
    EXPECT_EQ(order->verticalSliderItems.map.size(), 2u);
}

TEST_F(OrderFileTest, LibraryRoundTripEmbedsTheDesign) {
    CLibraryDoc lib;
    for (const char* key : {"ABC123", "DOOR01"}) {
        auto entry = std::make_unique<CLibraryObject>();
        entry->design = test::sampleDesignItem();
        entry->pictureName = QStringLiteral("LIB") + QLatin1String(key);
        entry->description = QStringLiteral("Design %1").arg(QLatin1String(key));
        lib.designs.insert(QLatin1String(key), std::move(entry));
    }
    lib.designCounter = 7;
    const std::string first = lib.toBytes();
    // The design has no tag of its own inside the library record.
    EXPECT_NE(first.find("CLibraryObject"), std::string::npos);
    EXPECT_EQ(first.find("CT9Object"), std::string::npos);

    CLibraryDoc back;
    back.fromBytes(first.data(), first.size());
    // A library written here reports version 1, and the three frozen panes of the sample design
    // survive the read.
    EXPECT_EQ(back.version(), 1);
    EXPECT_EQ(back.designCounter, 7);
    ASSERT_NE(back.designs.get(QStringLiteral("DOOR01")), nullptr);
    EXPECT_EQ(back.designs.get(QStringLiteral("DOOR01"))->pictureName, QStringLiteral("LIBDOOR01"));
    EXPECT_EQ(back.designs.get(QStringLiteral("DOOR01"))->design.frozenPanes.size(), 3u);
    CLibraryDoc twice;
    const std::string second = back.toBytes();
    twice.fromBytes(second.data(), second.size());
    EXPECT_EQ(twice.toBytes(), first);
}

// qeldump reads both files and writes them back unchanged.
TEST_F(OrderFileTest, QelDumpRewritesOrderAndLibraryFiles) {
    // The tool's path comes from the QEL_DUMP environment variable, and the test fails at once
    // without it.
    const QString tool = qEnvironmentVariable("QEL_DUMP");
    ASSERT_FALSE(tool.isEmpty());
    COrderDoc orders;
    fill(orders);
    CLibraryDoc lib;
    auto entry = std::make_unique<CLibraryObject>();
    entry->design = test::sampleDesignItem();
    entry->description = QStringLiteral("Bay");
    lib.designs.insert(QStringLiteral("BAY001"), std::move(entry));

    const struct {
        const char* file;
        std::string bytes;
        const char* mustShow;
    } cases[] = {{"QELOrd.dat", orders.toBytes(), "CFoldingDoorOrderObject"},
                 {"QELLib.dat", lib.toBytes(), "CLibraryObject"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString original = dir.filePath(QString::fromLatin1(c.file));
        test::writeAll(original, QByteArray::fromStdString(c.bytes));
        QString current = original;
        // Each rewrite, of the file and of the rewrite, gives the same bytes.
        for (const char* sub : {"one", "two"}) {
            QDir(dir.path()).mkdir(QString::fromLatin1(sub));
            const QString out = dir.filePath(QString::fromLatin1(sub) + QLatin1Char('/') + QLatin1String(c.file));
            QProcess p;
            p.start(tool, {current, QStringLiteral("--rewrite"), out});
            // Allows the tool 60 seconds; a non-zero exit shows its standard error text.
            ASSERT_TRUE(p.waitForFinished(60000));
            ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
            EXPECT_TRUE(p.readAllStandardOutput().contains(c.mustShow));
            EXPECT_EQ(test::readAll(out).toStdString(), c.bytes) << sub;
            current = out;
        }
        EXPECT_EQ(test::readAll(current).toStdString(), c.bytes);
    }
}

}  // namespace
}  // namespace qel
