/*
 * Tests UValueCalculation and mergeByCondition. UValueCalculation turns a design item built with
 * the UValueItem helper (panes, mullions, transoms, cut lengths) and its UValueInputs into member
 * rows with kind, code, length, depth, glass extent and area, along with a glass list, a summary
 * text and warnings. Each member row's area is a trapezium: (length + glass extent) * depth / 2 in
 * square millimetres, and the totals are divided by 1e6 for square metres. mergeByCondition then
 * sums the rows by condition into a table with heat loss and an overall U-value.
 */
#include <gtest/gtest.h>

#include "data/WinSystemObject.h"
#include "design/DesignGrid.h"
#include "reports/uvalue/UValueCalculation.h"
#include "reports/uvalue/UValueItems.h"

namespace qel::test {
namespace {

// Keeps the calculation's order, so the tests can index the first and second segment of one kind.
std::vector<UValueMemberRow> rowsOfKind(const UValueCalculation& c, int kind) {
    std::vector<UValueMemberRow> out;
    for (const UValueMemberRow& r : c.rows())
        if (r.kind == kind) out.push_back(r);
    return out;
}

// One pane, 1000 x 1200 outside and 900 x 1100 of glass, outer on all four sides with a cut length
// of 70, gives exactly four outer rows.
TEST(UValueCalculation, WithoutMembersOnlyOuterRowsAndTheGlass) {
    UValueItem u;
    u.cutLength(1, 70);
    PaneRecord& p = u.pane({100, 100, 600, 700});
    UValueItem::sizes(p, 1000, 1200, 900, 1100);
    UValueItem::outerSides(p, true, true, true, true, 1);
    u.glass(0, QStringLiteral("F4 - Float"), 5.8);

    const UValueCalculation c(u.item, plainInputs(u.item));
    ASSERT_EQ(c.rows().size(), 4u);
    const int kinds[] = {UValueMemberRow::OuterLeft, UValueMemberRow::OuterRight, UValueMemberRow::OuterTop,
                         UValueMemberRow::OuterBottom};
    // Side rows (1200 + 1100) * 70 / 2 = 80500, top and bottom (1000 + 900) * 70 / 2 = 66500;
    // frame area (2 * 80500 + 2 * 66500) / 1e6 = 0.294.
    const double side = (1200 + 1100) * 70 / 2.0, top = (1000 + 900) * 70 / 2.0;
    const double areas[] = {side, side, top, top};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(c.rows()[i].kind, kinds[i]);
        EXPECT_EQ(c.rows()[i].code, 1);
        EXPECT_EQ(c.rows()[i].index, 1);
        EXPECT_DOUBLE_EQ(c.rows()[i].area, areas[i]);
    }
    EXPECT_DOUBLE_EQ(c.frameArea(), (2 * side + 2 * top) / 1e6);
    EXPECT_DOUBLE_EQ(c.glassArea(), 900.0 * 1100 / 1e6);
    // 1000 * 1200 / 1e6: the window area comes from the outside size, not from the frame plus the
    // glass.
    EXPECT_DOUBLE_EQ(c.windowArea(), 1.2);
    ASSERT_EQ(c.glass().size(), 1u);
    EXPECT_EQ(c.glass()[0].label, QStringLiteral("FG1 : F4 - Float"));
    EXPECT_DOUBLE_EQ(c.glass()[0].uGlass, 5.8);
    // The summary opens with the two side rows, each showing 80500 to four places.
    EXPECT_TRUE(c.summary().startsWith(QStringLiteral("\nO1 : OF = 80500.0000\nO1 : OF = 80500.0000")));
    EXPECT_TRUE(c.summary().contains(QStringLiteral("\n\nArea of Glass = 0.99000\n\nTotal Area Calculated = ")));
    EXPECT_TRUE(c.summary().endsWith(QStringLiteral("\n\nArea of Window = 1.20000")));
    EXPECT_TRUE(c.warnings().isEmpty());
}

TEST(UValueCalculation, TwoFixedPanesOnAMullionGiveTwoHalfDepthRows) {
    UValueItem u = twoPaneItem();
    // Kind 0 on the second pane makes both panes fixed, so each side of the mullion gets its own
    // row with code 3.
    u.item.frozenPanes[1].kind = 0;
    const UValueCalculation c(u.item, plainInputs(u.item));
    const auto rows = rowsOfKind(c, UValueMemberRow::Mullion);
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& r : rows) {
        EXPECT_EQ(r.code, 3);
        EXPECT_DOUBLE_EQ(r.length, 1200);
        EXPECT_DOUBLE_EQ(r.depth, 37);  // 75 halved in whole numbers
    }
    EXPECT_DOUBLE_EQ(rows[0].glassExtent, 1100);
    EXPECT_DOUBLE_EQ(rows[1].glassExtent, 1080);
    EXPECT_DOUBLE_EQ(rows[0].area, (1200 + 1100) * 37 / 2.0);
    EXPECT_DOUBLE_EQ(rows[1].area, (1200 + 1080) * 37 / 2.0);
    // The first row's area (1200 + 1100) * 37 / 2 = 42550 is the value that the summary prints.
    EXPECT_TRUE(c.summary().startsWith(QStringLiteral("\nM1 : 1200 : FMF : 1100 : 42550.0000\nM1 : 1200 : FMF : 1080 : ")));
}

// Panes a and b sit side by side above a transom at 400, c3 spans the whole width below it, and a
// mullion at 350 separates a from b.
TEST(UValueCalculation, AMullionStoppingOnATransomAndTheTransomCutByIt) {
    UValueItem u;
    u.cutLength(6, 60);
    PaneRecord& a = u.pane({100, 100, 350, 400});
    PaneRecord& b = u.pane({350, 100, 600, 400});
    PaneRecord& c3 = u.pane({100, 400, 600, 700});
    a.bottomMember = b.bottomMember = c3.topMember = 6;
    UValueItem::sizes(a, 500, 600, 440, 540);
    UValueItem::sizes(b, 500, 600, 440, 540);
    UValueItem::sizes(c3, 1000, 600, 940, 520);
    u.transom(400, 100, 600, 600);
    u.mullion(350, 100, 400, 500);

    const UValueCalculation c(u.item, plainInputs(u.item));
    const auto mullion = rowsOfKind(c, UValueMemberRow::Mullion);
    ASSERT_EQ(mullion.size(), 2u);
    EXPECT_DOUBLE_EQ(mullion[0].length, 600);  // from the top to the transom's position
    const auto transom = rowsOfKind(c, UValueMemberRow::Transom);
    // The mullion cuts the transom at x 350 into 100 to 350 and 350 to 600; each segment gives a
    // row for the side above and one for the side below.
    ASSERT_EQ(transom.size(), 4u);  // two segments, each on two sides
    EXPECT_DOUBLE_EQ(transom[0].length, 500);
    EXPECT_DOUBLE_EQ(transom[1].length, 1000 - 500);
    EXPECT_EQ(transom[0].startX, 100);
    EXPECT_EQ(transom[0].endX, 350);
    EXPECT_EQ(transom[1].startX, 350);
    EXPECT_EQ(transom[1].endX, 600);
    // The pane above and the one below: both fixed, half of 60 deep.
    for (const auto& r : transom) {
        EXPECT_EQ(r.code, 3);
        EXPECT_DOUBLE_EQ(r.depth, 30);
    }
    // The glass of the pane above (440) and below (940, capped at the segment by the other side).
    EXPECT_DOUBLE_EQ(transom[0].glassExtent, 440);
    EXPECT_DOUBLE_EQ(transom[2].glassExtent, 440);
}

struct Tolerance {
    int endY, endX, cill;
    std::size_t mullionRows, transomRows;
    double mullionLength, transomLength;
};

// The frame ends at 700 in y and at 600 in x; a member stopping within the tolerance of it is run
// to the working size, and one stopping further short gives no rows.
TEST(UValueCalculation, MembersEndingNearTheFrameRunToTheWorkingSize) {
    // The first case expects a mullion of 1200 - 50, the working height less the cill, and a
    // transom of 1000; the second expects no rows for either member.
    const Tolerance cases[] = {
        {696, 597, 50, 2, 2, 1200 - 50, 1000},  // 4 and 3 units short of the frame
        {695, 596, 50, 0, 0, 0, 0},             // 5 and 4 units short: no crossing member either
    };
    for (const Tolerance& t : cases) {
        UValueItem u;
        u.item.cill = t.cill;
        u.mullion(350, 100, t.endY, 500);
        u.transom(400, 100, t.endX, 600);
        // The members cross: move the transom clear of the mullion.
        u.item.transomSections[0].y1 = u.item.transomSections[0].y2 = 80;
        UValueInputs in = plainInputs(u.item);
        // The inputs carry their own cill, which has to match the item's for the expected lengths.
        in.cill = t.cill;
        const UValueCalculation c(u.item, in);
        const auto m = rowsOfKind(c, UValueMemberRow::Mullion);
        const auto tr = rowsOfKind(c, UValueMemberRow::Transom);
        ASSERT_EQ(m.size(), t.mullionRows) << t.endY;
        ASSERT_EQ(tr.size(), t.transomRows) << t.endX;
        if (!m.empty()) {
            EXPECT_DOUBLE_EQ(m[0].length, t.mullionLength);
        }
        if (!tr.empty()) {
            EXPECT_DOUBLE_EQ(tr[0].length, t.transomLength);
        }
    }
}

struct Classes {
    int leftKind, leftFill, rightKind, rightFill;
    int code;
    double rightDepth;
};

// The left and right panes' kind and fill choose the code; the right row's depth is 37 plus what
// the right pane adds. For example {1,0,0,5} gives 37 + 22 = 59, {0,0,1,2} gives 37 + 35 + 10 =
// 82, and {1,0,1,2} finds no condition, so its code is 0.
TEST(UValueCalculation, MemberConditionsByTheirTwoSides) {
    // Height-side thicknesses less overlaps: vent 40 - 5, rebate changer
    // 25 - 3, vent rebate changer 12 - 2; the member is half of 75 deep.
    const Classes cases[] = {
        {0, 0, 0, 0, 3, 37},       {0, 0, 1, 0, 4, 37 + 35}, {1, 0, 1, 0, 5, 72},
        {0, 0, 0, 5, 12, 37 + 22}, {0, 0, 1, 2, 8, 37 + 35 + 10}, {1, 0, 0, 5, 9, 59},
        {0, 5, 0, 5, 10, 59},      {1, 3, 1, 3, 11, 82},          {1, 0, 1, 2, 0, 82},
        {0, 4, 0, 0, 4, 37},
    };
    for (const Classes& k : cases) {
        UValueItem u = twoPaneItem();
        u.item.frozenPanes[0].kind = k.leftKind;
        u.item.frozenPanes[0].fill = k.leftFill;
        u.item.frozenPanes[1].kind = k.rightKind;
        u.item.frozenPanes[1].fill = k.rightFill;
        UValueInputs in = plainInputs(u.item);
        // Each triple is set here as overlap, width thickness and height thickness.
        in.vent = {5, 30, 40};
        in.rebateChanger = {3, 20, 25};
        in.ventRebateChanger = {2, 10, 12};
        const UValueCalculation c(u.item, in);
        const auto m = rowsOfKind(c, UValueMemberRow::Mullion);
        ASSERT_EQ(m.size(), 2u);
        EXPECT_EQ(m[0].code, k.code) << k.leftKind << k.leftFill << k.rightKind << k.rightFill;
        EXPECT_DOUBLE_EQ(m[1].depth, k.rightDepth) << k.leftKind << k.leftFill << k.rightKind << k.rightFill;
    }
}

struct OuterCase {
    int kind, fill;
    int code;
    double sideDepth, topDepth;
    const char* summary;
};

// Side rows add the height thickness less the overlap (35, 22, 10) and top and bottom rows add the
// width thickness less the overlap (25, 17, 8); the summary tag changes from OF to OV, ORC or OVRC
// with them.
TEST(UValueCalculation, OuterRowsOfVentsDummyVentsAndRebateChangers) {
    const OuterCase cases[] = {
        {0, 0, 1, 70, 70, "\nO1 : OF = "},
        {0, 4, 2, 70 + 35, 70 + 25, "\nO1 : OV = "},       // dummy vent
        {1, 0, 2, 70 + 35, 70 + 25, "\nO1 : OV = "},       // vent
        {0, 5, 6, 70 + 22, 70 + 17, "\nO1 : ORC = "},      // rebate changer
        {1, 2, 7, 70 + 35 + 10, 70 + 25 + 8, "\nO1 : OVRC = "},  // vent with a rebate changer
    };
    for (const OuterCase& k : cases) {
        UValueItem u;
        u.cutLength(1, 70);
        PaneRecord& p = u.pane({100, 100, 600, 700}, k.kind, k.fill);
        UValueItem::sizes(p, 1000, 1200, 900, 1100);
        UValueItem::outerSides(p, true, true, true, true, 1);
        UValueInputs in = plainInputs(u.item);
        in.vent = {5, 30, 40};
        in.rebateChanger = {3, 20, 25};
        in.ventRebateChanger = {2, 10, 12};
        const UValueCalculation c(u.item, in);
        ASSERT_EQ(c.rows().size(), 4u);
        for (const auto& r : c.rows()) EXPECT_EQ(r.code, k.code) << k.kind << k.fill;
        EXPECT_DOUBLE_EQ(c.rows()[0].depth, k.sideDepth) << k.kind << k.fill;
        EXPECT_DOUBLE_EQ(c.rows()[2].depth, k.topDepth) << k.kind << k.fill;
        // The top row's area uses its own depth, e.g. (1000 + 900) * 95 / 2 = 90250 for a vent.
        EXPECT_DOUBLE_EQ(c.rows()[2].area, (1000 + 900) * k.topDepth / 2);
        EXPECT_TRUE(c.summary().startsWith(QString::fromLatin1(k.summary))) << c.summary().toStdString();
    }
}

TEST(UValueCalculation, PivotSystemsTakeTheTransferValuesForBothRebateChangers) {
    CSystemObject s;
    s.vent.overlap = 5;
    s.vent.widthThickness = 30;
    s.vent.heightThickness = 40;
    s.rebateChanger.overlap = 3;
    s.rebateChanger.widthThickness = 20;
    s.rebateChanger.heightThickness = 25;
    s.rcVent.overlap = 2;
    s.rcVent.widthThickness = 10;
    s.rcVent.heightThickness = 12;
    s.pivotTransfer.overlap = 4;
    s.pivotTransfer.widthThickness = 21;
    s.pivotTransfer.heightThickness = 23;
    CT9Object item;
    item.width = 1000;
    item.height = 1200;
    item.cill = 40;
    // Casement type 2 makes both rebate changers take the pivot transfer values 4, 21 and 23; type
    // 0 keeps their own values.
    for (int casement : {0, 2}) {
        item.casementType = casement;
        const UValueInputs in = UValueInputs::from(DesignValues::read(item, s));
        EXPECT_DOUBLE_EQ(in.vent.heightThickness, 40);
        EXPECT_DOUBLE_EQ(in.cill, 40);
        // The working height stays the item's full 1200, even with a cill of 40.
        EXPECT_DOUBLE_EQ(in.workingHeight, 1200);
        const AdjustmentTriple rc = casement == 2 ? AdjustmentTriple{4, 21, 23} : AdjustmentTriple{3, 20, 25};
        const AdjustmentTriple vrc = casement == 2 ? AdjustmentTriple{4, 21, 23} : AdjustmentTriple{2, 10, 12};
        EXPECT_DOUBLE_EQ(in.rebateChanger.overlap, rc.overlap);
        EXPECT_DOUBLE_EQ(in.rebateChanger.widthThickness, rc.widthThickness);
        EXPECT_DOUBLE_EQ(in.rebateChanger.heightThickness, rc.heightThickness);
        EXPECT_DOUBLE_EQ(in.ventRebateChanger.overlap, vrc.overlap);
        EXPECT_DOUBLE_EQ(in.ventRebateChanger.widthThickness, vrc.widthThickness);
        EXPECT_DOUBLE_EQ(in.ventRebateChanger.heightThickness, vrc.heightThickness);
    }
}

// The first mullion has pane a on its left but nothing on its right; the second starts at y 300,
// where no pane edge lies.
TEST(UValueCalculation, AMemberWithoutAConditionOrAPlacedStartIsNamed) {
    UValueItem u;
    u.cutLength(5, 75);
    PaneRecord& a = u.pane({100, 100, 350, 700});
    UValueItem::sizes(a, 500, 1200, 420, 1100);
    a.rightMember = 5;
    u.mullion(350, 100, 700, 500);  // nothing on its right
    u.mullion(500, 300, 700, 800);  // starts in the middle of nowhere
    const UValueCalculation c(u.item, plainInputs(u.item));
    const auto m = rowsOfKind(c, UValueMemberRow::Mullion);
    ASSERT_FALSE(m.empty());
    // With no condition found, the code is 0 and the summary shows "?" in place of the type.
    EXPECT_EQ(m[0].code, 0);
    EXPECT_TRUE(c.summary().contains(QStringLiteral("\nM1 : 1200 : ? : 1100 : ")));
    // The start warning for M2 comes first and is also copied into the summary text.
    ASSERT_EQ(c.warnings().size(), 3);
    EXPECT_TRUE(c.warnings()[0].startsWith(QStringLiteral("M2 : its start lies on neither")));
    EXPECT_TRUE(c.warnings()[1].startsWith(QStringLiteral("M1 : no joint condition")));
    EXPECT_TRUE(c.summary().contains(c.warnings()[0]));
    // The second mullion started at 0 mm: it runs the whole working height.
    EXPECT_DOUBLE_EQ(rowsOfKind(c, UValueMemberRow::Mullion).back().length, 1200);
}

// With a zero size there are no rows and no area, and the merged table has no U-value at all.
TEST(UValueCalculation, ZeroAreaGivesNoUValue) {
    UValueItem u(0, 0);
    const UValueCalculation c(u.item, plainInputs(u.item));
    EXPECT_TRUE(c.rows().empty());
    EXPECT_DOUBLE_EQ(c.calculatedArea(), 0);
    EXPECT_FALSE(mergeByCondition(c, u.item).uValue.has_value());
}

// Fixed, vent, fixed: both mullions meet the condition "FMV" on each side, so their four rows
// merge into one table row.
TEST(MergeByCondition, SegmentsOfOneConditionShareARow) {
    // Fixed | vent | fixed: two mullions, each "FMV" on both sides.
    UValueItem u;
    u.cutLength(5, 60);
    PaneRecord& a = u.pane({100, 100, 250, 700});
    PaneRecord& b = u.pane({250, 100, 450, 700}, 1);
    PaneRecord& c3 = u.pane({450, 100, 600, 700});
    UValueItem::sizes(a, 300, 1200, 240, 1000);
    UValueItem::sizes(b, 400, 1200, 300, 980);
    UValueItem::sizes(c3, 300, 1200, 240, 1000);
    a.rightMember = b.leftMember = b.rightMember = c3.leftMember = 5;
    u.mullion(250, 100, 700, 300);
    u.mullion(450, 100, 700, 700);
    u.uValue(QStringLiteral("FMV"), 1.5, 0.06);
    const UValueCalculation calc(u.item, plainInputs(u.item));
    const UValueTable t = mergeByCondition(calc, u.item);
    ASSERT_EQ(t.rows.size(), 1u);
    const UValueTableRow& r = t.rows[0];
    EXPECT_EQ(r.type, QStringLiteral("FMV"));
    EXPECT_EQ(r.codeText, QStringLiteral("4"));
    // Half of 60 deep: 2 * 33000 + 2 * 32700 = 131400 square mm, 0.1314 square metres, and the
    // glass extents sum to 3.96 m.
    const double area = ((1200 + 1000) * 30 / 2.0 * 2 + (1200 + 980) * 30 / 2.0 * 2) / 1e6;
    const double length = (1000 + 980 + 980 + 1000) / 1000.0;
    EXPECT_DOUBLE_EQ(r.area, area);
    EXPECT_DOUBLE_EQ(r.length, length);
    // Heat loss 0.1314 * 1.5 + 3.96 * 0.06 = 0.4347; with no other area in the table, the U-value
    // is that divided by 0.1314.
    EXPECT_DOUBLE_EQ(r.heatLoss, area * 1.5 + length * 0.06);
    ASSERT_TRUE(t.uValue.has_value());
    EXPECT_DOUBLE_EQ(*t.uValue, r.heatLoss / area);
}

TEST(MergeByCondition, PanesOfOneGlassShareARowAndZeroValuesAddNoHeatLoss) {
    UValueItem u = twoPaneItem();  // every condition's values are 0
    const UValueCalculation calc(u.item, plainInputs(u.item));
    const UValueTable t = mergeByCondition(calc, u.item);
    ASSERT_FALSE(t.rows.empty());
    // The glass row comes last and carries the code text 99.
    const UValueTableRow& g = t.rows.back();
    EXPECT_TRUE(g.glass);
    EXPECT_EQ(g.type, QStringLiteral("4-16-4 - Clear Unit"));
    EXPECT_EQ(g.codeText, QStringLiteral("99"));
    // Both panes share one glass type, so 462000 + 432000 square mm makes one row of 0.894 square
    // metres.
    EXPECT_DOUBLE_EQ(g.area, (420.0 * 1100 + 400.0 * 1080) / 1e6);
    EXPECT_DOUBLE_EQ(g.u, 1.2);  // the first pane's
    for (std::size_t i = 0; i + 1 < t.rows.size(); ++i) {
        EXPECT_GT(t.rows[i].area, 0) << t.rows[i].type.toStdString();
        EXPECT_DOUBLE_EQ(t.rows[i].heatLoss, 0);
    }
    // The frame rows add no heat loss, so the sum is the glass alone: 0.894 * 1.2 = 1.0728.
    EXPECT_DOUBLE_EQ(t.heatLossSum, g.area * 1.2);
    EXPECT_DOUBLE_EQ(t.areaSum, calc.frameArea() + calc.glassArea());
}

}  // namespace
}  // namespace qel::test
