// The cutting list: its sink, its bar lines and totals, its packing, and
// what the sample set's sections give.
#include <gtest/gtest.h>

#include <QTextDocument>

#include "costing/BarSizing.h"
#include "costing/TakeoffEngine.h"
#include "data/FoldingDoorSystemObject.h"
#include "data/OrderObject.h"
#include "reports/cutting/CuttingRecipe.h"
#include "support/SampleData.h"

namespace qel {
namespace {

using CutList = std::vector<std::int32_t>;

struct SampleCutting {
    std::unique_ptr<sample::SampleDataSet> set = sample::makeSampleDataSet();
    TakeoffServices services{set->sources()};
    CuttingSink sink;
    ItemContext ctx;

    explicit SampleCutting(std::int64_t printedCuts = CuttingSink::kPrintedCuts) : sink(services, printedCuts) {
        ctx.orderNo = sample::kOrderNumber;
        ctx.family = ItemFamily::Design;
        ctx.key = QStringLiteral("1");
    }
    void cut(const QString& code, double length, std::int64_t quantity = 1, bool noCut = false) {
        LengthCall c;
        c.code = code;
        c.length = length;
        c.orderQuantity = quantity;
        c.unitQuantity = quantity;
        c.noCut = noCut;
        sink.addLength(ctx, c);
    }
    CutList cuts(const QString& code) {
        const CCuttingObject* list = sink.order().lengths.get(code);
        return list ? list->cuts : CutList{-1};  // no list at all
    }
};

TEST(CuttingLines, BarByBar) {
    const struct {
        const char* name;
        CutList cuts;
        std::int32_t bar;
        const char* text;
    } cases[] = {
        {"two bars", {4000, 3000}, 6000, "\t4000,   \tOFFCUT = 2000\n\t3000\tOFFCUT = 3000\n\n"},
        {"seven to a line",
         {100, 100, 100, 100, 100, 100, 100, 100},
         6000,
         "\t100,   100,   100,   100,   100,   100,   100,   \n\t100\tOFFCUT = 5200\n\n"},
        {"longer than the bar", {14000}, 6000, "\t6000,   6000,   2000\tOFFCUT = 4000\n\n"},
        {"one bar exactly", {6000}, 6000, "\t6000\tOFFCUT = 0\n\n"},
        {"no cuts", {}, 6000, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cutLinesText(c.cuts, c.bar), QString::fromLatin1(c.text));
    }
}

TEST(CuttingLines, TotalsAndChargedBars) {
    const struct {
        CutList cuts;
        std::int32_t bar;
        bool wholeBars;
        std::int64_t length;
        double charged;
    } cases[] = {
        {{4000, 3000}, 6000, false, 7000, 1.75},  // 3000 left: not above a half, above a quarter
        {{4000, 3000}, 6000, true, 7000, 2.0},
        {{1000}, 6000, false, 1000, 0.25},
        {{3000}, 6000, false, 3000, 0.75},
        {{14000}, 6000, false, 14000, 2.5},
        {{5000}, 6000, false, 5000, 1.0},
    };
    for (const auto& c : cases) {
        const CuttingTotals t = cuttingTotals(c.cuts, c.bar, c.wholeBars);
        EXPECT_EQ(t.totalLength, c.length);
        EXPECT_EQ(t.pieces, std::int64_t(c.cuts.size()));
        EXPECT_DOUBLE_EQ(t.chargedBars, c.charged) << c.cuts.front();
    }
}

// A window pass rounds to the nearest millimetre; the folding door's
// builders truncate into the same list.
TEST(CuttingSink, RoundsWhereTheBuildersTruncate) {
    SampleCutting s;
    s.cut("RT", 1234.5);
    const CFoldingDoorSystemObject& fd = *s.set->systems.foldingDoorSystems.map.get(QStringLiteral("1"));
    s.services.AddFDPanelMaterial("L", "L", 1234.5, 2000, 1, fd,
                                  ItemOutputs(s.sink.messages(), &s.sink.order().lengths, nullptr, nullptr, nullptr,
                                              QStringLiteral("White"), {sample::kOrderNumber, "F:1", "1"}));
    EXPECT_EQ(s.cuts("RT"), (CutList{1235, 1234}));
    EXPECT_TRUE(s.sink.messages().isEmpty());
}

TEST(CuttingSink, NotFoundOnceNoCutListsAndNothingBelowAMillimetre) {
    SampleCutting s;
    s.cut("GONE", 500);
    s.cut("GONE", 700);
    s.cut("OB", 800, 1, true);
    s.cut("OH", 0.9);
    s.cut("OH", 900, 0);
    s.cut("OF70", 900, 3);
    EXPECT_EQ(s.sink.messages().texts(), QStringList{materialNotFoundNote("GONE")});
    EXPECT_EQ(s.cuts("OB"), CutList{});
    EXPECT_FALSE(s.sink.order().lengths.contains("OH"));
    EXPECT_EQ(s.cuts("OF70"), (CutList{900, 900, 900}));
}

// The lengths the list would print are counted item by item, a cut longer
// than its bar once per bar it takes: an order at the budget is listed, the
// item that takes it past is named.
TEST(CuttingSink, NamesTheItemThatTakesTheListPastItsBudget) {
    SampleCutting s(100);
    const auto item = [&](const char* key, double length, std::int64_t quantity) {
        s.ctx.key = QString::fromLatin1(key);
        s.ctx.reference = QStringLiteral("Ref %1").arg(QString::fromLatin1(key));
        s.sink.beginItem(s.ctx);
        s.cut("OF70", length, quantity);
        s.sink.endItem(s.ctx);
    };
    item("1", 900, 1);
    const std::int32_t bar = s.sink.order().lengths.get(QStringLiteral("OF70"))->barLength;
    ASSERT_GT(bar, 900);
    item("2", 2.5 * bar, 30);  // three lengths each
    item("3", 900, 9);
    EXPECT_EQ(s.sink.printedCuts(), 100);
    EXPECT_TRUE(s.sink.tooLargeNote().isEmpty()) << s.sink.tooLargeNote().toStdString();
    item("4", 900, 2);
    item("5", 900, 1);
    EXPECT_EQ(s.sink.tooLargeNote(),
              QStringLiteral("Window item 4 (Ref: Ref 4) adds 2 lengths, which takes the cutting list past the 100 "
                             "lengths one report prints: the list is not written. Check the quantity and the sizes "
                             "of item 4."));
}

// The 100 mm transom may come out of an outer frame bar: two cuts that
// fill one of its bars better go there, and the listing shows them on it.
TEST(CuttingPacking, AReplacementTakesOneBarsCuts) {
    for (const char* answer : {"YES", "NO"}) {
        SCOPED_TRACE(answer);
        SampleCutting s;
        s.cut("TR100", 4000);
        s.cut("TR100", 2400);
        PackingSettings packing;
        packing.replacementAnswer = QString::fromLatin1(answer);
        packing.skipNoBar = true;
        SortCuttingMaterial(s.services, s.sink.order().lengths, packing, s.sink.messages());
        EXPECT_TRUE(s.sink.messages().isEmpty()) << s.sink.messages().text().toStdString();
        QTextDocument text;
        writeCuttingLists(text, s.sink.order().lengths);
        const QString plain = text.toPlainText();
        if (QLatin1String(answer) == QLatin1String("YES")) {
            EXPECT_EQ(s.cuts("TR100"), CutList{});
            EXPECT_EQ(s.cuts("OF70"), (CutList{4000, 2400}));
            EXPECT_FALSE(plain.contains(" TR100   :"));
            EXPECT_TRUE(plain.contains("\t4000,   2400\tOFFCUT = 100")) << plain.toStdString();
        } else {
            EXPECT_EQ(s.cuts("TR100"), (CutList{4000, 2400}));
            // Sold in whole bars only: two bars.
            EXPECT_TRUE(plain.contains("No. of Bars = 2.00 (5000)")) << plain.toStdString();
        }
    }
}

// Lists without a bar (no bar length, or a material sold in pieces) are
// neither packed nor listed.
TEST(CuttingPacking, MaterialsWithoutABarStayOffTheList) {
    SampleCutting s;
    s.cut("TRIM0", 1201);
    s.cut("CRNR", 301);
    s.cut("BD12", 700);
    PackingSettings packing;
    packing.skipNoBar = true;
    SortCuttingMaterial(s.services, s.sink.order().lengths, packing, s.sink.messages());
    EXPECT_TRUE(s.sink.messages().isEmpty()) << s.sink.messages().text().toStdString();
    QTextDocument text;
    writeCuttingLists(text, s.sink.order().lengths);
    const QString plain = text.toPlainText();
    EXPECT_TRUE(plain.contains(" BD12   :   Glazing bead 12")) << plain.toStdString();
    EXPECT_TRUE(plain.contains("Total Cutting for BD12 = 700 \t No of Pieces = 1 \t No. of Bars = 0.25 (6500)"));
    EXPECT_FALSE(plain.contains("TRIM0"));
    EXPECT_FALSE(plain.contains("CRNR"));
}

// The pivot system's "Bead" row says "N" under Cutting Order: its window
// gives no bead cuts; the casement system has no such row for its beads'
// material and lists them. The vent section has no row and is cut.
TEST(CuttingListOfTheSample, BeadRowOffOnlyWhereItSaysSo) {
    SampleCutting s;
    const COrderObject& order = s.set->order();
    TakeoffEngine engine(s.services, s.sink, cuttingListSettings(false, {}));
    std::int32_t number = 0;
    for (const auto& [key, item] : order.designItems.map.inKeyOrder()) {
        ++number;
        const bool pivot = item->systemName == sample::kPivotSystem;
        if (!pivot && item->reference != QLatin1String("Lounge")) continue;
        s.sink.order().lengths.clear();
        engine.takeOffDesignItem(*item, sample::kOrderNumber, key, number);
        SCOPED_TRACE(item->reference.toStdString());
        EXPECT_EQ(s.sink.order().lengths.contains("BD12"), !pivot);
        EXPECT_TRUE(s.sink.order().lengths.contains("VS80"));
    }
    EXPECT_TRUE(s.sink.messages().isEmpty()) << s.sink.messages().text().toStdString();
}

bool hasListOf(const CuttingMap& lengths, const char* code) {
    bool found = false;
    lengths.forEachRecord([&](const QString& key, const CCuttingObject&) {
        found = found || key == QLatin1String(code) || key.startsWith(QLatin1String(code) + QLatin1Char('-'));
    });
    return found;
}

// The sliding and folding families give lengths only: no style rules on
// the folding door (its weather seal), the patio's beads off by its own
// "Bead" row while its length adjustment stays, the slider's beads kept.
TEST(CuttingListOfTheSample, FamiliesGiveTheirLengthsOnly) {
    SampleCutting s;
    s.set->systems.patioSystems.map.get("1")->reportRows.map.forEachRecord([](const QString&, CReportObject& r) {
        if (r.section == QLatin1String("Bead")) r.cuttingOrder = QStringLiteral("N");
    });
    const COrderObject& order = s.set->order();
    TakeoffEngine engine(s.services, s.sink, cuttingListSettings(false, {}));
    engine.takeOffFoldingDoor(*order.foldingDoorItems.map.get("1"), sample::kOrderNumber, "1", 1);
    EXPECT_TRUE(hasListOf(s.sink.order().lengths, "FL"));
    EXPECT_FALSE(hasListOf(s.sink.order().lengths, "WS"));

    s.sink.order().lengths.clear();
    engine.takeOffPatio(*order.patioItems.map.get("1"), sample::kOrderNumber, "1", 1);
    EXPECT_FALSE(hasListOf(s.sink.order().lengths, "BW"));
    EXPECT_EQ(s.cuts("WS"), CutList{1791});  // the width, less 10
    EXPECT_TRUE(hasListOf(s.sink.order().lengths, "GW"));  // its glass rule

    s.sink.order().lengths.clear();
    engine.takeOffSlider(*order.sliderItems.map.get("1"), sample::kOrderNumber, "1", 1);
    EXPECT_TRUE(hasListOf(s.sink.order().lengths, "BW"));
    EXPECT_TRUE(s.sink.messages().isEmpty()) << s.sink.messages().text().toStdString();
}

// The one count behind every report's bound: at the limit it holds, one
// past names the item with all it added, and it stays refused after.
TEST(ReportBudgetCount, HoldsAtItsLimitAndNamesTheItemOnePast) {
    const WalkedItem first{ItemFamily::Design, QStringLiteral("1"), QStringLiteral("Front")};
    const WalkedItem second{ItemFamily::FoldingDoor, QStringLiteral("7"), QStringLiteral("Rear")};
    ReportBudget budget(10, QStringLiteral("labels"), QStringLiteral("the glass labels"),
                        QStringLiteral("no label is written"));
    EXPECT_TRUE(budget.add(4, &first));
    EXPECT_TRUE(budget.add(3, &second));
    EXPECT_TRUE(budget.add(3, &second));
    EXPECT_EQ(budget.counted(), 10);
    EXPECT_FALSE(budget.exceeded());
    EXPECT_FALSE(budget.add(1, &second));
    EXPECT_EQ(budget.note(), QStringLiteral("Folding door item 7 (Ref: Rear) adds 7 labels, which takes the glass "
                                            "labels past the 10 labels one report prints: no label is written. "
                                            "Check the quantity and the sizes of item 7."));
    EXPECT_FALSE(budget.add(0, &first));
    budget.restart(3);
    EXPECT_TRUE(budget.add(3, nullptr));
    EXPECT_FALSE(budget.add(1, nullptr));
    EXPECT_EQ(budget.note(),
              QStringLiteral("This order takes the glass labels past the 3 labels one report prints: no label is written."));
}

}  // namespace
}  // namespace qel
