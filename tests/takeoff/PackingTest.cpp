#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "takeoff/Packing.h"

namespace qel {
namespace {

// The one-bar walk done the plain way, position by position, as the
// reference the faster whole-list packers must agree with.
std::int32_t referenceBar(std::int32_t bar, std::size_t first, CutList& cuts, std::int64_t* offcut) {
    std::int64_t rest = bar;
    std::size_t i = first;
    for (; i < cuts.size(); ++i) {
        if (cuts[i] > rest) {
            std::size_t j = i + 1;
            while (j < cuts.size() && cuts[j] > rest) ++j;
            if (j == cuts.size()) break;
            std::rotate(cuts.begin() + i, cuts.begin() + j, cuts.begin() + j + 1);
        }
        rest -= cuts[i];
    }
    if (offcut) *offcut = rest;
    return static_cast<std::int32_t>(i);
}

CutList referenceSort(std::int32_t bar, CutList cuts) {
    std::int64_t rest = bar;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        if (cuts[i] > rest) {
            std::size_t j = i + 1;
            while (j < cuts.size() && cuts[j] > rest) ++j;
            if (j == cuts.size()) {
                rest = bar - cuts[i];
                continue;
            }
            std::rotate(cuts.begin() + i, cuts.begin() + j, cuts.begin() + j + 1);
        }
        rest -= cuts[i];
    }
    return cuts;
}

TEST(SplitLongCuts, Table) {
    const struct {
        std::int32_t bar, repl;
        bool accessory;
        CutList cuts, expected;
    } rows[] = {
        {6500, 0, false, {15000}, {6500, 6500, 2000}},
        {6500, 0, true, {9001}, {6500, 2501}},
        {6500, 0, false, {9001}, {4500, 4500}},  // integer halving loses 1 mm
        {6500, 0, false, {19500}, {6500, 6500, 6500}},
        {6500, 0, false, {13000}, {6500, 6500}},
        // An accessory remainder still longer than the bar is split again.
        {6500, 0, true, {13001}, {6500, 6500, 1}},
        {6500, 0, false, {100, 6500, 3000}, {6500, 3000, 100}},
        // With a replacement only cuts longer than both bars are split.
        {6000, 7000, false, {6500, 8000}, {6500, 4000, 4000}},
        {6000, 5000, false, {6500}, {3250, 3250}},
        {6500, 0, false, {}, {}},
    };
    for (const auto& r : rows) {
        CutList cuts = r.cuts;
        EXPECT_TRUE(FixVeryLongMaterialAndSort(r.bar, cuts, r.repl, r.accessory));
        EXPECT_EQ(cuts, r.expected) << "bar " << r.bar << " repl " << r.repl << " accessory " << r.accessory;
    }
}

TEST(SplitLongCuts, BarBelowOneChangesNothing) {
    for (std::int32_t bar : {0, -6500}) {
        CutList cuts{15000, 300};
        EXPECT_FALSE(FixVeryLongMaterialAndSort(bar, cuts, 0, false));
        EXPECT_EQ(cuts, (CutList{15000, 300}));
    }
}

TEST(OneBar, Table) {
    const struct {
        std::int32_t bar, first;
        CutList cuts;
        std::int32_t offcut, next;
        CutList order;
    } rows[] = {
        // 4000 taken, 1500 pulled forward past 3000 and 2500.
        {6000, 0, {4000, 3000, 2500, 1500}, 500, 2, {4000, 1500, 3000, 2500}},
        // The last cut does not fit after a pull: the index points at it.
        {6000, 0, {4000, 3000, 1500}, 500, 2, {4000, 1500, 3000}},
        {6000, 0, {3000, 2000, 1000}, 0, 3, {3000, 2000, 1000}},
        // A first cut longer than the bar: a later one is pulled before it.
        {6000, 0, {7000, 5000}, 1000, 1, {5000, 7000}},
        // Nothing fits: nothing placed.
        {6000, 0, {7000}, 6000, 0, {7000}},
        // From a later start; the cuts before it are not touched.
        {6000, 2, {4000, 3000, 2500, 2000, 1500}, 0, 5, {4000, 3000, 2500, 2000, 1500}},
        {6000, 1, {100, 5000, 4000, 900}, 100, 3, {100, 5000, 900, 4000}},
        {6000, 4, {100, 200}, 6000, 2, {100, 200}},  // start past the end
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << "bar " << r.bar << " first " << r.first);
        CutList copy = r.cuts;
        EXPECT_EQ(GetOffcutforSingleBarsize(r.bar, r.first, static_cast<std::int32_t>(copy.size()), copy), r.offcut);
        CutList list = r.cuts;
        EXPECT_EQ(SetOffcutforSingleBarsize(r.first, r.bar, list), r.next);
        EXPECT_EQ(list, r.order);
        EXPECT_EQ(copy, r.order);
    }
}

TEST(OneBar, EndIndexBoundsTheWalk) {
    CutList cuts{4000, 3000, 2500, 1500};
    // 1500 lies beyond the end: the bar closes with 4000 alone.
    EXPECT_EQ(GetOffcutforSingleBarsize(6000, 0, 3, cuts), 2000);
    EXPECT_EQ(cuts, (CutList{4000, 3000, 2500, 1500}));
}

TEST(WholeList, PacksBarByBar) {
    CutList cuts{4000, 3000, 2500, 1500};
    ASSERT_TRUE(SortSingleBarsize(6000, cuts));
    EXPECT_EQ(cuts, (CutList{4000, 1500, 3000, 2500}));
    EXPECT_EQ(barsInPackedOrder(6000, cuts), 2);

    CutList bad{4000, 3000};
    EXPECT_FALSE(SortSingleBarsize(0, bad));
    EXPECT_EQ(bad, (CutList{4000, 3000}));
    EXPECT_EQ(barsInPackedOrder(6000, CutList{}), 0);
}

// The whole-list packers use their own bookkeeping; on random lists they
// must give exactly the order of the position-by-position walk.
TEST(WholeList, AgreesWithThePlainWalk) {
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        const std::int32_t bar = 1000 + static_cast<std::int32_t>(rng() % 6000);
        CutList cuts(rng() % 200);
        for (auto& c : cuts) c = 1 + static_cast<std::int32_t>(rng() % (bar + bar / 3));
        if (round % 2) std::sort(cuts.begin(), cuts.end(), std::greater<>());
        CutList fast = cuts;
        ASSERT_TRUE(SortSingleBarsize(bar, fast));
        ASSERT_EQ(fast, referenceSort(bar, cuts)) << "round " << round;
    }
}

TEST(WithReplacement, EachBarGoesWhereTheOffcutIsSmaller) {
    // Bar 1: own leaves 1000, the 5000 replacement none: moved. Bar 2: own
    // takes 4000 and 2000 with no offcut: kept.
    const ReplacementPacking p = PackWithReplacement(6000, 5000, {5000, 4000, 2000});
    EXPECT_EQ(p.status, ReplacementPacking::Status::Done);
    EXPECT_EQ(p.movedCuts, (CutList{5000}));
    EXPECT_EQ(p.ownCuts, (CutList{4000, 2000}));
    EXPECT_EQ(p.ownBars, 1);
    EXPECT_EQ(p.replacementBars, 1);
}

// Bars that take no cut used to be chosen, so the same start came round
// for ever; now such a bar is never chosen, and when neither bar takes the
// next cut the packing stops with every cut still on the list.
TEST(WithReplacement, AlwaysEnds) {
    const struct {
        std::int32_t bar, repl;
        CutList cuts;
        ReplacementPacking::Status status;
        CutList own, moved;
    } rows[] = {
        // Own bar takes nothing; the long replacement's offcut is larger
        // but it is the only bar that takes the cut.
        {3000, 10000, {4000}, ReplacementPacking::Status::Done, {}, {4000}},
        // The replacement takes nothing though its "offcut" is smaller.
        {6000, 1000, {2000}, ReplacementPacking::Status::Done, {2000}, {}},
        // Neither takes the cut.
        {3000, 2000, {4000}, ReplacementPacking::Status::InvalidCalculation, {4000}, {}},
        {3000, 2000, {2500, 4000}, ReplacementPacking::Status::InvalidCalculation, {2500, 4000}, {}},
        {0, 2000, {1500}, ReplacementPacking::Status::BadBarLength, {1500}, {}},
        {3000, 0, {1500}, ReplacementPacking::Status::BadBarLength, {1500}, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << "bar " << r.bar << " repl " << r.repl);
        const ReplacementPacking p = PackWithReplacement(r.bar, r.repl, r.cuts);
        EXPECT_EQ(p.status, r.status);
        EXPECT_EQ(p.ownCuts, r.own);
        EXPECT_EQ(p.movedCuts, r.moved);
    }
}

// Against the bar-by-bar loop on the one-bar walks with the same choice.
TEST(WithReplacement, AgreesWithTheBarByBarLoop) {
    std::mt19937 rng(11);
    for (int round = 0; round < 200; ++round) {
        const std::int32_t bar = 2000 + static_cast<std::int32_t>(rng() % 5000);
        const std::int32_t repl = 2000 + static_cast<std::int32_t>(rng() % 5000);
        CutList cuts(rng() % 150);
        for (auto& c : cuts) c = 1 + static_cast<std::int32_t>(rng() % 9000);
        FixVeryLongMaterialAndSort(bar, cuts, repl, round % 3 == 0);

        CutList own = cuts, moved;
        std::size_t first = 0;
        while (first < own.size()) {
            CutList a = own, b = own;
            std::int64_t ownOff = 0, replOff = 0;
            const std::size_t ownNext = referenceBar(bar, first, a, &ownOff);
            const std::size_t replNext = referenceBar(repl, first, b, &replOff);
            const bool useRepl = replNext > first && (ownNext == first || replOff < ownOff);
            ASSERT_TRUE(useRepl || ownNext > first);
            if (useRepl) {
                moved.insert(moved.end(), b.begin() + first, b.begin() + replNext);
                b.erase(b.begin() + first, b.begin() + replNext);
                own = b;
            } else {
                own = a;
                first = ownNext;
            }
        }
        const ReplacementPacking p = PackWithReplacement(bar, repl, cuts);
        ASSERT_EQ(p.status, ReplacementPacking::Status::Done);
        ASSERT_EQ(p.ownCuts, own) << "round " << round;
        ASSERT_EQ(p.movedCuts, moved) << "round " << round;
    }
}

}  // namespace
}  // namespace qel
