/*
 * Tests the take-off engine on window design items. The cut-length helpers are checked directly
 * against the fixture window for each cutting style. Then the engine runs with a chosen set of
 * passes into a sink that records each call as a text line ("begin", "W" labour, "L" length, "P"
 * piece, "G" glass, "end"), and whole lists are compared. In these lines a pair such as "6/2"
 * reads as the total over the count per unit: the fixture item's quantity is 3. Every test builds
 * its own EngineFixture, so a change to the system or item never carries into another test.
 */
#include <gtest/gtest.h>

#include "costing/CostingFixture.h"
#include "costing/WindowFixture.h"
#include "costing/MemberGeometry.h"
#include "costing/RecordingSink.h"
#include "costing/TakeoffEngine.h"
#include "data/OrderObject.h"
#include "data/T9Object.h"
#include "data/WinSystemObject.h"

namespace qel {
namespace {

using test::lines;
using test::RecordingSink;

using test::EngineFixture;

// Each row gives one cutting style's four outer lengths. For example, FHLT cuts the top between
// the sides, 1201 - 55 - 57 = 1089, and FWLM cuts the sides between top and bottom, 1001 - 51 - 53
// = 897.
TEST(OuterCutLength, EachCuttingStyle) {
    EngineFixture f;
    const struct {
        const char* style;
        double top, bottom, left, right;
    } rows[] = {
        {"FHLT", 1201 - 55 - 57, 1201 - 55 - 57, 1001, 1001},
        {"FHLM", 501 + 2 * 29, 301 + 2 * 29, 1001, 1001},  // the glass width of the pane each bounds
        {"FWLT", 1201, 1201, 401, 201},                    // the glass height of the pane each bounds
        {"FWLM", 1201, 1201, 1001 - 51 - 53, 1001 - 51 - 53},
        {"MLM", 1201, 1201, 1001, 1001},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.style);
        const auto item = EngineFixture::window(r.style);
        const auto len = [&](const char* name) {
            // An empty optional becomes -1, so a member the helper declines to cut fails the
            // compare instead of being dereferenced.
            return outerCutLength(*item->cutLengths.get(name), *item, *f.system).value_or(-1);
        };
        EXPECT_DOUBLE_EQ(len("Outer Top 1"), r.top);
        EXPECT_DOUBLE_EQ(len("Outer Bottom 1"), r.bottom);
        EXPECT_DOUBLE_EQ(len("Outer Left 1"), r.left);
        EXPECT_DOUBLE_EQ(len("Outer Right 1"), r.right);
    }
    // "MLM" sides gain their end allowance; other styles keep the length.
    for (const char* style : {"MLM", "MLT"}) {
        auto item = EngineFixture::window(style);
        // The same allowance of 13 is set on a side and on the top. Only the MLM side grows (1001
        // to 1014), and the top stays 1201 in both styles.
        item->cutLengths.get("Outer Left 1")->cut.lowThresholdAdjustment = 13;
        item->cutLengths.get("Outer Top 1")->cut.lowThresholdAdjustment = 13;
        EXPECT_DOUBLE_EQ(*outerCutLength(*item->cutLengths.get("Outer Left 1"), *item, *f.system),
                         QLatin1String(style) == QLatin1String("MLM") ? 1014 : 1001);
        EXPECT_DOUBLE_EQ(*outerCutLength(*item->cutLengths.get("Outer Top 1"), *item, *f.system), 1201);
    }
    // Below a pane of fill 7 the outer bottom is not cut.
    auto item = EngineFixture::window("FHLM");
    // Pane 1 lies above the outer bottom. EXPECT_FALSE on the optional checks that no length is
    // returned at all, not that the length is zero.
    item->frozenPanes[1].fill = 7;
    EXPECT_FALSE(outerCutLength(*item->cutLengths.get("Outer Bottom 1"), *item, *f.system));
}

// A transom (number 5, 1091 long) over the fixed pane (glass 501 wide,
// its left side on the outer frame): outer sides 55 and 57, mitre 29.
TEST(TransomCutLength, EndTypesAndStyles) {
    // For end type 1 the transom runs between the outer sides (1091 - 55 - 57 = 979), and MLM adds
    // two mitres (979 + 58). End types 2 and 3 take the bounded pane's glass width 501 plus a
    // style allowance. An unbounded type 3 keeps the full 1091.
    EngineFixture f;
    const struct {
        const char* style;
        int endType;
        bool bounded;
        double length;
    } rows[] = {
        {"FHLT", 1, true, 1091 - 55 - 57}, {"MLM", 1, true, 1091 - 55 - 57 + 58},
        {"FWLT", 1, true, 1091},           {"FHLT", 2, true, 501},
        {"FWLT", 2, true, 501 + 55},       {"FHLT", 3, true, 501},
        {"FHLM", 3, true, 501 + 58},       {"FHLT", 3, false, 1091},  // no pane names it
    };
    for (const auto& r : rows) {
        auto item = EngineFixture::window(r.style);
        CLengthObject& t = EngineFixture::member(*item, "Transome - T1", CLengthObject::Transom, 5, 1091, 61, "TR", 1);
        t.endType = r.endType;
        if (r.bounded) {
            // The pane's top names side 2 and member 5, which ties it to the transom created with
            // number 5 above. The "bounded" rows depend on this link.
            item->frozenPanes[0].topSide = 2;
            item->frozenPanes[0].topMember = 5;
        }
        EXPECT_DOUBLE_EQ(transomCutLength(t, *item, *f.system), r.length) << r.style << " " << r.endType;
    }
    // The pass: labour, the member's materials with their adjustment, the system's pieces.
    f.system->transom.labour = 71;
    f.addLine(f.system->transom.materials.inPiece, "TP", 0, 1);
    auto item = EngineFixture::window("FHLT");
    EngineFixture::member(*item, "Transome - T1", CLengthObject::Transom, 5, 1091, 61, "TR", 1).endType = 1;
    EngineSettings settings;
    settings.passes = {WindowPass::Transome};
    RecordingSink sink;
    // With only the Transome pass, the length is 979 plus the material's adjustment of 1, giving
    // 980. The system piece TP appears once per unit (3/1).
    TakeoffEngine(f.services, sink, settings).takeOffDesignItem(*item, "17", "1", 1);
    EXPECT_EQ(lines(sink.calls), lines({"begin W:1 White", "W Transome 71 3/1 Length", "L TR 980 3/1 [Transome]",
                                        "P TP 3/1 [Transome]", "end W:1"}));
}

// No passes are given, so the engine's default set runs. The expected list fixes both the lines
// and their order: outer, vent, cill, glass, beads.
TEST(WindowPasses, ReferenceTable) {
    EngineFixture f;
    auto item = EngineFixture::window("FHLT");
    item->cill = 30;
    item->cillMaterial = "CL - cill";
    item->cillWidthAddition = 41;
    item->additionalLabour = 61;
    RecordingSink sink;
    TakeoffEngine engine(f.services, sink);
    engine.takeOffDesignItem(*item, "17", "1", 1);
    // Outer top 1090 and bottom 1089 differ only by their material adjustments. The cill is cut at
    // the item width plus cillWidthAddition, 1201 + 41 = 1242.
    const QStringList expected{
        "begin W:1 White",
        // outer
        "W Outer 11 3/1 Box",
        "W Additional Labour 61 3/1 Qty",
        "L OT 1090 3/1 [Outer]",  // 1201 - 55 - 57 + adjustment 1
        "L OB 1089 3/1 [Outer]",
        "L OL 1001 3/1 [Outer]",
        "L OR 1001 3/1 [Outer]",
        "P OP 9/3 [Outer]",
        // vent: sash 301 + 34 by 201 + 38
        "W Vent 13 3/1 Box",
        "L VW 336 6/2 [Vent]",
        "L VH 242 6/2 [Vent]",
        "P VP 15/5 [Vent]",
        // cill: 1201 + 41
        "L CL 1242 3/1 [Cill]",
        "W Cill 23 3/1 Length",
        "L CM 1249 3/1 [Cill]",
        // glass
        "G FG1 G4 511 x 407 3/1 min 0.3",
        "G VG1 G6 319 x 215 3/1 min 0.3",
        // beads: the fixed pane's set, then the vent's
        "W Bead 31 3/1 Box",
        "L FBW 507 6/2 [Bead]",
        "L FBH 411 6/2 [Bead]",
        "P FBP 3/1 [Bead]",
        "W Bead 37 3/1 Box",
        "L VBW 315 6/2 [Bead]",
        "L VBH 219 6/2 [Bead]",
        "end W:1",
    };
    EXPECT_EQ(lines(sink.calls), lines(expected));
}

// Rebate changers: fixed (labour 41, thicknesses 43 and 47, "RCW", "RCH",
// "RCP" 1), on a vent (53 and 59, "RVW", "RVH"; vent overlap 5), and a
// pivot system's transfer (67 and 71, hinge 13).
TEST(WindowPasses, RebateChangers) {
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
    s.pivotTransfer.widthThickness = 67;
    s.pivotTransfer.heightThickness = 71;
    s.pivotTransfer.hingeThickness = 13;
    auto item = EngineFixture::window("MLM");
    // A fixed changer adds twice each thickness: 501 + 2 x 43 = 587 and 401 + 2 x 47 = 495.
    item->frozenPanes[0].fill = 2;  // fixed: 501 + 86 by 401 + 94
    // The vent is the sash 335 by 239, less twice the overlap of 5, plus twice the vent
    // thicknesses: 335 - 10 + 106 = 431 and 239 - 10 + 118 = 347.
    item->frozenPanes[1].fill = 3;  // vent: 301 + 34 - 10 + 106 by 201 + 38 - 10 + 118
    EngineSettings settings;
    settings.passes = {WindowPass::RebateChanger};
    RecordingSink sink;
    TakeoffEngine(f.services, sink, settings).takeOffDesignItem(*item, "17", "1", 1);
    // A labour line is written per changer box. Only the fixed changer has a per-box piece list,
    // so RCP appears once.
    EXPECT_EQ(lines(sink.calls),
              lines({"begin W:1 White", "W RebateChanger 41 3/1 Box", "L RCW 587 6/2 [Rebate Changer]",
                     "L RCH 495 6/2 [Rebate Changer]", "P RCP 3/1 [Rebate Changer]", "W RebateChanger 41 3/1 Box",
                     "L RVW 431 6/2 [Rebate Changer]", "L RVH 347 6/2 [Rebate Changer]", "end W:1"}));
    // Pivot: the transfer's totals, the width split at the hinge into four.
    s.casementType = 2;
    item->frozenPanes.resize(1);
    item->paneCount = 1;
    RecordingSink pivot;
    TakeoffEngine(f.services, pivot, settings).takeOffDesignItem(*item, "17", "1", 1);
    EXPECT_EQ(lines(pivot.only("L ")), lines({"L RCW 311 12/4 [Rebate Changer]", "L RCH 543 6/2 [Rebate Changer]"}));
    // Opening 6 splits the height instead.
    item->frozenPanes[0].ventType = 6;
    RecordingSink high;
    TakeoffEngine(f.services, high, settings).takeOffDesignItem(*item, "17", "1", 1);
    EXPECT_EQ(lines(high.only("L ")), lines({"L RCW 635 6/2 [Rebate Changer]", "L RCH 265 12/4 [Rebate Changer]"}));
}

TEST(WindowPasses, GlassInsertsByPaneFill) {
    EngineFixture f;
    auto item = EngineFixture::window("MLM");
    const struct {
        int kind, fill;
        const char* expected;  // none: the pane has no glass of these passes
    } rows[] = {
        {0, 0, "G FG1 G4 511 x 407 3/1 min 0.3"},
        {0, 5, "G FG1 G4 575 x 463 3/1 min 0.3"},
        {0, 9, "G FG1 G4 587 x 483 3/1 min 0.3"},
        {0, 4, "G VG1 G6 519 x 415 3/1 min 0.3"},
        {0, 6, nullptr},
        {0, 7, nullptr},
        {0, 8, nullptr},
        {1, 2, "G VG1 G6 519 x 415 3/1 min 0.3"},
        {1, 1, nullptr},
        {1, 3, nullptr},
    };
    for (const auto& r : rows) {
        // Each row resets the item to its first pane alone, so a previous row's kind and fill
        // never carry over.
        item->frozenPanes = {item->frozenPanes[0]};
        item->paneCount = 1;
        item->frozenPanes[0].kind = r.kind;
        item->frozenPanes[0].fill = r.fill;
        RecordingSink sink;
        EngineSettings settings;
        // All three glass passes run together, so each row checks which one (if any) claims a
        // pane. Kind 0 fills 6, 7 and 8 give no glass line. Kind 1 gives vent glass only for fill
        // 2.
        settings.passes = {WindowPass::FixedGlass, WindowPass::VentGlass, WindowPass::DummyVentGlass};
        TakeoffEngine(f.services, sink, settings).takeOffDesignItem(*item, "17", "1", 1);
        EXPECT_EQ(lines(sink.only("G ")), lines(r.expected ? QStringList{r.expected} : QStringList{}))
            << r.kind << "/" << r.fill;
    }
}

// A pane whose glass nobody named (the system gave the item no vent glass)
// is a problem naming the item, the pane and the system, once however
// often the item is taken off, and no nameless glass row priced 0.00.
TEST(WindowPasses, APaneWithoutGlassIsAProblemNotAZeroRow) {
    EngineFixture f;
    // The fixed pane's glass G4 gets a price, so the order has priced glass to compare against.
    f.add("9", "G4").sellingPrice = 20.0;
    // Both an empty name and the bare separator " - " count as no glass named.
    for (const char* unnamed : {"", " - "}) {
        SCOPED_TRACE(unnamed);
        auto item = EngineFixture::window("MLM");
        item->defaultVentGlass = QString::fromLatin1(unnamed);
        AccumulatingSink sink(f.services);
        // The item is taken off twice into one sink, yet the problem must appear once and no
        // second glass key may be added.
        for (int run = 0; run < 2; ++run) TakeoffEngine(f.services, sink).takeOffDesignItem(*item, "17", "4", 1);
        EXPECT_EQ(sink.order().glass.keys(), std::vector<QString>{"G4"});  // the fixed pane only
        EXPECT_EQ(sink.item().glass.keys(), std::vector<QString>{"G4"});
        const QString problem = QStringLiteral(
            "Window item 4 (Ref: Kitchen): no glass for pane VG1: system \"Alu\" names none, so the glass is left "
            "out. Set the glass in the system (or on the item) and take the report again.");
        EXPECT_EQ(sink.messages().texts().count(problem), 1) << sink.messages().text().toStdString();
    }
    // Named, the same pane is priced and nothing is said of it.
    auto item = EngineFixture::window("MLM");
    AccumulatingSink sink(f.services);
    TakeoffEngine(f.services, sink).takeOffDesignItem(*item, "17", "4", 1);
    EXPECT_EQ(sink.order().glass.size(), 2u);
    EXPECT_FALSE(sink.messages().text().contains("no glass for"));
}

TEST(WindowPasses, QuestionsAndVentRules) {
    EngineFixture f;
    auto item = EngineFixture::window("MLM");
    // The vent glass's weight of 10 per square metre feeds the weight figure in the out-of-range
    // note below.
    f.add("20", "G6").weightPerMetre = 10;  // kg per square metre of the vent glass
    // Vent rules "Hinge set": right hung on the height (sash 242 high).
    CRuleCategoryObject& cat = f.put(f.systems.ventOuterLengthRules, "1", "Hinge set");
    auto rule = std::make_unique<CRuleObject>();
    rule->type = "RIGHT HUNG";
    rule->widthOrHeight = 1;
    rule->rangeMin = 100;
    rule->rangeMax = 300;
    f.addLine(rule->materials, "HS", 0, 2);
    cat.rules.add(std::move(rule));
    CRuleCategoryObject& outer = f.put(f.systems.ventOuterLengthRules, "2", "Fixings");
    auto o = std::make_unique<CRuleObject>();
    o->type = "OUTER";
    o->rangeMin = 1000;
    o->rangeMax = 2000;
    f.addLine(o->materials, "FX", 0, 7);
    outer.rules.add(std::move(o));

    item->ventAnswers.set("Hinges", "Hinge set");
    item->outerAnswers.set("Frame fixings", "Fixings");
    // A length question with top and left set cuts the item width and height plus the adjustment
    // of 3 (1204, 1004). It also cuts the fixed size 250, two per unit (6/2).
    auto len = std::make_unique<CMatInLenQObject>();
    len->question = "Trim";
    len->answers = "TR - trim";
    len->required = 1;
    len->top = 1;
    len->left = 1;
    len->adjustment = 3;
    len->size = 250;
    len->quantity = 2;
    item->inLengthQuestions.insert("1", std::move(len));
    const auto pieceQuestion = [&](const char* key, const char* question, const char* answer, int quantity) {
        auto q = std::make_unique<CMatInPieceQObject>();
        q->question = question;
        q->answers = answer;
        q->required = 1;
        q->quantity = quantity;
        item->inPieceQuestions.insert(key, std::move(q));
    };
    pieceQuestion("1", "Keys", "KY", 5);
    // An answer of "Not Required" must produce no piece line; only "Keys" appears in the expected
    // list.
    pieceQuestion("2", "Locks", "Not Required", 1);

    RecordingSink sink;
    EngineSettings settings;
    settings.passes = {WindowPass::VentQuestion, WindowPass::OuterQuestion, WindowPass::MatInLenQuestion,
                       WindowPass::MatInPieceQuestion};
    TakeoffEngine(f.services, sink, settings).takeOffDesignItem(*item, "17", "1", 1);
    EXPECT_EQ(lines(sink.calls), lines(QStringList{"begin W:1 White", "P HS 6/2 [Hinges]", "P FX 21/7 [Frame fixings]",
                                                   "L TR 1204 3/1 [Trim]", "L TR 1004 3/1 [Trim]",
                                                   "L TR 250 6/2 [Trim]", "P KY 15/5 [Keys]", "end W:1"}));
    EXPECT_TRUE(sink.messages().isEmpty());

    // A sash outside every rule: one note for the vent, with its weight.
    item->frozenPanes[1].glassHeight = 301;  // sash 339 high
    RecordingSink outside;
    settings.passes = {WindowPass::VentQuestion};
    // The last argument here is 4, and the expected note reads "Win No: 4".
    TakeoffEngine(f.services, outside, settings).takeOffDesignItem(*item, "17", "1", 4);
    EXPECT_EQ(lines(outside.messages().texts()),
              lines(QStringList{"Win No: 4, Win Ref: Kitchen, Rule: Hinges, Size: 335 * 339, Weight: 1.14, Qty: 3, V1 "
                                "Outside the limitation. No Rules Applicable."}));

    // An answer naming no category ends the pass for the item.
    item->ventAnswers.set("Hinges", "Unknown");
    RecordingSink unknown;
    TakeoffEngine(f.services, unknown, settings).takeOffDesignItem(*item, "17", "1", 1);
    EXPECT_TRUE(unknown.only("P ").isEmpty());
    EXPECT_TRUE(unknown.messages().isEmpty());
}

// Additional lines: an item's length line keeps its length where a system
// list keeps the cut thickness; the order's keeps it in the quantity.
TEST(WindowPasses, AdditionalLinesOfTheItemAndTheOrder) {
    EngineFixture f;
    auto item = EngineFixture::window("MLM");
    // The item's length line carries 1500 as its thickness, and that value is what the "L AL" line
    // shows as the length.
    f.addLine(item->inLengthMaterials, "AL", 0).thickness = 1500;
    f.addLine(item->inPieceMaterials, "AP", 0, 4);
    COrderObject order;
    order.designItems.map.insert("1", std::move(item));
    // The order's length line holds 2500 in the quantity argument, and the "L OL" line shows 2500
    // as the length with 1/1. Its thickness of 70 is not used.
    COrderMaterialObject& orderLine = f.addLine(order.additionalInLength, "OL", 0, 2500);
    orderLine.thickness = 70;  // the profile's, never the cut
    f.addLine(order.additionalInPiece, "OP", 0, 6);
    EngineSettings settings;
    settings.passes = {WindowPass::WindowAdditional};
    // The override colour replaces the colour on both the item's and the order's begin lines.
    settings.colourOverride = true;
    settings.overrideColour = "Brown";
    RecordingSink sink;
    TakeoffEngine(f.services, sink, settings).run(order, "17");
    EXPECT_EQ(lines(sink.calls), lines({"begin W:1 Brown", "L AL 1500 3/1 [Dummy]", "P AP 12/4 [Dummy]", "end W:1",
                                        "begin O: Brown", "L OL 2500 1/1 []", "P OP 6/6 []", "end O:"}));
}

TEST(WindowPasses, SectionFilter) {
    EngineFixture f;
    auto item = EngineFixture::window("MLM");
    EngineSettings settings;
    settings.filter = SectionFilter::Quotation;
    // The Quotation filter with no report rows lets nothing through, so only begin and end remain.
    RecordingSink none;  // no report rows: nothing passes
    TakeoffEngine(f.services, none, settings).takeOffDesignItem(*item, "17", "1", 1);
    EXPECT_EQ(lines(none.calls), lines({"begin W:1 White", "end W:1"}));

    auto row = std::make_unique<CReportObject>();
    row->section = "Vent";
    row->quotationFiltering = "Y";
    f.system->reportRows.add(std::move(row));
    RecordingSink vent;
    TakeoffEngine(f.services, vent, settings).takeOffDesignItem(*item, "17", "1", 1);
    // One "Vent" row marked "Y" admits the whole vent section: its labour, two lengths and its
    // pieces, between begin and end.
    EXPECT_EQ(vent.calls.size(), 2 + 4);  // the vent's labour, two lengths and pieces
    EXPECT_TRUE(vent.calls[1].startsWith("W Vent"));
}

TEST(OrderWalk, ColoursSystemsAndQuantities) {
    EngineFixture f;
    COrderObject order;
    auto brown = EngineFixture::window("MLM");
    brown->colour = "Brown";
    // Key 2 is inserted before key 1, yet the output has W:1 first. The walk goes by key, not by
    // insertion order.
    order.designItems.map.insert("2", std::move(brown));
    order.designItems.map.insert("1", EngineFixture::window("MLM"));
    auto lost = EngineFixture::window("MLM");
    // Item 3 names a missing system and item 4 has quantity 0. Neither gets begin or end lines,
    // and each adds one message. The missing system also sets the close request.
    lost->systemName = "Gone";
    order.designItems.map.insert("3", std::move(lost));
    auto none = EngineFixture::window("MLM");
    none->quantity = 0;
    order.designItems.map.insert("4", std::move(none));

    EngineSettings settings;
    // An empty pass list makes the walk itself the only thing tested: begin and end lines per item
    // plus the order's own pair.
    settings.passes = {};
    RecordingSink sink;
    TakeoffEngine(f.services, sink, settings).run(order, "17");
    EXPECT_EQ(lines(sink.calls),
              lines({"begin W:1 White", "end W:1", "begin W:2 Brown", "end W:2", "begin O: White", "end O:"}));
    EXPECT_EQ(lines(sink.messages().texts()),
              lines({"System Not Found..!!! Ignore the Report..!!!",
                     "Window item 4 (Ref: Kitchen) has a quantity of 0: it is left out."}));
    EXPECT_TRUE(sink.closeRequested());

    // The override colour replaces both the default White and item 2's Brown.
    settings.colourOverride = true;
    settings.overrideColour = "Green";
    RecordingSink green;
    TakeoffEngine(f.services, green, settings).run(order, "17");
    EXPECT_EQ(lines(green.calls.mid(0, 3)), lines({"begin W:1 Green", "end W:1", "begin W:2 Green"}));
}

// The attachment rule "P70" brings "AT" along every cut of P70 and 2
// clips "CL" a cut; two items share the material.
TEST(AttachmentRules, CopyTheCurrentItemsCutsOnly) {
    EngineFixture f;
    f.addProfile("1", "P70");
    f.addProfile("2", "AT");
    f.addPiece("3", "CL");
    // The rule is keyed by the profile code "P70". Every cut of P70 in an item is copied as an AT
    // cut, and each cut brings two CL clips.
    CMatRuleObject& rule = f.put(f.system->attachmentRules, "1", "P70");
    f.addLine(rule.inLength, "AT", 0);
    f.addLine(rule.inPiece, "CL", 0, 2);
    COrderObject order;
    auto first = EngineFixture::window("MLM");
    // Item 1 keeps quantity 3, so its P70 top gives three cuts of 1202. Item 2, set to quantity 1,
    // gives one side cut of 1001.
    first->cutLengths.get("Outer Top 1")->materials.map.get("1")->code = "P70";
    auto second = EngineFixture::window("MLM");
    second->quantity = 1;
    second->cutLengths.get("Outer Left 1")->materials.map.get("1")->code = "P70";
    order.designItems.map.insert("1", std::move(first));
    order.designItems.map.insert("2", std::move(second));

    AccumulatingSink sink(f.services);
    EngineSettings settings;
    settings.passes = {WindowPass::Outer, WindowPass::MatRules};
    TakeoffEngine(f.services, sink, settings).run(order, "17");
    // Item 1: three cuts of 1202 copied; item 2: one cut of 1001.
    EXPECT_EQ(sink.order().lengths.get("P70-W")->cuts, (CutList{1202, 1202, 1202, 1001}));
    EXPECT_EQ(sink.order().lengths.get("AT-W")->cuts, (CutList{1202, 1202, 1202, 1001}));
    // 2 clips per cut of one item, times the quantity: 2 x 1 x 3 + 2 x 1 x 1.
    EXPECT_EQ(sink.order().pieces.get("CL-W")->totalQuantity, 8);
    // Only the fixture's other frame materials are missing.
    for (const QString& t : sink.messages().texts())
        EXPECT_FALSE(t.contains(" P70 ") || t.contains(" AT ") || t.contains(" CL ")) << t.toStdString();
}

// Reports that price one unit ask for one unit's share of the attached
// cuts in the item's own lists; the others leave them empty.
TEST(AttachmentRules, OneUnitsShareInTheItemsLists) {
    // The sink snapshots the item's own AT-W cuts at each endItem. The test can then see per-item
    // lists that the order totals would otherwise hide.
    struct ItemCuts : AccumulatingSink {
        using AccumulatingSink::AccumulatingSink;
        std::vector<CutList> attached;
        void endItem(const ItemContext&) override {
            const CCuttingObject* own = item().lengths.get("AT-W");
            attached.push_back(own ? own->cuts : CutList{});
        }
    };
    for (const bool share : {true, false}) {
        EngineFixture f;
        f.addProfile("1", "P70");
        f.addProfile("2", "AT");
        CMatRuleObject& rule = f.put(f.system->attachmentRules, "1", "P70");
        f.addLine(rule.inLength, "AT", 0);
        COrderObject order;
        auto first = EngineFixture::window("MLM");  // quantity 3
        first->cutLengths.get("Outer Top 1")->materials.map.get("1")->code = "P70";
        auto second = EngineFixture::window("MLM");
        second->quantity = 1;
        second->cutLengths.get("Outer Left 1")->materials.map.get("1")->code = "P70";
        order.designItems.map.insert("1", std::move(first));
        order.designItems.map.insert("2", std::move(second));
        ItemCuts sink(f.services);
        EngineSettings settings;
        settings.passes = {WindowPass::Outer, WindowPass::MatRules};
        // attachedItemCuts decides only what the item lists receive. The order total is the same
        // four cuts in both runs.
        settings.attachedItemCuts = share;
        TakeoffEngine(f.services, sink, settings).run(order, "17");
        EXPECT_EQ(sink.order().lengths.get("AT-W")->cuts, (CutList{1202, 1202, 1202, 1001})) << share;
        // This stops the test before indexing if fewer than two items ended.
        ASSERT_GE(sink.attached.size(), 2u);
        // With sharing on, item 1 shows one unit's cut (1202), not its three.
        EXPECT_EQ(sink.attached[0], share ? CutList{1202} : CutList{}) << share;
        EXPECT_EQ(sink.attached[1], share ? CutList{1001} : CutList{}) << share;
    }
}

}  // namespace
}  // namespace qel
