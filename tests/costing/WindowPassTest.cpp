// Reference tables of the member, dummy-bar, rebate changer, add-on, glass
// and length-rule passes: (item fixture, passes) to the calls recorded.
#include <gtest/gtest.h>

#include "costing/CostingFixture.h"
#include "costing/TakeoffEngine.h"
#include "costing/WindowFixture.h"
#include "data/SystemDoc.h"

namespace qel {
namespace {

using test::EngineFixture;
using test::lines;
using test::PaneRecordingSink;

PaneRecordingSink takeOff(EngineFixture& f, const CT9Object& item, std::vector<WindowPass> passes) {
    EngineSettings settings;
    settings.passes = std::move(passes);
    PaneRecordingSink sink;
    TakeoffEngine(f.services, sink, settings).takeOffDesignItem(item, "17", "1", 1);
    return sink;
}

// Mullions: labour 41, the member's "MU" (adjustment 1), the system's
// pieces "MP" 1. The mullion (number 5) runs frame to frame, 901 long.
TEST(MullionPass, EndDeductionsAndBarPieces) {
    EngineFixture f;
    f.system->mullion.labour = 41;
    f.addLine(f.system->mullion.materials.inPiece, "MP", 0, 1);
    auto item = EngineFixture::window("FHLT");
    EngineFixture::member(*item, "Mullion - M1", CLengthObject::Mullion, 5, 901, 63, "MU", 1).endType = 1;
    EXPECT_EQ(lines(takeOff(f, *item, {WindowPass::Mullion}).calls),
              lines({"begin W:1 White", "W Mullion 41 3/1 Length", "L MU 798 3/1 [Mullion]",  // 901 - 51 - 53 + 1
                     "P MP 3/1 [Mullion]", "end W:1"}));

    // "FHLM" with break heights: the outer sides and the mullion are cut
    // into pieces of 400 and the rest, each joint costing 5 a side.
    item->cutStyle = "FHLM";
    item->breakHeightFlag = 1;
    item->breakHeights[0] = 400;
    item->extensionGap = 5;
    EXPECT_EQ(lines(takeOff(f, *item, {WindowPass::Outer, WindowPass::Mullion}).calls),
              lines({"begin W:1 White", "W Outer 11 3/1 Box",
                     "L OT 560 3/1 [Outer]",  // the glass below (501) + 2 x 29 + 1
                     "L OB 359 3/1 [Outer]",  // the vent's glass (301) + 2 x 29
                     "L OL 395 3/1 [Outer]", "L OL 596 3/1 [Outer]", "L OR 395 3/1 [Outer]", "L OR 596 3/1 [Outer]",
                     "P OP 9/3 [Outer]", "W Mullion 41 3/1 Length", "L MU 395 3/1 [Mullion]", "L MU 497 3/1 [Mullion]",
                     "P MP 3/1 [Mullion]", "end W:1"}));
}

// Dummy bars from the system's mullion "SM" and transom "ST" profiles
// (21 and 23 wide, dummy inserts 7 and 9, transom labour 71); dummy vents
// with labour 43 and pieces "DVP" 1. Panes: a dummy vent with one dummy
// mullion (FG1, 401 x 301, bar at 200 in the sash), a vent with one dummy
// mullion and one dummy transom (VG2, 601 x 401, bars at 300 and 220), a
// plain dummy vent (pane 3, 201 x 151).
TEST(DummyBarPasses, ReferenceTable) {
    EngineFixture f;
    CSystemObject& s = *f.system;
    s.mullion.totalThickness = 21;
    s.transom.totalThickness = 23;
    s.mullion.dummyInsert = 7;
    s.transom.dummyInsert = 9;
    s.transom.labour = 71;
    s.vent.dummyLabour = 43;
    f.addLine(s.mullion.materials.inLength, "SM", 0);
    f.addLine(s.transom.materials.inLength, "ST", 0);
    f.addLine(s.vent.dummyPerBox, "DVP", 0, 1);
    auto item = EngineFixture::window("MLM");
    PaneRecord casement;
    casement.fill = 8;
    casement.number = 1;
    casement.glassWidth = 401;
    casement.glassHeight = 301;
    casement.dummyMullionCount = 1;
    casement.dummyMullionInSash[0] = 200;
    PaneRecord vent;
    vent.kind = 1;
    vent.fill = 1;
    vent.number = 2;
    vent.glassWidth = 601;
    vent.glassHeight = 401;
    vent.dummyMullionCount = 1;
    vent.dummyMullionInSash[0] = 300;
    vent.dummyTransomCount = 1;
    vent.dummyTransomInSash[0] = 220;
    PaneRecord plain;
    plain.fill = 4;
    plain.number = 3;
    plain.glassWidth = 201;
    plain.glassHeight = 151;
    item->frozenPanes = {casement, vent, plain};
    item->paneCount = 3;

    const PaneRecordingSink sink =
        takeOff(f, *item,
                {WindowPass::DummyMullion, WindowPass::DummyTransome, WindowPass::DummyVent, WindowPass::DummyVentGlass,
                 WindowPass::DummyBarGlass, WindowPass::Bead});
    const QStringList expected{
        "begin W:1 White",
        // dummy mullions: the glass height + 2 x 7, once per bar
        "L SM 315 3/1 [Dummy Mullion]",
        "L SM 415 3/1 [Dummy Mullion]",
        // dummy transoms across each column (270.5 and 309.5) + 2 x 9
        "L ST 288.5 3/1 [Dummy Transome]",
        "W Transome 71 3/1 Length",
        "L ST 327.5 3/1 [Dummy Transome]",
        "W Transome 71 3/1 Length",
        // dummy vents (fills 8 and 4): the sash of the vent lists
        "W Dummy Vent 43 3/1 Box",
        "L VW 436 6/2 [Dummy Vent]",
        "L VH 342 6/2 [Dummy Vent]",
        "P DVP 3/1 [Dummy Vent]",
        "W Dummy Vent 43 3/1 Box",
        "L VW 236 6/2 [Dummy Vent]",
        "L VH 192 6/2 [Dummy Vent]",
        "P DVP 3/1 [Dummy Vent]",
        // the plain dummy vent's glass, then every sub-pane + 2 x the vent inserts
        "G VG3 G6 219 x 165 3/1 min 0.3",
        "G VG1(a) G6 188.5 x 315 3/1 min 0.3",
        "G VG1(b) G6 227.5 x 315 3/1 min 0.3",
        "G VG2(a) G6 288.5 x 205.5 3/1 min 0.3",
        "G VG2(b) G6 327.5 x 205.5 3/1 min 0.3",
        "G VG2(c) G6 288.5 x 200.5 3/1 min 0.3",
        "G VG2(d) G6 327.5 x 200.5 3/1 min 0.3",
        // beads: the dummy vent with its bar's extra bead each way at the bead width
        "W Bead 37 3/1 Box",
        "L VBW 415 6/2 [Bead]",
        "L VBH 319 6/2 [Bead]",
        "L VBW 415 6/2 [Bead]",
        "L VBH 415 6/2 [Bead]",
        // the split vent: a vent bead set per sub-pane
        "W Bead 37 3/1 Box",
        "L VBW 284.5 6/2 [Bead]",
        "L VBH 209.5 6/2 [Bead]",
        "W Bead 37 3/1 Box",
        "L VBW 323.5 6/2 [Bead]",
        "L VBH 209.5 6/2 [Bead]",
        "W Bead 37 3/1 Box",
        "L VBW 284.5 6/2 [Bead]",
        "L VBH 204.5 6/2 [Bead]",
        "W Bead 37 3/1 Box",
        "L VBW 323.5 6/2 [Bead]",
        "L VBH 204.5 6/2 [Bead]",
        "W Bead 37 3/1 Box",
        "L VBW 215 6/2 [Bead]",
        "L VBH 169 6/2 [Bead]",
        "end W:1",
    };
    EXPECT_EQ(lines(sink.calls), lines(expected));
    EXPECT_EQ(lines(sink.panes), lines({"dummy vent 3/2 - 0/0 G6 - 6mm", "dummy bar 1/0 a 0/0 G6 - 6mm",
                                        "dummy bar 1/0 b 0/0 G6 - 6mm", "dummy bar 2/1 a 0/0 G6 - 6mm",
                                        "dummy bar 2/1 b 0/0 G6 - 6mm", "dummy bar 2/1 c 0/0 G6 - 6mm",
                                        "dummy bar 2/1 d 0/0 G6 - 6mm"}));
    EXPECT_EQ(lines(sink.texts), lines({"\n\nDummy Vent Glass : \n\tDVG3 = 219 * 165",
                                        "\n\nDummy MT Glass : V1 = (a)188 * 315, (b)227 * 315 V2 = (a)288 * 205, "
                                        "(b)327 * 205, (c)288 * 200, (d)327 * 200"}));
}

// Rebate changers on the fixed pane (501 x 401) or the vent (301 x 201,
// opening 1): fixed (labour 41, thicknesses 43 and 47, "RCW", "RCH",
// "RCP"), on a vent (53 and 59, "RVW", "RVH"; vent overlap 5), on a Z
// transom (labour 61, insert 19, "ZTW" top, "ZBW" bottom, "ZH" height with
// adjustment 2, "ZP"), and a pivot system's transfer (67 and 71, hinge 13).
TEST(RebateChangerPass, KindsWithAndWithoutPivot) {
    EngineFixture f;
    CSystemObject& s = *f.system;
    s.rebateChanger.labour = 41;
    s.rebateChanger.widthThickness = 43;
    s.rebateChanger.heightThickness = 47;
    f.addLine(s.rebateChanger.materials.width, "RCW", 0);
    f.addLine(s.rebateChanger.materials.height, "RCH", 0);
    f.addLine(s.rebateChanger.materials.perBox, "RCP", 0, 1);
    s.rcVent.widthThickness = 53;
    s.rcVent.heightThickness = 59;
    s.vent.overlap = 5;
    f.addLine(s.rcVent.materials.width, "RVW", 0);
    f.addLine(s.rcVent.materials.height, "RVH", 0);
    s.rcZTransom.labour = 61;
    s.rcZTransom.insert = 19;
    f.addLine(s.rcZTransom.topWidth, "ZTW", 0);
    f.addLine(s.rcZTransom.bottomWidth, "ZBW", 0);
    f.addLine(s.rcZTransom.height, "ZH", 2);
    f.addLine(s.rcZTransom.perBox, "ZP", 0, 1);
    s.pivotTransfer.widthThickness = 67;
    s.pivotTransfer.heightThickness = 71;
    s.pivotTransfer.hingeThickness = 13;

    const struct {
        int pane;  // 0 the fixed pane, 1 the vent
        int fill;
        bool pivot;
        int opening;
        bool topOnFrame, bottomOnFrame;
        QStringList expected;
    } rows[] = {
        {1, 2, false, 1, false, false,
         {"W RebateChanger 41 3/1 Box", "L RVW 431 6/2 [Rebate Changer]", "L RVH 347 6/2 [Rebate Changer]"}},
        {1, 3, false, 1, false, false,
         {"W RebateChanger 41 3/1 Box", "L RVW 431 6/2 [Rebate Changer]", "L RVH 347 6/2 [Rebate Changer]"}},
        // pivot: the transfer's totals; the opening splits the width at the hinge
        {1, 2, true, 1, false, false,
         {"W RebateChanger 41 3/1 Box", "L RVW 223 12/4 [Rebate Changer]", "L RVH 371 6/2 [Rebate Changer]"}},
        {1, 3, true, 6, false, false,
         {"W RebateChanger 41 3/1 Box", "L RVW 459 6/2 [Rebate Changer]", "L RVH 179 12/4 [Rebate Changer]"}},
        {0, 5, false, 0, false, false,
         {"W RebateChanger 41 3/1 Box", "L RCW 587 6/2 [Rebate Changer]", "L RCH 495 6/2 [Rebate Changer]",
          "P RCP 3/1 [Rebate Changer]"}},
        {0, 5, true, 0, false, false,
         {"W RebateChanger 41 3/1 Box", "L RCW 311 12/4 [Rebate Changer]", "L RCH 543 6/2 [Rebate Changer]",
          "P RCP 3/1 [Rebate Changer]"}},
        // Z: the insert on the width, the glass height, a width list per side on the frame
        {0, 9, false, 0, true, false,
         {"W Z RebateChanger 61 3/1 Box", "L ZTW 539 3/1 [Rebate Changer]", "L ZH 403 6/2 [Rebate Changer]",
          "P ZP 3/1 [Rebate Changer]"}},
        {0, 9, false, 0, true, true,
         {"W Z RebateChanger 61 3/1 Box", "L ZTW 539 3/1 [Rebate Changer]", "L ZBW 539 3/1 [Rebate Changer]",
          "L ZH 403 6/2 [Rebate Changer]", "P ZP 3/1 [Rebate Changer]"}},
        {0, 9, true, 0, false, true,
         {"W Z RebateChanger 61 3/1 Box", "L ZBW 263 6/2 [Rebate Changer]", "L ZH 403 6/2 [Rebate Changer]",
          "P ZP 3/1 [Rebate Changer]"}},
        {0, 0, true, 0, false, false, {}},  // no rebate changer
    };
    for (const auto& r : rows) {
        auto item = EngineFixture::window("MLM");
        PaneRecord p = item->frozenPanes[std::size_t(r.pane)];
        p.fill = r.fill;
        p.ventType = r.opening;
        p.topSide = r.topOnFrame ? 1 : 2;
        p.bottomSide = r.bottomOnFrame ? 1 : 2;
        item->frozenPanes = {p};
        item->paneCount = 1;
        s.casementType = r.pivot ? 2 : 0;
        const PaneRecordingSink sink = takeOff(f, *item, {WindowPass::RebateChanger});
        EXPECT_EQ(lines(sink.calls.mid(1, sink.calls.size() - 2)), lines(r.expected))
            << "fill " << r.fill << (r.pivot ? " pivot" : "");
    }
}

// Fixed glass heights: the Z transom's adjustment (17) on a fill-9 pane
// with one of top and bottom on the frame; the glass adjustment above
// transom (13) on a pane standing on a transom above a door.
TEST(FixedGlassPass, HeightAdjustments) {
    EngineFixture f;
    f.system->zTransom.adjustment = 17;
    f.system->glassAdjustmentAboveTransom = 13;
    const struct {
        int fill;
        int verticalSides;
        bool onDoorTransom;
        const char* expected;
    } rows[] = {
        {9, 1, false, "G FG1 G4 587 x 483 3/1 min 0.3"},
        {9, 2, false, "G FG1 G4 587 x 500 3/1 min 0.3"},
        {0, 2, false, "G FG1 G4 511 x 407 3/1 min 0.3"},
        {0, 1, true, "G FG1 G4 511 x 420 3/1 min 0.3"},
        {5, 1, true, "G FG1 G4 575 x 476 3/1 min 0.3"},
    };
    for (const auto& r : rows) {
        auto item = EngineFixture::window("MLM");
        CLengthObject& t = EngineFixture::member(*item, "Transome - T1", CLengthObject::Transom, 5, 1091, 61, "TR", 0);
        t.cut.aboveDoor = r.onDoorTransom ? 1 : 0;
        PaneRecord& p = item->frozenPanes[0];
        p.fill = r.fill;
        p.verticalSides = r.verticalSides;
        p.bottomSide = 2;
        p.bottomMember = 5;
        EXPECT_EQ(lines(takeOff(f, *item, {WindowPass::FixedGlass}).only("G ")), lines({r.expected}))
            << r.fill << " " << r.verticalSides << " " << r.onDoorTransom;
    }
}

// The add-on "AO" (31 thick) on a 1201 x 1001 item with a cill of 30.
TEST(AddOnPass, SidesFitted) {
    EngineFixture f;
    const struct {
        const char* material;
        bool top, left, right;
        QStringList expected;
    } rows[] = {
        {"AO - add on", true, false, false, {"L AO 1201 3/1 [Add On]"}},
        {"AO - add on", true, true, true, {"L AO 1139 3/1 [Add On]", "L AO 940 3/1 [Add On]", "L AO 940 3/1 [Add On]"}},
        {"AO - add on", false, true, false, {"L AO 971 3/1 [Add On]"}},
        {"", true, true, true, {}},
    };
    for (const auto& r : rows) {
        auto item = EngineFixture::window("MLM");
        item->cill = 30;
        item->addOnMaterial = r.material;
        item->addOnWidth = 31;
        item->addOnTop = r.top;
        item->addOnLeft = r.left;
        item->addOnRight = r.right;
        EXPECT_EQ(lines(takeOff(f, *item, {WindowPass::AddOn}).only("L ")), lines(r.expected))
            << r.top << r.left << r.right;
    }
}

// The length rule category "Fixings": a count is length / spacing + 1 and
// stays fractional until the quantity is worked out; mullions and
// transoms count whole spacings of each member.
TEST(LengthRulePass, FractionalAndWholeCounts) {
    EngineFixture f;
    f.system->lengthRules = "Fixings";
    f.system->rebateChanger.overlap = 4;
    CRuleCategoryObject& category = f.put(f.systems.lengthRules, "1", "Fixings");
    const auto rule = [&](const char* target, int spacing, const char* code, int quantity) {
        auto r = std::make_unique<CRuleObject>();
        r->type = target;
        r->rangeMax = spacing;
        f.addLine(r->materials, code, 0, quantity);
        category.rules.add(std::move(r));
    };
    rule("OUTER", 300, "LO", 1);
    rule("TRANSOME", 400, "LT", 2);
    rule("VENT", 100, "LV", 1);
    rule("CILL", 500, "LC", 1);
    rule("REBATE CHANGER", 200, "LR", 1);
    rule("OUTER", 0, "LZ", 1);
    rule("MULLION", 400, "LM", 1);  // the item has no mullion
    auto item = EngineFixture::window("MLM");
    item->cill = 30;
    item->cillWidthAddition = 41;
    item->frozenPanes[0].fill = 5;
    EngineFixture::member(*item, "Transome - T1", CLengthObject::Transom, 5, 1091, 61, "TR", 0);
    EngineFixture::member(*item, "Transome - T2", CLengthObject::Transom, 6, 300, 61, "TR", 0);  // shorter than 400

    PaneRecordingSink sink = takeOff(f, *item, {WindowPass::LengthRules});
    EXPECT_EQ(lines(sink.calls),
              lines({"begin W:1 White",
                     // 2 x (1201/300 + 1) + 2 x (1001/300 + 1) = 18.68: 18 for one, 56 for three
                     "P LO 56/18 [Dummy]",
                     // 2 a spacing x (2 + 0)
                     "P LT 12/4 [Dummy]",
                     // sash 335 x 239: 2 x 4.35 + 2 x 3.39 = 15.48
                     "P LV 46/15 [Dummy]",
                     // 2 x (1242/500 + 1) = 6.968
                     "P LC 20/6 [Dummy]",
                     // 509 x 409 with the overlaps: 2 x 3.545 + 2 x 3.045 = 13.18
                     "P LR 39/13 [Dummy]", "end W:1"}));
    EXPECT_EQ(lines(sink.messages().texts()),
              lines({"Length rule \"OUTER\" of category \"Fixings\" has no spacing (0); the rule is skipped."}));

    // Filtered, the rules run only under a "Dummy" row marked "Y".
    EngineSettings filtered;
    filtered.passes = {WindowPass::LengthRules};
    filtered.filter = SectionFilter::Quotation;
    PaneRecordingSink none;
    TakeoffEngine(f.services, none, filtered).takeOffDesignItem(*item, "17", "1", 1);
    EXPECT_TRUE(none.only("P ").isEmpty());
    auto row = std::make_unique<CReportObject>();
    row->section = "Dummy";
    row->quotationFiltering = "Y";
    f.system->reportRows.add(std::move(row));
    PaneRecordingSink dummy;
    TakeoffEngine(f.services, dummy, filtered).takeOffDesignItem(*item, "17", "1", 1);
    EXPECT_EQ(dummy.only("P ").size(), 5);
}

// A plain transom between two fixed glasses of a Z-transom design takes
// the Z bead's extra profile "ZN" (adjustment 1) along it; a Z transom
// itself, or a transom beside a rebate-changer vent (fill 2), does not.
TEST(TransomePass, ZTransomExtras) {
    EngineFixture f;
    f.addLine(f.system->zTransomBead.normalTransomWidth, "ZN", 1);
    const struct {
        bool zItem, marked;
        int belowFill;
        bool extra;
    } rows[] = {{true, false, 0, true}, {false, false, 0, false}, {true, true, 0, false}, {true, false, 2, false}};
    for (const auto& r : rows) {
        auto item = EngineFixture::window("FHLT");
        item->zTransom = r.zItem;
        CLengthObject& t = EngineFixture::member(*item, "Transome - T1", CLengthObject::Transom, 5, 1091, 61, "TR", 0);
        t.endType = 1;
        t.cut.nonStandardMember = r.marked;
        // The fixed pane above the transom, the other pane below it.
        item->frozenPanes[0].bottomSide = 2;
        item->frozenPanes[0].bottomMember = 5;
        item->frozenPanes[1].fill = r.belowFill;
        item->frozenPanes[1].topSide = 2;
        item->frozenPanes[1].topMember = 5;
        const QStringList expected = r.extra ? QStringList{"L TR 979 3/1 [Transome]", "L ZN 980 3/1 [Transome]"}
                                             : QStringList{"L TR 979 3/1 [Transome]"};
        EXPECT_EQ(lines(takeOff(f, *item, {WindowPass::Transome}).only("L ")), lines(expected))
            << r.zItem << r.marked << r.belowFill;
    }
}

// What the question and glass passes chose, as the production reports
// print it; the quotation's sink leaves it.
TEST(ItemTexts, QuestionsAndGlass) {
    EngineFixture f;
    CRuleCategoryObject& outer = f.put(f.systems.ventOuterLengthRules, "1", "Fixings");
    auto o = std::make_unique<CRuleObject>();
    o->type = "OUTER";
    o->widthOrHeight = 1;
    o->rangeMin = 900;
    o->rangeMax = 1100;
    f.addLine(o->materials, "FX", 0, 7);
    f.addLine(o->materials, "FY", 0, 2);
    outer.rules.add(std::move(o));
    auto item = EngineFixture::window("MLM");
    item->outerAnswers.set("Frame fixings", "Fixings");
    auto len = std::make_unique<CMatInLenQObject>();
    len->question = "Trim";
    len->answers = "TR - trim";
    len->required = 1;
    len->top = 1;
    len->size = 250;
    len->quantity = 2;
    item->inLengthQuestions.insert("1", std::move(len));
    const PaneRecordingSink sink = takeOff(
        f, *item,
        {WindowPass::OuterQuestion, WindowPass::MatInLenQuestion, WindowPass::FixedGlass, WindowPass::VentGlass});
    EXPECT_EQ(lines(sink.texts), lines({"\n\nFrame fixings : Outer Height = 7 * FX, 2 * FY",
                                        "\n\nTrim : 1201 * TR, 2 * 250 * TR", "\n\nFixed Glass : \n\tFG1 = 511 * 407",
                                        "\n\nVent Glass : \n\tVG1 = 319 * 215"}));
    EXPECT_EQ(lines(sink.panes), lines({"fixed 1/0 - 0/0 G4 - 4mm", "vent 1/1 - 0/0 G6 - 6mm"}));
}

}  // namespace
}  // namespace qel
