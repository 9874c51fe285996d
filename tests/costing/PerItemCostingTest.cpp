/*
 * Checks how profile bars are charged and how per-item costing builds its priced lines. The bar
 * tests pin down three things: the charge for a list of cuts, the order `SortIndvCuttingMaterial`
 * gives cuts (also compared with `swappedOrder` on random lists), and the splitting of cuts longer
 * than a bar. `PerItemFixture` builds an order with one design item, a profile and an item
 * context. Its tests feed the sink length, labour, glass and order-line calls between `beginItem`
 * and `endItem`, then check the lines, the items total and the whole-order recost.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "costing/BarSizing.h"
#include "costing/OrderPricing.h"
#include "costing/PerItemCosting.h"
#include "data/OrderAdditional.h"
#include "data/OrderMaterialObject.h"
#include "data/OrderObject.h"
#include "data/T9Object.h"
#include "takeoff/SystemFixture.h"

namespace qel {
namespace {

using CutList = std::vector<std::int32_t>;

TEST(IndividualBarsTest, LastBarChargedByWhatIsLeft) {
    struct Case {
        CutList cuts;
        double bars;
    };
    // All rows use a 1000 bar; whole bars count 1 and the last, partly used bar is charged by its
    // used share. Read off the rows: 20 % costs 0.25, 50 % and 60 % cost 0.75, 80 % costs a whole
    // bar. So {2500} is split into 1000, 1000, 500 and charged 2 + 0.75.
    const Case cases[] = {
        {{200}, 0.25},            // 20 % of the bar used
        {{600}, 0.75},            // 60 %
        {{800}, 1.0},             // 80 %
        {{}, 0.0},                // nothing cut, nothing charged
        {{1000, 200}, 1.25},      // a full bar and a fifth
        {{2500}, 2.75},           // longer than two bars: 1000, 1000, 500
        {{600, 500, 400}, 1.75},  // 600 + 400 share a bar, then 500
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(individualBars(c.cuts, 1000), c.bars) << testing::PrintToString(c.cuts);
    EXPECT_DOUBLE_EQ(DetermineIndvBarSize(510, 2, 1000), 2.5);
}

TEST(IndividualBarsTest, SplittingAndFirstFitOrder) {
    // A cut longer than the bar becomes whole-bar pieces plus its remainder, which then takes its
    // place among the other cuts: {3000, 100} gives three 1000s, then 100.
    EXPECT_EQ(SortIndvCuttingMaterial({2500}, 1000), (CutList{1000, 1000, 500}));
    EXPECT_EQ(SortIndvCuttingMaterial({3000, 100}, 1000), (CutList{1000, 1000, 1000, 100}));
    // Longest first, then the first later cut that fits what is left.
    EXPECT_EQ(SortIndvCuttingMaterial({400, 600, 500}, 1000), (CutList{600, 400, 500}));
    // 700 leaves 300 of the bar, so the first later 300 is moved up next to it; the second 700
    // starts a new bar and takes the last 300.
    EXPECT_EQ(SortIndvCuttingMaterial({700, 700, 300, 300}, 1000), (CutList{700, 300, 700, 300}));
}

// The order as the swaps of a sorted list make it, one find and rotate per
// cut (cuts no longer than the bar): what the charged order must stay.
CutList swappedOrder(CutList cuts, std::int32_t bar) {
    // Longest first; the walk below then fills the rest of each bar in this order.
    std::stable_sort(cuts.begin(), cuts.end(), std::greater<>());
    // What is left of the current bar, starting with a whole bar.
    std::int64_t r = bar;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        // The cut does not fit what is left, so look for the first later cut that does.
        if (cuts[i] > r) {
            const auto later = std::find_if(cuts.begin() + std::ptrdiff_t(i) + 1, cuts.end(),
                                            [r](std::int32_t c) { return c <= r; });
            // No later cut fits: this cut opens a new bar, and the `continue` skips the
            // subtraction below, since `r` is already set from the new bar.
            if (later == cuts.end()) {
                r = bar - cuts[i];
                continue;
            }
            // Moves the fitting cut to `i` and shifts the cuts in between one place later, keeping
            // their order. For {600, 500, 400} with bar 1000, `r` is 400 after the 600, so the 400
            // moves ahead of the 500.
            std::rotate(cuts.begin() + std::ptrdiff_t(i), later, later + 1);
        }
        // The loop stops before the last cut, since nothing after it could be moved.
        r -= cuts[i];
    }
    return cuts;
}

TEST(IndividualBarsTest, SameOrderAsTheSwapsOfASortedList) {
    // A fixed seed makes every run draw the same 300 lists.
    std::mt19937 random(37);
    for (int run = 0; run < 300; ++run) {
        const std::int32_t bar = std::uniform_int_distribution<std::int32_t>(1, 7000)(random);
        CutList cuts(std::uniform_int_distribution<std::size_t>(0, 60)(random));
        // Repeated lengths, the bar's own length and a few below 1 (longer
        // cuts are split first, as above).
        for (std::int32_t& c : cuts) c = std::uniform_int_distribution<std::int32_t>(-2, bar)(random) / 10 * 10;
        ASSERT_EQ(SortIndvCuttingMaterial(cuts, bar), swappedOrder(cuts, bar))
            << "bar " << bar << " cuts " << testing::PrintToString(cuts);
    }
}

// Tests set `settings` before `start`. `sink` is held here, so its lines and order totals can be
// read after the calls.
struct PerItemFixture : test::SystemFixture {
    COrderObject order;
    PriceSettings settings;
    std::unique_ptr<PerItemCosting> sink;
    ItemContext window;

    PerItemFixture() {
        addProfile("1", "P70");  // White 11.00, bar 6500
        auto t9 = std::make_unique<CT9Object>();
        t9->reference = "Kitchen";
        t9->systemName = "Casement";
        t9->width = 1200;
        t9->height = 900;
        t9->quantity = 3;
        t9->pictureName = "W1";
        // Key "1" matches `window.key` below; the priced line is expected to carry this item's
        // size, picture and system.
        order.designItems.map.insert("1", std::move(t9));
        window.orderNo = "17";
        window.family = ItemFamily::Design;
        window.key = "1";
        window.number = 1;
        window.reference = "Kitchen";
        window.colour = "White";
        window.quantity = 3;
    }
    PerItemCosting& start() {
        sink = std::make_unique<PerItemCosting>(services, order, settings);
        return *sink;
    }
    // The order quantity is per unit times the item quantity: 4 per unit on 3 windows gives 12
    // cuts.
    void length(double mm, std::int64_t perUnit) {
        LengthCall c;
        c.code = "P70";
        c.length = mm;
        c.unitQuantity = perUnit;
        c.orderQuantity = perUnit * window.quantity;
        sink->addLength(window, c);
    }
    // `extra` goes to `emFlag`; the test passes 1 for the line expected as an Extra line.
    void orderLine(MaterialList& list, const char* code, int thickness, int quantity, int extra) {
        auto m = std::make_unique<COrderMaterialObject>();
        m->code = code;
        m->thickness = thickness;
        m->quantity = quantity;
        m->emFlag = extra;
        list.add(std::move(m));
    }
    // Feeds the order's own lines as one item of the `OrderLines` family. Length lines get their
    // length from `orderLineLength`; piece lines use their quantity as both order and unit
    // quantity.
    void runOrderLines() {
        ItemContext lines;
        lines.orderNo = "17";
        lines.family = ItemFamily::OrderLines;
        lines.colour = "White";
        sink->beginItem(lines);
        order.additionalInLength.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
            LengthCall c;
            c.code = m.code;
            c.length = orderLineLength(m);
            c.orderQuantity = c.unitQuantity = 1;
            sink->addLength(lines, c);
        });
        order.additionalInPiece.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
            PieceCall c;
            c.code = m.code;
            c.orderQuantity = c.unitQuantity = m.quantity;
            sink->addPieces(lines, c);
        });
        sink->endItem(lines);
    }
};

TEST(PerItemCostingTest, AnItemIsPricedForOneUnit) {
    PerItemFixture f;
    // From the `PriceAdjustment` rows, a mark-up divides by 1 - 20/100 = 0.8, so 11.00 / 0.8 =
    // 13.75.
    f.settings.lengthAdjustment = 20;  // 11.00 becomes 13.75
    PerItemCosting& sink = f.start();
    sink.beginItem(f.window);
    // Four cuts of 1500 use 6000 of the 6500 bar, so one unit is charged one whole bar at 13.75.
    f.length(1500, 4);  // 6000 of 6500 per unit: one whole bar
    LabourCall labour;
    labour.name = "Fit";
    labour.unitPrice = 7.5;
    labour.unitQuantity = 2;
    // The item line charges one unit, 7.5 × 2 = 15; the order total takes 7.5 × 6 = 45.
    labour.orderQuantity = 6;
    sink.addLabour(f.window, labour);
    GlassPaneCall pane;
    pane.glassText = "G4 - Clear float";
    pane.glassCode = "G4";
    pane.width = 1000;
    pane.height = 500;
    pane.unitQuantity = 1;
    pane.orderQuantity = 3;
    pane.minimumArea = 0.3;
    sink.addGlass(f.window, pane);
    sink.endItem(f.window);

    // The order-wide list counts every unit: 4 cuts × 3 windows = 12.
    EXPECT_EQ(sink.order().lengths.get("P70-W")->cutCount(), 12);
    ASSERT_EQ(sink.lines().size(), 1u);
    const PricedLine& line = sink.lines()[0];
    EXPECT_EQ(line.kind, PricedLine::Kind::Item);
    EXPECT_EQ(line.style, QStringLiteral("Kitchen"));
    EXPECT_EQ(line.picture, QStringLiteral("W1"));
    EXPECT_EQ(line.system, QStringLiteral("Casement"));
    EXPECT_EQ(line.glass1, QStringLiteral("Clear float"));
    EXPECT_EQ(line.width, 1200);
    EXPECT_EQ(line.height, 900);
    EXPECT_DOUBLE_EQ(line.quantity, 3);
    EXPECT_DOUBLE_EQ(line.material, 13.75);
    EXPECT_DOUBLE_EQ(line.labour, 15.0);
    EXPECT_DOUBLE_EQ(line.glass, 0.0);  // no such glass material: no price
    EXPECT_DOUBLE_EQ(line.total, 28.75);
    EXPECT_DOUBLE_EQ(sink.itemsTotal(), 28.75);

    // The whole order: 12 cuts of 1500, four to a bar, charged 3 bars.
    const PricedOrder o = sink.recostOrder({});
    // 41.25 for profiles plus 45 for labour makes a grand total of 86.25.
    EXPECT_DOUBLE_EQ(o.profilesTotal, 3 * 13.75);
    EXPECT_DOUBLE_EQ(o.labourTotal, 45.0);
    EXPECT_DOUBLE_EQ(o.grand, 3 * 13.75 + 45.0);
}

TEST(PerItemCostingTest, AdditionalAndExtraOrderLines) {
    struct Case {
        const char* name;
        double extraPrice;
        bool extraLine;
    };
    // The two cases sit either side of 1.00, the price at which the extra material gets its own
    // line.
    for (const Case c : {Case{"below one", 0.99, false}, Case{"one", 1.00, true}}) {
        PerItemFixture f;
        CMaterialObject& extra = f.add("5", "EX");
        extra.materialInPieces = 1;
        extra.quantity = 1;
        test::TakeoffFixture::addColour(extra, "White", "EX-W", c.extraPrice);
        CMaterialObject& noPack = f.add("6", "NP", "Screws");
        noPack.materialInPieces = 1;
        noPack.quantity = 0;  // pack quantity 0
        test::TakeoffFixture::addColour(noPack, "White", "NP-W", 4.0);
        // With the same division, NP's 4.0 becomes 4.0 / 0.8 = 5.0, the total expected on its
        // line.
        f.settings.pieceAdjustment = 20;
        f.orderLine(f.order.additionalInLength, "P70", 70, 3000, 0);
        f.orderLine(f.order.additionalInPiece, "NP", 0, 5, 0);
        // Flag 1 marks EX as extra material; its line is expected unadjusted, at 1.0, despite the
        // 20 % piece adjustment.
        f.orderLine(f.order.additionalInPiece, "EX", 0, 1, 1);
        f.start();
        f.runOrderLines();
        const std::vector<PricedLine>& lines = f.sink->lines();
        ASSERT_EQ(lines.size(), c.extraLine ? 3u : 2u) << c.name;
        EXPECT_EQ(lines[0].kind, PricedLine::Kind::Additional);
        EXPECT_EQ(lines[0].style, QStringLiteral("P70-W Desc of P70 White"));
        EXPECT_DOUBLE_EQ(lines[0].quantity, 0.5);  // 3000 of 6500 leaves more than half
        EXPECT_DOUBLE_EQ(lines[0].total, 11.0);
        EXPECT_EQ(lines[1].style, QStringLiteral("NP-W Screws White"));
        EXPECT_DOUBLE_EQ(lines[1].quantity, 0);
        EXPECT_DOUBLE_EQ(lines[1].total, 5.0);  // the adjusted selling price, never 0/0
        if (c.extraLine) {
            EXPECT_EQ(lines[2].kind, PricedLine::Kind::Extra);
            EXPECT_EQ(lines[2].style, QStringLiteral("Order Extra Material"));
            EXPECT_DOUBLE_EQ(lines[2].total, 1.0);  // without any adjustment
        }
    }
}

}  // namespace
}  // namespace qel
