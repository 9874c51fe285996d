/*
 * Tests the working records that gather quantities: piece records that sum quantities per text
 * key, cut lists of whole-millimetre lengths bounded by a piece budget, and the labour and glass
 * maps filled through addLabour and addGlassPane. The tests check that running totals agree with
 * the entries, that counts and lengths past 32 bits stay exact, and that copies do not share
 * storage. The last test shows that a cut record written to an archive carries no fields, so it
 * reads back empty.
 */
#include <gtest/gtest.h>

#include <limits>

#include "data/WorkingRecords.h"
#include "platform/Archive.h"
#include "support/Seams.h"

namespace qel {
namespace {

// Sums the entries in 64 bits, apart from totalQuantity, so the running total can be checked
// against it.
std::int64_t sumOf(const CAddMatPcObject& r) {
    std::int64_t s = 0;
    for (const auto& e : r.entries) s += e.quantity;
    return s;
}

TEST(PieceRecord, SameKeyAddsToOneEntry) {
    CAddMatPcObject r;
    // Quantities are truncated toward zero: 3.9 adds 3, and later 4.7 adds 4.
    r.add(3.9, QStringLiteral("Item 1"));
    EXPECT_EQ(r.totalQuantity, 3);
    r.update(2.0, QStringLiteral("Item 1"));
    r.update(4.7, QStringLiteral("Item 1"));
    r.update(1.0, QStringLiteral("item 1"));  // another key: case counts
    r.update(5.0, QString());
    r.update(1.0, QString());                 // empty matches empty
    ASSERT_EQ(r.entryCount(), 3);
    EXPECT_EQ(r.find(QStringLiteral("Item 1"))->quantity, 9);
    EXPECT_EQ(r.find(QStringLiteral("item 1"))->quantity, 1);
    EXPECT_EQ(r.find(QString())->quantity, 6);
    // 3 + 2 + 4 for Item 1, 1 for item 1, and 5 + 1 for the empty key give 16.
    EXPECT_EQ(r.totalQuantity, 16);
    EXPECT_EQ(r.totalQuantity, sumOf(r));
}

TEST(PieceRecord, ManyKeysKeepEveryQuantity) {
    // Records any message shown; none may appear.
    test::ScriptedMessages messages;
    CAddMatPcObject r;
    r.add(1, QStringLiteral("K1"));
    for (int k = 2; k <= 25; ++k) r.update(k, QStringLiteral("K%1").arg(k));
    EXPECT_EQ(r.entryCount(), 25);
    // 1 + 2 + ... + 25 = 325.
    EXPECT_EQ(r.totalQuantity, 25 * 26 / 2);
    // Updating a known key after more than twenty keys keeps the quantities
    // of the keys beyond the twentieth in the total.
    r.update(100, QStringLiteral("K3"));
    EXPECT_EQ(r.find(QStringLiteral("K3"))->quantity, 103);
    EXPECT_EQ(r.find(QStringLiteral("K21"))->quantity, 21);
    EXPECT_EQ(r.totalQuantity, 25 * 26 / 2 + 100);
    EXPECT_EQ(r.totalQuantity, sumOf(r));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST(PieceRecord, AddOnAFilledRecordDoesNotDropItsTotal) {
    CAddMatPcObject r;
    r.add(2, QStringLiteral("A"));
    r.add(3, QStringLiteral("B"));
    // add with a known key merges into that entry as update does, so A holds 6 and B holds 3.
    r.add(4, QStringLiteral("A"));
    EXPECT_EQ(r.entryCount(), 2);
    EXPECT_EQ(r.totalQuantity, 9);
    // Three adds leave materialInPieces and accessory at 1.
    EXPECT_EQ(r.materialInPieces, 1);
    EXPECT_EQ(r.accessory, 1);
}

TEST(CutList, AddsWholeMillimetresAndMarksEachItemsFirstCut) {
    CCuttingObject c;
    const struct {
        double length;
        int count;
        bool added;
    } ignored[] = {{0.9, 1, false}, {1000.0, 0, false}, {-5.0, 2, false},
                   {std::numeric_limits<double>::quiet_NaN(), 1, false}};
    // Lengths under 1 mm, zero counts, negative lengths and NaN add nothing and return false.
    for (const auto& i : ignored) EXPECT_EQ(c.addCuts(i.length, i.count, "1", "A"), i.added) << i.length;
    EXPECT_EQ(c.cutCount(), 0);
    EXPECT_TRUE(c.currentOrderMark.isEmpty());  // nothing added: marks untouched

    // Lengths truncate to whole millimetres: 999.9 gives two cuts of 999.
    EXPECT_TRUE(c.addCuts(999.9, 2, "1", "A"));
    EXPECT_TRUE(c.addCuts(1.0, 1, "1", "A"));
    // firstCutOfItem is the index where the current item's cuts begin. Key B starts at 3, and
    // order 2 with key B starts again at 6.
    EXPECT_EQ(c.firstCutOfItem, 0);
    EXPECT_TRUE(c.addCuts(1000.9, 3, "1", "B"));
    EXPECT_EQ(c.firstCutOfItem, 3);
    EXPECT_TRUE(c.addCuts(2500.0, 1, "2", "B"));  // another order, same item key
    EXPECT_EQ(c.firstCutOfItem, 6);
    EXPECT_EQ(c.cuts, (std::vector<std::int32_t>{999, 999, 1, 1000, 1000, 1000, 2500}));
    // 999 + 999 + 1 + 3 x 1000 + 2500 = 6499.
    EXPECT_EQ(c.totalCutLength, 999 + 999 + 1 + 3000 + 2500);
}

// A list grows with the order up to a budget no real order reaches; the
// item whose cuts would take it past is remembered, its cuts never added.
TEST(CutList, GrowsToItsPieceBudgetAndNamesTheItemBeyond) {
    CCuttingObject c;
    EXPECT_TRUE(c.addCuts(6000.0, 100000, "1", "W:1"));  // twice the old fixed capacity
    // Filling exactly to kPieceBudget is still accepted.
    EXPECT_TRUE(c.addCuts(6000.0, CCuttingObject::kPieceBudget - 100000, "1", "W:2"));
    EXPECT_EQ(c.cutCount(), CCuttingObject::kPieceBudget);
    EXPECT_EQ(c.refusedCuts, 0);
    // Once the list is full, each further item is refused whole. refusedItem names only the first
    // refused item, W:3, while refusedCuts adds up every refused count.
    EXPECT_FALSE(c.addCuts(6000.0, 3, "1", "W:3"));
    EXPECT_FALSE(c.addCuts(6000.0, 10000000000LL, "1", "W:4"));  // 1,000,000 pieces of 10,000 items
    EXPECT_EQ(c.cutCount(), CCuttingObject::kPieceBudget);
    EXPECT_EQ(c.refusedCuts, 3 + 10000000000LL);
    EXPECT_EQ(c.refusedItem, "W:3");
    EXPECT_EQ(c.refusedItemCuts, 3);
    EXPECT_EQ(c.totalCutLength, 6000LL * CCuttingObject::kPieceBudget);
    // Beyond what 32 bits hold, the sum stays exact.
    CCuttingObject big;
    // Two cuts of 2,000,000,000 sum to 4,000,000,000, past the int32 range.
    big.addCuts(2000000000.0, 2, "1", "big");
    EXPECT_EQ(big.totalCutLength, 4000000000LL);
}

// Piece counts of 10,000 items of 1,000,000 pieces are kept whole.
TEST(PieceRecord, KeepsCountsBeyondThirtyTwoBits) {
    CAddMatPcObject p;
    p.add(1e10, QStringLiteral("A"));
    p.update(1e10, QStringLiteral("B"));
    EXPECT_EQ(p.totalQuantity, 20000000000LL);
    EXPECT_EQ(p.find(QStringLiteral("A"))->quantity, 10000000000LL);
    // truncToInt64 maps NaN to 0, truncates toward zero, and saturates at the int64 maximum.
    EXPECT_EQ(truncToInt64(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(truncToInt64(-2.9), -2);
    EXPECT_EQ(truncToInt64(1e300), std::numeric_limits<std::int64_t>::max());
    LabourMap labour;
    addLabour(labour, QStringLiteral("Fit"), 10000000000LL, 0.5, QStringLiteral("Fit"));
    // 10,000,000,000 at 0.5 each totals 5e9.
    EXPECT_EQ(labour.get(QStringLiteral("Fit"))->total, 5e9);
}

TEST(Labour, FirstCallSetsThePriceLaterCallsAdd) {
    LabourMap labour;
    addLabour(labour, QStringLiteral("Glazing"), 2, 15.0, QStringLiteral("Glazing per pane"));
    // The second Glazing call keeps 15.0 and the first description but adds 3 x 20 to the total,
    // so the total is not quantity x unitPrice.
    addLabour(labour, QStringLiteral("Glazing"), 3, 20.0, QStringLiteral("ignored"));
    addLabour(labour, QStringLiteral("Fitting"), 1, 50.0, QStringLiteral("Fitting"));
    const CLabourStorageObject& g = *labour.get(QStringLiteral("Glazing"));
    EXPECT_EQ(g.quantity, 5);
    EXPECT_DOUBLE_EQ(g.unitPrice, 15.0);
    EXPECT_DOUBLE_EQ(g.total, 30.0 + 60.0);
    EXPECT_EQ(g.description, QStringLiteral("Glazing per pane"));
    EXPECT_EQ(labour.size(), 2u);
}

TEST(Glass, PanesAccumulateAreaPriceAndTheLargestValue) {
    GlassMap glass;
    const std::array<QString, 4> texts{QStringLiteral("FG1"), QStringLiteral("Kitchen"), QString(), QString()};
    // The first pane of a glass sets its unit to SqM and its price per square metre to 30; later
    // panes of that glass keep both.
    addGlassPane(glass, QStringLiteral("4-16-4"), 30.0, 1000.6, 500.9, 2, 1, texts, 0.3);
    addGlassPane(glass, QStringLiteral("4-16-4"), 99.0, 1200.0, 800.0, 1, 2, texts, 0.2);
    for (int i = 0; i < 1500; ++i) addGlassPane(glass, QStringLiteral("6mm"), 10.0, 100.0, 100.0, 1, 3, texts, 0.0);

    const CGlassStorageObject& g = *glass.get(QStringLiteral("4-16-4"));
    EXPECT_EQ(g.unit, QStringLiteral("SqM"));
    EXPECT_DOUBLE_EQ(g.pricePerSquareMetre, 30.0);  // from the first pane
    ASSERT_EQ(g.paneCount(), 2);
    // sizeText and width use the truncated sizes 1000 and 500, but the area uses the exact ones.
    EXPECT_EQ(g.panes[0].sizeText, QStringLiteral("1000 * 500"));
    EXPECT_EQ(g.panes[0].width, 1000);
    EXPECT_EQ(g.panes[0].quantity, 2);
    EXPECT_EQ(g.panes[1].number, 2);
    EXPECT_EQ(g.panes[1].texts[1], QStringLiteral("Kitchen"));
    // Area in square metres: 1000.6 x 500.9 x 2 / 1e6 for the first pane, plus 1200 x 800 / 1e6 =
    // 0.96 for the second.
    const double area = 1000.6 * 500.9 * 2 / 1e6 + 0.96;
    EXPECT_DOUBLE_EQ(g.totalArea, area);
    // The price is the total area times the first pane's price; the second pane's 99.0 is not
    // used.
    EXPECT_DOUBLE_EQ(g.totalPrice, area * 30.0);
    // The highest last argument is kept: 0.3 over 0.2.
    EXPECT_DOUBLE_EQ(g.largestValue, 0.3);
    EXPECT_EQ(glass.get(QStringLiteral("6mm"))->paneCount(), 1500);
}

TEST(WorkingRecords, CopiesAreDeepAndNothingIsWritten) {
    CCuttingObject c;
    c.addCuts(100.0, 2, "1", "A");
    // The copy owns its own cuts, so adding to it leaves c at two.
    CCuttingObject copy = c;
    copy.addCuts(200.0, 1, "1", "A");
    EXPECT_EQ(c.cutCount(), 2);
    EXPECT_EQ(copy.cutCount(), 3);

    CuttingMap map;
    map.insert(QStringLiteral("K1"), std::make_unique<CCuttingObject>(c));
    ArchiveWriter w;
    w.map("", map);
    // The count, the key and the class tag only: no fields.
    ArchiveReader r(w.bytes());
    CuttingMap back;
    r.map("", back);
    EXPECT_TRUE(r.atEnd());
    // The record reads back with no cuts, though it held two when written.
    EXPECT_EQ(back.get(QStringLiteral("K1"))->cutCount(), 0);
}

}  // namespace
}  // namespace qel
