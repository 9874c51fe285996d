/*
 * Checks the door model without dialogs: bar positions beside a frame or mullion, section limits
 * and bar edits, which door systems serve a type and category, the values a system or low
 * threshold gives a door, and the frame materials around it. oddDoor gives a door whose sizes are
 * distinct odd numbers, so an expected sum shows which sizes were used. DoorDesign freezes a grid
 * against the odd system and supplies the panes. The bar tests follow the order
 * doorSectionsProblem, setDoorBarCounts, UpdateHVBarForDoor, with doorBarRows and editDoorBar
 * working on the stored door.
 */
#include <gtest/gtest.h>

#include "DesignFixture.h"
#include "data/SystemDoc.h"
#include "design/DesignGrid.h"
#include "design/Doors.h"
#include "design/PaneGlass.h"
#include "takeoff/TakeoffServices.h"

namespace qel {
namespace {

// A door whose stiles, bars, rails and overlaps are distinct odd numbers.
CDoorOrderObject oddDoor(int type) {
    // A throwaway item, needed only because newDoor takes one.
    CT9Object item;
    CDoorOrderObject d = newDoor(type, item);
    d.width = 901;
    d.height = 2001;
    d.hingeStile = 51;
    d.lockStile = 53;
    d.strikeStile = 55;
    d.verticalBarSize = 21;
    d.horizontalBarSize = 23;
    d.leftOverlap = 7;
    d.topOverlap = 9;
    d.leafOverlap = 11;
    d.topRail = 101;
    d.bottomRail = 151;
    d.midRail = 81;
    d.widthFromLeft = 450;
    d.midRailInDoor = 1201;
    return d;
}

// A grid 2001 by 2401 with no cill and an optional number of mullions, frozen against the odd
// system so panes and members exist.
struct DoorDesign {
    CSystemObject system = test::oddSystem();  // outer sides 47, top 53, mullion 61
    std::unique_ptr<CT9Object> item;
    explicit DoorDesign(int mullions = 0) {
        item = test::gridItem({.width = 2001, .height = 2401, .cill = 0, .mullions = mullions});
        freezeDesign(*item, system);
    }
};

TEST(DoorBars, SingleAndDoubleBesideTheFrame) {
    DoorDesign g;
    const PaneRecord& pane = g.item->frozenPanes[0];
    // Section counts in, then the first entries of each bar array and the mid rail position
    // expected out; an empty list skips that array.
    struct Case {
        int type;
        int vLeft, vRight, hTop, hBottom;
        std::vector<std::int32_t> leftVInDoor, leftVFromFrame, rightVInDoor, rightVFromFrame, hInDoor, hFromFrame;
        std::int32_t midRailFromFrame;
    } cases[] = {
        {2, 1, 0, 2, 0, {449}, {489}, {}, {}, {680, 1270}, {723, 1314}, 0},
        {10, 1, 1, 0, 0, {218}, {258}, {683}, {722}, {}, {}, 0},
        {6, 0, 0, 1, 1, {}, {}, {}, {}, {630, 1201, 1545}, {674, 1245, 1589}, 1245},
        {14, 0, 0, 1, 1, {}, {}, {}, {}, {630, 1201, 1545}, {674, 1245, 1589}, 1245},
    };
    for (const Case& c : cases) {
        CDoorOrderObject d = oddDoor(c.type);
        d.verticalSectionsLeft = c.vLeft;
        d.verticalSectionsRight = c.vRight;
        d.horizontalSectionsTop = c.hTop;
        d.horizontalSectionsBottom = c.hBottom;
        // The counts must be valid before bars are placed.
        ASSERT_TRUE(doorSectionsProblem(d).isEmpty());
        // Bar counts are set from the section counts before positions are worked out.
        setDoorBarCounts(d);
        UpdateHVBarForDoor(*g.item, d, pane);
        // Compares only the first n entries, since the bar arrays can hold more than are used.
        const auto first = [](const auto& a, std::size_t n) { return std::vector<std::int32_t>(a.begin(), a.begin() + n); };
        SCOPED_TRACE(c.type);
        EXPECT_EQ(first(d.leftLeaf.verticalInDoor, c.leftVInDoor.size()), c.leftVInDoor);
        EXPECT_EQ(first(d.leftLeaf.verticalFromFrame, c.leftVFromFrame.size()), c.leftVFromFrame);
        EXPECT_EQ(first(d.rightLeaf.verticalInDoor, c.rightVInDoor.size()), c.rightVInDoor);
        EXPECT_EQ(first(d.rightLeaf.verticalFromFrame, c.rightVFromFrame.size()), c.rightVFromFrame);
        EXPECT_EQ(first(d.leftLeaf.horizontalInDoor, c.hInDoor.size()), c.hInDoor);
        EXPECT_EQ(first(d.leftLeaf.horizontalFromFrame, c.hFromFrame.size()), c.hFromFrame);
        EXPECT_EQ(d.midRailFromFrame, c.midRailFromFrame);
        // The two leaves of a double door share the same horizontal bar drops.
        if (isDoubleDoor(c.type)) {
            EXPECT_EQ(d.rightLeaf.horizontalFromFrame, d.leftLeaf.horizontalFromFrame);
        }
    }
}

TEST(DoorBars, BesideAMullion) {
    DoorDesign g(1);
    const PaneRecord& pane = g.item->frozenPanes[1];
    // Side code 2, as in the materials test's transom, puts this pane beside the mullion rather
    // than the frame.
    ASSERT_EQ(pane.leftSide, 2);
    const std::int32_t mullion = g.item->mullionSections[0].position;
    CDoorOrderObject d = oddDoor(2);
    d.verticalSectionsLeft = 1;
    setDoorBarCounts(d);
    UpdateHVBarForDoor(*g.item, d, pane);
    // Half the mullion (61) instead of the whole outer side.
    EXPECT_EQ(d.leftLeaf.verticalFromFrame[0], mullion + 472);
    EXPECT_EQ(d.leftLeaf.verticalInDoor[0], 449);
}

TEST(DoorBars, SectionLimitsAndEdits) {
    CDoorOrderObject d = oddDoor(6);
    // Five vertical sections exceed the limit; four pass.
    d.verticalSectionsLeft = 5;
    EXPECT_FALSE(doorSectionsProblem(d).isEmpty());
    d.verticalSectionsLeft = 4;
    d.horizontalSectionsTop = 2;
    d.horizontalSectionsBottom = 2;  // with the mid rail: 5 entries
    EXPECT_TRUE(doorSectionsProblem(d).isEmpty());
    // Three below the mid rail plus two above and the rail itself is one entry too many.
    d.horizontalSectionsBottom = 3;
    EXPECT_FALSE(doorSectionsProblem(d).isEmpty());

    DoorDesign g;
    CDoorOrderObject door = oddDoor(6);
    door.verticalSectionsLeft = 2;
    door.horizontalSectionsTop = 1;
    door.horizontalSectionsBottom = 1;
    setDoorBarCounts(door);
    // addDoor returns the stored door, so later edits are seen through this reference.
    CDoorOrderObject& stored = addDoor(*g.item, 0, door);
    UpdateHVBarForDoor(*g.item, stored, g.item->frozenPanes[0]);
    // Rows come mid rail first, then left vertical bars, then left horizontal bars, each named
    // after door number 1.
    const auto rows = doorBarRows(*g.item);
    QStringList names;
    for (const auto& r : rows) names << r.property;
    EXPECT_EQ(names, (QStringList{"Dr1 - MidRailfromFrame", "Dr1 - LeftVB1", "Dr1 - LeftVB2", "Dr1 - LeftHB1",
                                  "Dr1 - LeftHB2"}));
    const std::int32_t vb2 = stored.leftLeaf.verticalFromFrame[1];
    struct Case {
        const char* row;
        std::int32_t value;
        const char* error;
    } cases[] = {
        {"Dr1 - LeftVB1", vb2 + 1, "VBar from Left Error..!!!"},  // past the next bar
        {"Dr1 - LeftVB2", 5000, "VBar from Left Error..!!!"},     // outside the door
        {"Dr1 - LeftHB2", 100, "HBar drop Error..!!!"},           // above the first
        {"Dr1 - LeftHB1", 3000, "HBar drop Error..!!!"},
        {"Dr1 - LeftVB2", vb2 - 5, ""},
    };
    // editDoorBar returns the error text, empty when the value is taken; only the last case is
    // stored.
    for (const Case& c : cases)
        EXPECT_EQ(editDoorBar(*g.item, QString::fromLatin1(c.row), c.value), QString::fromLatin1(c.error)) << c.row;
    EXPECT_EQ(stored.leftLeaf.verticalFromFrame[1], vb2 - 5);
    // The mid rail moves the bars with it.
    const std::int32_t hb2 = stored.leftLeaf.horizontalFromFrame[2];
    // Raising the mid rail by 20 moves the bar below it and midRailInDoor by the same 20, from
    // 1201 to 1221.
    EXPECT_TRUE(editDoorBar(*g.item, QStringLiteral("Dr1 - MidRailfromFrame"), stored.midRailFromFrame + 20).isEmpty());
    EXPECT_EQ(stored.leftLeaf.horizontalFromFrame[2], hb2 + 20);
    EXPECT_EQ(stored.midRailInDoor, 1221);
}

TEST(Doors, SystemsForATypeAndDefaults) {
    CSystemDoc doc;
    // Adds a door system with a kind, an opening, a default flag and a category list.
    const auto add = [&](const char* name, const char* kind, const char* opening, int isDefault,
                         const char* categories) {
        auto s = std::make_unique<CDoorSystemObject>();
        s->name = QString::fromLatin1(name);
        s->doorType = QString::fromLatin1(kind);
        s->opening = QString::fromLatin1(opening);
        s->defaultFlag = static_cast<std::uint16_t>(isDefault);
        s->categories = QString::fromLatin1(categories);
        doc.doorSystems.add(std::move(s));
    };
    add("SingleIn", "Single", "Open In", 1, "Shop, Window");
    add("DoubleIn", "Double", "Open In", 1, "Shop");
    add("BothOut", "Both", "Open Out", 1, "Shop");
    add("Hidden", "Both", "Open In", 0, "Shop");
    add("Other", "Both", "Open In", 1, "Garage");
    // Lowercase "shop" still matches, while "Hidden" (not default) and "Other" (Garage) never do.
    add("BothIn", "Both", "Open In", 1, "shop");
    // Type 2 matches "Single" and "Both" open-in systems, type 10 "Double" and "Both", type 4 only
    // the open-out one.
    EXPECT_EQ(doorSystemsFor(doc, QStringLiteral("Shop"), 2), (QStringList{"SingleIn", "BothIn"}));
    EXPECT_EQ(doorSystemsFor(doc, QStringLiteral("Shop"), 10), (QStringList{"DoubleIn", "BothIn"}));
    EXPECT_EQ(doorSystemsFor(doc, QStringLiteral("Shop"), 4), (QStringList{"BothOut"}));
    // "Window" is found inside the list "Shop, Window"; an unknown category gives null.
    ASSERT_NE(defaultDoorSystemFor(doc, QStringLiteral("Window")), nullptr);
    EXPECT_EQ(defaultDoorSystemFor(doc, QStringLiteral("Conservatory")), nullptr);

    EXPECT_EQ(doorTypeCode(0), QStringLiteral("SD OIRH"));
    EXPECT_EQ(doorTypeCode(14), QStringLiteral("DDM OILH"));
    EXPECT_EQ(doorOpeningName(15), QStringLiteral("Open Out Right Hung"));

    // Values a chosen system gives a double door with a mid rail.
    CDoorSystemObject s;
    s.name = QStringLiteral("BothIn");
    s.topOverlap = 3;
    s.bottomOverlap = 5;
    s.leftOverlap = 7;
    s.rightOverlap = 9;
    s.midRailFromBottom = 900;
    s.doubleDoorMidRailLabour = 44;
    s.hingeStile.thickness = 51;
    s.generalQuestions.set(QStringLiteral("Letterbox"), QStringLiteral("Yes,No"));
    CT9Object item;
    CDoorOrderObject d = newDoor(14, item);
    applyDoorSystem(d, s, DoorPlace{30, 61, 800, 2000, 2010});
    // 800 plus left overlap 7 plus right overlap 9.
    EXPECT_EQ(d.width, 816);
    // 2000 plus top overlap 3 plus bottom overlap 5.
    EXPECT_EQ(d.height, 2008);
    EXPECT_EQ(d.widthFromLeft, 408);
    // The mid rail measured inside the door: height plus 61 from the place, minus bottom overlap
    // 5, minus the system's 900 from the bottom.
    EXPECT_EQ(d.midRailInDoor, 2008 + 61 - 5 - 900);
    EXPECT_EQ(d.labour, 44);
    EXPECT_EQ(d.hingeStile, 51);
    EXPECT_TRUE(d.generalAnswers.contains(QStringLiteral("Letterbox")));
    setUnequalWidth(d, 300, 30);
    // 300 plus left overlap 7 minus 30 from the place gives 277.
    EXPECT_EQ(d.widthFromLeft, 277);
}

TEST(Doors, AddAndRemoveGiveFixedGlassBack) {
    DoorDesign g(1);
    g.item->defaultFixedGlass = QStringLiteral("G4 - Float");
    InitGlassUpdateObject(*g.item, nullptr);
    // The counter 4 makes the new door's key "5".
    g.item->doors.counter = 4;
    CDoorOrderObject& d = addDoor(*g.item, 1, newDoor(9, *g.item));
    EXPECT_EQ(g.item->doors.map.get(QStringLiteral("5")), &d);
    EXPECT_EQ(d.doorNumber, QString::number(g.item->frozenPanes[1].number));
    EXPECT_EQ(g.item->frozenPanes[1].fill, 6);
    EXPECT_EQ(g.item->frozenPanes[1].doorType, 9);
    CGlassUpdateObject* glass = g.item->glass.get(QStringLiteral("1"));
    // The glass is made door glass set by hand, so the removal must reset kind, glass and the hand
    // flag.
    glass->kind = CGlassUpdateObject::DoorGlass;
    glass->glass.clear();
    glass->setByHand = 1;
    removeDoor(*g.item, 1, nullptr);
    EXPECT_TRUE(g.item->doors.map.isEmpty());
    EXPECT_EQ(g.item->frozenPanes[1].fill, 0);
    EXPECT_EQ(glass->kind, CGlassUpdateObject::FixedGlass);
    EXPECT_EQ(glass->glass, QStringLiteral("G4 - Float"));
    EXPECT_EQ(glass->setByHand, 0);
    // The two-pane grid refuses a low threshold; a fresh single-pane grid allows it.
    EXPECT_FALSE(lowThresholdAllowed(*g.item));
    EXPECT_TRUE(lowThresholdAllowed(*DoorDesign().item));
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

TEST(Doors, MaterialsAroundADoor) {
    CSystemObject system = test::oddSystem();
    // Appends a material line with only a code to the given list.
    const auto line = [](MaterialList& list, const char* code) {
        auto m = std::make_unique<COrderMaterialObject>();
        m->code = QString::fromLatin1(code);
        list.add(std::move(m));
    };
    line(system.door.outerAbove, "OA1");
    line(system.door.transomAbove, "TA1");
    line(system.door.bottomBelow, "BB1");
    line(system.door.side, "SD1");
    system.door.outerAboveThickness = 71;
    system.door.transomAboveThickness = 73;
    system.door.bottomBelowThickness = 75;
    auto item = test::gridItem({.width = 2001, .height = 2401, .cill = 0, .mullions = 1, .transoms = 1,
                                .cutStyle = QStringLiteral("FHLM")});
    freezeDesign(*item, system);
    // The bottom left pane: a transom above, the frame below, the frame and a mullion beside.
    std::size_t index = 0;
    // Picks the pane with the frame below and on the left; the last match wins.
    for (std::size_t i = 0; i < frozenPaneCount(*item); ++i)
        if (item->frozenPanes[i].bottomSide == 1 && item->frozenPanes[i].leftSide == 1) index = i;
    const PaneRecord& pane = item->frozenPanes[index];
    ASSERT_EQ(pane.topSide, 2);
    UpdateMaterialAroundDoor(*item, system, pane, {true, true, true});
    const CLengthObject* top = TakeoffServices::GetLengthObject(pane.topMember, *item);
    const CLengthObject* bottom = TakeoffServices::GetLengthObject(pane.bottomMember, *item);
    const CLengthObject* left = TakeoffServices::GetLengthObject(pane.leftMember, *item);
    ASSERT_TRUE(top && bottom && left);
    EXPECT_EQ(top->thickness, 73);
    EXPECT_EQ(top->cut.aboveDoor, 1);
    EXPECT_EQ(top->materials.map.get(QStringLiteral("1"))->code, QStringLiteral("TA1"));
    EXPECT_EQ(bottom->thickness, 75);
    EXPECT_EQ(bottom->materials.map.get(QStringLiteral("1"))->code, QStringLiteral("BB1"));
    // The side list is added after the member's own lines.
    const std::int32_t before = left->materials.counter;
    ASSERT_GE(before, 2);
    const COrderMaterialObject* added = left->materials.map.get(QString::number(before));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->code, QStringLiteral("SD1"));
    // The added line's adjustment makes up the difference between the pane's opening height and
    // the member's length.
    EXPECT_EQ(added->adjustment, pane.openingHeight - left->length);
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

TEST(Doors, LowThresholdTypeAndConversion) {
    CDoorSystemObject s;
    s.bottomOverlap = 5;
    auto entry = std::make_unique<CMatLowThresholdQObject>();
    entry->type = QStringLiteral("LT1");
    entry->thickness = 41;
    entry->frameAdjustment = 13;
    entry->overlap = 3;
    entry->midRailAdjustment = 7;
    auto m = std::make_unique<COrderMaterialObject>();
    m->code = QStringLiteral("LTM");
    entry->materials.add(std::move(m));
    s.lowThresholds.add(std::move(entry));

    DoorDesign g;
    CDoorOrderObject& d = addDoor(*g.item, 0, newDoor(6, *g.item));
    d.midRailFromBottom = 900;
    // Choosing "LT1" takes the entry's overlap 3 and thickness 41, and moves the mid rail up by 7,
    // from 900 to 907.
    applyLowThreshold(d, &s, QStringLiteral("LT1"));
    EXPECT_EQ(d.bottomOverlap, 3);
    EXPECT_DOUBLE_EQ(d.frameThickness, 41);
    EXPECT_EQ(d.midRailFromBottom, 907);
    // Conversion returns an empty string on success and gives the bottom member the entry's
    // thickness and materials.
    EXPECT_TRUE(convertToLowThreshold(*g.item, d, s).isEmpty());
    const PaneRecord& pane = g.item->frozenPanes[0];
    const CLengthObject* bottom = TakeoffServices::GetLengthObject(pane.bottomMember, *g.item);
    const CLengthObject* left = TakeoffServices::GetLengthObject(pane.leftMember, *g.item);
    ASSERT_TRUE(bottom && left);
    EXPECT_EQ(bottom->thickness, 41);
    EXPECT_EQ(bottom->materials.map.get(QStringLiteral("1"))->code, QStringLiteral("LTM"));
    EXPECT_EQ(left->cut.lowThresholdAdjustment, 13);

    // "None" puts back the system's bottom overlap 5 and clears the frame adjustment, after which
    // conversion reports a problem.
    applyLowThreshold(d, &s, QStringLiteral("None"));
    EXPECT_EQ(d.bottomOverlap, 5);
    EXPECT_DOUBLE_EQ(d.frameAdjustment, 0);
    EXPECT_FALSE(convertToLowThreshold(*g.item, d, s).isEmpty());  // no type chosen
}

}  // namespace
}  // namespace qel
