// Bar packing of a large cut list, and material look-ups by code on a
// large material database.
#include <benchmark/benchmark.h>

#include <numeric>
#include <random>

#include "data/MaterialDoc.h"
#include "takeoff/Packing.h"
#include "takeoff/TakeoffServices.h"
#include "BenchMain.h"

using namespace qel;

namespace {

// The cut list's size and the number of distinct lengths it is drawn from; kLengths also sets the
// spread of lengths in orderCuts.
constexpr int kCuts = 50000;
constexpr int kLengths = 40;
constexpr std::int32_t kBar = 6500;

// 50,000 cuts drawn from 40 lengths between 350 and 6200 mm, in take-off
// order (not sorted).
const CutList& orderCuts() {
    // Built once on first use with a fixed seed, so every run and every benchmark packs the same
    // list.
    static const CutList cuts = [] {
        std::mt19937 rng(2022);
        CutList out(kCuts);
        // The length is 350 plus a multiple of 150 from 0 to 39 steps: 0 gives 350, and 39 gives
        // 350 + 5850 = 6200.
        for (auto& c : out) c = 350 + 150 * static_cast<std::int32_t>(rng() % kLengths);
        return out;
    }();
    return cuts;
}

// The total cut length divided by the bar length, rounded up. With a total of 13,001 and a bar of
// 6500, (13001 + 6499) / 6500 gives 3. No packing of these cuts on bars of this length can use
// fewer bars.
double lowerBound(const CutList& cuts, std::int32_t bar) {
    const std::int64_t sum = std::accumulate(cuts.begin(), cuts.end(), std::int64_t{0});
    return static_cast<double>((sum + bar - 1) / bar);
}

void BM_PackOneBarSize(benchmark::State& state) {
    CutList cuts;
    for (auto _ : state) {
        // The copy restores take-off order before each pass, because the packing calls rearrange
        // the list in place. Without it, later iterations would pack an already sorted list. The
        // copy is inside the timed loop.
        cuts = orderCuts();
        FixVeryLongMaterialAndSort(kBar, cuts, 0, false);
        SortSingleBarsize(kBar, cuts);
        benchmark::DoNotOptimize(cuts.data());
    }
    state.counters["cuts"] = kCuts;
    // Counted once after the loop, on the list the last iteration left in packed order.
    state.counters["bars"] = static_cast<double>(barsInPackedOrder(kBar, cuts));
    state.counters["lower_bound"] = lowerBound(orderCuts(), kBar);
}

void BM_PackWithReplacementBar(benchmark::State& state) {
    // The replacement bar's length, taken from the Arg values registered below: one shorter and
    // one longer than kBar.
    const std::int32_t repl = static_cast<std::int32_t>(state.range(0));
    ReplacementPacking packed;
    for (auto _ : state) {
        CutList cuts = orderCuts();
        FixVeryLongMaterialAndSort(kBar, cuts, repl, false);
        packed = PackWithReplacement(kBar, repl, cuts);
        benchmark::DoNotOptimize(packed.ownCuts.data());
    }
    state.counters["cuts"] = kCuts;
    state.counters["own_bars"] = static_cast<double>(packed.ownBars);
    state.counters["replacement_bars"] = static_cast<double>(packed.replacementBars);
    // The same bound as in the single-size run, computed for all cuts on kBar alone.
    state.counters["own_lower_bound"] = lowerBound(orderCuts(), kBar);
}

// 50,000 materials with the seven default colours.
struct BigDatabase {
    CMaterialDoc doc;
    TakeoffServices services;
    std::vector<QString> codes;

    BigDatabase() {
        for (int i = 0; i < 50000; ++i) {
            auto m = std::make_unique<CMaterialObject>();
            // The code is the index zero-padded to six digits (QX000000 to QX049999), so each code
            // is distinct and appears once in codes.
            m->code = QStringLiteral("QX%1").arg(i, 6, 10, QLatin1Char('0'));
            m->description = QStringLiteral("Profile %1").arg(i);
            m->pictureName = QStringLiteral("MAT%1").arg(i + 1);
            m->barLength = 6500.0;
            m->sellingPrice = 10.0 + i % 50;
            m->addDefaultColours();
            codes.push_back(m->code);
            doc.addMaterial(MaterialRange::User, std::move(m));
        }
        TakeoffSources s;
        s.materials = &doc;
        s.materialFolder = QStringLiteral("/data/Material");
        services.setSources(s);
    }
};

BigDatabase& database() {
    static BigDatabase db;
    return db;
}

void BM_MaterialByCode(benchmark::State& state) {
    BigDatabase& db = database();
    // The same seed as the coloured look-up, so both benchmarks draw the same sequence of codes.
    std::mt19937 rng(5);
    for (auto _ : state) {
        const QString& code = db.codes[rng() % db.codes.size()];
        benchmark::DoNotOptimize(db.services.GetMaterialObject(code));
    }
    state.counters["materials"] = static_cast<double>(db.codes.size());
    state.SetItemsProcessed(state.iterations());
}

void BM_ColouredMaterialByCode(benchmark::State& state) {
    BigDatabase& db = database();
    std::mt19937 rng(5);
    const QString brown = QStringLiteral("Brown");
    for (auto _ : state) {
        const QString& code = db.codes[rng() % db.codes.size()];
        benchmark::DoNotOptimize(db.services.GetColouredMaterial(code, brown));
    }
    state.SetItemsProcessed(state.iterations());
}

// The first look-up after the map changed builds the index again.
void BM_MaterialIndexRebuild(benchmark::State& state) {
    BigDatabase& db = database();
    for (auto _ : state) {
        // Each iteration marks the map as changed, then makes exactly one look-up, so every
        // iteration pays for one rebuild of the index.
        db.doc.materials.touch();
        benchmark::DoNotOptimize(db.services.GetMaterialObject(db.codes.front()));
    }
    state.counters["materials"] = static_cast<double>(db.codes.size());
}

}  // namespace

BENCHMARK(BM_PackOneBarSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackWithReplacementBar)->Arg(5000)->Arg(7000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaterialByCode);
BENCHMARK(BM_ColouredMaterialByCode);
BENCHMARK(BM_MaterialIndexRebuild)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return qel::bench::runBenchmarks(argc, argv); }
