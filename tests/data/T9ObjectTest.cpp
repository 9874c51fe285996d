/*
 * Tests how design items (CT9Object) are written and read through the archive. A round trip must
 * give back every field and the same bytes, and every older item layout must read into the current
 * one. oldItemBytes writes an item in the layout of an older version, narrowedTo cuts the sample
 * down to what that version could hold, and bytesAfterOneRead passes an item through one read so
 * both sides can be compared byte for byte. Further tests cover cut-block widening, the system
 * version used for old questions, counts that must be refused, door bar counts, deep copies, and
 * copying an item's pictures between folders.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "OrderTestData.h"
#include "data/PictureFile.h"
#include "data/T9Object.h"
#include "platform/RecordRegistry.h"
#include "platform/FileVersions.h"
#include "platform/Archive.h"
#include "support/Seams.h"

namespace qel {
namespace {

using test::readRecord;
using test::recordBytes;
using test::sampleDesignItem;

// Fixed region sizes in bytes: 900 slots of 5 ints per segment, 51 per pane and 14 per section,
// four bytes per int. They serve only as a lower bound on the size of an empty item's record.
constexpr std::size_t kSegmentBytes = 900 * 20;
constexpr std::size_t kPaneBytes = 900 * 204;
constexpr std::size_t kSectionBytes = 900 * 56;

// Writes a design item in the layout an older program wrote for item
// version v, with pane records of paneInts ints. Its sub-records are
// written in the current layout.
std::string oldItemBytes(const CT9Object& src, std::int32_t v, std::size_t paneInts) {
    CT9Object t(src);
    ArchiveWriter w;
    // The shorthands let the field order below be read as the layout itself; each field is written
    // in turn with an empty name.
    auto i32 = [&](std::int32_t x) { w.i32("", x); };
    auto f64 = [&](double x) { w.f64("", x); };
    auto str = [&](QString s) { w.str("", s); };
    // Writes capacity slots of stride ints each. Slots past the end of the list are all zero, and
    // ints of a record past stride are dropped; this is how the 47- and 49-int pane layouts are
    // produced. stride must not exceed PaneRecord::kInts, the size of the buffer.
    auto records = [&](const auto& list, std::size_t stride, std::size_t capacity) {
        std::int32_t ints[PaneRecord::kInts];
        for (std::size_t i = 0; i < capacity; ++i) {
            // Cleared for every slot, so a shorter record or an empty slot cannot carry over ints
            // from the slot before it.
            std::fill(std::begin(ints), std::end(ints), 0);
            if (i < list.size()) list[i].toInts(ints);
            for (std::size_t k = 0; k < stride; ++k) i32(ints[k]);
        }
    };
    // The version comes first because every conditional field after it depends on it.
    i32(v);
    for (auto x : {t.width, t.height, t.mullionCount, t.transomCount, t.paneCount, t.frozen, t.drawnFrameWidth,
                   t.drawnOverallHeight, t.drawnFrameHeight})
        i32(x);
    // Versions 1 and 2 interleave mullion and transom segments int by int within each of the 900
    // slots. Later versions store the two regions one after the other.
    if (v <= 2) {
        for (std::size_t i = 0; i < 900; ++i) {
            // Zero-initialised, so a slot past the end of either list writes zeros for that side.
            std::int32_t m[5] = {}, tr[5] = {};
            if (i < t.mullionSegments.size()) t.mullionSegments[i].toInts(m);
            if (i < t.transomSegments.size()) t.transomSegments[i].toInts(tr);
            for (int k = 0; k < 5; ++k) {
                i32(m[k]);
                i32(tr[k]);
            }
        }
    } else {
        records(t.mullionSegments, 5, 900);
        records(t.transomSegments, 5, 900);
    }
    // Panes use the width of the requested layout. With paneInts 47, every int of a record past
    // the 47th is left out.
    records(t.panes, paneInts, 900);
    for (const auto& r : {t.frameRect, t.cillRect, t.frozenFrameRect, t.frozenCillRect})
        for (auto x : {r.left, r.top, r.right, r.bottom}) i32(x);
    records(t.mullionSections, 14, 900);
    records(t.transomSections, 14, 900);
    records(t.frozenPanes, paneInts, 900);
    // The map counters sit here, apart from their maps, which close the record.
    for (auto x : {t.addOnWidth, t.cill, t.casementType, t.quantity, t.inLengthMaterials.counter,
                   t.inPieceMaterials.counter, t.mullionSectionCount, t.transomSectionCount, t.doors.counter})
        i32(x);
    // A field that is written only when v > N is reset in narrowedTo when v <= N, so the two
    // helpers agree on each bound.
    if (v > 4) i32(t.dummyVent);
    if (v > 10) i32(t.ventRC);
    if (v > 16) i32(t.zTransom);
    if (v > 17) i32(t.rcFixed);
    i32(t.addOnRight);
    i32(t.addOnTop);
    i32(t.addOnLeft);
    if (v > 13) i32(t.addLip);
    for (auto x : {t.reservedDouble1, t.reservedDouble2, t.cillWidthAddition, t.minimumGlassArea}) f64(x);
    for (const auto& s : {t.systemName, t.addOnMaterial, t.cillMaterial, t.pictureName, t.secondPictureName,
                          t.reservedText1, t.reservedText2, t.colour})
        str(s);
    // Handle and hinge colours arrive at version 19, between the two string groups.
    if (v > 18) {
        str(t.handleColour);
        str(t.hingeColour);
    }
    for (const auto& s : {t.reservedText3, t.defaultFixedGlass, t.defaultVentGlass, t.reference, t.cutStyle}) str(s);
    i32(t.breakHeightFlag);
    // breakHeights is written in full whatever breakHeightFlag holds.
    for (auto x : t.breakHeights) i32(x);
    if (v > 1) i32(t.extensionGap);
    if (v > 5) {
        for (auto x : {t.georgianOn, t.georgianVerticalCount, t.georgianHorizontalCount, t.georgianThickness}) i32(x);
        if (v > 12) {
            i32(t.georgianFrameOnly);
            str(t.georgianReferencePane);
        }
        // Versions 6 and 7 store 10 georgian entries per array and versions 8 onward store 20. For
        // example, v = 7 writes bars 0 to 9 only.
        const int n = v <= 7 ? 10 : 20;
        for (const auto* bars : {&t.georgianVerticalBars, &t.georgianHorizontalBars})
            for (int i = 0; i < n; ++i) {
                f64((*bars)[i].position);
                f64((*bars)[i].mark);
            }
        for (const auto* a : {&t.rowMemberThickness, &t.columnMemberThickness, &t.rowLeftOffset, &t.columnTopOffset,
                              &t.rowGlassInset, &t.columnGlassInset})
            for (int i = 0; i < n; ++i) f64((*a)[i]);
        if (v >= 7) {
            // Position lists are stored for 5 panes at version 7 and for 20 from version 8, each
            // pane holding 20 doubles. Panes missing from the list write zeros, and panes past the
            // limit are dropped, so a 25-pane list is stored as 20.
            const int panes = v == 7 ? 5 : 20;
            for (const auto* list : {&t.paneVerticalPositions, &t.paneHorizontalPositions})
                for (int p = 0; p < panes; ++p)
                    for (int k = 0; k < 20; ++k) f64(p < static_cast<int>(list->size()) ? (*list)[p][k] : 0.0);
        }
    }
    if (v > 11) f64(t.additionalLabour);
    if (v > 14) i32(t.uValues.counter);
    // The maps close the record. The glass map is present from version 4, and the U-value map from
    // version 15, the same version that brings uValues.counter above.
    w.map("", t.generalAnswers);
    w.map("", t.ventAnswers);
    w.map("", t.outerAnswers);
    w.map("", t.inPieceQuestions);
    w.map("", t.inLengthQuestions);
    w.map("", t.inLengthMaterials.map);
    w.map("", t.inPieceMaterials.map);
    w.map("", t.cutLengths);
    w.map("", t.doors.map);
    if (v > 3) w.map("", t.glass);
    if (v > 14) w.map("", t.uValues.map);
    return w.takeBytes();
}

// The sample as an item of version v holds it: what the old layout lacks
// keeps its constructor value.
CT9Object narrowedTo(const CT9Object& src, std::int32_t v, std::size_t paneInts) {
    // Starts from a full copy and resets only what the old layout cannot carry, so every other
    // field stays as in the sample.
    CT9Object t(src);
    const CT9Object fresh;
    // Passes each pane through paneInts ints, which zeroes the fields a narrower pane record
    // cannot hold.
    for (auto* list : {&t.panes, &t.frozenPanes})
        for (auto& p : *list) {
            std::int32_t ints[PaneRecord::kInts];
            p.toInts(ints);
            p.fromInts(ints, paneInts);
        }
    // Integer fields an old layout lacks go back to 0. The colours take the values of a freshly
    // constructed item instead.
    if (v <= 4) t.dummyVent = 0;
    if (v <= 10) t.ventRC = 0;
    if (v <= 16) t.zTransom = 0;
    if (v <= 17) t.rcFixed = 0;
    if (v <= 13) t.addLip = 0;
    if (v <= 18) {
        t.handleColour = fresh.handleColour;
        t.hingeColour = fresh.hingeColour;
    }
    if (v <= 1) t.extensionGap = 0;
    if (v <= 12) {
        t.georgianFrameOnly = 0;
        t.georgianReferencePane.clear();
    }
    // Versions 6 and 7 keep only the first 10 georgian entries, so slots 10 to 19 go back to zero.
    if (v <= 7) {
        for (int i = 10; i < 20; ++i) {
            t.georgianVerticalBars[i] = {};
            t.georgianHorizontalBars[i] = {};
            for (auto* a : {&t.rowMemberThickness, &t.columnMemberThickness, &t.rowLeftOffset, &t.columnTopOffset,
                            &t.rowGlassInset, &t.columnGlassInset})
                (*a)[i] = 0.0;
        }
    }
    // Matches the pane counts oldItemBytes writes: none before version 7, 5 at version 7, 20 after
    // it. For example, a 25-entry list narrows to 20 at v = 8.
    const std::size_t keptPanes = v < 7 ? 0 : v == 7 ? 5 : 20;
    for (auto* list : {&t.paneVerticalPositions, &t.paneHorizontalPositions})
        if (list->size() > keptPanes) list->resize(keptPanes);
    // Versions before 6 hold no georgian data at all, so every georgian field takes a fresh item's
    // value; the six per-row and per-column arrays all copy fresh.rowLeftOffset.
    if (v <= 5) {
        t.georgianOn = t.georgianVerticalCount = t.georgianHorizontalCount = t.georgianThickness = 0;
        t.georgianVerticalBars = fresh.georgianVerticalBars;
        t.georgianHorizontalBars = fresh.georgianHorizontalBars;
        t.rowMemberThickness = t.columnMemberThickness = t.rowLeftOffset = fresh.rowLeftOffset;
        t.columnTopOffset = t.rowGlassInset = t.columnGlassInset = fresh.rowLeftOffset;
    }
    if (v <= 11) t.additionalLabour = 0.0;
    // Before version 15 neither the U-value counter nor its map is stored.
    if (v <= 14) t.uValues = {};
    return t;
}

// Bytes of an item after one read, so that maps compare in the same order.
std::string bytesAfterOneRead(const CT9Object& item) {
    CT9Object copy(item);
    const std::string b = recordBytes(copy);
    // A fresh target, so only what the bytes carry can reach the result.
    CT9Object back;
    readRecord(back, b);
    return recordBytes(back);
}

// Empty fixture; it only groups the tests under one name.
class DesignItemTest : public ::testing::Test {
protected:
};

TEST_F(DesignItemTest, RoundTripKeepsEveryFieldAndTheFileLayout) {
    CT9Object item = sampleDesignItem();
    // The sample is at item version 19, the current layout.
    const std::string first = recordBytes(item);
    EXPECT_EQ(item.itemVersion, 19);

    CT9Object back;
    readRecord(back, first);
    EXPECT_EQ(back.itemVersion, 19);
    EXPECT_EQ(back.panes, item.panes);
    EXPECT_EQ(back.frozenPanes, item.frozenPanes);
    EXPECT_EQ(back.mullionSegments, item.mullionSegments);
    EXPECT_EQ(back.transomSegments, item.transomSegments);
    EXPECT_EQ(back.mullionSections, item.mullionSections);
    EXPECT_EQ(back.transomSections, item.transomSections);
    EXPECT_EQ(back.frozenCillRect, item.frozenCillRect);
    EXPECT_EQ(back.georgianVerticalBars, item.georgianVerticalBars);
    EXPECT_EQ(back.columnGlassInset, item.columnGlassInset);
    EXPECT_EQ(back.breakHeights, item.breakHeights);
    EXPECT_EQ(back.cutStyle, QStringLiteral("FHLM"));
    EXPECT_EQ(back.doors.map.get(1)->leftLeaf.horizontalInDoor, item.doors.map.get(1)->leftLeaf.horizontalInDoor);
    EXPECT_EQ(back.doors.map.get(1)->rightLeaf.verticalCount, 1);
    EXPECT_EQ(back.cutLengths.get(QStringLiteral("Mullion - M1"))->cut,
              item.cutLengths.get(QStringLiteral("Mullion - M1"))->cut);
    EXPECT_EQ(back.glass.get(QStringLiteral("2"))->uGlass, 3.1);
    EXPECT_EQ(back.uValues.counter, 1);

    // Reading and writing once or twice gives the same bytes.
    EXPECT_EQ(recordBytes(back), first);
    // A second cycle shows that reading and writing is a fixed point, not a match that happens
    // once.
    CT9Object again;
    readRecord(again, recordBytes(back));
    EXPECT_EQ(recordBytes(again), first);
}

TEST_F(DesignItemTest, MemoryFollowsContentAndTheLayoutStaysFixed) {
    CT9Object empty;
    CT9Object item = sampleDesignItem();
    const std::string emptyBytes = recordBytes(empty);
    // Every region is in the file in full, even for a new item.
    EXPECT_GT(emptyBytes.size(), 2 * kSegmentBytes + 2 * kPaneBytes + 2 * kSectionBytes);

    CT9Object back;
    readRecord(back, recordBytes(item));
    // Reading keeps only the records in use: three panes, not 900 empty slots.
    EXPECT_EQ(back.panes.size(), 3u);
    EXPECT_EQ(back.frozenPanes.size(), 3u);
    EXPECT_EQ(back.mullionSegments.size(), 2u);
    EXPECT_EQ(back.transomSections.size(), 2u);
    EXPECT_EQ(back.paneVerticalPositions.size(), 20u);  // 25 in memory, 20 stored

    CT9Object none;
    // An empty item's bytes read back into empty lists, and minimumGlassArea keeps 0.3, the value
    // a new item was written with.
    readRecord(none, emptyBytes);
    EXPECT_TRUE(none.panes.empty());
    EXPECT_TRUE(none.frozenPanes.empty());
    EXPECT_TRUE(none.mullionSections.empty());
    EXPECT_TRUE(none.paneHorizontalPositions.empty());
    EXPECT_EQ(none.minimumGlassArea, 0.3);
}

TEST_F(DesignItemTest, CountsAndStaleRecordsDecideWhatIsKept) {
    CT9Object item;
    item.mullionCount = 2;
    item.transomCount = 1;
    item.paneCount = 4;
    item.mullionSectionCount = 2;
    item.panes.resize(4);  // all zero but in use
    // A record beyond the count that an older program left behind.
    CT9Object::slot(item.frozenPanes, 30) = test::samplePane(3);
    const std::string bytes = recordBytes(item);

    // Segment lists are sized from the counts, not from content. With 2 mullions and 1 transom
    // they hold (1+1) x 2 = 4 and 1 x (2+1) = 3 records, though none were filled.
    CT9Object back;
    readRecord(back, bytes);
    EXPECT_EQ(back.mullionSegments.size(), 4u);  // (transoms + 1) x mullions
    EXPECT_EQ(back.transomSegments.size(), 3u);  // transoms x (mullions + 1)
    EXPECT_EQ(back.panes.size(), 4u);
    EXPECT_EQ(back.mullionSections.size(), 2u);
    // frozenPanes is not bounded by paneCount: the record at index 30 is kept, giving 31 entries.
    ASSERT_EQ(back.frozenPanes.size(), 31u);
    EXPECT_EQ(back.frozenPanes[30], test::samplePane(3));
    // Writing again gives the same bytes, so the record left beyond the count survives a save.
    EXPECT_EQ(recordBytes(back), bytes);
    // at() past the end of the list yields an empty record instead of failing.
    EXPECT_EQ(CT9Object::at(back.frozenPanes, 500), PaneRecord{});
}

TEST_F(DesignItemTest, GeorgianPositionsBeyondTheTwentiethPaneAreNotStored) {
    CT9Object item = sampleDesignItem();
    ASSERT_EQ(item.paneVerticalPositions.size(), 25u);
    CT9Object back;
    readRecord(back, recordBytes(item));
    ASSERT_EQ(back.paneVerticalPositions.size(), 20u);
    EXPECT_EQ(back.paneVerticalPositions[19], item.paneVerticalPositions[19]);
    EXPECT_EQ(back.paneHorizontalPositions[0], item.paneHorizontalPositions[0]);
    // at() past the end gives zeros for any position.
    EXPECT_EQ(CT9Object::at(back.paneVerticalPositions, 22)[5], 0.0);
}

// Every older layout, written by the test writer, reads into what the
// current program holds for it and is written back in the current one.
TEST_F(DesignItemTest, OldItemVersionsAreWidenedOnRead) {
    // Ints per pane record by version: 51 for versions 1 and 2, 47 from 3 to 9, 49 from 10 to 15,
    // and 51 again from 16.
    struct Case {
        std::int32_t version;
        std::size_t paneInts;  // ints per pane record in that layout
    } cases[] = {{1, 51},  {2, 51},  {3, 47},  {4, 47},  {5, 47},  {6, 47},  {7, 47},  {8, 47},  {9, 47},
                 {10, 49}, {11, 49}, {12, 49}, {13, 49}, {14, 49}, {15, 49}, {16, 51}, {17, 51}, {18, 51},
                 {19, 51}};
    const CT9Object sample = sampleDesignItem();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string old = oldItemBytes(sample, c.version, c.paneInts);
        CT9Object back;
        ASSERT_NO_THROW(readRecord(back, old));  // every byte used, none missing
        EXPECT_EQ(back.itemVersion, c.version);

        // reserved lies among the ints that only the 49- and 51-int layouts hold, and trickleVent
        // among those only the 51-int layout holds. So each is non-zero exactly when its layout
        // carries it.
        const PaneRecord& p = back.frozenPanes[1];
        EXPECT_NE(p.glassHeight, 0);  // word 47: in every layout
        EXPECT_EQ(p.reserved != 0, c.paneInts >= 49);
        EXPECT_EQ(p.trickleVent != 0, c.paneInts == 51);

        // The expected item is the sample cut down to what version v held; both sides then pass
        // through one read so their map order agrees.
        CT9Object expected = narrowedTo(sample, c.version, c.paneInts);
        if (c.version <= 3) expected.glass = back.glass;  // rebuilt; see the next test
        EXPECT_EQ(recordBytes(back), bytesAfterOneRead(expected));
        // Writing the item back raises its version to 19.
        EXPECT_EQ(back.itemVersion, 19);
    }
}

// An item of version 3: glass records for its four frozen panes, the door
// pane taking the glass of the door whose number is the pane's.
TEST_F(DesignItemTest, OldItemGainsGlassRecords) {
    CT9Object item;
    item.paneCount = 4;
    item.defaultFixedGlass = QStringLiteral("F - fixed");
    item.defaultVentGlass = QStringLiteral("V - vent");
    // By the kinds expected below: pane 0 is fixed glass, pane 1 is a door pane (fill 6) numbered
    // 2, pane 2 is a vent (kind 1), and pane 3 is a dummy casement (fill 4).
    item.frozenPanes.resize(4);
    item.frozenPanes[0].number = 1;
    item.frozenPanes[1].fill = 6;
    item.frozenPanes[1].number = 2;
    item.frozenPanes[2].kind = 1;
    item.frozenPanes[3].fill = 4;
    // Door 5 carries a glass that must not be picked, since no pane has number 5; door 2 matches
    // pane 1.
    auto other = test::sampleDoor(QStringLiteral("5"));
    other->doorGlass = QStringLiteral("wrong");
    item.doors.add(std::move(other));
    item.doors.add(test::sampleDoor(QStringLiteral("2")));
    // Stored by version 4 and later only.
    auto kept = std::make_unique<CGlassUpdateObject>();
    kept->glass = QStringLiteral("by hand");
    item.glass.insert(QStringLiteral("0"), std::move(kept));

    for (std::int32_t v : {3, 4}) {
        SCOPED_TRACE(v);
        // Version 3 does not store the glass map; version 4 does.
        CT9Object back;
        readRecord(back, oldItemBytes(item, v, 47));
        if (v == 4) {
            EXPECT_EQ(back.glass.size(), 1u);
            continue;
        }
        // One glass record per frozen pane, keyed by the pane's index as text.
        ASSERT_EQ(back.glass.size(), 4u);
        const auto* g0 = back.glass.get(QStringLiteral("0"));
        const auto* g1 = back.glass.get(QStringLiteral("1"));
        const auto* g2 = back.glass.get(QStringLiteral("2"));
        const auto* g3 = back.glass.get(QStringLiteral("3"));
        EXPECT_EQ(g0->kind, CGlassUpdateObject::FixedGlass);
        EXPECT_EQ(g0->glass, QStringLiteral("F - fixed"));
        EXPECT_EQ(g0->category, QStringLiteral("Glass"));
        // A door pane leaves its own glass empty and fills the four leaf glasses from the door
        // whose number matches.
        EXPECT_EQ(g1->kind, CGlassUpdateObject::DoorGlass);
        EXPECT_TRUE(g1->glass.isEmpty());
        for (int leaf = 0; leaf < 4; ++leaf) {
            EXPECT_EQ(g1->leafGlass[leaf], QStringLiteral("G4 - 4mm toughened"));
            EXPECT_EQ(g1->leafCategory[leaf], QStringLiteral("Glass"));
        }
        EXPECT_EQ(g2->kind, CGlassUpdateObject::VentGlass);
        EXPECT_EQ(g2->glass, QStringLiteral("V - vent"));
        EXPECT_EQ(g3->kind, CGlassUpdateObject::DummyCasementGlass);
        EXPECT_EQ(g3->glass, QStringLiteral("V - vent"));
    }

    // A door pane whose number no door carries keeps empty leaf glasses.
    item.frozenPanes[1].number = 9;
    CT9Object back;
    readRecord(back, oldItemBytes(item, 3, 47));
    EXPECT_EQ(back.glass.get(QStringLiteral("1"))->kind, CGlassUpdateObject::DoorGlass);
    EXPECT_TRUE(back.glass.get(QStringLiteral("1"))->leafGlass[0].isEmpty());
}

// The cut block of a cut-length record grew from 10 ints to 12 (order file
// version 7) and 15 (version 24).
TEST_F(DesignItemTest, OldCutBlocksAreWidenedOnRead) {
    // The cases hit each end of the width ranges: 10 ints through order version 6, 12 from 7 to
    // 23, and 15 from 24.
    const struct {
        std::int32_t orderVersion;
        std::size_t ints;
    } cases[] = {{1, 10}, {6, 10}, {7, 12}, {23, 12}, {24, 15}, {33, 15}};
    CLengthObject len;
    len.memberName = QStringLiteral("Transome - T1");
    len.length = 812;
    len.kind = CLengthObject::Transom;
    len.materials.add(test::materialLine(QStringLiteral("T70")));
    std::int32_t cut[CutBlock::kInts];
    // The cut ints are numbered 1 upward, so any shifted or dropped int shows up.
    for (std::size_t i = 0; i < CutBlock::kInts; ++i) cut[i] = static_cast<std::int32_t>(i) + 1;
    len.cut.fromInts(cut);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.orderVersion);
        ArchiveWriter w;
        // Writes a cut-length record by hand in field order, with a cut block only c.ints wide.
        w.map("", len.materials.map);
        w.str("", len.memberName);
        for (auto x : {len.length, len.position, len.endType, len.kind, len.number, len.thickness, len.reserved,
                       len.materials.counter})
            w.i32("", x);
        w.i32s("", cut, c.ints);

        // Only the order version differs between cases; the reader takes the cut width from it.
        FileVersions v = FileVersions::current();
        v.order = c.orderVersion;
        CLengthObject back;
        readRecord(back, w.bytes(), v);
        std::int32_t got[CutBlock::kInts];
        back.cut.toInts(got);
        // Ints past the stored width come back as zero. At version 7, for example, every int from
        // index 12 on is 0.
        for (std::size_t i = 0; i < CutBlock::kInts; ++i) EXPECT_EQ(got[i], i < c.ints ? cut[i] : 0) << i;
        EXPECT_EQ(back.length, 812);
        EXPECT_EQ(back.materials.map.get(1)->code, QStringLiteral("T70"));
    }
}

// Stands in a questions list to see the system-file version it is read
// against; it never belongs there, so the read then fails.
class VersionProbeRecord : public CObject {
    QEL_RECORD(VersionProbeRecord)
public:
    // Static so the test can read it after the failed read; -1 means serialize never ran while
    // loading, and each case resets it.
    static inline std::int32_t seen = -1;
};
// Only notes the system version while loading and consumes no bytes.
void VersionProbeRecord::serialize(CArchive& ar) {
    if (ar.isLoading()) seen = ar.versions().system;
}

// The test's records join the registry by a call, as the program's do.
void registerTestRecords() {
    // A function-local static runs the registration once, however many tests call this.
    static const bool once = [] {
        registerRecord<VersionProbeRecord>();
        return true;
    }();
    (void)once;
}

// Material-in-length questions of items of version 8 and lower are read
// with the system-file version at least 50, and the version is put back
// also when the read fails.
TEST_F(DesignItemTest, OldItemQuestionsReadWithTheSystemVersionRaised) {
    registerTestRecords();
    // Item versions 8 and lower raise a system version below 50 to 50 and keep a higher one (88).
    // Versions 9 and later read with the version as set.
    const struct {
        std::int32_t itemVersion, systemVersion, seen;
    } cases[] = {{8, 45, 50}, {5, 10, 50}, {8, 88, 88}, {9, 45, 45}, {19, 45, 45}};
    CT9Object item;
    item.inLengthQuestions.set(QStringLiteral("1"), std::make_unique<VersionProbeRecord>());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.itemVersion);
        const std::string bytes = oldItemBytes(item, c.itemVersion, c.itemVersion <= 9 ? 47 : 51);
        FileVersions v = FileVersions::current();
        v.system = c.systemVersion;
        VersionProbeRecord::seen = -1;
        CT9Object back;
        ArchiveReader r(bytes);
        r.setVersions(v);
        // The probe record makes the item read fail, so the checks below cover the error path.
        EXPECT_THROW(back.serialize(r), ArchiveError);
        EXPECT_EQ(VersionProbeRecord::seen, c.seen);
        // The archive's system version is back to the value set, whether or not it was raised.
        EXPECT_EQ(r.versions().system, c.systemVersion);
    }
}

// Counts that do not fit the item's arrays make the file malformed.
TEST_F(DesignItemTest, HostileCountsAreRefused) {
    const struct {
        const char* what;
        std::function<void(CT9Object&)> spoil;
    } cases[] = {
        {"pane count 901", [](CT9Object& t) { t.paneCount = 901; }},
        {"negative pane count", [](CT9Object& t) { t.paneCount = -1; }},
        {"huge pane count", [](CT9Object& t) { t.paneCount = 0x7FFFFFFF; }},
        {"grid too large", [](CT9Object& t) { t.mullionCount = t.transomCount = 30; }},
        {"negative mullions", [](CT9Object& t) { t.mullionCount = -2; }},
        {"mullion sections", [](CT9Object& t) { t.mullionSectionCount = 901; }},
        {"transom sections", [](CT9Object& t) { t.transomSectionCount = -1; }},
        {"georgian bars", [](CT9Object& t) { t.georgianVerticalCount = 21; }},
        {"dummy bars", [](CT9Object& t) { t.frozenPanes[2].dummyMullionCount = 5; }},
    };
    {
        // This is the largest grid that still fits. 29 mullions and 29 transoms give 30 x 29 = 870
        // segments each way, within 900, while 30 and 30 give 31 x 30 = 930 and are refused.
        CT9Object fine = sampleDesignItem();
        fine.mullionCount = 29;
        fine.transomCount = 29;  // 30 x 29 = 870 segments each way
        CT9Object back;
        EXPECT_NO_THROW(readRecord(back, recordBytes(fine)));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CT9Object item = sampleDesignItem();
        c.spoil(item);
        const std::string bytes = recordBytes(item);
        CT9Object back;
        EXPECT_THROW(readRecord(back, bytes), ArchiveError);
        // Even a refused read leaves no more than 900 panes in the target.
        EXPECT_LE(back.panes.size(), 900u);
    }
}

// The door page never bounded its section counts, so files of the old
// program can carry more bars than a leaf has room for: they still load,
// and are written back as they were.
TEST_F(DesignItemTest, DoorBarCountsBeyondTheRoomLoadAsStored) {
    CT9Object item = sampleDesignItem();
    CDoorOrderObject* door = item.doors.map.get(1);
    door->leftLeaf.verticalCount = 6;
    door->rightLeaf.horizontalCount = 9;
    door->rightLeaf.midRailIndex = 7;
    const std::string bytes = recordBytes(item);

    CT9Object back;
    ASSERT_NO_THROW(readRecord(back, bytes));
    const CDoorOrderObject* d = back.doors.map.get(1);
    EXPECT_EQ(d->leftLeaf.verticalCount, 6);
    // The usable counts are clamped to the leaf's maximum, while the stored counts stay as read.
    EXPECT_EQ(d->leftLeaf.usableVertical(), DoorLeafBars::kMaxVertical);
    EXPECT_EQ(d->rightLeaf.horizontalCount, 9);
    EXPECT_EQ(d->rightLeaf.usableHorizontal(), DoorLeafBars::kMaxHorizontal);
    EXPECT_EQ(d->rightLeaf.midRailIndex, 7);
    CT9Object again;
    readRecord(again, recordBytes(back));
    // Two cycles later the bytes still equal the first write, so the over-range counts survive
    // saving.
    EXPECT_TRUE(recordBytes(again) == bytes);
}

TEST_F(DesignItemTest, CopiesShareNothing) {
    CT9Object item = sampleDesignItem();
    // The changes made through the copy reach nested maps of doors, cut lengths and glass, plus a
    // pane and a map entry; the original must see none of them.
    auto copy = std::make_unique<CT9Object>(item);
    copy->doors.map.get(1)->inLengthQuestions.map.get(1)->question = QStringLiteral("changed");
    copy->cutLengths.get(QStringLiteral("Mullion - M1"))->materials.map.get(1)->code = QStringLiteral("changed");
    copy->glass.get(QStringLiteral("0"))->leafGlass[0] = QStringLiteral("changed");
    copy->panes[0].width = -1;
    copy->inLengthMaterials.map.remove(QStringLiteral("1"));
    EXPECT_EQ(item.doors.map.get(1)->inLengthQuestions.map.get(1)->question, QStringLiteral("Sill"));
    EXPECT_EQ(item.cutLengths.get(QStringLiteral("Mullion - M1"))->materials.map.get(1)->code, QStringLiteral("M1"));
    EXPECT_EQ(item.glass.get(QStringLiteral("0"))->leafGlass[0], QStringLiteral("a"));
    EXPECT_NE(item.panes[0].width, -1);
    EXPECT_EQ(item.inLengthMaterials.map.size(), 2u);
    // Each door is a separate object in the copy.
    EXPECT_NE(copy->doors.map.get(1), item.doors.map.get(1));
}

TEST_F(DesignItemTest, CopyRenamesAndCopiesThePictures) {
    // The destination already holds a file under the name the first copy takes; the copy replaces
    // its contents.
    QTemporaryDir src, dst;
    test::writeAll(src.filePath(QStringLiteral("BMP12-3.bmp")), "first");
    test::writeAll(src.filePath(QStringLiteral("BMPRA12-3.bmp")), "second");
    test::writeAll(dst.filePath(QStringLiteral("BMP40-3.bmp")), "old");
    const CT9Object item = sampleDesignItem();

    // Into another order: the pictures take the new order number.
    auto other = copyDesignItem(item, QStringLiteral("40"), src.path(), false, dst.path());
    // With false, the second argument replaces the order part of each name: BMP12-3 becomes
    // BMP40-3, and the BMPRA prefix of the second picture is kept.
    EXPECT_EQ(other->pictureName, QStringLiteral("BMP40-3"));
    EXPECT_EQ(other->secondPictureName, QStringLiteral("BMPRA40-3"));
    EXPECT_EQ(test::readAll(dst.filePath(QStringLiteral("BMP40-3.bmp"))), QByteArray("first"));
    EXPECT_EQ(test::readAll(dst.filePath(QStringLiteral("BMPRA40-3.bmp"))), QByteArray("second"));
    EXPECT_EQ(other->doors.map.size(), 1u);

    // Within the order under a new item number, into the same folder.
    auto same = copyDesignItem(item, QStringLiteral("7"), src.path(), true);
    // With true, it replaces the item part instead: BMP12-3 becomes BMP12-7, copied within the
    // same folder.
    EXPECT_EQ(same->pictureName, QStringLiteral("BMP12-7"));
    EXPECT_EQ(same->secondPictureName, QStringLiteral("BMPRA12-7"));
    EXPECT_EQ(test::readAll(src.filePath(QStringLiteral("BMP12-7.bmp"))), QByteArray("first"));
    // Copying onto itself leaves the picture in place.
    auto self = copyDesignItem(item, QStringLiteral("3"), src.path(), true);
    // Item 3 maps the name onto itself, and the file keeps its contents.
    EXPECT_EQ(self->pictureName, QStringLiteral("BMP12-3"));
    EXPECT_EQ(test::readAll(src.filePath(QStringLiteral("BMP12-3.bmp"))), QByteArray("first"));

    // A missing picture is passed over; an empty name stays empty.
    CT9Object bare;
    bare.pictureName = QStringLiteral("BMP99-1");
    auto quiet = copyDesignItem(bare, QStringLiteral("5"), src.path(), false, dst.path());
    // The name is renamed even though there was no file to copy.
    EXPECT_EQ(quiet->pictureName, QStringLiteral("BMP5-1"));
    EXPECT_TRUE(quiet->secondPictureName.isEmpty());
    EXPECT_FALSE(QFile::exists(dst.filePath(QStringLiteral("BMP5-1.bmp"))));
}

TEST_F(DesignItemTest, PictureNamesFromAFileAreNeverPaths) {
    QTemporaryDir root;
    QDir(root.path()).mkdir(QStringLiteral("orders"));
    const QString folder = root.filePath(QStringLiteral("orders"));
    test::writeAll(root.filePath(QStringLiteral("secret.bmp")), "outside");
    CT9Object item;
    item.pictureName = QStringLiteral("../secret");
    item.secondPictureName = QStringLiteral("..\\secret");
    // Names holding .. with either slash are not used as paths: nothing lands in the folder, and
    // the file one level up is left untouched.
    auto copy = copyDesignItem(item, QStringLiteral("2"), folder, true);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files), QStringList{QStringLiteral("secret.bmp")});

    // Empty and dot names, either separator, a drive-style colon and a control character are all
    // rejected.
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "C:x", "x\n"})
        EXPECT_FALSE(isBareFileName(QString::fromLatin1(bad))) << bad;
    EXPECT_TRUE(isBareFileName(QStringLiteral("BMP12-3")));
}

}  // namespace
}  // namespace qel
