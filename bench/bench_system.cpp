// The system file: 200 systems spread over the six families, every member
// list and question list filled, saved and loaded through the document.
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "../tests/data/RecordFiller.h"
#include "app/DataFiles.h"
#include "data/SystemDoc.h"
#include "BenchMain.h"

using namespace qel;

namespace {

// With 200 systems over six families, perFamily is 33 and extra is 2, so the first two families
// filled get 34 systems and the other four get 33 (34 + 34 + 4 × 33 = 200).
constexpr int kSystems = 200;
// Passed to every RecordFiller as its second argument, for the family records and the rule records
// alike.
constexpr int kLinesPerList = 4;

CSystemDoc& bigSystemFile() {
    static CSystemDoc doc;
    // The static lambda runs once, on the first call; later calls, from either benchmark, get the
    // same filled document. In fill, family++ is a post-increment, so families 0 and 1 (window and
    // door) take the extra system.
    static bool filled = [] {
        const int perFamily = kSystems / 6, extra = kSystems % 6;
        int family = 0;
        const auto fill = [&](auto& c) {
            test::RecordFiller f(perFamily + (family++ < extra ? 1 : 0), kLinesPerList);
            f.map("", c.map);
            // The counter is set to the number of records just put in the map.
            c.counter = static_cast<std::int32_t>(c.map.size());
        };
        fill(doc.windowSystems);
        fill(doc.doorSystems);
        fill(doc.foldingDoorSystems);
        fill(doc.secGlzSystems);
        fill(doc.patioSystems);
        fill(doc.verSldrSystems);
        // The three rule maps get 10 records each, apart from the 200 systems.
        test::RecordFiller rules(10, kLinesPerList);
        rules.map("", doc.lengthRules.map);
        rules.map("", doc.glassRules.map);
        rules.map("", doc.replacementRules.map);
        return true;
    }();
    (void)filled;
    return doc;
}

// The directory is static, so it lasts for the whole run, and every call returns the same path
// under the system file's own name.
QString tempFile() {
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(dataFileName(DataFileKind::System)));
}

void BM_SystemFileSave(benchmark::State& state) {
    auto& doc = bigSystemFile();
    doc.setPath(tempFile());
    for (auto _ : state) doc.save();
    // The same filled document is written on each iteration, so the bytes counted are the file's
    // size times the number of iterations.
    state.SetBytesProcessed(QFile(doc.path()).size() * state.iterations());
    state.counters["fileMB"] = static_cast<double>(QFile(doc.path()).size()) / 1e6;
}

// The file is saved once, outside the timed loop. Each iteration reads it into a new document, so
// no records are left over from the iteration before.
void BM_SystemFileLoad(benchmark::State& state) {
    auto& big = bigSystemFile();
    big.setPath(tempFile());
    big.save();
    for (auto _ : state) {
        CSystemDoc d;
        d.setPath(big.path());
        d.open();
        benchmark::DoNotOptimize(d.windowSystems.map.size());
    }
    state.SetBytesProcessed(QFile(big.path()).size() * state.iterations());
}

}  // namespace

BENCHMARK(BM_SystemFileSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SystemFileLoad)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return qel::bench::runBenchmarks(argc, argv); }
