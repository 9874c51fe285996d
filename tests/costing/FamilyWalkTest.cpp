#include <gtest/gtest.h>

#include "costing/CostingFixture.h"
#include "costing/RecordingSink.h"
#include "costing/TakeoffEngine.h"
#include "data/FamilyOrderItems.h"
#include "data/FoldingDoorSystemObject.h"
#include "data/OrderObject.h"
#include "data/PatioSystemObject.h"
#include "data/SecGlzSystemObject.h"
#include "data/VerSldrSystemObject.h"

namespace qel {
namespace {

using test::lines;
using test::RecordingSink;

// One empty system of each family, each named after its family.
struct WalkFixture : test::CostingFixture {
    WalkFixture() {
        put(systems.foldingDoorSystems, "1", "FD");
        put(systems.secGlzSystems, "1", "SG");
        put(systems.verSldrSystems, "1", "VS");
        put(systems.patioSystems, "1", "P");
    }
};

template <class Item>
std::unique_ptr<Item> familyItem(const char* system, const char* style, int quantity, const char* reference) {
    auto i = std::make_unique<Item>();
    i->systemName = system;
    i->styleCode = style;
    i->quantity = quantity;
    i->reference = reference;
    i->doorGlass = "G4 - 4mm";
    return i;
}

// The order walk: folding doors, horizontal sliders, vertical sliders,
// patios, then the order's own lines, each item between its begin and end.
// An item that cannot be made (quantity below 1, a style without leaves,
// no system of its name) is noted and left out; a missing system also asks
// the report to close.
TEST(FamilyWalk, EachFamilyInTurnAndWhatLeavesAnItemOut) {
    WalkFixture f;
    COrderObject order;
    auto& fd = order.foldingDoorItems.map;
    fd.insert("1", familyItem<CFoldingDoorOrderObject>("FD", "FD:101", 1, "a"));
    fd.insert("2", familyItem<CFoldingDoorOrderObject>("FD", "FD:101", 0, "b"));
    auto& sg = order.sliderItems.map;
    sg.insert("1", familyItem<CSecGlzOrderObject>("SG", "SG:", 1, "c"));
    sg.insert("2", familyItem<CSecGlzOrderObject>("SG", "SG:20SS", 1, "d"));
    auto& vs = order.verticalSliderItems.map;
    vs.insert("1", familyItem<CVerSldrOrderObject>("VS", "VS", -1, "e"));
    vs.insert("2", familyItem<CVerSldrOrderObject>("VS", "VS", 1, "f"));
    auto& p = order.patioItems.map;
    p.insert("1", familyItem<CPatioOrderObject>("Gone", "P:2-SF", 1, "g"));
    p.insert("2", familyItem<CPatioOrderObject>("P", "P:2-SF", 2, "h"));
    RecordingSink sink;
    TakeoffEngine(f.services, sink).run(order, "17");
    QStringList walk;
    for (const QString& c : sink.calls)
        if (c.startsWith("begin") || c.startsWith("end")) walk << c;
    EXPECT_EQ(lines(walk), lines({"begin FD:1 White", "end FD:1", "begin SG:2 White", "end SG:2", "begin VS:2 White",
                                  "end VS:2", "begin P:2 White", "end P:2", "begin O: White", "end O:"}));
    EXPECT_EQ(lines(sink.messages().texts()),
              lines({"Folding door item 2 (Ref: b) has a quantity of 0: it is left out.",
                     "The style \"\" does not start with its number of leaves.\nPlease ignore the calculations.!!!",
                     "Vertical slider item 1 (Ref: e) has a quantity of -1: it is left out.",
                     // An empty system has no balance rule either: its sashes are noted.
                     "Win No: 2, Win Ref: f, Top Vent Height: 1100 mm, Top Vent Weight: 0.0 kg No Balance Rules "
                     "Applicable for Top Vent.",
                     "Win No: 2, Win Ref: f, Bottom Vent Height: 1100 mm, Bottom Vent Weight: 0.0 kg No Balance Rules "
                     "Applicable for Bottom Vent.",
                     "System Not Found..!!! Ignore the Report..!!!"}));
    EXPECT_TRUE(sink.closeRequested());

    RecordingSink clean;
    order.patioItems.map.remove("1");
    TakeoffEngine(f.services, clean).run(order, "17");
    EXPECT_FALSE(clean.closeRequested());
}

}  // namespace
}  // namespace qel
