#include <gtest/gtest.h>

#include "costing/CostingFixture.h"
#include "costing/MemberGeometry.h"
#include "costing/WindowFixture.h"
#include "data/DoorOrderObject.h"
#include "data/DoorSystemObject.h"

namespace qel {
namespace {

using test::EngineFixture;

// A mullion (number 5, 901 long, thickness 63) between two panes of grid
// rows 1 to 2; outer top 51 and bottom 53, transoms 7 (61) above and 8
// (65) below; mullion mitre insert 31.
struct MullionCase {
    const char* style;
    int endType;
    bool topOnTransom, bottomOnTransom;
    bool breaks;
    double length;
};

TEST(MullionCutLength, EndTypesAndStyles) {
    EngineFixture f;
    f.system->mullion.mitreInsert = 31;
    const MullionCase rows[] = {
        {"FHLT", 1, false, false, false, 901 - 51 - 53},
        {"MLM", 1, false, false, false, 901 - 51 - 53 + 62},
        {"MLT", 1, false, false, false, 901 - 51 - 53 + 62},
        {"FHLM", 1, false, false, false, 901 - 51 - 53},
        {"FHLM", 1, false, false, true, 901},  // cut into bar pieces whole
        {"FHLT", 2, true, false, false, 901 - 30 - 53},
        {"FHLM", 2, true, false, false, 901 - 30},  // no outer deduction under "FHLM"
        {"FWLT", 2, false, true, false, 901 - 51 - 32},
        {"FHLT", 3, true, true, false, 901 - 30 - 32},
        {"FHLT", 3, true, false, false, 901 - 30},  // type 3 keeps a frame end
        {"MLT", 3, true, true, false, 901 - 30 - 32 + 62},
    };
    for (const MullionCase& r : rows) {
        auto item = EngineFixture::window(r.style);
        item->breakHeightFlag = r.breaks ? 1 : 0;
        CLengthObject& m = EngineFixture::member(*item, "Mullion - M1", CLengthObject::Mullion, 5, 901, 63, "MU", 1);
        m.endType = r.endType;
        EngineFixture::member(*item, "Transome - T1", CLengthObject::Transom, 7, 1201, 61, "TR", 0);
        EngineFixture::member(*item, "Transome - T2", CLengthObject::Transom, 8, 1201, 65, "TR", 0);
        for (std::size_t i = 0; i < 2; ++i) {
            PaneRecord& p = item->frozenPanes[i];
            p.r1 = 1;
            p.r2 = 2;
            p.topSide = r.topOnTransom ? 2 : 1;
            p.topMember = r.topOnTransom ? 7 : 1;
            p.bottomSide = r.bottomOnTransom ? 2 : 1;
            p.bottomMember = r.bottomOnTransom ? 8 : 2;
        }
        item->frozenPanes[0].rightSide = 2;
        item->frozenPanes[0].rightMember = 5;
        item->frozenPanes[1].leftSide = 2;
        item->frozenPanes[1].leftMember = 5;
        EXPECT_DOUBLE_EQ(mullionCutLength(m, *item, *f.system), r.length)
            << r.style << " type " << r.endType << " " << r.topOnTransom << r.bottomOnTransom;
    }
}

TEST(BarPieces, PieceLengthsInTurnWithJoints) {
    const struct {
        double length;
        std::array<std::int32_t, 5> pieces;
        double joint;
        std::vector<double> expected;
    } rows[] = {
        // A piece length below 1 takes the rest; the first piece loses one
        // joint, a middle piece two, the last one.
        {5000, {2000, 1500, 0, 0, 0}, 3, {1997, 1494, 1497}},
        {1800, {2000, 1500, 0, 0, 0}, 3, {1800}},  // one piece has no joint
        {5000, {1200, 1200, 1200, 1200, 1200}, 2, {1198, 1196, 1196, 1196, 198}},
        {2400, {1200, 1200, 0, 0, 0}, 0, {1200, 1200}},  // the rest equal to the next piece is the last
        // The five lengths repeat.
        {3700, {500, 500, 500, 500, 500}, 1, {499, 498, 498, 498, 498, 498, 498, 199}},
        {900, {0, 0, 0, 0, 0}, 5, {900}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(barPieces(r.length, r.pieces, r.joint), r.expected) << r.length << " joint " << r.joint;
}

// Vent height thickness 19 and width thickness 17 (the sash edges), dummy
// mullion 21 and dummy transom 23 wide; glass 601 x 401.
TEST(DummyBarSplit, ColumnsAndRowsFromThePositionsInTheSash) {
    EngineFixture f;
    f.system->mullion.totalThickness = 21;
    f.system->transom.totalThickness = 23;
    PaneRecord p;
    p.kind = 1;
    p.fill = 1;
    p.glassWidth = 601;
    p.glassHeight = 401;
    EXPECT_TRUE(splitByDummyBars(p));
    PaneSplit none = dummyBarSplit(p, *f.system);
    EXPECT_EQ(none.columns, std::vector<double>{601});
    EXPECT_EQ(none.rows, std::vector<double>{401});

    p.dummyMullionCount = 2;
    p.dummyMullionInSash = {214, 420, 0, 0};
    p.dummyTransomCount = 1;
    p.dummyTransomInSash = {220, 0, 0, 0};
    const PaneSplit split = dummyBarSplit(p, *f.system);
    EXPECT_EQ(split.columns, (std::vector<double>{214 - 19 - 10.5, 420 - 214 - 21, 601 - (420 - 19) - 10.5}));
    EXPECT_EQ(split.rows, (std::vector<double>{220 - 17 - 11.5, 401 - (220 - 17) - 11.5}));
    EXPECT_EQ(split.count(), 6u);

    // Which panes are split: vents of fills 1 and 3, fixed panes of fill 8.
    const struct {
        int kind, fill;
        bool split;
    } kinds[] = {{1, 0, false}, {1, 1, true}, {1, 2, false}, {1, 3, true}, {0, 1, false},
                 {0, 4, false}, {0, 8, true},  {1, 8, false}};
    for (const auto& k : kinds) {
        p.kind = k.kind;
        p.fill = k.fill;
        EXPECT_EQ(splitByDummyBars(p), k.split) << k.kind << "/" << k.fill;
    }
}

// A door of 900 x 2100 (1800 wide when double): lock stile 71, hinge 73,
// strike 79, top rail 81, bottom 83, mid rail 87, vertical bar 21 (half
// 10), horizontal bar 25 (half 12), leaves' overlap 9.
CDoorOrderObject door(int type, int width = 900) {
    CDoorOrderObject d;
    d.doorType = std::uint16_t(type);
    d.width = width;
    d.height = 2100;
    d.lockStile = 71;
    d.hingeStile = 73;
    d.strikeStile = 79;
    d.topRail = 81;
    d.bottomRail = 83;
    d.midRail = 87;
    d.verticalBarSize = 21;
    d.horizontalBarSize = 25;
    d.leafOverlap = 9;
    return d;
}

TEST(DoorLeafSplit, SingleMidRailAndDoubleDoors) {
    const double glassHeight = 2100 - 81 - 83;
    // Single door, even type: no bars, the whole leaf glass.
    CDoorOrderObject d = door(2);
    PaneSplit s = doorLeafSplit(d, DoorLeaf::Left);
    EXPECT_EQ(s.columns, std::vector<double>{900 - 71 - 73});
    EXPECT_EQ(s.rows, std::vector<double>{glassHeight});
    EXPECT_EQ(doorLeafSplit(d, DoorLeaf::Right).count(), 0u);  // a single door has one leaf

    // Odd type: the edge is the lock stile.
    d = door(1);
    d.leftLeaf.verticalCount = 1;
    d.leftLeaf.verticalInDoor = {450, 0, 0, 0};
    s = doorLeafSplit(d, DoorLeaf::Left);
    EXPECT_EQ(s.columns, (std::vector<double>{450 - 71 - 10, 756 - (450 - 71) - 10}));

    // Mid rail as the second of three horizontal entries, measured from the
    // door's top edge: half the mid rail where a row meets it, half a bar
    // elsewhere, a whole bar between bars; row 1 starts at the top rail.
    d = door(5);
    d.leftLeaf.horizontalCount = 3;
    d.leftLeaf.midRailIndex = 2;
    d.leftLeaf.horizontalInDoor = {600, 1000, 1500, 0, 0};
    s = doorLeafSplit(d, DoorLeaf::Left);
    EXPECT_EQ(s.rows,
              (std::vector<double>{600 - 81 - 12, 400 - 12 - 43, 500 - 12 - 43, glassHeight - (1500 - 81) - 12}));
    d.leftLeaf.midRailIndex = 1;
    d.leftLeaf.horizontalCount = 2;
    s = doorLeafSplit(d, DoorLeaf::Left);
    EXPECT_EQ(s.rows, (std::vector<double>{600 - 81 - 43, 400 - 12 - 43, glassHeight - (1000 - 81) - 12}));

    // Double door, odd type, equal leaves of 900: the left leaf meets the
    // strike stile, the right one the lock stile and is measured from the
    // door's left edge.
    d = door(9, 1800);
    d.rightLeaf.verticalCount = 1;
    d.rightLeaf.verticalInDoor = {1350, 0, 0, 0};
    EXPECT_EQ(doorLeafSplit(d, DoorLeaf::Left).columns, std::vector<double>{900 - 79 - 73 - 9});
    const double rightGlass = 1800 - 73 - 71 - 900 - 9, rightEdge = 71 + 900 + 9;
    EXPECT_EQ(doorLeafSplit(d, DoorLeaf::Right).columns,
              (std::vector<double>{1350 - rightEdge - 10, rightGlass - (1350 - rightEdge) - 10}));

    // Even type, unequal leaves: the left leaf 1000 wide meets the lock stile.
    d = door(10, 1800);
    d.unequalDoor = 1;
    d.widthFromLeft = 1000;
    EXPECT_EQ(leftLeafWidth(d), 1000);
    EXPECT_EQ(doorLeafSplit(d, DoorLeaf::Left).columns, std::vector<double>{1000 - 71 - 73 - 9});
    EXPECT_EQ(doorLeafSplit(d, DoorLeaf::Right).columns, std::vector<double>{1800 - 73 - 79 - 1000 - 9});

    // Stored counts beyond the room of a leaf use the entries there are.
    d = door(2);
    d.leftLeaf.verticalCount = 9;
    d.leftLeaf.verticalInDoor = {200, 400, 600, 700};
    EXPECT_EQ(doorLeafSplit(d, DoorLeaf::Left).columns.size(), 5u);
}

// Door system deductions: single rail 101, double rail 103, stiles 107,
// single drip 109, double drip 113, mid rail 127, anti-finger-trap jam 131.
TEST(DoorMemberCuts, ByDoorStyle) {
    CDoorSystemObject s;
    s.singleDoorRail = 101;
    s.doubleDoorRail = 103;
    s.hingeLockStile = 107;
    s.singleDropDrip = 109;
    s.doubleDoorDrip = 113;
    s.midRailAdjustment = 127;
    s.antiFingerTrapJamAdjustment = 131;
    s.antiFingerTrap = 1;
    const auto describe = [&](const CDoorOrderObject& d) {
        QStringList out;
        for (const DoorMemberCut& c : doorMemberCuts(d, s)) {
            const char* list = c.materials == &s.topRail.materials      ? "top"
                               : c.materials == &s.bottomRail.materials ? "bottom"
                               : c.materials == &s.midRail.materials    ? "mid"
                               : c.materials == &s.hingeStile.materials ? "hinge"
                               : c.materials == &s.lockStile.materials  ? "lock"
                               : c.materials == &s.strikeStile.materials ? "strike"
                               : c.materials == &s.drip.materials        ? "drip"
                                                                         : "jam";
            out << QStringLiteral("%1 %2 %3 x%4").arg(c.section, QLatin1String(list)).arg(c.length).arg(c.count);
        }
        return test::lines(out);
    };
    EXPECT_EQ(describe(door(2)),
              test::lines({"Top Rail top 799 x1", "Top Rail bottom 799 x1", "Hinge Stile hinge 1993 x1",
                           "Lock Stile lock 1993 x1", "Drip drip 791 x1", "Anti Finger Jam jam 1969 x1"}));
    EXPECT_EQ(describe(door(6)),
              test::lines({"Top Rail top 799 x1", "Top Rail bottom 799 x1", "Mid Rail mid 672 x1",
                           "Hinge Stile hinge 1993 x1", "Lock Stile lock 1993 x1", "Drip drip 791 x1",
                           "Anti Finger Jam jam 1969 x1"}));
    CDoorOrderObject unequal = door(13, 1800);
    unequal.unequalDoor = 1;
    unequal.widthFromLeft = 1000;
    EXPECT_EQ(describe(unequal),
              test::lines({"Top Rail top 897 x1", "Top Rail bottom 897 x1", "Mid Rail mid 770 x1",
                           "Top Rail top 697 x1", "Top Rail bottom 697 x1", "Mid Rail mid 570 x1",
                           "Hinge Stile hinge 1993 x2", "Lock Stile lock 1993 x1", "Strike Stile strike 1993 x1",
                           "Drip drip 787 x2", "Anti Finger Jam jam 1969 x2"}));
    s.antiFingerTrap = 0;
    EXPECT_EQ(describe(door(9, 1801)),  // halves in whole millimetres
              test::lines({"Top Rail top 797 x1", "Top Rail bottom 797 x1", "Top Rail top 797 x1",
                           "Top Rail bottom 797 x1", "Hinge Stile hinge 1993 x2", "Lock Stile lock 1993 x1",
                           "Strike Stile strike 1993 x1", "Drip drip 787 x2"}));
}

}  // namespace
}  // namespace qel
