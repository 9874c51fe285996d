#include <gtest/gtest.h>

#include "costing/CostingFixture.h"
#include "costing/RecordingSink.h"
#include "costing/TakeoffEngine.h"
#include "data/FamilyOrderItems.h"
#include "data/PatioSystemObject.h"
#include "data/Rules.h"
#include "data/SecGlzSystemObject.h"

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

}  // namespace
}  // namespace qel
