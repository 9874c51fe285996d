/*
 * Drives AccumulatingSink directly over a TakeoffFixture's small material set, checking what each
 * length, piece, labour and glass call adds to the order-wide and per-item collections and which
 * messages it raises. SinkFixture registers one profile and three pieces, then opens a window item
 * of quantity 3 with beginItem. Its helpers derive the order quantity as per-unit times the item's
 * quantity before handing the call to the sink. Keys join the material code and a colour letter,
 * P70-W for White.
 */
#include <gtest/gtest.h>

#include "costing/TakeoffSink.h"
#include "takeoff/SystemFixture.h"

namespace qel {
namespace {

using test::Cuts;
using test::cutsOf;
using test::Pieces;
using test::piecesOf;

// Each test builds its own fixture, because the sink keeps everything it is given for the life of
// the object.
struct SinkFixture : test::TakeoffFixture {
    AccumulatingSink sink{services};
    ItemContext window;

    SinkFixture() {
        addProfile("1", "P70");
        // The multiplier is what turns SCR quantities into pieces: a call of 6 becomes 24.
        addPiece("2", "SCR").quantity = 4;  // pieces multiplier 4
        addPiece("3", "HDL", "Handle");
        addPiece("4", "HNG", "Hinge");
        window.orderNo = "17";
        window.family = ItemFamily::Design;
        window.key = "1";
        window.number = 1;
        window.colour = "White";
        window.quantity = 3;
        // Opened here so the per-item collections exist before the first call.
        sink.beginItem(window);
    }
    // An item other than the window can be passed so its own quantity and mark are used, as the
    // slider test needs.
    void length(const char* code, double mm, std::int64_t perUnit, const ItemContext* item = nullptr) {
        const ItemContext& ctx = item ? *item : window;
        LengthCall c;
        c.code = code;
        c.length = mm;
        c.orderQuantity = perUnit * ctx.quantity;
        c.unitQuantity = perUnit;
        sink.addLength(ctx, c);
    }
    void pieces(const char* code, double perUnit, bool onDoor = false) {
        PieceCall c;
        c.code = code;
        // A double: 2.9 per unit gives 8.7, which the sink truncates.
        c.orderQuantity = perUnit * window.quantity;
        c.unitQuantity = perUnit;
        c.onDoor = onDoor;
        c.keyText = "W1";
        sink.addPieces(window, c);
    }
};

// Lengths below 1 mm and calls with no quantity add nothing; a length of 1234.7 is truncated to
// 1234.
TEST(AccumulatingSinkTest, WhatALengthAdds) {
    SinkFixture f;
    f.length("P70", 0.9, 1);     // below 1 mm
    f.length("P70", 1000, 0);    // no quantity
    f.length("P70", 1234.7, 2);  // truncated, 2 per unit, 3 units
    // 2 per unit times 3 units gives six order cuts, while the item list keeps only the per-unit
    // 2.
    EXPECT_EQ(cutsOf(f.sink.order().lengths), (Cuts{{"P70-W", {1234, 1234, 1234, 1234, 1234, 1234}}}));
    EXPECT_EQ(cutsOf(f.sink.item().lengths), (Cuts{{"P70-W", {1234, 1234}}}));

    // Two colours, two lists.
    f.window.colour = "Brown";
    f.length("P70", 500, 1);
    EXPECT_EQ(f.sink.order().lengths.get("P70-B")->cuts, (CutList{500, 500, 500}));
    EXPECT_EQ(f.sink.order().lengths.size(), 2u);

    // No cut: the list only.
    LengthCall noCut;
    noCut.code = "P70";
    noCut.length = 700;
    noCut.orderQuantity = 3;
    noCut.unitQuantity = 1;
    noCut.noCut = true;
    f.window.colour = "";  // "White" when none is given
    f.sink.addLength(f.window, noCut);
    // Still 6: a no-cut call lands in the White list but adds no cut.
    EXPECT_EQ(f.sink.order().lengths.get("P70-W")->cutCount(), 6);
    EXPECT_TRUE(f.sink.messages().isEmpty());

    // The next item starts with empty per-item collections.
    f.sink.beginItem(f.window);
    EXPECT_TRUE(f.sink.item().lengths.isEmpty());
    // Starting an item clears only the item's collections; the order keeps both colours.
    EXPECT_EQ(f.sink.order().lengths.size(), 2u);
}

// A missing code or colour is noted once however often it is asked for, and a material of the
// wrong kind is converted rather than dropped.
TEST(AccumulatingSinkTest, NotFoundOnceAndKindsTakenOver) {
    SinkFixture f;
    f.length("P99", 1000, 1);
    f.length("P99", 2000, 1);
    f.window.colour = "Green";  // a colour the profile does not come in
    f.length("P70", 1000, 1);
    f.window.colour = "White";
    // A piece material in a length list: pieces, quantity x multiplier.
    f.length("SCR", 1000, 2);
    f.length("SCR", 1000, 1);
    // A length material in a piece list: 1 mm cuts under its code and "*".
    f.pieces("P70", 2);
    f.pieces("P70", 1);
    EXPECT_EQ(f.sink.messages().texts(),
              (QStringList{"MATERIAL NOT FOUND IN DATABASE : P99 : IGNORING.. Report INCORRECT",
                           "MATERIAL NOT FOUND IN DATABASE : P70 : IGNORING.. Report INCORRECT",
                           "Piece found in Length : SCR : Desc of SCR White",
                           "LENGTH FOUND IN PIECE : P70 : Desc of P70 White"}));
    // SCR calls of 2 and 1 per unit become order quantities 6 and 3, each multiplied by 4: 36.
    EXPECT_EQ(piecesOf(f.sink.order().pieces), (Pieces{{"SCR-W", (6 + 3) * 4}}));
    EXPECT_EQ(piecesOf(f.sink.item().pieces), (Pieces{{"SCR-W", (2 + 1) * 4}}));
    // P70 asked as pieces 2 and 1 per unit gives 6 + 3 = 9 cuts of 1 mm, under a key marked with
    // "*".
    EXPECT_EQ(cutsOf(f.sink.order().lengths), (Cuts{{"P70-W*", CutList(9, 1)}}));
    EXPECT_EQ(cutsOf(f.sink.item().lengths), (Cuts{{"P70-W*", CutList(3, 1)}}));
}

TEST(AccumulatingSinkTest, HandleAndHingeColours) {
    const struct {
        HardwareColours item;
        std::optional<HardwareColours> door;
        bool onDoor;
        Pieces expected;
    } rows[] = {
        {{"Brown", "Default"}, std::nullopt, false, {{"HDL-B", 3}, {"HNG-W", 3}}},
        {{"Default", "Brown"}, std::nullopt, false, {{"HDL-W", 3}, {"HNG-B", 3}}},
        // A door's own colours for its hardware; "Default" keeps the item colour.
        {{"Brown", "Brown"}, HardwareColours{"Default", "Default"}, true, {{"HDL-W", 3}, {"HNG-W", 3}}},
        {{"Default", "Default"}, HardwareColours{"Brown", "Default"}, true, {{"HDL-B", 3}, {"HNG-W", 3}}},
        // Not on the door: the item's colours even when a door is there.
        {{"Default", "Brown"}, HardwareColours{"Brown", "Default"}, false, {{"HDL-W", 3}, {"HNG-B", 3}}},
    };
    // A fresh fixture per row keeps one row's pieces out of the next row's expected list.
    for (const auto& r : rows) {
        SinkFixture f;
        f.window.hardware = r.item;
        f.window.doorHardware = r.door;
        f.pieces("HDL", 1, r.onDoor);
        f.pieces("HNG", 1, r.onDoor);
        EXPECT_EQ(piecesOf(f.sink.order().pieces), r.expected);
        EXPECT_TRUE(f.sink.messages().isEmpty());
    }
    // A hardware colour the handle does not come in is a missing material.
    SinkFixture f;
    f.window.hardware = {"Green", "Default"};
    f.pieces("HDL", 1);
    EXPECT_EQ(f.sink.messages().texts(),
              QStringList{"MATERIAL NOT FOUND IN DATABASE : HDL : IGNORING.. Report INCORRECT"});
}

// The order quantity is truncated after multiplying, so 0.2 x 3 = 0.6 adds no piece at all.
TEST(AccumulatingSinkTest, PieceQuantitiesAndKeys) {
    SinkFixture f;
    f.pieces("SCR", 2.9);  // 8.7 for the order, 2.9 for one: truncated
    f.pieces("SCR", 0.2);  // less than one piece for the order: nothing
    const CAddMatPcObject* rec = f.sink.order().pieces.get("SCR-W");
    ASSERT_NE(rec, nullptr);
    // Only the 8 from 2.9 x 3 remains.
    EXPECT_EQ(rec->totalQuantity, 8);
    EXPECT_EQ(rec->entries.front().key, "W1");
    EXPECT_EQ(f.sink.item().pieces.get("SCR-W")->totalQuantity, 2);
}

// Each labour call adds its order quantity to the count and price times order quantity to the
// total.
TEST(AccumulatingSinkTest, LabourKeepsCountAndTotal) {
    SinkFixture f;
    f.sink.addLabour(f.window, {"Outer", 10.0, 3, 1, "Box"});
    f.sink.addLabour(f.window, {"Outer", 13.0, 1, 1, "Box"});
    const CLabourStorageObject& line = *f.sink.order().labour.get("Outer");
    EXPECT_EQ(line.quantity, 4);
    // 10 x 3 + 13 x 1 = 43.
    EXPECT_DOUBLE_EQ(line.total, 43.0);
    // The unit price is total over count, 43 / 4 = 10.75; a line with no count falls back to its
    // stored unit price.
    EXPECT_DOUBLE_EQ(labourUnitPrice(line), 10.75);
    EXPECT_EQ(line.description, "Box");
    CLabourStorageObject empty;
    empty.unitPrice = 7.5;
    EXPECT_DOUBLE_EQ(labourUnitPrice(empty), 7.5);
}

// Panes of one glass code share a record priced from the material when the first pane arrives.
TEST(AccumulatingSinkTest, GlassPanesPricedPerSquareMetre) {
    SinkFixture f;
    f.add("9", "G4").sellingPrice = 20.0;
    GlassPaneCall pane;
    pane.glassText = "G4 - 4mm float";
    pane.glassCode = "G4";
    pane.width = 1000.9;
    pane.height = 500;
    pane.orderQuantity = 3;
    pane.unitQuantity = 1;
    pane.itemNumber = 1;
    pane.printedName = "FG1";
    pane.minimumArea = 0.5;
    f.sink.addGlass(f.window, pane);
    f.materials.materials.get("9")->sellingPrice = 99.0;  // the first pane's price stays
    pane.printedName = "FG2";
    f.sink.addGlass(f.window, pane);
    const CGlassStorageObject& g = *f.sink.order().glass.get("G4");
    EXPECT_EQ(g.unit, "SqM");
    EXPECT_DOUBLE_EQ(g.pricePerSquareMetre, 20.0);
    ASSERT_EQ(g.paneCount(), 2);
    // The size text truncates 1000.9 to 1000.
    EXPECT_EQ(g.panes[0].sizeText, "1000 * 500");
    EXPECT_EQ(g.panes[1].texts[0], "FG2");
    // The area keeps the untruncated width: 2 panes x 1000.9 x 500 x 3 / 1e6 = 3.0027 square
    // metres.
    EXPECT_DOUBLE_EQ(g.totalArea, 2 * 1000.9 * 500 * 3 / 1e6);
    // The item's copy counts the per-unit quantity, 1, not the order's 3.
    EXPECT_EQ(f.sink.item().glass.get("G4")->panes[0].quantity, 1);
    EXPECT_EQ(f.sink.panes().size(), 2u);
}

// A slider sharing the window's key "1" must not see the window's cuts, because cuts are tagged
// with the item mark, which also depends on the family.
TEST(AccumulatingSinkTest, ItemMarksKeepFamiliesApart) {
    SinkFixture f;
    ItemContext slider = f.window;
    slider.family = ItemFamily::HorizontalSlider;  // also key "1"
    slider.quantity = 1;
    f.length("P70", 1000, 1);  // the window: 3 cuts
    EXPECT_EQ(cutsOfItem(*f.sink.order().lengths.get("P70-W"), f.window).size(), 3u);
    EXPECT_TRUE(cutsOfItem(*f.sink.order().lengths.get("P70-W"), slider).empty());

    f.sink.beginItem(slider);
    f.length("P70", 800, 1, &slider);
    const CCuttingObject& list = *f.sink.order().lengths.get("P70-W");
    EXPECT_EQ(std::vector<std::int32_t>(cutsOfItem(list, slider).begin(), cutsOfItem(list, slider).end()),
              (CutList{800}));
    EXPECT_TRUE(cutsOfItem(list, f.window).empty());
    EXPECT_NE(f.window.itemMark(), slider.itemMark());
}

}  // namespace
}  // namespace qel
