#include <gtest/gtest.h>

#include "costing/CostingFixture.h"
#include "costing/RecordingSink.h"
#include "costing/TakeoffEngine.h"
#include "data/FamilyOrderItems.h"
#include "data/OrderObject.h"
#include "data/Rules.h"
#include "data/SystemDoc.h"
#include "data/VerSldrSystemObject.h"

namespace qel {
namespace {

using test::Cuts;
using test::cutsOf;
using test::lines;
using test::RecordingSink;

// A vertical slider system in distinct odd numbers: outer top 41, bottom
// 43, sides 47; top vent rails 23 and 29, stiles 31, overlaps 3, 5, 7, 9;
// bottom vent rails 37 and 53, stiles 59, overlaps 11, 13, 15, 17; glass
// insert 7; height cut adjustments 61 and 67; bead inserts 71 (width) and
// 73 (height); balance allowances 79 (top) and 83 (bottom); labour outer
// 11, panel 13, cill 19. Lists: outer "OT" (adjustment 1), "OB", "OH",
// "OP" (3); top sash "TW", "TH", "TP" (3); bottom sash "UW", "UH", "UP"
// (3); beads "BW", "BH", "BP" (3); glass rule "Sealed" with "GW"
// (adjustment 5) along the width of a "G4" pane; balance rule "Spiral"
// giving "BAL" (4 pieces to the unit) for any size.
struct VerticalFixture : test::CostingFixture {
    CVerSldrSystemObject* system = nullptr;

    VerticalFixture() {
        auto s = std::make_unique<CVerSldrSystemObject>();
        s->name = "Sash";
        s->outer.topWidthThickness = 41;
        s->outer.bottomWidthThickness = 43;
        s->outer.heightThickness = 47;
        s->topVent.topWidthThickness = 23;
        s->topVent.bottomWidthThickness = 29;
        s->topVent.heightThickness = 31;
        s->topVentOverlaps = {3, 5, 7, 9};
        s->bottomVent.topWidthThickness = 37;
        s->bottomVent.bottomWidthThickness = 53;
        s->bottomVent.heightThickness = 59;
        s->bottomVentOverlaps = {11, 13, 15, 17};
        s->glassInsert = 7;
        s->heightCutTopAdjustment = 61;
        s->heightCutBottomAdjustment = 67;
        s->beads.insertWidth = 71;
        s->beads.insertHeight = 73;
        s->topVentBalance.adjustment = 79;
        s->bottomVentBalance.adjustment = 83;
        s->outerLabour = 11;
        s->panelLabour = 13;
        s->cillLabour = 19;
        s->glassRule = "Sealed";
        s->balanceRule = "Spiral";
        s->outerCutting = "Mitre";
        line(s->outer.topWidthMaterials, "OT", 1);
        line(s->outer.bottomWidthMaterials, "OB", 0);
        line(s->outer.heightMaterials, "OH", 0);
        piece(s->outer.perBoxMaterials, "OP", 3);
        line(s->topVent.topWidthMaterials, "TW", 0);
        line(s->topVent.heightMaterials, "TH", 0);
        piece(s->topVent.perBoxMaterials, "TP", 3);
        line(s->bottomVent.topWidthMaterials, "UW", 0);
        line(s->bottomVent.heightMaterials, "UH", 0);
        piece(s->bottomVent.perBoxMaterials, "UP", 3);
        line(s->beads.materials.width, "BW", 0);
        line(s->beads.materials.height, "BH", 0);
        piece(s->beads.materials.perBox, "BP", 3);
        addProfile("CL", "CL");
        addPiece("BAL", "BAL");
        // Style attachments: the style "VS" and the cut style "Mitre".
        CMatRuleObject& style = put(s->styleRules, "1", "VS");
        line(style.inLength, "SA", 0);
        piece(style.inPiece, "SP", 5);
        CMatRuleObject& cut = put(s->styleRules, "2", "Mitre");
        piece(cut.inPiece, "MP", 7);
        CMatRuleObject& other = put(s->styleRules, "3", "Square");
        piece(other.inPiece, "XP", 9);
        system = &systems.verSldrSystems.map.insert("1", std::move(s));

        CGlassRuleCategoryObject& cat = put(systems.glassRules, "1", "Sealed");
        auto rule = std::make_unique<CGlassRuleObject>();
        rule->materialCode = "G4";
        line(rule->widthInLength, "GW", 5);
        cat.rules.add(std::move(rule));
        balance("1", "Spiral", 0, 10000, "BAL - spiral balance");
    }
    void balance(const char* key, const char* name, double minWeight, double maxWeight, const char* material) {
        auto b = std::make_unique<CBalanceRuleObject>();
        b->ruleName = name;
        b->minLength = 0;
        b->maxLength = 5000;
        b->minWeight = minWeight;
        b->maxWeight = maxWeight;
        b->balanceMaterial = material;
        systems.balanceRules.map.insert(key, std::move(b));
    }
    // 1201 x 2001, drop 1101, cill 31 (CL, extension 21), quantity 2.
    static CVerSldrOrderObject item() {
        CVerSldrOrderObject i;
        i.systemName = "Sash";
        i.styleCode = "VS";
        i.width = 1201;
        i.height = 2001;
        i.drop = 1101;
        i.cillThickness = 31;
        i.cillMaterial = "CL - cill";
        i.cillWidthAddition = 21;
        i.quantity = 2;
        i.doorGlass = "G4 - 4mm";
        return i;
    }
};

// Meeting (37 + 29 - 5 - 11) / 2 = 25, clear height 1970. Glass: top
// 1201 - 94 - 24 - 22 + 14 = 1075 wide, 1101 - 41 - 20 - 25 + 14 = 1029
// high; bottom 1201 - 94 - 44 - 42 + 14 = 1035 wide, 1970 - 1101 - 43 - 40
// - 25 + 14 = 775 high. Sashes: top 1075 - 14 + 62 = 1123 by 1029 - 14 +
// 52 = 1067, bottom 1035 - 14 + 118 = 1139 by 775 - 14 + 90 = 851. Sides
// 1970 + 61 + 67 = 2098.
TEST(VerticalSliderPasses, ReferenceTable) {
    VerticalFixture f;
    RecordingSink sink;
    TakeoffEngine(f.services, sink).takeOffVerticalSlider(VerticalFixture::item(), "17", "1", 1);
    EXPECT_EQ(lines(sink.calls), lines({
                                     "begin VS:1 White",
                                     "L OT 1202 2/1 [Outer]",
                                     "L OB 1201 2/1 [Outer]",
                                     "L OH 2098 4/2 [Outer]",
                                     "P OP 6/3 [Outer]",
                                     "W VS Outer 11 2/1 Box",
                                     "L CL 1222 2/1 [Cill]",
                                     "W VS Cill 19 2/1 Length",
                                     "G VS G4 1075 x 1029 2/1 min 0.3",
                                     "G VS G4 1035 x 775 2/1 min 0.3",
                                     "W VS Panel 13 2/1 Box",
                                     "W VS Panel 13 2/1 Box",
                                     "P BAL 8/4 [Vent Balance]",
                                     "P BAL 8/4 [Vent Balance]",
                                     "L BW 1146 4/2 [Bead]",
                                     "L BH 1102 4/2 [Bead]",
                                     "L BW 1106 4/2 [Bead]",
                                     "L BH 848 4/2 [Bead]",
                                     "P BP 12/6 [Bead]",
                                     "L SA 1970 2/1 [VS - Style Attachment]",
                                     "P SP 10/5 [VS - Style Attachment]",
                                     "P MP 14/7 [VS - Style Attachment]",
                                     "end VS:1",
                                 }));
    // Sashes and the glass rule through the family builders, into the
    // order's lists only: both rails from the top-width list, both stiles
    // from the height list.
    EXPECT_EQ(cutsOf(sink.order().lengths), (Cuts{{"GW-W", {1080, 1080, 1040, 1040}},
                                                  {"TW-W", {1123, 1123, 1123, 1123}},
                                                  {"TH-W", {1067, 1067, 1067, 1067}},
                                                  {"UW-W", {1139, 1139, 1139, 1139}},
                                                  {"UH-W", {851, 851, 851, 851}}}));
    EXPECT_EQ(sink.order().pieces.get("TP-W")->totalQuantity, 6);
    EXPECT_TRUE(sink.item().lengths.isEmpty());
    EXPECT_TRUE(sink.messages().isEmpty()) << sink.messages().text().toStdString();

    // The quotation's accumulators: a balance of each sash, 4 to the unit.
    AccumulatingSink quotation(f.services);
    TakeoffEngine(f.services, quotation).takeOffVerticalSlider(VerticalFixture::item(), "17", "1", 1);
    EXPECT_EQ(quotation.order().pieces.get("BAL-W")->totalQuantity, 16);
    EXPECT_EQ(quotation.order().lengths.get("OH-W")->cuts, (CutList{2098, 2098, 2098, 2098}));
    EXPECT_EQ(quotation.panes().size(), 2u);
    EXPECT_TRUE(quotation.messages().isEmpty()) << quotation.messages().text().toStdString();
}

// The sash weight (here the accessory weight alone) goes up to the half
// kilogram before the balance rules are asked; a sash no rule holds is
// noted with its height (the sash's, plus its allowance) and that weight.
TEST(VerticalSliderPasses, BalanceRounding) {
    const struct {
        double kg;
        const char* balance;
    } rows[] = {{12.3, "B125"}, {12.6, "B13"}, {12.005, "B12"}, {12.5, "B125"}};
    for (const auto& r : rows) {
        VerticalFixture f;
        f.systems.balanceRules.map.clear();
        f.addPiece("B12", "B12");
        f.addPiece("B125", "B125");
        f.addPiece("B13", "B13");
        f.balance("1", "Spiral", 12.0, 12.0, "B12 - balance");
        f.balance("2", "Spiral", 12.5, 12.5, "B125 - balance");
        f.balance("3", "Spiral", 13.0, 13.0, "B13 - balance");
        f.system->topVentBalance.accessoryWeight = r.kg;
        f.system->bottomVentBalance.accessoryWeight = r.kg;
        RecordingSink sink;
        TakeoffEngine(f.services, sink).takeOffVerticalSlider(VerticalFixture::item(), "17", "1", 1);
        const QString call = QStringLiteral("P %1 8/4 [Vent Balance]").arg(r.balance);
        EXPECT_EQ(lines(sink.only("P B1")), lines({call, call})) << r.kg;
        EXPECT_TRUE(sink.messages().isEmpty()) << r.kg;
    }

    VerticalFixture f;
    f.system->topVentBalance.accessoryWeight = 12.3;
    f.system->balanceRule = "Other";
    RecordingSink sink;
    TakeoffEngine(f.services, sink).takeOffVerticalSlider(VerticalFixture::item(), "17", "1", 3);
    EXPECT_TRUE(sink.only("P BAL").isEmpty());
    EXPECT_EQ(lines(sink.messages().texts()),
              lines({"Win No: 3, Win Ref: VS, Top Vent Height: 1146 mm, Top Vent Weight: 12.5 kg No Balance Rules "
                     "Applicable for Top Vent.",
                     "Win No: 3, Win Ref: VS, Bottom Vent Height: 934 mm, Bottom Vent Weight: 0.0 kg No Balance Rules "
                     "Applicable for Bottom Vent."}));
}

// With the quotation filter, sections go by the vertical-slider system's
// own rows; questions by their own names.
TEST(VerticalSliderPasses, SectionFilterOnItsOwnRows) {
    VerticalFixture f;
    const auto row = [&](const char* section, const char* quote) {
        auto r = std::make_unique<CReportObject>();
        r->section = section;
        r->quotationFiltering = quote;
        f.system->reportRows.add(std::move(r));
    };
    row("Outer", "N");
    row("Cill", "Y");
    row("Glass", "N");
    row("Bead", "Y");
    row("Keys", "Y");
    CVerSldrOrderObject item = VerticalFixture::item();
    const auto ask = [&](const char* key, const char* question) {
        auto q = std::make_unique<CMatInPieceQObject>();
        q->question = question;
        q->answers = "KY - key";
        q->required = 1;
        q->quantity = 3;
        item.inPieceQuestions.map.insert(key, std::move(q));
    };
    ask("1", "Keys");
    ask("2", "Locks");
    f.addPiece("KY", "KY");
    // Outer questions too go by the vertical slider's rows.
    row("Fixings", "Y");
    CRuleCategoryObject& fix = f.put(f.systems.ventOuterLengthRules, "1", "Fix");
    auto rule = std::make_unique<CRuleObject>();
    rule->type = "OUTER";
    rule->rangeMin = 1000;
    rule->rangeMax = 1300;
    f.piece(rule->materials, "FX", 7);
    fix.rules.add(std::move(rule));
    item.outerAnswers.set("Fixings", "Fix");
    item.outerAnswers.set("Brackets", "Fix");
    EngineSettings settings;
    settings.filter = SectionFilter::Quotation;
    RecordingSink sink;
    TakeoffEngine(f.services, sink, settings).takeOffVerticalSlider(item, "17", "1", 1);
    EXPECT_EQ(lines(sink.calls), lines({
                                     "begin VS:1 White",
                                     "L CL 1222 2/1 [Cill]",
                                     "W VS Cill 19 2/1 Length",
                                     "L BW 1146 4/2 [Bead]",
                                     "L BH 1102 4/2 [Bead]",
                                     "L BW 1106 4/2 [Bead]",
                                     "L BH 848 4/2 [Bead]",
                                     "P BP 12/6 [Bead]",
                                     "P FX 14/7 [Fixings]",
                                     "P KY 6/3 [Keys]",
                                     "end VS:1",
                                 }));
    // No glass row: no pane and no glass rule either.
    EXPECT_TRUE(sink.order().lengths.isEmpty());
}

// Vent rules see both sashes, top hung, at their sash sizes; a sash no
// rule fits is noted with its vent number. Walked with the order.
TEST(VerticalSliderPasses, VentQuestionsAndTheOrderWalk) {
    VerticalFixture f;
    CRuleCategoryObject& cat = f.put(f.systems.ventOuterLengthRules, "1", "Sash locks");
    auto rule = std::make_unique<CRuleObject>();
    rule->type = "TOP HUNG";
    rule->widthOrHeight = 1;
    rule->rangeMin = 900;
    rule->rangeMax = 1200;
    f.addLine(rule->materials, "SL", 0, 2);
    f.addPiece("SL", "SL");
    cat.rules.add(std::move(rule));
    auto item = std::make_unique<CVerSldrOrderObject>(VerticalFixture::item());
    item->ventAnswers.set("Locks", "Sash locks");
    COrderObject order;
    order.verticalSliderItems.map.insert("1", std::move(item));
    RecordingSink sink;
    TakeoffEngine(f.services, sink).run(order, "17");
    EXPECT_EQ(lines(sink.only("P SL")), lines({"P SL 4/2 [Locks]"}));
    EXPECT_EQ(lines(sink.messages().texts()),
              lines({"Win No: 1, Win Ref: VS, Rule: Locks, Size: 1139 * 851, Weight: 0.00, Qty: 2, V2 Outside the "
                     "limitation. No Rules Applicable."}));
    EXPECT_EQ(lines(sink.only("begin")), lines({"begin VS:1 White", "begin O: White"}));
    EXPECT_EQ(lines(sink.only("end")), lines({"end VS:1", "end O:"}));
}

}  // namespace
}  // namespace qel
