// Material database throughput: QELMat.dat with 50,000 materials of seven
// colours each, saved and opened through the document.
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "app/DataFiles.h"
#include "data/MaterialDoc.h"
#include "platform/FileVersions.h"
#include "BenchMain.h"

using namespace qel;

namespace {

constexpr int kMaterials = 50000;

// Fills the document on the first call only, through the static lambda, so both benchmarks share
// one database. Materials with i % 10 == 0 go to the user range and the rest to the maker range,
// which makes 5,000 user and 45,000 maker materials.
CMaterialDoc& bigDatabase() {
    static CMaterialDoc d;
    static bool filled = [] {
        for (int i = 0; i < kMaterials; ++i) {
            auto m = std::make_unique<CMaterialObject>();
            // Codes are zero-padded to six digits, so i = 42 gives QX000042.
            m->code = QStringLiteral("QX%1").arg(i, 6, 10, QLatin1Char('0'));
            m->description = QStringLiteral("Outer frame 70 mm, series %1").arg(i % 97);
            m->pictureName = QStringLiteral("MAT%1").arg(i + 1);
            m->surchargeCategory = QStringLiteral("Frames");
            m->supplierCode = QStringLiteral("SUP-%1").arg(i);
            m->supplierName = QStringLiteral("Profile Supplies Ltd");
            m->materialCategory = QStringLiteral("Outer");
            m->unit = QStringLiteral("Bar");
            m->displayCategory = QStringLiteral("Outer frames");
            m->barLength = 6500.0;
            m->costPrice = 10.0 + i % 50;
            m->sellingPrice = 13.33 + i % 50;
            m->addDefaultColours();
            d.addMaterial(i % 10 == 0 ? MaterialRange::User : MaterialRange::Maker, std::move(m));
        }
        return true;
    }();
    (void)filled;
    return d;
}

// One temporary directory serves the whole process, so both benchmarks use the same file.
QString tempFile() {
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(dataFileName(DataFileKind::Material)));
}

void BM_MaterialSave(benchmark::State& state) {
    auto& doc = bigDatabase();
    doc.setPath(tempFile());
    for (auto _ : state) doc.save();
    // The file's size times the iteration count lets the library report file bytes per second.
    state.SetBytesProcessed(QFile(doc.path()).size() * state.iterations());
    state.counters["materials"] = kMaterials;
}

void BM_MaterialLoad(benchmark::State& state) {
    const QString path = tempFile();
    // The file is saved before the loop, so the load does not depend on the save benchmark having
    // run first.
    bigDatabase().setPath(path);
    bigDatabase().save();
    for (auto _ : state) {
        // A fresh document for each iteration, so every open starts from empty.
        CMaterialDoc d;
        d.setPath(path);
        d.open();
        benchmark::DoNotOptimize(d.materials.size());
    }
    state.SetBytesProcessed(QFile(path).size() * state.iterations());
    state.counters["materials"] = kMaterials;
}

}  // namespace

BENCHMARK(BM_MaterialSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaterialLoad)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return qel::bench::runBenchmarks(argc, argv); }
