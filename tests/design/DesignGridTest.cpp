/*
 * Checks the grid model of an item, from the scaled frame through frozen sections, cut-length
 * records and panes, to the moves and equal spacing that keep them consistent. gridItem lays the
 * grid out in pixels, computeFrame fits the item to a fixed drawing area, and freezeDesign derives
 * the sections, records and frozen panes by cut style. DesignValues::read turns the system and any
 * add-on into the millimetre values that the moves, the spacing functions and
 * AssociateSideOnFrozenBoundWindowArray use to rebuild panes and glass after an edit. oddSystem's
 * distinct odd thicknesses make a value taken from the wrong member show up as a wrong number.
 * Operations report problems by returning or appending a message; an empty one means success.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "DesignFixture.h"
#include "data/WinSystemObject.h"
#include "design/DesignGrid.h"

namespace qel {
namespace {

using test::DesignShape;
using test::gridItem;
using test::oddSystem;

// Lets a RectRecord be compared with a tuple in left, top, right, bottom order, so expected
// rectangles can be written inline.
bool operator==(const RectRecord& a, std::tuple<int, int, int, int> b) {
    return std::tie(a.left, a.top, a.right, a.bottom) == b;
}

// Throws when the record is missing, so the test fails with the record's name rather than
// dereferencing null.
const CLengthObject& record(const CT9Object& item, const char* name) {
    const CLengthObject* r = item.cutLengths.get(QString::fromLatin1(name));
    if (!r) throw std::runtime_error(std::string("no record ") + name);
    return *r;
}

// ---- drawing area, scale and frame

TEST(DesignFrame, FixedDrawingAreaGivesTheDoorTemplate) {
    // Per case: the item size and cill, the expected pixel sizes, and the frame and cill
    // rectangles.
    struct Case {
        int w, h, c;
        int drawnWidth, drawnOverall, drawnFrame;
        std::tuple<int, int, int, int> frame, cill;
    } cases[] = {
        // 2100 / 399 mm per pixel: 1200 mm draws 227 pixels, not 228.
        {1200, 2100, 0, 227, 399, 399, {191, 65, 418, 464}, {185, 464, 424, 464}},
        {1801, 1203, 31, 399, 266, 259, {105, 131, 504, 390}, {99, 390, 510, 397}},
        {1201, 1501, 0, 319, 399, 399, {145, 65, 464, 464}, {139, 464, 470, 464}},
    };
    for (const Case& c : cases) {
        // The larger side in proportion maps to 399 pixels. For 1801 x 1203 with cill 31 the width
        // draws 399, the overall height 1203 * 399 / 1801 = 266.5, truncated to 266, and the frame
        // height 1172 * 399 / 1801 = 259.6, truncated to 259. That puts the frame at 131 to 390,
        // with 7 pixels of cill below.
        const FrameGeometry g = computeFrame(c.w, c.h, c.c);
        EXPECT_EQ(g.drawnWidth, c.drawnWidth) << c.w;
        EXPECT_EQ(g.drawnOverallHeight, c.drawnOverall) << c.w;
        EXPECT_EQ(g.drawnFrameHeight, c.drawnFrame) << c.w;
        EXPECT_TRUE(g.frame == c.frame) << c.w;
        EXPECT_TRUE(g.cill == c.cill) << c.w;
    }
    // A zero size draws nothing rather than dividing by zero.
    EXPECT_EQ(computeFrame(0, 0, 0).drawnWidth, 0);
}

TEST(DesignFrame, DoorTemplateGrid) {
    // With allPresent false every segment exists in the layout but none is present.
    auto item = gridItem({.width = 1200, .height = 2100, .cill = 0, .mullions = 1, .transoms = 1, .allPresent = false});
    ASSERT_EQ(item->mullionSegments.size(), 2u);
    ASSERT_EQ(item->transomSegments.size(), 2u);
    // The mullion sits at half the drawn width, 191 + 113 = 304, and the transom at half the
    // height, 65 + 199 = 264.
    EXPECT_EQ(item->mullionSegments[0].x1, 304);
    EXPECT_EQ(item->mullionSegments[0].y1, 65);
    EXPECT_EQ(item->mullionSegments[1].y2, 65 + 2 * 199);
    EXPECT_EQ(item->transomSegments[0].y1, 264);
    EXPECT_EQ(item->transomSegments[1].x2, 191 + 2 * 113);
    for (const auto& s : item->mullionSegments) EXPECT_EQ(s.present, 0);
    // With no present segment nothing divides the frame, so the single pane covers the whole frame
    // rectangle.
    EXPECT_EQ(item->paneCount, 1);  // no segment present: one pane
    EXPECT_TRUE((RectRecord{item->panes[0].x1, item->panes[0].y1, item->panes[0].x2, item->panes[0].y2}) ==
                std::make_tuple(191, 65, 418, 464));
}

TEST(DesignFrame, WorkingValuesComeFromTheSystemAndTheAddOn) {
    CSystemObject system = oddSystem();
    CT9Object item;
    item.width = 1201;
    item.height = 1501;
    item.cill = 31;
    // addOnWidth 7 comes off each flagged side: 1201 - 2 * 7 = 1187 across and 1501 - 7 = 1494
    // down, leaving a frame height of 1494 - 31 = 1463.
    item.addOnWidth = 7;
    item.addOnLeft = item.addOnRight = item.addOnTop = 1;
    DesignValues v = DesignValues::read(item, system);
    EXPECT_EQ(v.width, 1187);
    EXPECT_EQ(v.height, 1494);
    EXPECT_EQ(v.frameHeight(), 1463);
    EXPECT_EQ(v.sideOuter, 47);
    EXPECT_EQ(v.topOuter, 53);
    EXPECT_EQ(v.rcVent, 5);
    EXPECT_EQ(v.rcFixedHeightAllowance, 23);
    // With casementType 2, the pivot values replace those of both the vent and the fixed rebate
    // changers.
    item.casementType = 2;  // pivot values replace both rebate changers
    v = DesignValues::read(item, system);
    EXPECT_EQ(v.rcVent, 29);
    EXPECT_EQ(v.rcFixed, 29);
    EXPECT_EQ(v.rcVentHeightAllowance, 37);
    EXPECT_EQ(v.rcFixedWidthAllowance, 31);
}

// ---- freezing: sections, cut lengths, panes

TEST(DesignFreeze, NoMembersGivesOnePaneAndFourOuters) {
    const CSystemObject system = oddSystem();
    auto item = gridItem({.width = 1201, .height = 1501, .cill = 0});
    // freezeDesign returns an empty message on success and sets the frozen flag.
    EXPECT_TRUE(freezeDesign(*item, system).isEmpty());
    EXPECT_EQ(item->frozen, 1);
    EXPECT_EQ(item->mullionSectionCount, 0);
    EXPECT_EQ(item->transomSectionCount, 0);
    ASSERT_EQ(item->paneCount, 1);
    ASSERT_EQ(item->cutLengths.size(), 4u);
    struct Row {
        const char* name;
        // Records are numbered top, bottom, left, right; top and bottom take the 53 mm thickness
        // and the sides 47 mm.
        int kind, number, length, thickness, endType;
    } rows[] = {{"Outer Top 1", 3, 1, 1201, 53, 1},
                {"Outer Bottom 1", 4, 2, 1201, 53, 1},
                {"Outer Left 1", 5, 3, 1501, 47, 0},
                {"Outer Right 1", 6, 4, 1501, 47, 0}};
    for (const Row& r : rows) {
        const CLengthObject& rec = record(*item, r.name);
        EXPECT_EQ(rec.kind, r.kind) << r.name;
        EXPECT_EQ(rec.number, r.number) << r.name;
        EXPECT_EQ(rec.length, r.length) << r.name;
        EXPECT_EQ(rec.thickness, r.thickness) << r.name;
        EXPECT_EQ(rec.endType, r.endType) << r.name;
    }
    EXPECT_EQ(record(*item, "Outer Top 1").materials.map.get(QStringLiteral("1"))->code, QStringLiteral("OW"));
    EXPECT_EQ(record(*item, "Outer Left 1").materials.map.get(QStringLiteral("1"))->code, QStringLiteral("OH"));
    const PaneRecord& p = item->frozenPanes[0];
    EXPECT_EQ(p.width, 1201);
    EXPECT_EQ(p.height, 1501);
    // The opening loses an outer at each side, 1201 - 94 = 1107 and 1501 - 106 = 1395; plain fixed
    // glass equals the opening.
    EXPECT_EQ(p.openingWidth, 1201 - 2 * 47);
    EXPECT_EQ(p.openingHeight, 1501 - 2 * 53);
    EXPECT_EQ(p.glassWidth, p.openingWidth);
    // The pane's sides refer to record numbers: left is Outer Left (3), right Outer Right (4), top
    // 1 and bottom 2.
    EXPECT_EQ(std::tie(p.leftMember, p.rightMember, p.topMember, p.bottomMember), std::make_tuple(3, 4, 1, 2));
    EXPECT_EQ(std::tie(p.horizontalSides, p.verticalSides), std::make_tuple(1, 1));
    ASSERT_EQ(item->glass.size(), 1u);
    // Memory follows content: nothing past what the item holds.
    EXPECT_EQ(item->frozenPanes.size(), 1u);
    EXPECT_TRUE(item->mullionSections.empty());
}

TEST(DesignFreeze, CrossWithLongMullion) {
    const CSystemObject system = oddSystem();
    auto item = gridItem({.mullions = 1, .transoms = 1});  // 1801 x 1203, cill 31: frame 1801 x 1172
    freezeDesign(*item, system);
    ASSERT_EQ(item->mullionSectionCount, 1);
    ASSERT_EQ(item->transomSectionCount, 2);
    const SectionRecord& m1 = item->mullionSections[0];
    // The long mullion sits at 1801 / 2 = 900, truncated, and runs the whole 1172 mm frame height.
    EXPECT_EQ(std::tie(m1.number, m1.position, m1.length, m1.endType, m1.thickness),
              std::make_tuple(1, 900, 1172, 1, 61));
    // In pixels, 105 + 399 * 900 / 1801 = 304.4, truncated to 304; 131 and 390 are the frame's top
    // and bottom.
    EXPECT_EQ(std::tie(m1.x1, m1.y1, m1.x2, m1.y2), std::make_tuple(304, 131, 304, 390));
    for (std::size_t i = 0; i < 2; ++i) {
        const SectionRecord& t = item->transomSections[i];
        EXPECT_EQ(std::tie(t.position, t.length, t.endType, t.thickness), std::make_tuple(586, 900, 2, 67));
        // The transom's y is 131 + 259 * 586 / 1172 = 260.5, truncated to 260.
        EXPECT_EQ(t.y1, 260);
    }
    EXPECT_EQ(item->transomSections[0].x2, 304);
    EXPECT_EQ(item->transomSections[1].x1, 304);
    // Record numbers go mullions first, then transoms, then the outer top, bottom, left and right,
    // so Outer Right is 7.
    EXPECT_EQ(record(*item, "Mullion - M1").number, 1);
    EXPECT_EQ(record(*item, "Transome - T1").number, 2);
    EXPECT_EQ(record(*item, "Transome - T2").number, 3);
    EXPECT_EQ(record(*item, "Transome - T2").materials.map.get(QStringLiteral("1"))->code, QStringLiteral("TRA"));
    EXPECT_EQ(record(*item, "Outer Top 1").number, 4);
    EXPECT_EQ(record(*item, "Outer Right 1").number, 7);
    EXPECT_EQ(record(*item, "Outer Top 1").endType, 0);  // no one pane holds both ends

    // Panes run row by row: top left, top right, bottom left, bottom right. Their member numbers
    // follow that layout, for instance 6 is Outer Left and 1 is the mullion.
    ASSERT_EQ(item->paneCount, 4);
    struct Row {
        int left, right, top, bottom, openingW, openingH, hSides, vSides;
    } rows[] = {
        // 900 - 47 - 30.5 and 586 - 53 - 33.5, truncated
        {6, 1, 4, 2, 822, 499, 2, 2},
        {1, 7, 4, 3, 822, 499, 2, 2},
        {6, 1, 2, 5, 822, 499, 2, 2},
        {1, 7, 3, 5, 822, 499, 2, 2},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const PaneRecord& p = item->frozenPanes[i];
        const Row& r = rows[i];
        EXPECT_EQ(std::tie(p.width, p.height), std::make_tuple(900, 586)) << i;
        EXPECT_EQ(std::tie(p.leftMember, p.rightMember, p.topMember, p.bottomMember),
                  std::tie(r.left, r.right, r.top, r.bottom))
            << i;
        EXPECT_EQ(std::tie(p.openingWidth, p.openingHeight), std::tie(r.openingW, r.openingH)) << i;
        EXPECT_EQ(std::tie(p.horizontalSides, p.verticalSides), std::tie(r.hSides, r.vSides)) << i;
        EXPECT_EQ(p.number, static_cast<int>(i) + 1);
    }
}

TEST(DesignFreeze, MullionStoppingAtATransomDoesNotSplitIt) {
    const CSystemObject system = oddSystem();
    // Only some segments are present, so the mullion stops at the transom and the transom spans
    // the frame in one piece.
    auto item = gridItem({.mullions = 1, .transoms = 1, .allPresent = false,
                          .mullionSegments = {{0, 1}}, .transomSegments = {{1, 0}, {1, 1}}});
    freezeDesign(*item, system);
    ASSERT_EQ(item->mullionSectionCount, 1);
    EXPECT_EQ(std::tie(item->mullionSections[0].length, item->mullionSections[0].endType), std::make_tuple(586, 2));
    ASSERT_EQ(item->transomSectionCount, 1);
    EXPECT_EQ(std::tie(item->transomSections[0].length, item->transomSections[0].endType),
              std::make_tuple(1801, 1));
    ASSERT_EQ(item->paneCount, 3);
    EXPECT_EQ(item->frozenPanes[2].width, 1801);
    // The full-width pane loses only the two 47 mm side outers.
    EXPECT_EQ(item->frozenPanes[2].openingWidth, 1801 - 94);
    // The long-transom style splits the mullion-free transom the same way.
    auto lt = gridItem({.mullions = 1, .transoms = 1, .cutStyle = QStringLiteral("MLT")});
    freezeDesign(*lt, system);
    EXPECT_EQ(lt->transomSectionCount, 1);
    EXPECT_EQ(lt->mullionSectionCount, 2);
    EXPECT_EQ(lt->mullionSections[1].endType, 2);
}

TEST(DesignFreeze, FhlmSplitsTopAndBottomAtMullions) {
    const CSystemObject system = oddSystem();
    // The two mullions sit at 1801 / 3 and 2 * 1801 / 3, truncated to 600 and 1200.
    auto item = gridItem({.mullions = 2, .cutStyle = QStringLiteral("FHLM")});
    freezeDesign(*item, system);
    ASSERT_EQ(item->mullionSectionCount, 2);
    EXPECT_EQ(item->mullionSections[0].position, 600);
    EXPECT_EQ(item->mullionSections[1].position, 1200);
    // 600 - 47 - 30.5; 1200 - 630.5 - 30.5; 1801 - 47 - 1230.5
    struct Row {
        const char* name;
        int number, length, endType;
    } rows[] = {{"Outer Top 1", 3, 522, 2},    {"Outer Top 2", 4, 539, 3},    {"Outer Top 3", 5, 523, 2},
                {"Outer Bottom 1", 6, 522, 2}, {"Outer Bottom 2", 7, 539, 3}, {"Outer Bottom 3", 8, 523, 2},
                {"Outer Left 1", 9, 1172, 0},  {"Outer Right 1", 10, 1172, 0}};
    for (const Row& r : rows) {
        const CLengthObject& rec = record(*item, r.name);
        EXPECT_EQ(std::tie(rec.number, rec.length, rec.endType), std::tie(r.number, r.length, r.endType)) << r.name;
    }
    EXPECT_EQ(item->cutLengths.size(), 10u);
    ASSERT_EQ(item->paneCount, 3);
    EXPECT_EQ(item->frozenPanes[1].topMember, 4);
    EXPECT_EQ(item->frozenPanes[2].bottomMember, 8);
    // The middle pane is bounded by half a mullion on each side: 600 - 2 * 30.5 = 539.
    EXPECT_EQ(item->frozenPanes[1].openingWidth, 600 - 61);
}

TEST(DesignFreeze, FwltSplitsLeftAndRightAtTransoms) {
    const CSystemObject system = oddSystem();
    auto item = gridItem({.transoms = 2, .cutStyle = QStringLiteral("FWLT")});
    freezeDesign(*item, system);
    ASSERT_EQ(item->transomSectionCount, 2);
    // The transoms sit at thirds of the 1172 mm frame height, truncated: 390 and 781, leaving side
    // pieces of 390, 391 and 391.
    EXPECT_EQ(item->transomSections[0].position, 390);
    EXPECT_EQ(item->transomSections[1].position, 781);
    for (const char* side : {"Left", "Right"}) {
        const QString base = QStringLiteral("Outer %1 ").arg(QLatin1String(side));
        EXPECT_EQ(item->cutLengths.get(base + QLatin1Char('1'))->length, 390) << side;
        EXPECT_EQ(item->cutLengths.get(base + QLatin1Char('2'))->length, 391) << side;
        EXPECT_EQ(item->cutLengths.get(base + QLatin1Char('3'))->length, 391) << side;
    }
    // The middle pane's sides run along the second outer pieces.
    const PaneRecord& middle = item->frozenPanes[1];
    EXPECT_EQ(middle.leftMember, item->cutLengths.get(QStringLiteral("Outer Left 2"))->number);
    EXPECT_EQ(middle.rightMember, item->cutLengths.get(QStringLiteral("Outer Right 2"))->number);
}

TEST(DesignFreeze, FwltEdgeTolerances) {
    // A transom end counts on the left edge within 1 pixel, on the right
    // edge within 3.
    struct Case {
        // Per case: the pixel gaps between the transom's ends and the frame edges, and the
        // expected number of left and right outer pieces.
        int leftGap, rightGap;
        int leftPieces, rightPieces;
    } cases[] = {{0, 0, 2, 2}, {1, 3, 2, 2}, {2, 3, 1, 2}, {1, 4, 2, 1}};
    const CSystemObject system = oddSystem();
    for (const Case& c : cases) {
        auto item = gridItem({.transoms = 1, .cutStyle = QStringLiteral("FWLT")});
        freezeDesign(*item, system);
        const DesignValues v = DesignValues::read(*item, system);
        SectionRecord& t = item->transomSections[0];
        t.x1 = item->frozenFrameRect.left + c.leftGap;
        t.x2 = item->frozenFrameRect.right - c.rightGap;
        QString messages;
        // Moving the transom to the position it already has only recomputes the outer pieces
        // against the new pixel ends.
        moveTransom(*item, v, 0, t.position, messages);  // refreshes the outer pieces
        int left = 0, right = 0;
        // Counts the records of each kind to find how many pieces each side was cut into.
        item->cutLengths.forEachRecord([&](const QString&, const CLengthObject& r) {
            left += r.kind == CLengthObject::OuterLeft;
            right += r.kind == CLengthObject::OuterRight;
        });
        EXPECT_EQ(left, c.leftPieces) << c.leftGap;
        EXPECT_EQ(right, c.rightPieces) << c.rightGap;
    }
}

// ---- fills, glass sizes, vent types

struct GlassCase {
    // Per case: a label, the pane kind and fill, the item's casement type, the dummy vent and
    // rebate-changer flags, and the expected glass size.
    const char* what;
    int kind, fill, casementType;
    bool dummyVent, rcFixed;
    int glassWidth, glassHeight;
};

TEST(DesignFreeze, GlassSizesByFill) {
    // One pane 1201 x 1501: opening 1107 x 1395.
    const GlassCase cases[] = {
        {"fixed", 0, 0, 0, false, false, 1107, 1395},
        {"vent", 1, 0, 0, false, false, 1107 + 18 - 26, 1395 + 18 - 34},
        {"rc vent", 1, 2, 0, false, false, 1099 + 10 - 6, 1379 + 10 - 14},
        {"rc fixed", 0, 0, 0, false, true, 1107 + 22 - 38, 1395 + 22 - 46},
        {"dummy casement", 0, 0, 0, true, false, 1099, 1379},
        {"pivot vent", 1, 0, 2, false, false, 1099 + 58 - 62, 1379 + 58 - 74},
        {"pivot rc fixed", 0, 0, 2, false, true, 1107 + 58 - 62, 1395 + 58 - 74},
    };
    const CSystemObject system = oddSystem();
    for (const GlassCase& c : cases) {
        auto item = gridItem({.width = 1201, .height = 1501, .cill = 0});
        item->panes[0].kind = c.kind;
        item->panes[0].fill = c.fill;
        item->casementType = c.casementType;
        item->dummyVent = c.dummyVent;
        item->rcFixed = c.rcFixed;
        // The pane and item settings are all made before the freeze, which is where the glass size
        // is derived.
        freezeDesign(*item, system);
        EXPECT_EQ(item->frozenPanes[0].glassWidth, c.glassWidth) << c.what;
        EXPECT_EQ(item->frozenPanes[0].glassHeight, c.glassHeight) << c.what;
    }
}

TEST(DesignFreeze, SpecialTransomsAddToVentGlassHeight) {
    const CSystemObject system = oddSystem();
    auto item = gridItem({.transoms = 2, .cutStyle = QStringLiteral("MLT")});
    item->panes[1].kind = 1;  // the middle pane is a vent
    freezeDesign(*item, system);
    const DesignValues v = DesignValues::read(*item, system);
    // The height of the middle vent's glass before any transom is flagged.
    const std::int32_t plain = item->frozenPanes[1].glassHeight;
    item->cutLengths.get(QStringLiteral("Transome - T1"))->cut.transom100 = 1;
    // Changing a record's flag alone does not change the panes;
    // AssociateSideOnFrozenBoundWindowArray recomputes them from the records.
    AssociateSideOnFrozenBoundWindowArray(*item, v);
    EXPECT_EQ(item->frozenPanes[1].glassHeight, plain + 21);
    item->cutLengths.get(QStringLiteral("Transome - T2"))->cut.transom100 = 1;
    AssociateSideOnFrozenBoundWindowArray(*item, v);
    // Each flagged transom bounding the vent adds 21, so both together add 42.
    EXPECT_EQ(item->frozenPanes[1].glassHeight, plain + 42);
    // A fixed pane under a special transom keeps its glass.
    EXPECT_EQ(item->frozenPanes[2].glassHeight, item->frozenPanes[2].openingHeight);
}

TEST(DesignFreeze, DoorPaneSizesItsDoor) {
    const CSystemObject system = oddSystem();
    auto item = gridItem({.width = 1201, .height = 1501, .cill = 0});
    freezeDesign(*item, system);
    // Without a vent a new freeze derives the panes again: the door is
    // placed on the frozen pane, as the door dialogs do.
    item->frozenPanes[0].fill = 6;
    auto door = std::make_unique<CDoorOrderObject>();
    door->doorNumber = QStringLiteral("1");
    door->leftOverlap = 3;
    door->rightOverlap = 5;
    door->topOverlap = 7;
    door->bottomOverlap = 9;
    item->doors.add(std::move(door));
    AssociateSideOnFrozenBoundWindowArray(*item, DesignValues::read(*item, system));
    const CDoorOrderObject* d = item->doors.map.get(QStringLiteral("1"));
    // The door takes the pane opening plus its overlaps: 3 + 1107 + 5 across and 1395 + 7 + 9
    // down.
    EXPECT_EQ(d->width, 3 + 1107 + 5);
    EXPECT_EQ(d->height, 1395 + 7 + 9);
}

TEST(DesignFreeze, VentTypesOnFirstAndSecondFreeze) {
    struct Case {
        // Per case: casementType, the vent type set before the freeze, and the type after the
        // first freeze and after a second freeze called with true.
        int casementType, before, first, second;
    } cases[] = {
        {1, 0, 4, 4}, {1, 5, 5, 5}, {2, 3, 6, 6}, {2, 7, 7, 7}, {3, 1, 8, 8}, {0, 5, 1, 1}, {0, 9, 0, 0},
    };
    const CSystemObject system = oddSystem();
    for (const Case& c : cases) {
        auto item = gridItem({.mullions = 1});
        item->panes[1].kind = 1;
        item->panes[1].ventType = c.before;
        item->casementType = c.casementType;
        freezeDesign(*item, system);
        EXPECT_EQ(item->frozenPanes[1].ventType, c.first) << c.casementType << " " << c.before;
        // Fixed panes and vents are numbered separately, so the first of each kind is number 1.
        EXPECT_EQ(item->frozenPanes[1].number, 1);
        EXPECT_EQ(item->frozenPanes[0].number, 1);
        freezeDesign(*item, system, true);
        EXPECT_EQ(item->frozenPanes[1].ventType, c.second) << c.casementType << " " << c.before;
    }
    CSystemObject vs = system;
    // A system category of "Sash VS" sets its own vent types on both panes.
    vs.category1 = QStringLiteral("Sash VS");
    auto item = gridItem({.mullions = 1});
    item->panes[1].kind = 1;
    freezeDesign(*item, vs);
    EXPECT_EQ(item->frozenPanes[0].ventType, 11);
    EXPECT_EQ(item->frozenPanes[1].ventType, 10);
}

TEST(DesignFreeze, ZTransomBetweenVentAndFixedPane) {
    const CSystemObject system = oddSystem();
    auto item = gridItem({.width = 1201, .height = 1501, .cill = 0, .transoms = 1});
    item->panes[0].kind = 1;  // vent above, fixed below
    item->zTransom = 1;
    EXPECT_TRUE(freezeDesign(*item, system).isEmpty());
    const CLengthObject& t1 = record(*item, "Transome - T1");
    // The Z transom replaces the plain 67 mm transom with 71 mm and two material lines, ZT1 and
    // ZT2, so the material counter ends at 2.
    EXPECT_EQ(t1.thickness, 71);
    EXPECT_EQ(t1.cut.transom100, 1);
    EXPECT_EQ(t1.cut.nonStandardMember, 1);
    ASSERT_EQ(t1.materials.map.size(), 2u);
    EXPECT_EQ(t1.materials.map.get(QStringLiteral("1"))->code, QStringLiteral("ZT1"));
    EXPECT_EQ(t1.materials.counter, 2);
    EXPECT_EQ(item->transomSections[0].thickness, 71);
    EXPECT_EQ(item->transomSections[0].thicknessDiffers, 1);
    const PaneRecord& vent = item->frozenPanes[0];
    const PaneRecord& fixed = item->frozenPanes[1];
    // The fixed pane below a Z transom is given fill 9, which changes how its glass is sized.
    EXPECT_EQ(fixed.fill, 9);
    // 750 - 53 - 35.5 = 661; the vent gains the special-transom adjustment,
    // the fill 9 pane the insert less its allowance at the frame.
    EXPECT_EQ(vent.openingHeight, 661);
    EXPECT_EQ(vent.glassHeight, 661 + 18 - 34 + 21);
    EXPECT_EQ(fixed.glassHeight, 661 + 41 - 43);

    auto shortMullion = gridItem({.mullions = 1, .transoms = 1, .allPresent = false,
                                  .mullionSegments = {{0, 1}}, .transomSegments = {{1, 0}, {1, 1}}});
    shortMullion->zTransom = 1;
    // A Z transom with a short mullion is refused with this exact message, and the transom keeps
    // its plain 67 mm thickness.
    EXPECT_EQ(freezeDesign(*shortMullion, system),
              QStringLiteral("Z Transom does not allow short Mullions.!! \nPlease change the system or remove Z Transom.!! "));
    EXPECT_EQ(record(*shortMullion, "Transome - T1").thickness, 67);
}

// ---- moves and spacing

TEST(DesignMoves, MullionMoveCarriesTransomEndsAndPanes) {
    // Moves the only mullion from 900 to 910 and checks that the transoms, records and panes
    // follow it.
    const CSystemObject system = oddSystem();
    auto item = gridItem({.mullions = 1, .transoms = 1});
    freezeDesign(*item, system);
    const DesignValues v = DesignValues::read(*item, system);
    item->frozenPanes[1].kind = 1;
    item->frozenPanes[1].fill = 1;
    item->frozenPanes[1].dummyMullionCount = 2;
    item->frozenPanes[1].dummyMullionFromFrame[0] = 100;
    QString messages;
    moveMullion(*item, v, 0, 910, messages);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(item->mullionSections[0].position, 910);
    // The mullion's pixel x is 105 + 399 * 910 / 1801 = 306.6, truncated to 306; the second
    // transom starts there too.
    EXPECT_EQ(item->mullionSections[0].x1, 306);  // 105 + 399 * 910 / 1801
    EXPECT_EQ(item->transomSections[0].length, 910);  // ends on the mullion
    EXPECT_EQ(item->transomSections[1].length, 890);  // starts on it
    EXPECT_EQ(item->transomSections[1].x1, 306);
    EXPECT_EQ(record(*item, "Transome - T1").length, 910);
    EXPECT_EQ(record(*item, "Transome - T2").length, 890);
    EXPECT_EQ(record(*item, "Mullion - M1").position, 910);
    EXPECT_EQ(item->frozenPanes[0].width, 910);
    EXPECT_EQ(item->frozenPanes[1].width, 890);
    EXPECT_EQ(item->frozenPanes[2].width, 910);
    // The left pane's opening is 910 - 47 - 30.5 = 832.5, truncated to 832; the top right pane's
    // right side is Outer Right, record 7.
    EXPECT_EQ(item->frozenPanes[0].openingWidth, 832);  // 910 - 47 - 30.5
    EXPECT_EQ(item->frozenPanes[1].rightMember, 7);
    // The vent's dummy grid goes.
    EXPECT_EQ(item->frozenPanes[1].fill, 0);
    EXPECT_EQ(item->frozenPanes[1].dummyMullionCount, 0);
    EXPECT_EQ(item->frozenPanes[1].dummyMullionFromFrame[0], 0);
}

TEST(DesignMoves, TransomMoveAndFixedMullionLength) {
    const CSystemObject system = oddSystem();
    auto item = gridItem({.mullions = 1, .transoms = 1, .cutStyle = QStringLiteral("MLT")});
    freezeDesign(*item, system);
    const DesignValues v = DesignValues::read(*item, system);
    CLengthObject* m1 = item->cutLengths.get(QStringLiteral("Mullion - M1"));
    // With the fixed-length mark set, a move keeps the record's cut length (555) and records the
    // new section length (600) separately.
    m1->cut.fixedLengthMark = 1;
    m1->length = 555;
    QString messages;
    moveTransom(*item, v, 0, 600, messages);
    EXPECT_EQ(item->mullionSections[0].length, 600);  // ends on the transom
    EXPECT_EQ(item->mullionSections[1].length, 572);  // starts on it
    EXPECT_EQ(m1->length, 555);
    EXPECT_EQ(m1->cut.sectionLength, 600);
    // The second mullion takes the rest of the 1172 mm frame height: 1172 - 600 = 572.
    EXPECT_EQ(record(*item, "Mullion - M2").length, 572);
    EXPECT_EQ(item->frozenPanes[0].height, 600);
    EXPECT_EQ(item->frozenPanes[3].height, 572);

    // A refresh that misses a record says so.
    item->cutLengths.remove(QStringLiteral("Mullion - M2"));
    moveTransom(*item, v, 0, 610, messages);
    EXPECT_EQ(messages, QStringLiteral("Mullion Error in Length Object.!!!"));
}

TEST(DesignMoves, EqualPositions) {
    struct Case {
        double length, outer, member;
        // Per case: the length, the outer and member thicknesses, and the expected centre
        // positions, one per member.
        std::vector<std::int32_t> positions;
    } cases[] = {
        {2000, 50, 60, {673, 1327}},
        {2000, 50, 60, {510, 1000, 1490}},
        {2000, 50, 60, {347, 673, 1000, 1327, 1653}},
        {1801, 47, 61, {605, 1195}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(equalPositions(c.length, c.outer, c.member, c.positions.size()), c.positions) << c.positions.size();
}

TEST(DesignMoves, EqualMullionsAndTransomsOnAnItem) {
    CSystemObject system = oddSystem();
    system.outer.heightThickness = 50;
    system.mullion.totalThickness = 60;
    auto item = gridItem({.width = 2000, .mullions = 2, .transoms = 1});
    freezeDesign(*item, system);
    const DesignValues v = DesignValues::read(*item, system);
    // The freeze places the first of two mullions at 2000 / 3 = 666, truncated; equal spacing
    // moves it to 673.
    EXPECT_EQ(item->mullionSections[0].position, 666);
    EXPECT_TRUE(equalMullions(*item, v).isEmpty());
    EXPECT_EQ(item->mullionSections[0].position, 673);
    EXPECT_EQ(item->mullionSections[1].position, 1327);
    EXPECT_EQ(item->frozenPanes[0].openingWidth, 593);
    // One transom goes to the middle of the frame height.
    EXPECT_TRUE(equalTransoms(*item, v).isEmpty());
    // With MLM the single transom line is cut into three sections, and each one moves to half the
    // 1172 mm frame height.
    for (std::size_t i = 0; i < sectionCount(item->transomSections); ++i)
        EXPECT_EQ(item->transomSections[i].position, 586);
    // One-third: (1203 - 106 - 31 - 67) / 3 + 53 + 33.5
    EXPECT_TRUE(oneThirdTransom(*item, v).isEmpty());
    // (1203 - 106 - 31 - 67) / 3 + 53 + 33.5 = 419.5, stored as 419.
    EXPECT_EQ(item->transomSections[0].position, 419);
    EXPECT_EQ(item->transomSections[2].position, 419);
}

// After equal spacing every size across the spaced members comes from their
// positions: panes, openings and the crossing members add up to the frame.
struct Spaced {
    // Item size, member counts and the four thicknesses, in mm, that spacedSystem writes into the
    // system.
    int width, height, mullions, transoms;
    double sideOuter, topOuter, mullion, transom;
};

// Spaced's sideOuter goes to the outer's heightThickness and topOuter to its widthThickness.
CSystemObject spacedSystem(const Spaced& c) {
    CSystemObject system = oddSystem();
    system.outer.heightThickness = c.sideOuter;
    system.outer.widthThickness = c.topOuter;
    system.mullion.totalThickness = c.mullion;
    system.transom.totalThickness = c.transom;
    return system;
}

// Along one direction: the members' distinct positions, every pane's size
// and opening between them, and the crossing sections' lengths.
void expectSizesAddUp(const CT9Object& item, const DesignValues& v, bool mullions, const std::string& what,
                       bool equal = true) {
    const auto& members = mullions ? item.mullionSections : item.transomSections;
    const auto& crossing = mullions ? item.transomSections : item.mullionSections;
    const std::int32_t length = static_cast<std::int32_t>(mullions ? v.width : v.frameHeight());
    const double outer = mullions ? v.sideOuter : v.topOuter;
    const double member = mullions ? v.mullion : v.transom;
    const int lines = mullions ? item.mullionCount : item.transomCount;
    // Edge of each grid line in millimetres: index 0 is the frame start, lines + 1 the frame end,
    // and lines that have no section stay at -1.
    std::vector<std::int32_t> edge(static_cast<std::size_t>(lines) + 2, -1);  // by grid line
    edge.front() = 0;
    edge.back() = length;
    // Section lines count from 0, so each is stored one place past the frame start.
    for (std::size_t i = 0; i < sectionCount(members); ++i) edge[static_cast<std::size_t>(members[i].line) + 1] = members[i].position;

    std::map<int, std::int32_t> paneSum, crossingSum;
    std::int32_t fewest = length, most = 0;
    for (std::size_t i = 0; i < frozenPaneCount(item); ++i) {
        const PaneRecord& p = item.frozenPanes[i];
        // A pane spans from grid line a to grid line b, along columns for mullions and along rows
        // for transoms.
        const int a = mullions ? p.c1 : p.r1, b = mullions ? p.c2 : p.r2;
        const std::int32_t size = mullions ? p.width : p.height;
        const std::int32_t opening = mullions ? p.openingWidth : p.openingHeight;
        EXPECT_EQ(size, edge[static_cast<std::size_t>(b)] - edge[static_cast<std::size_t>(a)]) << what << " pane " << i;
        // A pane loses a full outer at a frame edge and half a member elsewhere; the opening is
        // then truncated to whole millimetres.
        const double take = (a == 0 ? outer : member / 2) + (b == lines + 1 ? outer : member / 2);
        EXPECT_EQ(opening, static_cast<std::int32_t>(size - take)) << what << " pane " << i;
        // Glass of a plain fixed pane is its opening.
        EXPECT_EQ(mullions ? p.glassWidth : p.glassHeight, opening) << what << " pane " << i;
        // Panes are summed per row (or per column), and each sum must equal the frame length, so
        // the panes tile it with no gap or overlap.
        paneSum[mullions ? p.r1 : p.c1] += size;
        fewest = std::min(fewest, opening);
        most = std::max(most, opening);
    }
    for (const auto& [row, sum] : paneSum) EXPECT_EQ(sum, length) << what << " panes of " << row;
    if (equal) {
        EXPECT_LE(most - fewest, 1) << what << " openings " << fewest << " to " << most;  // to the millimetre
    }
    // The crossing sections on each line must also add up to the frame length, and their records
    // must carry the section lengths.
    for (std::size_t i = 0; i < sectionCount(crossing); ++i) {
        const SectionRecord& s = crossing[i];
        crossingSum[s.line] += s.length;
        const QString name = mullions ? transomRecordName(s.number) : mullionRecordName(s.number);
        EXPECT_EQ(item.cutLengths.get(name)->length, s.length) << what << ' ' << name.toStdString();
    }
    for (const auto& [line, sum] : crossingSum) EXPECT_EQ(sum, length) << what << " crossing line " << line;
}

TEST(DesignMoves, EqualSpacingSizesAddUpToTheFrame) {
    const Spaced cases[] = {
        {2000, 1500, 2, 1, 50, 50, 60, 60},   // the edge case: 593, 594, 593
        {2000, 1500, 5, 2, 50, 50, 60, 60},   // six panes, none a millimetre short
        {2400, 2100, 3, 3, 47, 53, 61, 67},   // odd members
        {3001, 1203, 4, 1, 70, 64, 84, 90},
        {1801, 2403, 1, 4, 47, 53, 61, 67},
        {1200, 1200, 6, 6, 45, 45, 56, 56},
    };
    for (const Spaced& c : cases) {
        const CSystemObject system = spacedSystem(c);
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.mullions) + "/" +
                                 std::to_string(c.transoms);
        // Long mullions split the transoms; long transoms split the mullions.
        for (const char* style : {"MLM", "MLT"}) {
            auto item = gridItem({.width = c.width, .height = c.height, .mullions = c.mullions,
                                  .transoms = c.transoms, .cutStyle = QString::fromLatin1(style)});
            freezeDesign(*item, system);
            const DesignValues v = DesignValues::read(*item, system);
            // Both directions are spaced before checking, so the crossing sections' lengths
            // reflect the final positions.
            ASSERT_TRUE(equalMullions(*item, v).isEmpty());
            ASSERT_TRUE(equalTransoms(*item, v).isEmpty());
            expectSizesAddUp(*item, v, true, what + style + " mullions");
            expectSizesAddUp(*item, v, false, what + style + " transoms");
            // The mullion's record keeps the same position as its section after spacing.
            EXPECT_EQ(record(*item, "Mullion - M1").position, item->mullionSections[0].position);
        }
    }

    // One transom at a third of the frame height.
    const Spaced c{1801, 1203, 1, 1, 47, 53, 61, 67};
    auto item = gridItem({.mullions = 1, .transoms = 1, .cutStyle = QStringLiteral("MLT")});
    const CSystemObject system = spacedSystem(c);
    freezeDesign(*item, system);
    const DesignValues v = DesignValues::read(*item, system);
    ASSERT_TRUE(oneThirdTransom(*item, v).isEmpty());
    EXPECT_EQ(item->transomSections[0].position, 419);
    // The two transom rows differ in height here, so the openings are not expected to be within a
    // millimetre of each other.
    expectSizesAddUp(*item, v, false, "one third", false);
}

TEST(DesignMoves, EqualMullionsOfTheEdgeCase) {
    // Only the mullion values matter here; the transom count given to spacedSystem plays no part.
    const CSystemObject system = spacedSystem({2000, 1500, 2, 0, 50, 50, 60, 60});
    auto item = gridItem({.width = 2000, .height = 1500, .mullions = 2, .transoms = 1});
    freezeDesign(*item, system);
    const DesignValues v = DesignValues::read(*item, system);
    ASSERT_TRUE(equalMullions(*item, v).isEmpty());
    std::vector<std::int32_t> widths, openings, glass, transoms;
    for (std::size_t i = 0; i < 3; ++i) {
        widths.push_back(item->frozenPanes[i].width);
        openings.push_back(item->frozenPanes[i].openingWidth);
        glass.push_back(item->frozenPanes[i].glassWidth);
        transoms.push_back(item->transomSections[i].length);
    }
    // The middle pane lies between two mullion centres, 1327 - 673 = 654, and the outer panes are
    // 673 wide. The openings are 654 - 60 = 594 and 673 - 50 - 30 = 593.
    EXPECT_EQ(widths, (std::vector<std::int32_t>{673, 654, 673}));
    EXPECT_EQ(openings, (std::vector<std::int32_t>{593, 594, 593}));
    EXPECT_EQ(glass, (std::vector<std::int32_t>{593, 594, 593}));
    EXPECT_EQ(transoms, (std::vector<std::int32_t>{673, 654, 673}));
    EXPECT_EQ(record(*item, "Transome - T2").length, 654);
}

TEST(DesignMoves, RefusedWhileBrickworkOrMixedTransoms) {
    const CSystemObject system = oddSystem();
    auto item = gridItem({.mullions = 2, .transoms = 1});
    freezeDesign(*item, system);
    const DesignValues v = DesignValues::read(*item, system);
    QString messages;
    // Moving only the first transom piece leaves the transoms on that line at different positions.
    moveTransom(*item, v, 0, 400, messages);  // the first transom piece only
    // The serialized bytes of a copy of the item, taken so that a refused operation can be shown
    // to change nothing.
    const std::string before = test::itemBytes(*item);
    EXPECT_EQ(oneThirdTransom(*item, v),
              QStringLiteral("More than one Transome in a section detected. \nPlease move Transome manually.!!"));
    EXPECT_EQ(test::itemBytes(*item), before);

    // With fill 7 on a pane, each spacing operation refuses with the brickwork message, and the
    // item's bytes stay the same.
    item->frozenPanes[3].fill = 7;
    const std::string bricked = test::itemBytes(*item);
    const QString refusal = QStringLiteral("Please remove the Brickwork before proceeding");
    EXPECT_EQ(equalMullions(*item, v), refusal);
    EXPECT_EQ(equalTransoms(*item, v), refusal);
    EXPECT_EQ(oneThirdTransom(*item, v), refusal);
    EXPECT_EQ(test::itemBytes(*item), bricked);
}

// ---- member codes

TEST(DesignCodes, EveryPairOfSides) {
    using P = PaneClass;
    // The pane classes that memberCode pairs, with their display names given in the same order.
    const P all[] = {P::None, P::F, P::V, P::FRC, P::VRC};
    const char* names[] = {"-", "F", "V", "FRC", "VRC"};
    // Row a, column b: the member's code text ("" none).
    const char* table[5][5] = {
        {"", "", "", "", ""},
        {"", "FMF", "FMV", "FMRC", "FMVRC"},
        {"", "FMV", "VMV", "VMFRC", ""},
        {"", "FMRC", "VMFRC", "FRCMFRC", ""},
        {"", "FMVRC", "", "", "VRCMVRC"},
    };
    // Codes for an outer member, with the class of its one pane and no second side.
    const char* outer[5] = {"", "OF", "OV", "ORC", "OVRC"};
    // Code 0 means no joint; any other code is a 1-based index into jointCodes.
    const auto text = [](std::int32_t code) { return code == 0 ? QString() : jointCodes()[code - 1]; };
    for (int a = 0; a < 5; ++a) {
        EXPECT_EQ(text(memberCode(all[a], P::None, true)), QLatin1String(outer[a])) << names[a];
        // The table is symmetric, so the order of a member's two sides never changes its code;
        // several pairs have no code.
        for (int b = 0; b < 5; ++b)
            EXPECT_EQ(text(memberCode(all[a], all[b], false)), QLatin1String(table[a][b])) << names[a] << names[b];
    }
    EXPECT_EQ(jointCodes().size(), 12u);
    EXPECT_EQ(jointCodes()[11], QStringLiteral("FMRC"));

    // How kind and fill map to a class; fill 7 gives no class at all.
    struct Fill {
        int kind, fill;
        P cls;
    } fills[] = {{0, 0, P::F}, {0, 6, P::F}, {1, 0, P::V},   {1, 1, P::V},   {0, 4, P::V},    {0, 8, P::V},
                 {0, 5, P::FRC}, {0, 9, P::FRC}, {1, 2, P::VRC}, {1, 3, P::VRC}, {0, 7, P::None}};
    for (const Fill& f : fills) {
        PaneRecord p;
        p.kind = f.kind;
        p.fill = f.fill;
        EXPECT_EQ(paneClass(p), f.cls) << f.kind << "/" << f.fill;
    }
}

TEST(DesignCodes, MakeCutArrayOnACross) {
    const CSystemObject system = oddSystem();
    auto item = gridItem({.mullions = 1, .transoms = 1});
    item->panes[0].kind = 1;  // top left vent
    item->rcFixed = 1;        // the fixed panes become rebate changers
    freezeDesign(*item, system);
    const std::vector<MemberCode> codes = MakeCutArray(*item);
    // One code per cut-length record, in record-number order: M1, T1, T2, then the outer top,
    // bottom, left and right.
    ASSERT_EQ(codes.size(), 7u);
    const auto code = [&](std::size_t i) { return codes[i].code ? jointCodes()[codes[i].code - 1] : QString(); };
    EXPECT_EQ(codes[0].name, QStringLiteral("Mullion - M1"));
    EXPECT_EQ(code(0), QStringLiteral("VMFRC"));  // vent | rc fixed
    EXPECT_EQ(code(1), QStringLiteral("VMFRC"));  // T1: vent above, rc fixed below
    EXPECT_EQ(code(2), QStringLiteral("FRCMFRC"));
    EXPECT_EQ(code(3), QStringLiteral("OV"));  // outer top: the vent first
    EXPECT_EQ(code(4), QStringLiteral("ORC"));
    // Each entry also carries the record's length; the outer top runs the full 1801 mm width.
    EXPECT_EQ(codes[3].length, 1801);
}

}  // namespace
}  // namespace qel
