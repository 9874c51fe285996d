// Doors placed in a design item: reference tables of single, mid-rail and
// double doors, how a door is found, and its hardware.
#include <gtest/gtest.h>

#include "costing/CostingFixture.h"
#include "costing/TakeoffEngine.h"
#include "costing/WindowFixture.h"
#include "data/DoorOrderObject.h"
#include "data/DoorSystemObject.h"
#include "data/SystemDoc.h"

namespace qel {
namespace {

using test::lines;
using test::PaneRecordingSink;

// The door system "DS", deductions in distinct odd numbers: single rail
// 101, double rail 103, stiles 107, single drip 109, double drip 113, mid
// rail 127, jam 131 (with an anti-finger trap); bar cutting allowances 3
// (vertical) and 5 (horizontal); glass inserts 11 x 13; bead adjustments
// 17 x 19. Lists: "DTR", "DBR", "DMR" rails, "DHS", "DLS", "DSS" stiles,
// "DDR" drip, "DAJ" jam, "DVB" and "DHB" bars, "DBD" bead, "DGP" 2 pieces
// per glass.
//
// The item: one door pane (number 1) whose glass entry names "DG1" left
// top, "DG2" left bottom, "DG3" right top, "DG4" right bottom. Its door
// (900 x 2100) is stored under key "7"; a door under key "1" belongs to
// another pane. Door values: lock stile 71, hinge 73, strike 79, top rail
// 81, bottom 83, mid rail 87, bars 21 and 25, leaves' overlap 9, labour
// 137.
struct DoorFixture : test::EngineFixture {
    CDoorSystemObject* doorSystem = nullptr;

    DoorFixture() {
        auto s = std::make_unique<CDoorSystemObject>();
        s->name = "DS";
        s->singleDoorRail = 101;
        s->doubleDoorRail = 103;
        s->hingeLockStile = 107;
        s->singleDropDrip = 109;
        s->doubleDoorDrip = 113;
        s->midRailAdjustment = 127;
        s->antiFingerTrap = 1;
        s->antiFingerTrapJamAdjustment = 131;
        s->vBarCuttingAdjustment = 3;
        s->hBarCuttingAdjustment = 5;
        s->glassInsertWidth = 11;
        s->glassInsertHeight = 13;
        s->beadWidthAdjustment = 17;
        s->beadHeightAdjustment = 19;
        addLine(s->topRail.materials, "DTR", 0);
        addLine(s->bottomRail.materials, "DBR", 0);
        addLine(s->midRail.materials, "DMR", 0);
        addLine(s->hingeStile.materials, "DHS", 0);
        addLine(s->lockStile.materials, "DLS", 0);
        addLine(s->strikeStile.materials, "DSS", 0);
        addLine(s->drip.materials, "DDR", 0);
        addLine(s->antiFingerTrapJam.materials, "DAJ", 0);
        addLine(s->vBar.materials, "DVB", 0);
        addLine(s->hBar.materials, "DHB", 0);
        addLine(s->bead.materials, "DBD", 0);
        addLine(s->piecesPerGlass, "DGP", 0, 2);
        doorSystem = &systems.doorSystems.map.insert("1", std::move(s));
    }

    static std::unique_ptr<CT9Object> doorItem(int type, int width = 900) {
        auto item = window("MLM");
        PaneRecord pane;
        pane.fill = 6;
        pane.number = 1;
        pane.doorType = type;
        item->frozenPanes = {pane};
        item->paneCount = 1;
        auto glass = std::make_unique<CGlassUpdateObject>();
        glass->kind = CGlassUpdateObject::DoorGlass;
        glass->leafGlass = {"DG1 - top", "DG2 - bottom", "DG3 - right top", "DG4 - right bottom"};
        item->glass.insert("0", std::move(glass));
        auto other = std::make_unique<CDoorOrderObject>();
        other->doorNumber = "2";
        other->systemName = "Missing";
        item->doors.map.insert("1", std::move(other));
        auto d = std::make_unique<CDoorOrderObject>();
        d->doorNumber = "1";
        d->systemName = "DS";
        d->doorType = std::uint16_t(type);
        d->width = width;
        d->height = 2100;
        d->lockStile = 71;
        d->hingeStile = 73;
        d->strikeStile = 79;
        d->topRail = 81;
        d->bottomRail = 83;
        d->midRail = 87;
        d->verticalBarSize = 21;
        d->horizontalBarSize = 25;
        d->leafOverlap = 9;
        d->labour = 137;
        item->doors.map.insert("7", std::move(d));
        return item;
    }
    static CDoorOrderObject& doorOf(CT9Object& item) { return *item.doors.map.get("7"); }

    PaneRecordingSink takeOff(const CT9Object& item, SectionFilter filter = SectionFilter::Off) {
        EngineSettings settings;
        settings.passes = {WindowPass::Door};
        settings.filter = filter;
        PaneRecordingSink sink;
        TakeoffEngine(services, sink, settings).takeOffDesignItem(item, "17", "1", 1);
        return sink;
    }
};

TEST(DoorPass, SingleDoor) {
    DoorFixture f;
    PaneRecordingSink sink = f.takeOff(*DoorFixture::doorItem(2));
    EXPECT_EQ(lines(sink.calls), lines({
                                     "begin W:1 White",
                                     "W Door 137 3/1 Door",
                                     "L DTR 799 3/1 [Top Rail]",  // 900 - 101, top and bottom rail
                                     "L DBR 799 3/1 [Top Rail]",
                                     "L DHS 1993 3/1 [Hinge Stile]",  // 2100 - 107
                                     "L DLS 1993 3/1 [Lock Stile]",
                                     "L DDR 791 3/1 [Drip]",              // 900 - 109
                                     "L DAJ 1969 3/1 [Anti Finger Jam]",  // 2100 - 131
                                     // glass 900 - 71 - 73 by 2100 - 81 - 83, + 2 x 11 and 2 x 13
                                     "G (a)778 * 1962 DG1 778 x 1962 3/1 min 0.3",
                                     "P DGP 6/2 [Fixed Glass]",
                                     "L DBD 790 6/2 [Bead]",  // + 2 x 17
                                     "L DBD 1974 6/2 [Bead]",  // + 2 x 19
                                     "end W:1",
                                 }));
    EXPECT_EQ(lines(sink.panes), lines({"door 1/0 a 1/1 DG1 - top"}));
    EXPECT_TRUE(sink.messages().isEmpty());
}

// Type 5 (odd: the lock stile is the edge) with a vertical bar at 450 and
// two horizontal entries measured from the door's top edge, the mid rail
// first (at 1000) and a bar below it at 1500.
TEST(DoorPass, SingleDoorWithMidRailAndBars) {
    DoorFixture f;
    auto item = DoorFixture::doorItem(5);
    CDoorOrderObject& d = DoorFixture::doorOf(*item);
    d.midRailInDoor = 1000;
    d.leftLeaf.verticalCount = 1;
    d.leftLeaf.verticalInDoor[0] = 450;
    d.leftLeaf.horizontalCount = 2;
    d.leftLeaf.midRailIndex = 1;
    d.leftLeaf.horizontalInDoor = {1000, 1500, 0, 0, 0};
    const PaneRecordingSink sink = f.takeOff(*item);
    // Positions from the door's top edge. Columns 369 and 367; rows 876
    // (from the top rail down to the mid rail), 445 and 505.
    const QStringList expected{
        "begin W:1 White",
        "W Door 137 3/1 Door",
        "L DTR 799 3/1 [Top Rail]",
        "L DBR 799 3/1 [Top Rail]",
        "L DMR 672 3/1 [Mid Rail]",  // 900 - 101 - 127
        "L DHS 1993 3/1 [Hinge Stile]",
        "L DLS 1993 3/1 [Lock Stile]",
        "L DDR 791 3/1 [Drip]",
        "L DAJ 1969 3/1 [Anti Finger Jam]",
        // the vertical bar each side of the mid rail, + 2 x 3
        "L DVB 980 3/1 [Bottom V Bar]",  // 2100 - 83 - 43 - 1000
        "L DVB 882 3/1 [Top V Bar]",     // 1000 - 81 - 43
        // the horizontal bar (the second entry, below the mid rail) across each sub-pane, + 2 x 5
        "L DHB 379 3/1 [Bottom H Bar]",
        "L DHB 377 3/1 [Bottom H Bar]",
        // the row above the mid rail in the top glass, the others in the bottom glass
        "G (a)391 * 902 DG1 391 x 902 3/1 min 0.3",
        "P DGP 6/2 [Fixed Glass]",
        "L DBD 403 6/2 [Bead]",
        "L DBD 914 6/2 [Bead]",
        "G (b)389 * 902 DG1 389 x 902 3/1 min 0.3",
        "P DGP 6/2 [Fixed Glass]",
        "L DBD 401 6/2 [Bead]",
        "L DBD 914 6/2 [Bead]",
        "G (c)391 * 471 DG2 391 x 471 3/1 min 0.3",
        "P DGP 6/2 [Fixed Glass]",
        "L DBD 403 6/2 [Bead]",
        "L DBD 483 6/2 [Bead]",
        "G (d)389 * 471 DG2 389 x 471 3/1 min 0.3",
        "P DGP 6/2 [Fixed Glass]",
        "L DBD 401 6/2 [Bead]",
        "L DBD 483 6/2 [Bead]",
        "G (e)391 * 531 DG2 391 x 531 3/1 min 0.3",
        "P DGP 6/2 [Fixed Glass]",
        "L DBD 403 6/2 [Bead]",
        "L DBD 543 6/2 [Bead]",
        "G (f)389 * 531 DG2 389 x 531 3/1 min 0.3",
        "P DGP 6/2 [Fixed Glass]",
        "L DBD 401 6/2 [Bead]",
        "L DBD 543 6/2 [Bead]",
        "end W:1",
    };
    EXPECT_EQ(lines(sink.calls), lines(expected));
    EXPECT_EQ(lines(sink.panes.mid(0, 3)),
              lines({"door 1/0 a 1/1 DG1 - top", "door 1/0 b 1/1 DG1 - top", "door 1/0 c 1/2 DG2 - bottom"}));
}

// Type 9, equal leaves of 900: a leaf's rails each, two hinge stiles, the
// lock and strike stiles, two half-width drips and jams; each leaf's glass
// lettered from "a".
TEST(DoorPass, DoubleDoor) {
    DoorFixture f;
    const PaneRecordingSink sink = f.takeOff(*DoorFixture::doorItem(9, 1800));
    EXPECT_EQ(lines(sink.calls), lines({
                                     "begin W:1 White",
                                     "W Door 137 3/1 Door",
                                     "L DTR 797 3/1 [Top Rail]",  // 900 - 103
                                     "L DBR 797 3/1 [Top Rail]",
                                     "L DTR 797 3/1 [Top Rail]",
                                     "L DBR 797 3/1 [Top Rail]",
                                     "L DHS 1993 6/2 [Hinge Stile]",
                                     "L DLS 1993 3/1 [Lock Stile]",
                                     "L DSS 1993 3/1 [Strike Stile]",
                                     "L DDR 787 6/2 [Drip]",  // 900 - 113
                                     "L DAJ 1969 6/2 [Anti Finger Jam]",
                                     // left: 900 - 79 - 73 - 9; right: 1800 - 73 - 71 - 900 - 9
                                     "G (a)761 * 1962 DG1 761 x 1962 3/1 min 0.3",
                                     "P DGP 6/2 [Fixed Glass]",
                                     "L DBD 773 6/2 [Bead]",
                                     "L DBD 1974 6/2 [Bead]",
                                     "G (a)769 * 1962 DG3 769 x 1962 3/1 min 0.3",
                                     "P DGP 6/2 [Fixed Glass]",
                                     "L DBD 781 6/2 [Bead]",
                                     "L DBD 1974 6/2 [Bead]",
                                     "end W:1",
                                 }));
    EXPECT_EQ(lines(sink.panes), lines({"door 1/0 a 1/1 DG1 - top", "door 1/0 a 2/1 DG3 - right top"}));
}

// A door belongs to its pane by the pane-number field, never by its key;
// a door without its record or its door system is named and skipped.
TEST(DoorPass, FoundByPaneNumberOrNoted) {
    DoorFixture f;
    const struct {
        const char* doorNumber;
        const char* system;
        const char* message;
    } rows[] = {
        {"1", "DS", nullptr},
        {"3", "DS", "Door not found.!!"},
        {"1", "Gone", "ERROR..System not found..!!!"},
    };
    for (const auto& r : rows) {
        auto item = DoorFixture::doorItem(2);
        DoorFixture::doorOf(*item).doorNumber = r.doorNumber;
        DoorFixture::doorOf(*item).systemName = r.system;
        PaneRecordingSink sink = f.takeOff(*item);
        EXPECT_EQ(sink.calls.size() > 2, r.message == nullptr) << r.doorNumber << " " << r.system;
        EXPECT_EQ(lines(sink.messages().texts()), lines(r.message ? QStringList{r.message} : QStringList{}));
        EXPECT_FALSE(sink.closeRequested());
    }

    // A door pane without its door between two with theirs: it is named
    // and skipped, the doors after it are still taken off.
    auto item = DoorFixture::doorItem(2);
    PaneRecord pane = item->frozenPanes[0];
    for (int number : {4, 3}) {  // pane 2's number belongs to the other door
        pane.number = number;
        item->frozenPanes.push_back(pane);
    }
    item->paneCount = 3;
    auto third = std::make_unique<CDoorOrderObject>(DoorFixture::doorOf(*item));
    third->doorNumber = "3";
    third->doorGlass = "DG5 - third";  // pane 3 has no glass entry
    item->doors.map.insert("9", std::move(third));
    PaneRecordingSink sink = f.takeOff(*item);
    EXPECT_EQ(lines(sink.messages().texts()), lines({"Door not found.!!"}));
    EXPECT_EQ(sink.calls.count("W Door 137 3/1 Door"), 2);
    EXPECT_EQ(sink.panes.size(), 2);
}

// Three door panes whose middle door cannot be taken off (no record, or no
// system): it is noted and skipped alone, the doors either side are cut.
TEST(DoorPass, AMissingDoorSkipsOnlyThatDoor) {
    DoorFixture f;
    const struct {
        bool record;
        const char* message;
    } rows[] = {{true, "ERROR..System not found..!!!"}, {false, "Door not found.!!"}};
    for (const auto& r : rows) {
        auto item = DoorFixture::doorItem(2);
        PaneRecord second = item->frozenPanes[0];
        second.number = 2;
        PaneRecord third = item->frozenPanes[0];
        third.number = 3;
        item->frozenPanes = {item->frozenPanes[0], second, third};
        item->paneCount = 3;
        auto last = std::make_unique<CDoorOrderObject>(DoorFixture::doorOf(*item));
        last->doorNumber = "3";
        last->doorGlass = "DG5 - third";  // pane 3 has no glass entry
        item->doors.map.insert("9", std::move(last));
        if (!r.record) item->doors.map.remove("1");  // the door of pane 2
        PaneRecordingSink sink = f.takeOff(*item);
        EXPECT_EQ(sink.calls.filter("L DTR ").size(), 2) << r.message;
        EXPECT_EQ(lines(sink.messages().texts()), lines({r.message}));
    }
}

// The cutting list cuts every door member whatever the door's rows say;
// the door bead follows its row.
TEST(DoorPass, CuttingListTakesMembersUnfilteredAndTheBeadByItsRow) {
    DoorFixture f;
    for (const char* section : {"Top Rail", "Bead"}) {
        auto row = std::make_unique<CReportObject>();
        row->section = section;
        row->cuttingOrder = "N";
        f.doorSystem->reportRows.add(std::move(row));
    }
    EngineSettings settings = cuttingListSettings(false, {});
    settings.passes = {WindowPass::Door};
    PaneRecordingSink sink;
    TakeoffEngine(f.services, sink, settings).takeOffDesignItem(*DoorFixture::doorItem(2), "17", "1", 1);
    EXPECT_EQ(sink.calls.filter("[Top Rail]").size(), 2) << lines(sink.calls);
    EXPECT_TRUE(sink.calls.filter("[Bead]").isEmpty()) << lines(sink.calls);
    EXPECT_TRUE(sink.panes.isEmpty());
}

// With the quotation filter a door takes only what its own system's rows
// mark "Y"; the window system's rows do not matter.
TEST(DoorPass, FilteredOnTheDoorSystemsRows) {
    DoorFixture f;
    for (const char* section : {"Top Rail", "Bead"}) {
        auto row = std::make_unique<CReportObject>();
        row->section = section;
        row->quotationFiltering = "Y";
        f.doorSystem->reportRows.add(std::move(row));
    }
    const PaneRecordingSink sink = f.takeOff(*DoorFixture::doorItem(2), SectionFilter::Quotation);
    EXPECT_EQ(lines(sink.calls), lines({"begin W:1 White", "L DTR 799 3/1 [Top Rail]", "L DBR 799 3/1 [Top Rail]",
                                        "L DBD 790 6/2 [Bead]", "L DBD 1974 6/2 [Bead]", "end W:1"}));
}

// Door questions: a handle answered in a material question takes the
// door's handle colour; a hardware rule on the door's size (left hung,
// height 2000 to 2200) adds its pieces, and a door outside every rule is
// noted.
TEST(DoorPass, QuestionsRulesAndHardwareColours) {
    DoorFixture f;
    f.addPiece("50", "HDL", "Handle");
    f.addPiece("51", "LK");
    CRuleCategoryObject& category = f.put(f.systems.ventOuterLengthRules, "1", "Door set");
    auto rule = std::make_unique<CRuleObject>();
    rule->type = "LEFT HUNG";
    rule->widthOrHeight = 1;
    rule->rangeMin = 2000;
    rule->rangeMax = 2200;
    f.addLine(rule->materials, "LK", 0, 2);
    category.rules.add(std::move(rule));
    auto item = DoorFixture::doorItem(2);
    CDoorOrderObject& d = DoorFixture::doorOf(*item);
    d.handleColour = "Brown";
    auto q = std::make_unique<CMatInPieceQObject>();
    q->question = "Handle";
    q->answers = "HDL - lever";
    q->required = 1;
    q->quantity = 1;
    d.inPieceQuestions.add(std::move(q));
    d.doorAnswers.set("Locks", "Door set");

    EngineSettings settings;
    settings.passes = {WindowPass::Door};
    AccumulatingSink sink(f.services);
    TakeoffEngine(f.services, sink, settings).takeOffDesignItem(*item, "17", "1", 1);
    EXPECT_EQ(sink.order().pieces.get("HDL-B")->totalQuantity, 3);  // the door's colour, not the item's
    EXPECT_EQ(sink.order().pieces.get("LK-W")->totalQuantity, 6);

    // A right-hung door (type 1) fits no rule.
    d.doorType = 1;
    PaneRecordingSink outside = f.takeOff(*item);
    EXPECT_TRUE(outside.messages().texts().contains(
        "Rule: Locks, Size: 900 * 2100, Weight: 0.00, Qty: 3, D1 Outside the limitation."));
    EXPECT_TRUE(outside.texts.contains("\n\nHandle : 1 * HDL"));
    EXPECT_TRUE(outside.texts.contains("\n\nLocks : "));
}

}  // namespace
}  // namespace qel
