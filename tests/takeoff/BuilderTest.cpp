/*
 * Tests for the takeoff builders, which turn a material code, a length or quantity and a colour
 * into cut lists and piece records keyed by code plus colour initial, such as "P70-W". The tests
 * also cover packing a cut list with a replacement material. Each test builds a TakeoffFixture,
 * registers profiles or pieces, calls the services and then checks the maps and the Problems
 * collected. Problems gathers its notes for the caller. A ScriptedMessages object records any
 * message box shown, so a test can prove that none appeared mid-work.
 */
#include <gtest/gtest.h>

#include "support/Seams.h"
#include "takeoff/Packing.h"
#include "takeoff/TakeoffFixture.h"

namespace qel {
namespace {

using test::TakeoffFixture;

// The exact note expected whenever the unknown code P99 is asked for; several tests share it.
const QString kNotFoundP99 = QStringLiteral("MATERIAL NOT FOUND IN DATABASE : P99 : IGNORING.. Report INCORRECT");

// The fractional part of a length is dropped, so 1000.9 gives a 1000 cut and 0.9 gives nothing. A
// zero quantity also adds nothing. None of these cases leaves a note.
TEST(LengthBuilder, WhatIsAddedAndWhatIsNot) {
    TakeoffFixture f;
    f.addProfile("1", "P70");
    const struct {
        double length;
        std::int32_t quantity;
        CutList cuts;
    } rows[] = {
        {0.9, 1, {}},
        {1000.0, 0, {}},
        {1000.9, 1, {1000}},
        {1.0, 2, {1, 1}},
    };
    for (const auto& r : rows) {
        CuttingMap map;
        Problems messages;
        f.services.AddMaterialLength("P70", r.length, r.quantity, "White", map, 1, nullptr, messages);
        const CCuttingObject* list = map.get("P70-W");
        // A list that was never created compares as an empty cut list, so "nothing added" passes
        // whether or not a list exists.
        EXPECT_EQ(list ? list->cuts : CutList{}, r.cuts) << r.length << " x " << r.quantity;
        EXPECT_TRUE(messages.isEmpty());
    }
}

// Two calls feed both an order map and an item map, and every field of the order list is checked
// against the fixture's coloured material.
TEST(LengthBuilder, FillsTheCutListFromTheColouredMaterial) {
    TakeoffFixture f;
    CMaterialObject& m = f.addProfile("1", "P70");
    m.displayCategory = "Frames";
    m.accessory = 1;
    m.unit = "Bar";
    CuttingMap order, item;
    Problems messages;
    // The trailing arguments are the order mark and the item mark; the quantity 1 before the item
    // map is the second quantity.
    f.services.AddMaterialLength("P70", 1200.4, 3, "Brown", order, 1, &item, messages, "17", "2");
    f.services.AddMaterialLength("P70", 800, 1, "Brown", order, 1, &item, messages, "17", "3");

    const CCuttingObject* list = order.get("P70-B");
    ASSERT_NE(list, nullptr);
    // Three cuts of 1200 from 1200.4 x 3, then 800; the total is 3 x 1200 + 800 = 4400.
    EXPECT_EQ(list->cuts, (CutList{1200, 1200, 1200, 800}));
    EXPECT_EQ(list->totalCutLength, 4400);
    // The first call filled indices 0 to 2, so the second item's cut starts at index 3.
    EXPECT_EQ(list->firstCutOfItem, 3);  // the second item's first cut
    EXPECT_EQ(list->currentItemMark, "3");
    EXPECT_EQ(list->resolvedCode, "P70-B");
    EXPECT_EQ(list->materialCode, "P70");
    EXPECT_EQ(list->colour, "Brown");
    EXPECT_EQ(list->description, "Desc of P70 Brown");
    EXPECT_EQ(list->sellingPrice, 12.5);
    EXPECT_EQ(list->barLength, 6500);
    EXPECT_EQ(list->displayCategory, "Frames");
    EXPECT_EQ(list->accessory, 1);
    EXPECT_EQ(list->unit, "Bar");

    // The second map takes the second quantity and neither the display
    // category nor the caller's code.
    const CCuttingObject* second = item.get("P70-B");
    ASSERT_NE(second, nullptr);
    // The second quantity was 1 in both calls, so there is one cut each, against three and one in
    // the order map.
    EXPECT_EQ(second->cuts, (CutList{1200, 800}));
    EXPECT_EQ(second->resolvedCode, "P70-B");
    EXPECT_TRUE(second->displayCategory.isEmpty());
    EXPECT_TRUE(second->materialCode.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

// The note for a missing code is appended after earlier notes and appears once per code, even when
// later calls use other colours.
TEST(LengthBuilder, MissingCodeIsNotedOnce) {
    TakeoffFixture f;
    f.addProfile("1", "P70");
    CuttingMap map;
    Problems messages;
    messages.add("earlier note");
    f.services.AddMaterialLength("P99", 1000, 1, "White", map, 1, nullptr, messages);
    f.services.AddMaterialLength("P99", 2000, 2, "Brown", map, 1, nullptr, messages);
    // A colour the material does not come in reads the same.
    f.services.AddMaterialLength("P70", 2000, 2, "Green", map, 1, nullptr, messages);
    EXPECT_EQ(messages.texts(), (QStringList{"earlier note", kNotFoundP99,
                                             "MATERIAL NOT FOUND IN DATABASE : P70 : IGNORING.. Report INCORRECT"}));
    EXPECT_TRUE(map.isEmpty());
}

// A piece material asked for as a length is noted and skipped. The notes are matched by whole
// code, so "HD" gets its own note although "HD1" begins with it.
TEST(LengthBuilder, PieceMaterialInALengthList) {
    test::ScriptedMessages boxes;
    TakeoffFixture f;
    f.addPiece("1", "HD1");
    f.addPiece("2", "HD");  // its code begins the other's
    CuttingMap map;
    Problems messages;
    f.services.AddMaterialLength("HD1", 500, 1, "White", map, 1, nullptr, messages);
    f.services.AddMaterialLength("HD1", 500, 1, "White", map, 1, nullptr, messages);
    f.services.AddMaterialLength("HD", 500, 1, "White", map, 1, nullptr, messages);
    EXPECT_EQ(messages.texts(), (QStringList{"Piece found in Length : HD1 : Desc of HD1 White",
                                             "Piece found in Length : HD : Desc of HD White"}));
    EXPECT_TRUE(map.isEmpty());
    // Collected for the caller, never shown in the middle of the work.
    EXPECT_TRUE(boxes.shown.isEmpty());

    // The single-list builders do not check.
    f.services.AddIndvMaterialLength("HD1", 500, 2, "White", map, messages);
    ASSERT_NE(map.get("HD1-W"), nullptr);
    EXPECT_EQ(map.get("HD1-W")->cuts, (CutList{500, 500}));
    EXPECT_EQ(messages.size(), 2);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

// AddMaterial returns its note instead of collecting it. A length below 1 returns an empty note
// and adds nothing. The map ends with P70-W, P70-B and HD1-W.
TEST(LengthBuilder, AddMaterialReturnsItsNote) {
    TakeoffFixture f;
    f.addProfile("1", "P70");
    f.addPiece("2", "HD1");
    CuttingMap map;
    EXPECT_EQ(f.services.AddMaterial("P70", 700, 1, map), "");  // White unless asked
    EXPECT_EQ(f.services.AddMaterial("P70", 900, 2, map, "Brown"), "");
    EXPECT_EQ(f.services.AddMaterial("HD1", 50, 1, map), "");  // no piece check
    EXPECT_EQ(f.services.AddMaterial("P99", 700, 1, map), kNotFoundP99);
    EXPECT_EQ(f.services.AddMaterial("P99", 0.5, 1, map), "");  // nothing asked
    EXPECT_EQ(map.get("P70-W")->cuts, (CutList{700}));
    EXPECT_EQ(map.get("P70-B")->cuts, (CutList{900, 900}));
    EXPECT_EQ(map.size(), 3u);
}

// Hardware colours: a "Handle" piece takes the item's handle colour, while a "Default" hinge
// colour and a plain piece keep the colour asked for. The quantity 2.9 is cut to 2.
TEST(PieceBuilder, HandleAndHingeColours) {
    TakeoffFixture f;
    f.addPiece("1", "HDL", "Handle");
    f.addPiece("2", "HNG", "Hinge");
    f.addPiece("3", "SCR");
    // The first colour is the handle's and the second the hinge's, as the rows below read them.
    const HardwareColours item{"Brown", "Default"};
    const struct {
        const char* code;
        const HardwareColours* item;
        const char* key;
    } rows[] = {
        {"HDL", &item, "HDL-B"},   // the item's handle colour
        {"HNG", &item, "HNG-W"},   // "Default" keeps the colour asked
        {"SCR", &item, "SCR-W"},   // neither handle nor hinge
        {"HDL", nullptr, "HDL-W"}, // no item: no hardware step
    };
    for (const auto& r : rows) {
        PieceMap map;
        Problems messages;
        f.services.AddMaterialPieces(r.code, 2.9, "White", map, 1, nullptr, messages, "Item 1", r.item);
        const CAddMatPcObject* rec = map.get(r.key);
        ASSERT_NE(rec, nullptr) << r.code;
        EXPECT_EQ(rec->totalQuantity, 2);
        EXPECT_EQ(rec->materialCode, r.code);
        EXPECT_TRUE(messages.isEmpty());
    }

    // A handle colour the handle does not come in is a missing material.
    const HardwareColours green{"Green", "Default"};
    PieceMap map;
    Problems messages;
    f.services.AddMaterialPieces("HDL", 1, "White", map, 1, nullptr, messages, "Item 1", &green);
    EXPECT_TRUE(map.isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{"MATERIAL NOT FOUND IN DATABASE : HDL : IGNORING.. Report INCORRECT"});
}

// Piece records add up quantities per code and colour, and keep one entry per item mark.
TEST(PieceBuilder, AddsUpdatesAndRefusesLengths) {
    test::ScriptedMessages boxes;
    TakeoffFixture f;
    f.addPiece("1", "SCR");
    f.addProfile("2", "P70");
    PieceMap order, item;
    Problems messages;
    f.services.AddMaterialPieces("SCR", 3, "Brown", order, 1, &item, messages, "Item 1", nullptr);
    f.services.AddMaterialPieces("SCR", 2, "Brown", order, 2, &item, messages, "Item 1", nullptr);
    f.services.AddMaterialPieces("SCR", 4, "Brown", order, 1, &item, messages, "Item 2", nullptr);
    const CAddMatPcObject* rec = order.get("SCR-B");
    ASSERT_NE(rec, nullptr);
    // 3 + 2 + 4 = 9. The two "Item 1" calls share one entry and "Item 2" has its own, so there are
    // two entries.
    EXPECT_EQ(rec->totalQuantity, 9);
    EXPECT_EQ(rec->entryCount(), 2);
    // This equals 4, the quantity of the latest call.
    EXPECT_EQ(rec->quantityPerUnit, 4);
    EXPECT_EQ(rec->sellingPrice, 12.5);
    // The second quantities were 1, 2 and 1, so the item map holds 4.
    EXPECT_EQ(item.get("SCR-B")->totalQuantity, 4);

    // A profile asked for as a piece is noted once and added to neither map.
    f.services.AddMaterialPieces("P70", 1, "White", order, 1, &item, messages, "Item 1", nullptr);
    f.services.AddMaterialPieces("P70", 1, "White", order, 1, &item, messages, "Item 1", nullptr);
    EXPECT_EQ(messages.texts(), QStringList{"LENGTH FOUND IN PIECE : P70 : Desc of P70 White"});
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(order.get("P70-W"), nullptr);
    EXPECT_EQ(item.get("P70-W"), nullptr);
}

// A cut list of 4000, 3000, 2500 and 1500 with a 5000 mm replacement.
CCuttingObject& exampleList(TakeoffFixture& f, CuttingMap& map) {
    // P70 keeps the fixture's bar length; P60 is registered as the replacement with 5000.
    f.addProfile("1", "P70");
    CMaterialObject& repl = f.addProfile("2", "P60");
    repl.barLength = 5000.0;
    Problems messages;
    // One cut of each length, in this order, gives a list totalling 11000.
    for (double c : {4000, 3000, 2500, 1500})
        f.services.AddMaterialLength("P70", c, 1, "White", map, 1, nullptr, messages);
    return *map.get("P70-W");
}

// One 6000 bar is packed from index 0: 4000 goes first, 3000 and 2500 do not fit the 2000 left,
// and 1500 does. Those two cuts move to the new P60-W list.
TEST(Replacement, OneBarMovesToTheReplacement) {
    TakeoffFixture f;
    CuttingMap map;
    CCuttingObject& list = exampleList(f, map);
    const ReplacementMove move = f.services.RemoveReplMatforSingleBarsize(0, 6000, list, "P60", "White", map);
    EXPECT_EQ(move.first, 0);
    EXPECT_EQ(move.moved, 2);
    EXPECT_TRUE(move.problem.isEmpty());
    EXPECT_EQ(list.cuts, (CutList{3000, 2500}));
    EXPECT_EQ(list.totalCutLength, 5500);
    ASSERT_NE(map.get("P60-W"), nullptr);
    EXPECT_EQ(map.get("P60-W")->cuts, (CutList{4000, 1500}));
    EXPECT_EQ(map.get("P60-W")->totalCutLength, 5500);
}

// Each row is unusable: P99 is missing, P60 does not come in Green, and P70 is the list's own
// material. Every time the cuts stay, a problem is returned and no new list is created.
TEST(Replacement, CutsStayWhenTheReplacementCannotBeUsed) {
    TakeoffFixture f;
    CuttingMap map;
    CCuttingObject& list = exampleList(f, map);
    const struct {
        const char* code;
        const char* colour;
    } rows[] = {{"P99", "White"}, {"P60", "Green"}, {"P70", "White"}};
    for (const auto& r : rows) {
        const ReplacementMove move = f.services.RemoveReplMatforSingleBarsize(0, 6000, list, r.code, r.colour, map);
        EXPECT_EQ(move.moved, 0) << r.code;
        EXPECT_FALSE(move.problem.isEmpty()) << r.code;
        EXPECT_EQ(list.cuts, (CutList{4000, 3000, 2500, 1500}));
        EXPECT_EQ(list.totalCutLength, 11000);
    }
    EXPECT_EQ(map.size(), 1u);
}

TEST(Replacement, WholeListPackedWithItsReplacement) {
    TakeoffFixture f;
    CuttingMap map;
    CCuttingObject& list = exampleList(f, map);
    // Bar 1: own 4000+1500 leaves 500, 5000 replacement with 4000 leaves
    // 1000: own. Bar 2: own 3000+2500 leaves 500, replacement 3000 leaves
    // 2000 (2500 does not fit after it): own.
    ReplacementOutcome out = f.services.PackWithReplacementMaterial(list, 6000, "P60", "White", map);
    EXPECT_EQ(out.status, ReplacementOutcome::Status::Done);
    EXPECT_EQ(out.moved, 0);
    // Even with nothing moved, the list comes back in bar order: 4000 and 1500 on bar 1, then 3000
    // and 2500.
    EXPECT_EQ(list.cuts, (CutList{4000, 1500, 3000, 2500}));

    // With a 4000 replacement the 4000 cut fills a bar of its own, and the
    // last 1500 leaves less of a 4000 bar than of a 6000 one.
    f.materials.materials.get("2")->barLength = 4000.0;
    out = f.services.PackWithReplacementMaterial(list, 6000, "P60", "White", map);
    EXPECT_EQ(out.moved, 2);
    EXPECT_EQ(map.get("P60-W")->cuts, (CutList{4000, 1500}));
    EXPECT_EQ(list.cuts, (CutList{3000, 2500}));
    EXPECT_EQ(list.totalCutLength, 5500);
}

// Failures leave every cut in place and report a status and a text.
TEST(Replacement, ProblemsAreReportedAndNothingIsLost) {
    TakeoffFixture f;
    CuttingMap map;
    CCuttingObject& list = exampleList(f, map);
    // A bar length of 0 is refused before any packing, so the order stays as it was built.
    ReplacementOutcome out = f.services.PackWithReplacementMaterial(list, 0, "P60", "White", map);
    EXPECT_EQ(out.status, ReplacementOutcome::Status::BadBarLength);
    EXPECT_EQ(out.problem, "Material P70-W with bar length 0.\nIncorrect material. Ignore the report");
    EXPECT_EQ(list.cuts, (CutList{4000, 3000, 2500, 1500}));

    // Missing replacement: packed on its own bars, every cut kept.
    out = f.services.PackWithReplacementMaterial(list, 6000, "P99", "White", map);
    EXPECT_EQ(out.status, ReplacementOutcome::Status::ReplacementUnusable);
    EXPECT_EQ(out.problem, kNotFoundP99);
    // With the replacement missing, the list is still packed on its own bars, so its order
    // changes; no replacement list is created.
    EXPECT_EQ(list.cuts, (CutList{4000, 1500, 3000, 2500}));
    EXPECT_EQ(map.size(), 1u);

    // A replacement with bar length 0 is treated like a missing one, and the total of 11000 is
    // kept.
    f.materials.materials.get("2")->barLength = 0.0;
    out = f.services.PackWithReplacementMaterial(list, 6000, "P60", "White", map);
    EXPECT_EQ(out.status, ReplacementOutcome::Status::ReplacementUnusable);
    EXPECT_EQ(list.totalCutLength, 11000);
}

}  // namespace
}  // namespace qel
