/*
 * Tests the pane and section edit functions directly, without dialogs. Frozen builds a grid item
 * from a shape and freezes it against a system with fixed frame and mullion thicknesses. It then
 * reads the DesignValues that the edit functions take along with the item. The tests cover dummy
 * grids on a single pane, the glass rows and their updates, and mullion and transom position input
 * with mirroring and refusals.
 */
#include <gtest/gtest.h>

#include "DesignFixture.h"
#include "design/DesignGrid.h"
#include "design/PaneEdits.h"
#include "design/PaneGlass.h"
#include "design/ShopfrontMaterials.h"

namespace qel {
namespace {

// The order matters: the thicknesses must be on the system before freezeDesign, and
// DesignValues::read runs on the frozen item.
struct Frozen {
    CSystemObject system = test::oddSystem();
    std::unique_ptr<CT9Object> item;
    DesignValues v;
    explicit Frozen(const test::DesignShape& shape) {
        // These outer 50 and mullion 20 values are the figures that the dummy grid positions below
        // are worked from.
        system.outer.heightThickness = 50;
        system.outer.widthThickness = 50;
        system.mullion.totalThickness = 20;
        item = test::gridItem(shape);
        freezeDesign(*item, system);
        v = DesignValues::read(*item, system);
    }
};

TEST(DummyGrid, TwoMullionsOnAVent) {
    Frozen f({.width = 1200, .height = 1000, .cill = 0});
    PaneRecord& p = f.item->frozenPanes[0];
    p.kind = 1;
    p.fill = 0;
    p.glassWidth = 600;
    EXPECT_TRUE(dummyGridAllowed(p));
    // Pane index 0 with a count of 2 dummy mullions. Each FromFrame value is its InSash value plus
    // 41, and the two mullions are 207 apart: the box of about 186.7 plus the 20 mm mullion,
    // rounded.
    applyDummyGrid(*f.item, f.v, 0, 2, 0);
    // Box (600 - 2 x 20) / 3; the vent height allowance 17 less the overlap 9,
    // the outer left 50.
    EXPECT_EQ(p.fill, 1);
    EXPECT_EQ(p.dummyMullionCount, 2);
    EXPECT_EQ(p.dummyMullionFromFrame[0], 254);
    EXPECT_EQ(p.dummyMullionInSash[0], 213);
    EXPECT_EQ(p.dummyMullionFromFrame[1], 461);
    EXPECT_EQ(p.dummyMullionInSash[1], 420);
    EXPECT_TRUE(hasDummyGrid(p));
    // Once a grid is applied, dummyGridAllowed is false, so the same pane cannot take a second
    // grid.
    EXPECT_FALSE(dummyGridAllowed(p));
    removeDummyGrid(p);
    EXPECT_EQ(p.fill, 0);
    EXPECT_EQ(p.dummyMullionCount, 0);
    EXPECT_EQ(p.dummyMullionFromFrame[0], 0);

    // Each case gives the pane kind, the fill before the call and the fill after applying a grid
    // with counts 1 and 1. For example, a vent with fill 2 becomes 3, and a fixed pane with fill 6
    // keeps 6.
    struct Case {
        int kind, fill, after;
    } cases[] = {{1, 2, 3}, {0, 4, 8}, {0, 0, 0}, {0, 6, 6}};
    for (const Case& c : cases) {
        p.kind = c.kind;
        p.fill = c.fill;
        applyDummyGrid(*f.item, f.v, 0, 1, 1);
        EXPECT_EQ(p.fill, c.after) << c.kind << " " << c.fill;
    }
}

// Pane 1 is made a door with type 14, so the upper tree skips it and the door tree lists its four
// leaf parts.
TEST(PaneGlassRows, UpperAndDoorTreesAndUpdate) {
    Frozen f({.width = 2000, .mullions = 2});
    f.item->defaultFixedGlass = QStringLiteral("G4 - Float");
    f.item->frozenPanes[1].fill = 6;
    f.item->frozenPanes[1].doorType = 14;
    // Builds a glass record for each pane; pane 1's record is switched to DoorGlass so that its
    // leaves appear in the door rows.
    InitGlassUpdateObject(*f.item, nullptr);
    f.item->glass.get(QStringLiteral("1"))->kind = CGlassUpdateObject::DoorGlass;
    std::vector<GlassRow> upper = glassRows(*f.item, false);
    ASSERT_EQ(upper.size(), 2u);
    EXPECT_EQ(upper[0].text, QStringLiteral("1.  FG1 : G4 - Float"));
    // Rows keep the pane index they stand for: the second upper row is pane 2, shown with the
    // number "3.".
    EXPECT_EQ(upper[1].pane, 2u);
    std::vector<GlassRow> door = glassRows(*f.item, true);
    ASSERT_EQ(door.size(), 4u);
    EXPECT_EQ(door[0].text, QStringLiteral("2.  1.  Dr2 LT : "));
    EXPECT_EQ(door[3].text, QStringLiteral("2.  4.  Dr2 RB : "));

    // setRowGlass rewrites the row text in place as well as the glass record; the door row 2 sets
    // the RT leaf.
    setRowGlass(*f.item, upper[1], QStringLiteral("G6 - Toughened"), nullptr);
    setRowGlass(*f.item, door[2], QStringLiteral("G6 - Toughened"), nullptr);
    EXPECT_EQ(upper[1].text, QStringLiteral("3.  FG3 : G6 - Toughened"));
    EXPECT_EQ(f.item->glass.get(QStringLiteral("1"))->leafGlass[CGlassUpdateObject::RT],
              QStringLiteral("G6 - Toughened"));
    // The editor's refresh leaves panes chosen by hand alone.
    UpdateGlassUpdateObject(*f.item, nullptr);
    EXPECT_EQ(f.item->glass.get(QStringLiteral("2"))->glass, QStringLiteral("G6 - Toughened"));
    EXPECT_EQ(f.item->glass.get(QStringLiteral("0"))->glass, QStringLiteral("G4 - Float"));
    // An empty glass changes nothing.
    setRowGlass(*f.item, upper[0], QString(), nullptr);
    EXPECT_EQ(upper[0].text, QStringLiteral("1.  FG1 : G4 - Float"));

    // doorLeafParts maps a door type to its leaf parts: type 0 gives one part, 7 gives two, and 10
    // gives LT and RT.
    EXPECT_EQ(doorLeafParts(0).size(), 1u);
    EXPECT_EQ(doorLeafParts(7).size(), 2u);
    EXPECT_EQ(doorLeafParts(10), (std::vector<int>{CGlassUpdateObject::LT, CGlassUpdateObject::RT}));
}

// Works on copies of the section lists; applySectionCopies returns an empty string when it writes
// them to the item, and a message otherwise.
TEST(SectionInput, MirrorAndMoves) {
    Frozen f({.width = 2000, .mullions = 3, .transoms = 1});
    std::vector<SectionRecord> mullions = f.item->mullionSections, transoms = f.item->transomSections;
    EXPECT_EQ(sectionRowTexts(mullions, true).first(),
              QStringLiteral("Mullion 1 : %1").arg(f.item->mullionSections[0].position));
    // Mirroring on the 2000 width: mullion 0 at 400 puts the last mullion at 2000 - 400 = 1600.
    mirrorMullion(*f.item, mullions, 0, 400);
    EXPECT_EQ(mullions[0].position, 400);
    EXPECT_EQ(mullions[2].position, 1600);
    EXPECT_TRUE(applySectionCopies(*f.item, f.v, mullions, transoms).isEmpty());
    EXPECT_EQ(f.item->mullionSections[0].position, 400);
    EXPECT_EQ(f.item->mullionSections[2].position, 1600);

    struct Case {
        int value;
        bool mullions, refused;
    } cases[] = {{0, true, true}, {2000, true, true}, {1999, true, false}, {1203, false, true}, {600, false, false}};
    for (const Case& c : cases)
        EXPECT_EQ(sectionValueProblem(*f.item, c.value, c.mullions).isEmpty(), !c.refused) << c.value;

    // Past its neighbour: the editor's check refuses it and says why.
    mullions = f.item->mullionSections;
    mullions[0].position = 1700;
    EXPECT_FALSE(applySectionCopies(*f.item, f.v, mullions, transoms).isEmpty());
    // A refused apply writes nothing, so mullion 0 keeps the 400 applied earlier.
    EXPECT_EQ(f.item->mullionSections[0].position, 400);
}

}  // namespace
}  // namespace qel
