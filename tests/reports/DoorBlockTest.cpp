/*
 * Tests the work order's door block. DoorFixture puts one door system whose deductions are all
 * distinct, so each expected size traces back to one value. Its door() helper builds doors of a
 * given type. text() runs doorText for door number 4 on an item 2200 high with cill 30. The tests
 * cover member lines by door type, bar, glass and bead sizes, material questions and the section
 * lines they yield. The last test runs doorRows and designItemSections on an item with a missing
 * door.
 */
#include <gtest/gtest.h>

#include <functional>

#include "costing/WindowFixture.h"
#include "data/DoorOrderObject.h"
#include "data/DoorSystemObject.h"
#include "data/SystemDoc.h"
#include "data/T9Object.h"
#include "platform/Problems.h"
#include "reports/workorder/DoorBlock.h"
#include "reports/workorder/WorkOrderRecipe.h"

namespace qel {
namespace {

// A door 900 x 2100 on a door system of distinct deductions: single rail
// 31, double rail 100, stiles 11, single drip 13, double drip 17, mid rail
// 19, jam 23, glass inserts 3 and 5, bead adjustments 7 and 9.
struct DoorFixture : test::SystemFixture {
    CDoorSystemObject* system = nullptr;
    DoorFixture() {
        CDoorSystemObject& s = put(systems.doorSystems, "1", "Entrance");
        s.singleDoorRail = 31;
        s.doubleDoorRail = 100;
        s.hingeLockStile = 11;
        s.singleDropDrip = 13;
        s.doubleDoorDrip = 17;
        s.midRailAdjustment = 19;
        s.antiFingerTrap = 1;
        s.antiFingerTrapJamAdjustment = 23;
        s.glassInsertWidth = 3;
        s.glassInsertHeight = 5;
        s.beadWidthAdjustment = 7;
        s.beadHeightAdjustment = 9;
        system = &s;
    }
    // type picks the door style; in these tests type 2 prints "SD OILH", type 1 "SD OIRH" and type
    // 9 "DD OIRH", and types 5 and 13 add mid rails.
    static CDoorOrderObject door(int type, int width = 900) {
        CDoorOrderObject d;
        d.doorType = std::uint16_t(type);
        d.width = width;
        d.height = 2100;
        d.systemName = "Entrance";
        d.lockStile = 71;
        d.hingeStile = 73;
        d.strikeStile = 79;
        d.topRail = 81;
        d.bottomRail = 83;
        d.midRail = 87;
        d.verticalBarSize = 21;
        d.horizontalBarSize = 25;
        d.midRailInDoor = 1000;
        d.midRailFromFrame = 1000;
        return d;
    }
    // Adds a report row to the system; a workOrder of "N" on the "Drip" or "Bead" section drops
    // that line from the text.
    void row(const char* section, const char* workOrder) {
        auto r = std::make_unique<CReportObject>();
        r->section = section;
        r->workOrder = workOrder;
        system->reportRows.add(std::move(r));
    }
    // rows falls back to a local vector, so callers that don't check section lines can leave it
    // out.
    QString text(const CDoorOrderObject& d, std::vector<SectionLine>* rows = nullptr) {
        CT9Object item;
        item.height = 2200;
        item.cill = 30;
        std::vector<SectionLine> own;
        return doorText(d, 4, item, *system, services, {}, rows ? *rows : own);
    }
};

TEST(DoorBlock, MemberLinesByStyle) {
    // Single door 900: rails 900 - 31 = 869, stiles 2100 - 11 = 2089, jam 2100 - 23 = 2077. Double
    // door 1800: rails 900 - 100 = 800, drip 900 - 17 = 883. A mid rail is its rail less 19, e.g.
    // 869 - 19 = 850.
    const struct {
        const char* name;
        std::function<void(DoorFixture&, CDoorOrderObject&)> setUp;
        int type;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    } cases[] = {
        {"single, no drip row",
         [](DoorFixture& f, CDoorOrderObject&) { f.row("Drip", "N"); },
         2,
         {"D4 (SD OILH) : 900 * 2100 (Actual Door size)", "\n.\n\t\tTop / Bottom Rail : 2 @ 869",
          "\n\t\tHinge Stile : 1 @ 2089\n\t\tLock Stile : 1 @ 2089", "\n\t\tAnti Finger Trap Jam Height : 1 @ 2077"},
         {"Drip", "Strike"}},
        {"double, equal leaves", [](DoorFixture&, CDoorOrderObject& d) { d.width = 1800; }, 9,
         {"D4 (DD OIRH)", "\n.\n\t\tTop / Bottom Rail : 4 @ 800", "\n\t\tHinge Stile : 2 @ 2089",
          "\n\t\tStrike Stile : 1 @ 2089", "\n\t\tDrip : 2 @ 883", "Anti Finger Trap Jam Height : 2 @ 2077"},
         {"Width from Left", "Mid Rail"}},
        {"double, unequal leaves",
         [](DoorFixture&, CDoorOrderObject& d) {
             // Left leaf 1000 and right leaf 800 give rails 1000 - 100 = 900 and 800 - 100 = 700.
             d.width = 1800;
             d.unequalDoor = 1;
             d.widthFromLeft = 1000;
         },
         11,
         {"\n.\n\t\tWidth from Left : 1000", "\n\t\tTop / Bottom Rail Right : 2 @ 700",
          "\n\t\tTop / Bottom Rail Left : 2 @ 900"},
         {"Rail : 4 @"}},
        {"single with mid rail", [](DoorFixture&, CDoorOrderObject&) {}, 5,
         // 2200 - 1000 - 30 above the frame's bottom; 2100 - 1000 above the stile's.
         {"\n\t\tMid Rail from BOTTOM of FRAME : 1170\n.\n\t\tMid Rail from BOTTOM of STILE : 1100\n.",
          "\n\t\tTop / Bottom Rail : 2 @ 869", "\n\t\tMid Rail : 1 @ 850"},
         {}},
        {"double with mid rails, unequal",
         [](DoorFixture&, CDoorOrderObject& d) {
             // Mid rails come from the same leaves: 700 - 19 = 681 on the right and 900 - 19 = 881
             // on the left.
             d.width = 1800;
             d.unequalDoor = 1;
             d.widthFromLeft = 1000;
         },
         13, {"Mid Rail from BOTTOM of FRAME", "\n\t\tMid Rail Right : 1 @ 681", "\n\t\tMid Rail Left : 1 @ 881"}, {}},
        {"threshold and note",
         [](DoorFixture&, CDoorOrderObject& d) {
             d.lowThresholdType = "Type 1";
             // Each line break inside the note is followed by three tabs in the printed text.
             d.additionalNotes = "Fit first\nthen seal";
         },
         1, {"\nLow Threshold Type : Type 1", "\n\t\tDoor Note : Fit first\n\t\t\tthen seal"}, {}},
        {"note beginning with a break, no threshold",
         [](DoorFixture&, CDoorOrderObject& d) {
             d.lowThresholdType = "None";
             // A note that begins with a break is printed as it stands, with no tabs added, and
             // "None" drops the threshold line.
             d.additionalNotes = "\nFit\nlast";
         },
         1, {"\n\t\tDoor Note : \nFit\nlast"}, {"Threshold"}},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh fixture, so a report row added by one case can't reach the next.
        SCOPED_TRACE(c.name);
        DoorFixture f;
        CDoorOrderObject d = DoorFixture::door(c.type);
        c.setUp(f, d);
        const QString t = f.text(d);
        for (const char* p : c.present) EXPECT_TRUE(t.contains(QLatin1String(p))) << p << "\n" << t.toStdString();
        for (const char* a : c.absent) EXPECT_FALSE(t.contains(QLatin1String(a))) << a << "\n" << t.toStdString();
    }
}

// Glass 900 - 71 - 73 = 756 wide (edge: the lock stile for odd types),
// 2100 - 81 - 83 = 1936 high; rows run down from the top rail.
TEST(DoorBlock, BarsGlassAndBeads) {
    DoorFixture f;
    CDoorOrderObject d = DoorFixture::door(5);
    d.leftLeaf.verticalCount = 1;
    d.leftLeaf.verticalInDoor = {450, 0, 0, 0};
    d.leftLeaf.horizontalCount = 2;
    // midRailIndex 1 makes bar 1, at 1000, the mid rail.
    d.leftLeaf.midRailIndex = 1;
    d.leftLeaf.horizontalInDoor = {1000, 1500, 0, 0, 0};
    d.leftLeaf.horizontalFromFrame = {1100, 1600, 0, 0, 0};
    const QString t = f.text(d);
    // Columns 450 - 71 - 10 = 369 and 756 - 379 - 10 = 367; v and h adjustments 0.
    EXPECT_TRUE(t.contains(QStringLiteral("\nDoor VBar :  1 * 876,  1 * 974\n"))) << t.toStdString();
    // Bar 1 is the mid rail: only bar 2 lists its sub-panes.
    EXPECT_TRUE(t.contains(QStringLiteral("\nDoor HBar :  1 * 369,  1 * 367\n"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("\nLeft Door Width From Left : VB1 = 450")));
    EXPECT_TRUE(t.contains(QStringLiteral("\nLeft Door Drop From STILE : HB2 = 1500")));
    EXPECT_TRUE(t.contains(QStringLiteral("\nLeft Door Drop From FRAME : HB2 = 1600")));
    // Rows 1000 - 81 - 43 = 876 (from the top rail to the mid rail), 500 -
    // 12 - 43 = 445, 1936 - (1500 - 81) - 12 = 505; glass inserts 3 and 5.
    EXPECT_TRUE(t.contains(QStringLiteral("\n.\n\nDoor Glass:\n\t\t\t(a)375 * 886, (b)373 * 886\n\t\t\t(c)375 * 455, "
                                          "(d)373 * 455\n\t\t\t(e)375 * 515, (f)373 * 515")))
        << t.toStdString();
    // Glass adds twice each insert to its pane, e.g. (369 + 2*3) * (876 + 2*5) = 375 * 886. Bead
    // adds twice each adjustment: 369 + 2*7 = 383 and 876 + 2*9 = 894.
    EXPECT_TRUE(t.contains(QStringLiteral("\n.\n\t\tBead : 2 * 383, 2 * 894, 2 * 381, 2 * 894\n\t\t\t2 * 383, 2 * 463")))
        << t.toStdString();

    // Five horizontal entries make six rows; a "Bead" row "N" drops the bead.
    d.leftLeaf.horizontalCount = 5;
    d.leftLeaf.midRailIndex = 0;
    d.leftLeaf.horizontalInDoor = {300, 600, 900, 1200, 1500};
    f.row("Bead", "N");
    const QString six = f.text(d);
    EXPECT_TRUE(six.contains(QStringLiteral("(k)")) && six.contains(QStringLiteral("(l)")) &&
                !six.contains(QStringLiteral("(m)")))
        << six.toStdString();
    EXPECT_FALSE(six.contains(QStringLiteral("Bead :")));
}

TEST(DoorBlock, DoubleDoorRightLeaf) {
    DoorFixture f;
    CDoorOrderObject d = DoorFixture::door(9, 1800);
    d.rightLeaf.verticalCount = 1;
    d.rightLeaf.verticalInDoor = {1350, 0, 0, 0};
    // The expected 441 equals 1350 - 900 - 9, the left leaf's 900 and this overlap.
    d.leafOverlap = 9;
    const QString t = f.text(d);
    // One bar the full glass height: 2100 - 81 - 83 = 1936.
    EXPECT_TRUE(t.contains(QStringLiteral("\nRight Door VBar :  1 * 1936"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("\nRight Door Width From Left : VB1 = 1350 (441) "))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("\nLeft Door Glass:\n\t\t\t(a)")));
    EXPECT_TRUE(t.contains(QStringLiteral("\nRight Door Glass:\n\t\t\t(a)")));
}

TEST(DoorBlock, Questions) {
    DoorFixture f;
    // Only H1 has the "Handle" display category, and only its line is expected to carry the handle
    // colour "Brown".
    f.addPiece("H1", "H1", QString()).displayCategory = "Handle";
    f.addPiece("K1", "K1");
    CDoorOrderObject d = DoorFixture::door(1);
    d.handleColour = "Brown";
    // Adds a required in-piece question; an answer of "Not Required" leaves the question out of
    // the text.
    const auto piece = [&](const char* q, const char* answer, int qty) {
        auto p = std::make_unique<CMatInPieceQObject>();
        p->question = q;
        p->answers = answer;
        p->required = 1;
        p->quantity = qty;
        d.inPieceQuestions.add(std::move(p));
    };
    piece("Handle", "H1 - Lever", 1);
    piece("Keeps", "K1 - Keep", 2);
    piece("Closer", "Not Required", 1);
    auto len = std::make_unique<CMatInLenQObject>();
    len->question = "Seal";
    len->answers = "K1 - Keep";
    len->required = 1;
    len->top = 1;
    len->left = 1;
    // With top and left set, the seal line lists the door width 900, the height 2100, then
    // quantity and size as "2 * 500".
    len->size = 500;
    len->quantity = 2;
    d.inLengthQuestions.add(std::move(len));
    // " Multipoint " should print trimmed, and the empty "Stay" answer ends the answer rows before
    // "Spy".
    d.doorAnswers.set("Lock", " Multipoint ");
    d.doorAnswers.set("Stay", "");
    d.doorAnswers.set("Spy", "Chrome");
    std::vector<SectionLine> rows;
    const QString t = f.text(d, &rows);
    EXPECT_TRUE(t.contains(QStringLiteral("\nHandle : 1 * Desc of H1 Brown"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("\nKeeps : 2 * Desc of K1")));
    EXPECT_FALSE(t.contains(QStringLiteral("Closer")));
    EXPECT_TRUE(t.contains(QStringLiteral("\n\t\tSeal : 900 * Desc of K1, 2100 * Desc of K1, 2 * 500 * Desc of K1")))
        << t.toStdString();
    // Answers trimmed, in the map's own order; the first unanswered vent
    // question ends them.
    std::vector<SectionLine> expected;
    bool ended = false;
    d.doorAnswers.forEach([&](const QString& q, const QString& a) {
        if (a.isEmpty()) ended = true;
        if (!ended) expected.push_back({q, a.trimmed()});
    });
    EXPECT_EQ(rows, expected);
    d.doorAnswers.set("Stay", "Friction");
    rows.clear();
    f.text(d, &rows);
    // With "Stay" answered, none is empty and all three answers give rows.
    EXPECT_EQ(rows.size(), 3u);

    // The summary describes every answer plainly.
    CT9Object item;
    rows.clear();
    // With {false} as the style argument, the handle line is expected without its colour.
    EXPECT_TRUE(doorText(d, 4, item, *f.system, f.services, {false}, rows)
                    .contains(QStringLiteral("\nHandle : 1 * Desc of H1\n")));
}

// Doors found by their pane numbers; a missing one is left out with its
// message and the doors around it are written. The vent rows stand above
// the "Door" row.
TEST(DoorBlock, ItemWithAMissingDoor) {
    test::EngineFixture f;
    CDoorSystemObject& s = f.put(f.systems.doorSystems, "1", "Entrance");
    (void)s;
    auto item = test::EngineFixture::window(QStringLiteral("MLM"));
    PaneRecord pane = item->frozenPanes[0];
    item->frozenPanes.clear();
    // Three door panes numbered 1 to 3, but only doors "3" and "1" exist, so pane 2 has no door.
    for (int n : {1, 2, 3}) {
        pane.number = n;
        pane.fill = 6;
        item->frozenPanes.push_back(pane);
    }
    item->paneCount = 3;
    for (const char* number : {"3", "1"}) {
        auto d = std::make_unique<CDoorOrderObject>(DoorFixture::door(1));
        d->doorNumber = number;
        if (QLatin1String(number) == QLatin1String("3")) {
            d->doorAnswers.set("Lock", "Multipoint");
            // The expected problems are "Door not found.!!" for pane 2, then one starting "Door D3
            // " for this leaf.
            d->leftLeaf.horizontalCount = 8;  // more than a leaf holds
        }
        item->doors.add(std::move(d));
    }
    Problems problems;
    const DoorRows r = doorRows(*item, f.services, problems);
    // The text follows pane numbers, so D1 leads even though door 3 was added first, and D3
    // follows on a new line.
    EXPECT_TRUE(r.text.startsWith(QStringLiteral("D1 (SD OIRH)"))) << r.text.toStdString();
    EXPECT_TRUE(r.text.contains(QStringLiteral("\n\tD3 (SD OIRH)")));
    EXPECT_FALSE(r.text.contains(QStringLiteral("D2 ")));
    ASSERT_EQ(problems.size(), 2);
    EXPECT_EQ(problems.texts()[0], QStringLiteral("Door not found.!!"));
    EXPECT_TRUE(problems.texts()[1].startsWith(QStringLiteral("Door D3 "))) << problems.text().toStdString();

    // In the concise form the door's answer rows come just before the closing "Door" row.
    const std::vector<SectionLine> lines =
        designItemSections(*item, *f.system, f.services, WorkOrderForm::Concise, "White", &problems);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back().title, QStringLiteral("Door"));
    EXPECT_EQ(lines[lines.size() - 2], (SectionLine{"Lock", "Multipoint"}));

    // A door system that is missing: that door alone is left out.
    item->doors.map.forEachRecord([](const QString&, CDoorOrderObject& d) {
        // Only door 1 gets a missing system; D3 should still be written, now first in the text.
        if (d.doorNumber == QLatin1String("1")) d.systemName = "Gone";
    });
    Problems again;
    const DoorRows without = doorRows(*item, f.services, again);
    EXPECT_TRUE(without.text.startsWith(QStringLiteral("D3 ")));
    EXPECT_TRUE(again.contains(QStringLiteral("ERROR..System not found..!!!")));
}

}  // namespace
}  // namespace qel
