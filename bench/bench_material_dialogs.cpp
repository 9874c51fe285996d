// The material list's work on a large database, core only: 50,000
// materials with seven colours each. Compare with bench_material's file load.
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "data/MaterialTableModel.h"
#include "data/MaterialTransfer.h"
#include "platform/Cp1252.h"
#include "BenchMain.h"

using namespace qel;

namespace {

constexpr int kMaterials = 50000;

// Keys are "1" to "count". The series number (i * 7919) % 997 scatters the descriptions: i = 1
// gives 940 and i = 2 gives 883.
void fill(CMaterialDoc& d, int count) {
    for (int i = 1; i <= count; ++i) {
        auto m = std::make_unique<CMaterialObject>();
        m->code = QStringLiteral("QX%1").arg(i, 6, 10, QLatin1Char('0'));
        m->description = QStringLiteral("Outer frame 70 mm, series %1").arg((i * 7919) % 997);
        m->pictureName = QStringLiteral("MAT%1").arg(i);
        m->surchargeCategory = QStringLiteral("Cat%1").arg(i % 40);
        m->supplierCode = QStringLiteral("SUP-%1").arg(i);
        m->supplierName = QStringLiteral("Profile Supplies Ltd");
        m->materialCategory = QStringLiteral("Outer");
        m->unit = QStringLiteral("Bar");
        m->displayCategory = QStringLiteral("Outer frames");
        m->barLength = 6500.0;
        m->costPrice = 10.0 + i % 50;
        m->markup = 25;
        // Every 101st material has a zero selling price, which is 495 of 50,000.
        m->sellingPrice = i % 101 == 0 ? 0.0 : 13.33 + i % 50;
        m->addDefaultColours();
        d.materials.insert(QString::number(i), std::move(m));
    }
    // The next maker number stays at most kFirstUserMaterialNumber and the next user number at
    // least that value; at 50,000 materials the next user number is 50,001.
    d.nextMakerNumber = std::min(count + 1, kFirstUserMaterialNumber);
    d.nextUserNumber = std::max(count + 1, kFirstUserMaterialNumber);
}

CMaterialDoc& bigDatabase() {
    static CMaterialDoc d;
    // The comma expression runs fill exactly once, during the static's initialisation.
    static bool filled = (fill(d, kMaterials), true);
    (void)filled;
    return d;
}

// The export of the first n materials, as text.
QString exportText(int lines) {
    // The directory lives for the whole process, and the count in the file name keeps exports of
    // different sizes apart.
    static QTemporaryDir dir;
    CMaterialDoc d;
    fill(d, lines);
    const QString path = dir.filePath(QStringLiteral("export%1.csv").arg(lines));
    exportMaterials(d.materials, path);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    // The exported bytes are decoded as Windows-1252 into the text that the import planner takes.
    return fromCp1252(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void BM_RowsInKeyOrder(benchmark::State& state) {
    auto& d = bigDatabase();
    MaterialTableModel model(d.materials, materialListColumns());
    for (auto _ : state) {
        d.materials.touch();  // as after a change: the key order is built again
        model.showAll();
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["materials"] = kMaterials;
}

void BM_HeaderSortByDescription(benchmark::State& state) {
    auto& d = bigDatabase();
    MaterialTableModel model(d.materials, materialListColumns());
    bool ascending = true;
    for (auto _ : state) {
        // showAll runs with the timer paused, so only the sort is timed, and each sort starts from
        // the unsorted rows.
        state.PauseTiming();
        model.showAll();
        state.ResumeTiming();
        model.sortByColumn(2, ascending);
        // The direction alternates between iterations.
        ascending = !ascending;
    }
}

void BM_ZeroPxCheck(benchmark::State& state) {
    auto& d = bigDatabase();
    MaterialTableModel model(d.materials, materialListColumns());
    for (auto _ : state) {
        d.materials.touch();
        model.showZeroPrice();
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_CategorySort(benchmark::State& state) {
    auto& d = bigDatabase();
    MaterialTableModel model(d.materials, materialListColumns());
    for (auto _ : state) {
        d.materials.touch();
        // Categories run Cat0 to Cat39 by i % 40, so 1,250 of 50,000 materials are Cat7.
        model.showFirst(MaterialSortField::SurchargeCategory, QStringLiteral("Cat7"));
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_Export(benchmark::State& state) {
    auto& d = bigDatabase();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MatExport.csv"));
    // Every iteration overwrites the same file, and its final size times the iteration count gives
    // the bytes processed.
    for (auto _ : state) exportMaterials(d.materials, path);
    state.SetBytesProcessed(QFile(path).size() * state.iterations());
}

void BM_ImportUpdateExisting(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    // The text and the database are filled with the same count, so every line names an existing
    // material.
    const QString text = exportText(lines);
    CMaterialDoc d;
    fill(d, lines);
    for (auto _ : state) {
        const MaterialImportPlan plan = planMaterialImport(d, text, ImportMode::UpdateExisting);
        if (!plan.ok()) state.SkipWithError("import refused");
        // The same document is updated in every iteration.
        applyMaterialImport(d, plan);
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

// Maker numbers end at 4999, so an empty database takes at most 4,999 new
// materials from one file.
void BM_ImportAddAllIntoEmpty(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const QString text = exportText(lines);
    for (auto _ : state) {
        CMaterialDoc d;
        const MaterialImportPlan plan = planMaterialImport(d, text, ImportMode::AddAll);
        if (!plan.ok()) state.SkipWithError("import refused");
        applyMaterialImport(d, plan);
        benchmark::DoNotOptimize(d.materials.size());
        // The records are freed while the timer is paused, so destroying them is not timed, and
        // the destructor then finds an empty map.
        state.PauseTiming();
        d.materials.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

}  // namespace

BENCHMARK(BM_RowsInKeyOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaderSortByDescription)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZeroPxCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategorySort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);
// Runs at 10,000 and 50,000 lines.
BENCHMARK(BM_ImportUpdateExisting)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
// 4,999 is the most this benchmark can add into an empty database.
BENCHMARK(BM_ImportAddAllIntoEmpty)->Arg(1000)->Arg(4999)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return qel::bench::runBenchmarks(argc, argv); }
