#include <gtest/gtest.h>

#include "costing/CostingFixture.h"
#include "costing/RecordingSink.h"
#include "costing/TakeoffEngine.h"
#include "data/FamilyOrderItems.h"
#include "data/FoldingDoorSystemObject.h"
#include "data/OrderObject.h"
#include "data/Rules.h"
#include "data/SystemDoc.h"

namespace qel {
namespace {

using test::Cuts;
using test::cutsOf;
using test::lines;
using test::RecordingSink;

// A folding-door system on the shared leaf frame (CostingFixture) with
// sides 47, height cut adjustments 3 (top) and 5 (bottom), mid rail 37, mid
// rail list "RM"; L (total 61, overlap 3, rail insert 101, mid
// rail 301) and H (65, 5, 103, 303). Style "101" is L then H.
struct FoldingFixture : test::CostingFixture {
    CFoldingDoorSystemObject* system = nullptr;

    FoldingFixture() {
        auto s = std::make_unique<CFoldingDoorSystemObject>();
        s->name = "Fold";
        leafFrame(*s);
        sample::foldingLeaves(*s, lister());
        system = &systems.foldingDoorSystems.map.insert("1", std::move(s));
    }
    // 1001 x 2001, cill 31 (cill material CL, extension 21), quantity 2.
    static CFoldingDoorOrderObject door(const char* corner) {
        CFoldingDoorOrderObject d;
        d.systemName = "Fold";
        d.styleCode = "FD:101";
        d.width = 1001;
        d.height = 2001;
        d.cillThickness = 31;
        d.cillMaterial = "CL - cill";
        d.cillWidthAddition = 21;
        d.quantity = 2;
        d.doorGlass = "G4 - 4mm";
        d.outerCutting = corner;
        return d;
    }
};

TEST(FoldingDoorPasses, CornerCuts) {
    FoldingFixture f;
    const struct {
        const char* corner;
        int side;
    } rows[] = {
        {"Mitre", 2001 - 31},
        {"Square", 2001 - 41 - 43 + 3 + 5 - 31},
        {"Mitre Top, Square Bottom", 2001 - 43 + 5 - 31},
    };
    for (const auto& r : rows) {
        RecordingSink sink;
        TakeoffEngine(f.services, sink).takeOffFoldingDoor(FoldingFixture::door(r.corner), "17", "1", 1);
        EXPECT_TRUE(sink.calls.contains(QStringLiteral("L OH %1 4/2 []").arg(r.side))) << r.corner;
    }
}

// Glass 1001 - 2 x 47 - (61 - 3) - (65 - 5) + 14 = 803 wide and
// 1970 - 41 - 43 - (23 - 9) - (29 - 11) + 14 = 1868 high; panel
// 803 - 14 + 101 + 103 = 993 wide, 1868 - 14 + 23 + 29 = 1906 high.
TEST(FoldingDoorPasses, ReferenceTable) {
    FoldingFixture f;
    RecordingSink sink;
    TakeoffEngine(f.services, sink).takeOffFoldingDoor(FoldingFixture::door("Mitre"), "17", "1", 1);
    EXPECT_EQ(lines(sink.calls), lines({
                                     "begin FD:1 White",
                                     "L OT 1002 2/1 []",
                                     "L OB 1001 2/1 []",
                                     "L OH 1970 4/2 []",
                                     "P OP 6/3 []",
                                     "W FD Outer 11 2/1 Box",
                                     "L CL 1022 2/1 []",
                                     "W FD Cill 19 2/1 Length",
                                     "G 101 G4 803 x 1868 2/1 min 0.3",
                                     "W FD Panel 13 2/1 Box",
                                     "W FD L 17 2/1 Length",
                                     "L BW 808 4/2 []",
                                     "L BH 1875 4/2 []",
                                     "P BP 6/3 []",
                                     "end FD:1",
                                 }));
    // The panel goes through the family builders into the order's lists.
    EXPECT_EQ(cutsOf(sink.order().lengths),
              (Cuts{{"RT-W", {993, 993}}, {"RB-W", {993, 993}}, {"FL-W", {1906, 1906}}, {"FH-W", {1906, 1906}}}));
    EXPECT_TRUE(sink.messages().isEmpty()) << sink.messages().text().toStdString();
}

// Mid rail 900 from the bottom: top glass 1070 - 41 - 14 - 18.5 + 14 =
// 1010.5, bottom 900 - 43 - 18 - 18.5 + 14 = 834.5; mid rail
// 803 - 14 + 301 + 303 = 1393.
TEST(FoldingDoorPasses, MidRail) {
    FoldingFixture f;
    CFoldingDoorOrderObject d = FoldingFixture::door("Mitre");
    d.midRailChoice = "Yes";
    d.midRailFromBottom = 900;
    RecordingSink sink;
    TakeoffEngine(f.services, sink).takeOffFoldingDoor(d, "17", "1", 1);
    EXPECT_EQ(lines(sink.only("G ")), lines({"G 101 G4 803 x 1010.5 2/1 min 0.3", "G 101 G4 803 x 834.5 2/1 min 0.3"}));
    EXPECT_EQ(lines(sink.only("L B")), lines({"L BW 808 8/4 []", "L BH 1017.5 4/2 []", "L BH 841.5 4/2 []"}));
    EXPECT_EQ(lines(sink.only("P BP")), lines({"P BP 12/6 []"}));
    EXPECT_EQ(sink.order().lengths.get("RM-W")->cuts, (CutList{1393, 1393}));
}

TEST(FoldingDoorPasses, WhatLeavesAnItemOut) {
    FoldingFixture f;
    COrderObject order;
    auto none = std::make_unique<CFoldingDoorOrderObject>(FoldingFixture::door("Mitre"));
    none->quantity = 0;
    order.foldingDoorItems.map.insert("1", std::move(none));
    auto noLeaves = std::make_unique<CFoldingDoorOrderObject>(FoldingFixture::door("Mitre"));
    noLeaves->styleCode = "FD:";
    order.foldingDoorItems.map.insert("2", std::move(noLeaves));
    auto lost = std::make_unique<CFoldingDoorOrderObject>(FoldingFixture::door("Mitre"));
    lost->systemName = "Gone";
    order.foldingDoorItems.map.insert("3", std::move(lost));
    RecordingSink sink;
    TakeoffEngine(f.services, sink).run(order, "17");
    EXPECT_EQ(lines(sink.calls), lines({"begin O: White", "end O:"}));  // only the order's own lines
    EXPECT_EQ(lines(sink.messages().texts()),
              lines({"Folding door item 1 (Ref: ) has a quantity of 0: it is left out.",
                     "The style \"\" does not start with its number of leaves.\nPlease ignore the calculations.!!!",
                     "System Not Found..!!! Ignore the Report..!!!"}));
    EXPECT_TRUE(sink.closeRequested());
}

// Style rules for the style and the item's corner cut; style-length rules,
// the system's and those of its category, only above a minimum size.
TEST(FoldingDoorPasses, StyleAttachments) {
    FoldingFixture f;
    const auto rule = [&](Collection<CMatRuleObject>& rules, const char* key, const char* name, int minWidth,
                          int minHeight, const char* code) -> CMatRuleObject& {
        CMatRuleObject& r = f.put(rules, key, name);
        r.minWidth = minWidth;
        r.minHeight = minHeight;
        f.piece(r.inPiece, code, 3);
        return r;
    };
    f.line(rule(f.system->styleRules, "1", "101", 0, 0, "S1").inLength, "SL1", 5);
    rule(f.system->styleRules, "2", "Mitre", 0, 0, "S2");
    rule(f.system->styleRules, "3", "Square", 0, 0, "S3");        // another cut
    rule(f.system->styleRules, "4", "110", 0, 0, "S4");           // another style
    rule(f.system->styleLengthRules, "1", "101", 1000, 0, "W1");  // 1001 wide is wider
    rule(f.system->styleLengthRules, "2", "101", 1001, 0, "W2");  // not wider
    rule(f.system->styleLengthRules, "3", "101", 0, 0, "W3");     // no minimum: never
    CMatRuleCategoryObject& big = f.put(f.systems.styleLengthRules, "1", "Big");
    rule(big.rules, "1", "Mitre", 0, 2000, "C1");  // 2001 high is taller
    rule(big.rules, "2", "101", 5000, 5000, "C2");
    f.put(f.systems.styleLengthRules, "2", "Other");
    f.system->styleLengthRuleCategory = "Big";

    RecordingSink sink;
    TakeoffEngine(f.services, sink).takeOffFoldingDoor(FoldingFixture::door("Mitre"), "17", "1", 1);
    const QStringList calls = sink.calls.mid(sink.calls.indexOf("P BP 6/3 []") + 1);
    EXPECT_EQ(lines(calls),
              lines({"L SL1 1975 2/1 []", "P S1 6/3 []", "P S2 6/3 []", "P W1 6/3 []", "P C1 6/3 []", "end FD:1"}));
}

// A material of the other kind is taken over in its own kind on both paths,
// the family builders' and the sink's, with one note per code.
TEST(FoldingDoorPasses, KindMismatchBothWays) {
    FoldingFixture f;
    f.addPiece("PZ", "PZ");  // 4 pieces to the unit
    f.addProfile("LZ", "LZ");
    f.addLine(f.system->rails.topRailMaterials, "PZ", 0);               // builders: a piece in a length list
    f.addLine(f.system->outer.heightMaterials, "PZ", 0);                // sink: the same
    f.addLine(f.system->memberBlock("L")->pieceMaterials, "LZ", 0, 3);  // builders: a length in a piece list
    f.addLine(f.system->outer.perBoxMaterials, "LZ", 0, 5);             // sink: the same
    AccumulatingSink sink(f.services);
    TakeoffEngine(f.services, sink).takeOffFoldingDoor(FoldingFixture::door("Mitre"), "17", "1", 1);
    // Top rail 2 x 4 and sides 4 x 4 pieces.
    ASSERT_NE(sink.order().pieces.get("PZ-W"), nullptr);
    EXPECT_EQ(sink.order().pieces.get("PZ-W")->totalQuantity, 24);
    // L member 3 x 2 and the frame's 5 x 2 cuts of 1 mm.
    ASSERT_NE(sink.order().lengths.get("LZ-W*"), nullptr);
    EXPECT_EQ(sink.order().lengths.get("LZ-W*")->cuts, CutList(16, 1));
    EXPECT_EQ(sink.order().lengths.get("PZ-W"), nullptr);
    EXPECT_EQ(sink.order().pieces.get("LZ-W"), nullptr);
    QStringList kinds;
    for (const QString& t : sink.messages().texts())
        if (t.contains("FOUND IN PIECE") || t.contains("found in Length")) kinds << t;
    EXPECT_EQ(lines(kinds), lines({"Piece found in Length : PZ : Desc of PZ White",
                                   "LENGTH FOUND IN PIECE : LZ : Desc of LZ White"}));
}

// The quotation keeps the builders' folding-door members to the order's
// lists; a sink that prices one unit of each item gets them per item too.
TEST(FoldingDoorPasses, ItemListsWhenTheSinkAsks) {
    FoldingFixture f;
    RecordingSink quotation;
    TakeoffEngine(f.services, quotation).takeOffFoldingDoor(FoldingFixture::door("Mitre"), "17", "1", 1);
    EXPECT_TRUE(quotation.item().lengths.isEmpty());
    test::PerItemRecordingSink perItem;
    TakeoffEngine(f.services, perItem).takeOffFoldingDoor(FoldingFixture::door("Mitre"), "17", "1", 1);
    EXPECT_EQ(cutsOf(perItem.item().lengths),
              (Cuts{{"RT-W", {993}}, {"RB-W", {993}}, {"FL-W", {1906}}, {"FH-W", {1906}}}));
    EXPECT_EQ(cutsOf(perItem.order().lengths), cutsOf(quotation.order().lengths));
}

}  // namespace
}  // namespace qel
