#include <gtest/gtest.h>

#include "costing/CostingFixture.h"
#include "costing/RecordingSink.h"
#include "costing/TakeoffEngine.h"
#include "data/FamilyOrderItems.h"
#include "data/OrderObject.h"
#include "data/PatioSystemObject.h"
#include "data/Rules.h"
#include "data/SecGlzSystemObject.h"
#include "data/SystemDoc.h"

namespace qel {
namespace {

using test::Cuts;
using test::cutsOf;
using test::lines;
using test::RecordingSink;

// A slider system on the shared leaf frame (CostingFixture) with I labour
// 15 and rail inserts L 101, I 103, R 107, and a glass rule "Sealed" with "GW"
// (adjustment 5) along the width of a "G4" pane.
struct SliderFixture : test::CostingFixture {
    SliderFixture() {
        auto sg = std::make_unique<CSecGlzSystemObject>();
        sliding(*sg, "Slide");
        systems.secGlzSystems.map.insert("1", std::move(sg));
        auto patio = std::make_unique<CPatioSystemObject>();
        sliding(*patio, "Patio");
        piece(patio->panel.pieceMaterials, "DP", 5);
        systems.patioSystems.map.insert("1", std::move(patio));

        CGlassRuleCategoryObject& cat = put(systems.glassRules, "1", "Sealed");
        auto rule = std::make_unique<CGlassRuleObject>();
        rule->materialCode = "G4";
        line(rule->widthInLength, "GW", 5);
        cat.rules.add(std::move(rule));
    }
    void sliding(SlidingSystemFields& s, const char* name) {
        s.name = name;
        leafFrame(s);
        sample::slidingLeaves(s, lister());
    }
    // 1801 x 2001, cill 31 (CL, extension 21), quantity 2, panes 801 and
    // 803 wide.
    template <class Item>
    static Item item(const char* system, const char* style) {
        Item i;
        i.systemName = system;
        i.styleCode = style;
        i.width = 1801;
        i.height = 2001;
        i.cillThickness = 31;
        i.cillMaterial = "CL - cill";
        i.cillWidthAddition = 21;
        i.quantity = 2;
        i.doorGlass = "G4 - 4mm";
        i.sectionWidths[0] = 801;
        i.sectionWidths[1] = 803;
        return i;
    }
};

// 20SS (L I R), 2001 high with a cill of 31, quantity 2, panes 801 and 803
// wide: glass 1970 - 84 - 14 - 18 + 14 = 1868 high; panels 1906 high,
// 801 - 14 + 101 + 103 = 991 and 803 - 14 + 103 + 107 = 999 wide.
TEST(SliderPasses, ReferenceTable) {
    SliderFixture f;
    const auto item = SliderFixture::item<CSecGlzOrderObject>("Slide", "SG:20SS");
    RecordingSink sink;
    TakeoffEngine(f.services, sink).takeOffSlider(item, "17", "1", 1);
    EXPECT_EQ(lines(sink.calls), lines({
                                     "begin SG:1 White",
                                     "L OT 1802 2/1 []",
                                     "L OB 1801 2/1 []",
                                     "L OH 1970 4/2 []",
                                     "P OP 6/3 []",
                                     "W SG Outer 11 2/1 Box",
                                     "L CL 1822 2/1 []",
                                     "W SG Cill 19 2/1 Length",
                                     "G 20SS G4 801 x 1868 2/1 min 0.3",
                                     "G 20SS G4 803 x 1868 2/1 min 0.3",
                                     "W SG Panel 13 2/1 Box",
                                     "W SG I 15 2/1 Length",
                                     "W SG L 17 2/1 Length",
                                     "W SG Panel 13 2/1 Box",
                                     "W SG I 15 2/1 Length",
                                     "L BW 806 4/2 []",
                                     "L BH 1875 4/2 []",
                                     "L BW 808 4/2 []",
                                     "L BH 1875 4/2 []",
                                     "P BP 12/6 []",
                                     "end SG:1",
                                 }));
    // Glass rule and panels through the family builders: the order's lists
    // and, once per item, the item's.
    EXPECT_EQ(cutsOf(sink.order().lengths), (Cuts{{"GW-W", {806, 806, 808, 808}},
                                                  {"RT-W", {991, 991, 999, 999}},
                                                  {"RB-W", {991, 991, 999, 999}},
                                                  {"GL-W", {1906, 1906}},
                                                  {"GI-W", {1906, 1906}},
                                                  {"GR-W", {1906, 1906}}}));
    EXPECT_EQ(sink.item().lengths.get("RT-W")->cuts, (CutList{991, 999}));
    // The glass rule goes to the item's lists only for a sink that asks.
    EXPECT_EQ(sink.item().lengths.get("GW-W"), nullptr);
    test::PerItemRecordingSink perItem;
    TakeoffEngine(f.services, perItem).takeOffSlider(item, "17", "1", 1);
    EXPECT_EQ(perItem.item().lengths.get("GW-W")->cuts, (CutList{806, 808}));

    // Questions are filtered on the slider system's own rows.
    auto withQuestions = SliderFixture::item<CSecGlzOrderObject>("Slide", "SG:20SS");
    auto q = std::make_unique<CMatInPieceQObject>();
    q->question = "Locks";
    q->answers = "LK - lock";
    q->required = 1;
    q->quantity = 3;
    withQuestions.inPieceQuestions.add(std::move(q));
    RecordingSink asked;
    TakeoffEngine(f.services, asked).takeOffSlider(withQuestions, "17", "1", 1);
    EXPECT_EQ(lines(asked.only("P LK")), lines({"P LK 6/3 [Locks]"}));
    EngineSettings filtered;
    filtered.filter = SectionFilter::Quotation;
    RecordingSink none;
    TakeoffEngine(f.services, none, filtered).takeOffSlider(withQuestions, "17", "1", 1);
    EXPECT_TRUE(none.only("P LK").isEmpty());
    EXPECT_TRUE(sink.messages().isEmpty()) << sink.messages().text().toStdString();
}

// Patio 2-FS (R I L): leaf 1 fixed, glass 1970 - 84 + 14 = 1900 high, no
// rails, panel 1900 - 14 = 1886 high, its I interlock 9 + 1886 + 11 long;
// leaf 2 sliding as the slider's. Rails 803 - 14 + 103 + 101 = 993.
TEST(SliderPasses, PatioFixedAndDoorLeaves) {
    SliderFixture f;
    RecordingSink sink;
    TakeoffEngine(f.services, sink)
        .takeOffPatio(SliderFixture::item<CPatioOrderObject>("Patio", "P:2-FS"), "17", "1", 1);
    EXPECT_EQ(lines(sink.only("G ")), lines({"G 2-FS G4 801 x 1900 2/1 min 0.3", "G 2-FS G4 803 x 1868 2/1 min 0.3"}));
    EXPECT_EQ(lines(sink.only("W P")),
              lines({"W P Outer 11 2/1 Box", "W P Cill 19 2/1 Length", "W P Panel 13 2/1 Box", "W P I 15 2/1 Length",
                     "W P Panel 13 2/1 Box", "W P I 15 2/1 Length", "W P L 17 2/1 Length"}));
    EXPECT_EQ(lines(sink.only("L B")),
              lines({"L BW 806 4/2 []", "L BH 1907 4/2 []", "L BW 808 4/2 []", "L BH 1875 4/2 []"}));
    EXPECT_EQ(cutsOf(sink.order().lengths), (Cuts{{"GW-W", {806, 806, 808, 808}},
                                                  {"GR-W", {1886, 1886}},
                                                  {"GI-W", {1906, 1906}},
                                                  {"RT-W", {993, 993}},
                                                  {"RB-W", {993, 993}},
                                                  {"GL-W", {1906, 1906}}}));
    EXPECT_TRUE(sink.only("P DP").isEmpty());

    // A door leaf brings the panel block's pieces.
    RecordingSink door;
    TakeoffEngine(f.services, door)
        .takeOffPatio(SliderFixture::item<CPatioOrderObject>("Patio", "P:2-SD"), "17", "1", 1);
    EXPECT_EQ(lines(door.only("P DP")), lines({"P DP 10/5 []"}));
    EXPECT_TRUE(door.messages().isEmpty()) << door.messages().text().toStdString();
}

// Vent rules see each panel, top hung, at its panel size (991 and 999 wide,
// 1906 high); style rules the style and the system's cut style; the patio's
// length adjustment its width and clear height times each rule's factor.
TEST(SliderPasses, VentQuestionsStylesAndLengthAdjustment) {
    SliderFixture f;
    CRuleCategoryObject& cat = f.put(f.systems.ventOuterLengthRules, "1", "Slide locks");
    auto rule = std::make_unique<CRuleObject>();
    rule->type = "TOP HUNG";
    rule->rangeMin = 990;
    rule->rangeMax = 995;
    f.addLine(rule->materials, "LK", 0, 2);
    f.addPiece("LK", "LK");
    cat.rules.add(std::move(rule));
    for (CSecGlzSystemObject* s : {f.systems.secGlzSystems.map.get("1")}) {
        s->outerCutting = "Mitre";
        CMatRuleObject& style = f.put(s->styleRules, "1", "20SS");
        f.line(style.inLength, "SA", 3);
        CMatRuleObject& cut = f.put(s->styleRules, "2", "Mitre");
        f.piece(cut.inPiece, "MP", 7);
        f.put(s->styleRules, "3", "30SFS");
    }
    auto item = SliderFixture::item<CSecGlzOrderObject>("Slide", "SG:20SS");
    item.reference = "Back";
    item.ventAnswers.set("Locks", "Slide locks");
    RecordingSink sink;
    TakeoffEngine(f.services, sink).takeOffSlider(item, "17", "1", 4);
    const QStringList calls = sink.calls.mid(sink.calls.indexOf("P BP 12/6 []") + 1);
    EXPECT_EQ(lines(calls), lines({"P LK 4/2 [Locks]", "L SA 1973 2/1 []", "P MP 14/7 []", "end SG:1"}));
    EXPECT_EQ(lines(sink.messages().texts()),
              lines({"Win No: 4, Win Ref: Back, Rule: Locks, Size: 999 * 1906, Weight: 0.00, Qty: 2, V2 Outside the "
                     "limitation. No Rules Applicable."}));

    CPatioSystemObject& patio = *f.systems.patioSystems.map.get("1");
    patio.lengthAdjustment = "Trims";
    CLenAdjRuleCatgObject& trims = f.put(f.systems.lengthAdjustRules, "1", "Trims");
    const auto adjust = [&](const char* type, double factor, const char* code) {
        auto r = std::make_unique<CLenAdjRuleObject>();
        r->type = type;
        r->multiplyBy = factor;
        f.line(r->materials, code, 3);
        trims.rules.add(std::move(r));
    };
    adjust("OUTER WIDTH", 0.5, "LA");
    adjust("OUTER HEIGHT", 2, "LB");
    f.put(f.systems.lengthAdjustRules, "2", "Other");
    RecordingSink patioSink;
    TakeoffEngine(f.services, patioSink)
        .takeOffPatio(SliderFixture::item<CPatioOrderObject>("Patio", "P:2-SS"), "17", "1", 1);
    EXPECT_EQ(lines(patioSink.calls.mid(patioSink.calls.size() - 3)),
              lines({"L LA 903.5 2/1 []", "L LB 3943 2/1 []", "end P:1"}));
}

// A slider's attachment rules copy its own cuts of the rule material: not
// those of design item "1" in the same order, and for each of two sliders
// only its own.
TEST(SliderPasses, AttachmentRulesCopyTheItemsOwnCuts) {
    SliderFixture f;
    CSecGlzSystemObject& s = *f.systems.secGlzSystems.map.get("1");
    f.addProfile("X9", "X9");
    f.addProfile("AT", "AT");
    f.addPiece("AP", "AP");
    for (const char* material : {"RT", "X9"}) {
        CMatRuleObject& rule = f.put(s.attachmentRules, material, material);
        f.addLine(rule.inLength, "AT", 0);
        f.addLine(rule.inPiece, "AP", 0, 2);
    }
    AccumulatingSink sink(f.services);
    // Design item "1" of order 17 cut X9 before the sliders.
    ItemContext window;
    window.orderNo = "17";
    window.family = ItemFamily::Design;
    window.key = "1";
    f.services.AddMaterialLength("X9", 500, 2, "White", sink.order().lengths, 0, nullptr, sink.messages(), "17",
                                 window.itemMark());
    COrderObject order;
    order.sliderItems.map.insert(
        "1", std::make_unique<CSecGlzOrderObject>(SliderFixture::item<CSecGlzOrderObject>("Slide", "SG:20SS")));
    auto second = std::make_unique<CSecGlzOrderObject>(SliderFixture::item<CSecGlzOrderObject>("Slide", "SG:20SS"));
    second->quantity = 1;
    order.sliderItems.map.insert("2", std::move(second));
    TakeoffEngine(f.services, sink).run(order, "17");
    // Rails 991 and 999 of each slider, two of each for the first.
    EXPECT_EQ(sink.order().lengths.get("AT-W")->cuts, (CutList{991, 991, 999, 999, 991, 999}));
    EXPECT_EQ(sink.order().lengths.get("X9-W")->cuts, (CutList{500, 500}));
    // 2 per rail of one slider, times its quantity: 2 x 2 x 2 + 2 x 2 x 1.
    EXPECT_EQ(sink.order().pieces.get("AP-W")->totalQuantity, 12);
}

}  // namespace
}  // namespace qel
