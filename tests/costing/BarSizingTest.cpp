#include <gtest/gtest.h>

#include "costing/BarSizing.h"
#include "platform/Problems.h"
#include "takeoff/SystemFixture.h"

namespace qel {
namespace {

using test::Cuts;
using test::cutsOf;

TEST(BarCount, ChargingOfTheLastBar) {
    const BarCharging quarter{false, true}, whole{false, false}, wholeOnly{true, true};
    const struct {
        CutList cuts;
        BarCharging charging;
        double bars;
    } rows[] = {
        {{1000, 500}, quarter, 0.5},                                 // rest 4500 is not above 0.75 L, above 0.5 L
        {{1000, 500}, whole, 1.0},    {{1400}, quarter, 0.25},       // rest 4600
        {{1400}, wholeOnly, 1.0},     {{4000, 2500}, quarter, 1.5},  // 2500 opens the second bar, rest 3500
        {{4000, 3000}, quarter, 2.0},                                // rest exactly 0.5 L: a whole bar
        {{1500}, quarter, 0.5},                                      // rest exactly 0.75 L: half a bar
        {{1499}, quarter, 0.25},      {{3001}, quarter, 1.0},
        {{2999}, quarter, 0.5},       {{14000}, quarter, 2.5},  // two bars taken off, 2000 of the third: rest 4000
        {{12000}, quarter, 2.0},      {{}, quarter, 0.0},       // nothing to charge
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(r.cuts));
        EXPECT_DOUBLE_EQ(chargedBars(r.cuts, 6000, r.charging), r.bars);
    }
    EXPECT_EQ(walkBars(CutList{4000, 2500, 1000}, 6000).totalLength, 7500);
    EXPECT_EQ(walkBars(CutList{4000, 2500, 1000}, 6000).fullBars, 1);
    EXPECT_EQ(walkBars(CutList{4000, 2500, 1000}, 6000).rest, 2500);
    EXPECT_DOUBLE_EQ(chargedBars(CutList{1000}, 0, quarter), 0.0);
}

TEST(BarCount, TableOnItsOwn) {
    // The sales and cutting reports call the table with their own walks.
    EXPECT_DOUBLE_EQ(DetermineBarSize(4501, 3, 6000, {}), 3.25);
    EXPECT_DOUBLE_EQ(DetermineBarSize(4500, 3, 6000, {}), 3.5);
    EXPECT_DOUBLE_EQ(DetermineBarSize(3000, 3, 6000, {}), 4);
    EXPECT_DOUBLE_EQ(DetermineBarSize(0, 3, 6000, {}), 4);
    EXPECT_DOUBLE_EQ(DetermineBarSize(5999, 0, 6000, {true, true}), 1);
}

struct PackFixture : test::SystemFixture {
    CuttingMap lengths;
    Problems problems;

    void cuts(const QString& code, std::initializer_list<double> list, const QString& colour = "White") {
        for (double c : list) services.AddMaterialLength(code, c, 1, colour, lengths, 0, nullptr, problems);
    }
    void replacement(const QString& key, const QString& code, const char* with) {
        CMatRuleObject& rule = put(systems.replacementRules, key, code);
        addLine(rule.inLength, with, 0);
    }
};

TEST(Packing, WithoutReplacementEachListBarByBar) {
    PackFixture f;
    f.addProfile("1", "P70").barLength = 6000;
    f.cuts("P70", {2500, 4000, 1000, 3000});
    f.replacement("1", "P70", "P60");
    f.addProfile("2", "P60").barLength = 5000;
    PackingSettings settings;  // "NO": no replacement is ever made
    EXPECT_FALSE(SortCuttingMaterial(f.services, f.lengths, settings, f.problems));
    EXPECT_EQ(cutsOf(f.lengths), (Cuts{{"P70-W", {4000, 1000, 3000, 2500}}}));
    EXPECT_TRUE(f.problems.isEmpty());
}

TEST(Packing, ReplacementTakesExactlyTheCutsOfItsBar) {
    PackFixture f;
    f.addProfile("1", "P70").barLength = 6500;
    f.addProfile("2", "P60").barLength = 5000;
    f.replacement("1", "P70", "P60");
    f.cuts("P70", {4000, 3000, 2500, 1500}, "Brown");
    PackingSettings settings;
    settings.replacementAnswer = "YES";
    EXPECT_FALSE(SortCuttingMaterial(f.services, f.lengths, settings, f.problems));
    // 4000 + 2500 fill the own bar exactly; 3000 + 1500 leave 500 of the
    // replacement's 5000 against 2000 of the own bar.
    EXPECT_EQ(cutsOf(f.lengths), (Cuts{{"P70-B", {4000, 2500}}, {"P60-B", {3000, 1500}}}));
    EXPECT_EQ(f.lengths.get("P70-B")->totalCutLength, 6500);
    EXPECT_TRUE(f.problems.isEmpty()) << f.problems.text().toStdString();
}

TEST(Packing, ReplacementThatIsTheMaterialItselfLeavesOnlyThatMaterialUnreplaced) {
    PackFixture f;
    f.add("1", "P70-W").barLength = 6000;  // no colour variants: resolves to itself
    f.add("2", "P70").barLength = 6000;
    test::TakeoffFixture::addColour(*f.materials.materials.get("2"), "White", "P70-W", 11.0);
    f.addProfile("3", "P80").barLength = 6000;
    f.addProfile("4", "P60").barLength = 3000;
    f.replacement("1", "P70", "P70-W");
    f.replacement("2", "P80", "P60");
    f.cuts("P70", {1000, 5000});
    f.cuts("P80", {2900, 5000});
    PackingSettings settings;
    settings.replacementAnswer = "YES";
    SortCuttingMaterial(f.services, f.lengths, settings, f.problems);
    EXPECT_EQ(f.problems.texts(),
              QStringList{"Replacment material is same as coloured material : P70\nIgnore report.!!!!"});
    EXPECT_EQ(cutsOf(f.lengths), (Cuts{{"P70-W", {5000, 1000}}, {"P80-W", {5000}}, {"P60-W", {2900}}}));
}

// Legal numbers whose ratio explodes: 100 m cuts of a 100 mm bar, each
// split into 1,000 pieces. Twice what an old cutting list held is packed;
// a list whose pieces pass the budget is named with its bar and left out.
TEST(Packing, PiecesPastTheBudgetLeaveTheMaterialOut) {
    PackFixture f;
    f.addProfile("1", "P70").barLength = 100;
    f.addProfile("2", "P60").barLength = 100;
    for (int i = 0; i < 100; ++i) f.cuts("P70", {100000});  // 100,000 pieces
    const int past = int(CCuttingObject::kPieceBudget / 1000) + 1;
    for (int i = 0; i < past; ++i) f.cuts("P60", {100000});
    EXPECT_FALSE(SortCuttingMaterial(f.services, f.lengths, {}, f.problems));
    ASSERT_TRUE(f.lengths.get("P70-W"));
    EXPECT_EQ(f.lengths.get("P70-W")->cuts.size(), 100000u);
    EXPECT_FALSE(f.lengths.get("P60-W"));
    EXPECT_EQ(f.problems.texts(),
              QStringList{QStringLiteral("Material P60-W: its %1 cuts split into more than 5000000 pieces of its 100 mm "
                                         "bar: it is left out. Check its Bar Length in the Material Database.")
                              .arg(past)});
}

TEST(Packing, BarLengthZero) {
    PackFixture f;
    f.addProfile("1", "P70").barLength = 0.0;  // no bar length on a material sold in bars
    f.cuts("P70", {4000, 7000});
    CCuttingObject& list = *f.lengths.get("P70-W");
    EXPECT_TRUE(SortCuttingMaterial(f.services, f.lengths, {}, f.problems));
    EXPECT_EQ(f.problems.texts(),
              QStringList{"Material P70-W with bar length 0.\nIncorrect material. Ignore the report"});
    EXPECT_EQ(list.cuts, (CutList{7000, 4000}));  // packed on bars of 10000

    // One not sold in bars takes 10000 silently.
    Problems quiet;
    bool close = false;
    list.materialInPieces = 1;
    EXPECT_EQ(usableBarLength(list, quiet, close), 10000);
    EXPECT_FALSE(close);
    EXPECT_TRUE(quiet.isEmpty());
}

TEST(DisplayOrder, ByCategoryThenKeyInWindows1252ByteOrder) {
    CuttingMap lengths;
    const struct {
        const char* key;
        const char* category;
        std::int32_t accessory;
    } rows[] = {{"Z1", "Frames", 0},     {"A1", "Frames", 0}, {"B\u00e9", "Beads", 0},
                {"B\u20ac", "Beads", 0}, {"C1", "", 0},       {"AC1", "Acc", 1}};
    for (const auto& r : rows) {
        auto c = std::make_unique<CCuttingObject>();
        c->displayCategory = QString::fromUtf8(r.category);
        c->accessory = r.accessory;
        lengths.insert(QString::fromUtf8(r.key), std::move(c));
    }
    // "€" is 0x80 and "é" 0xE9 in Windows-1252, though QString orders them
    // the other way; "-C1" sorts before any category.
    EXPECT_EQ(SortLengthMaterial(lengths, 0),
              (std::vector<QString>{"C1", QString::fromUtf8("B\u20ac"), QString::fromUtf8("B\u00e9"), "A1", "Z1"}));
    EXPECT_EQ(SortLengthMaterial(lengths, 1), std::vector<QString>{"AC1"});

    PieceMap pieces;
    for (const char* key : {"S2", "S10", "H1"}) {
        auto p = std::make_unique<CAddMatPcObject>();
        p->displayCategory = key[0] == 'H' ? "Hardware" : "Screws";
        pieces.insert(key, std::move(p));
    }
    EXPECT_EQ(SortPiecesMaterial(pieces), (std::vector<QString>{"H1", "S10", "S2"}));
}

}  // namespace
}  // namespace qel
