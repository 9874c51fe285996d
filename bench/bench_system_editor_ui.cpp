// The window system editor on a large material database: 50,000 materials
// with pictures; the fifteen material pages each show the picker over the
// one material table, so memory must not grow by a copy of it per page.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <map>

#include "BenchMemory.h"
#include "BenchWidgets.h"
#include "data/MaterialIcons.h"
#include "data/MaterialObject.h"
#include "data/WinSystemObject.h"
#include "platform/Services.h"
#include "systems/SystemFamilies.h"
#include "systems/ui/SystemSheet.h"
#include "systems/window/WinSFSheet.h"

using namespace qel;
using namespace qel::systems;

namespace {

constexpr int kMaterials = 50000;
// Material i uses picture P(i % 500), so each of the 500 files is named by 100 materials.
constexpr int kPictureFiles = 500;  // the pictures on disk, shared by name


// Built once through fixture(), so every benchmark shares the same files, materials and system.
// Its timers are installed as the timer service, and they stay alive because the fixture is
// static.
struct Fixture {
    QTemporaryDir dir;
    RecordMap<CMaterialObject> materials;
    CSystemObject system;
    bench::ImmediateTimers timers;

    Fixture() {
        // A single 32×32 image is saved 500 times, as P0.bmp to P499.bmp.
        QImage icon(32, 32, QImage::Format_RGB32);
        icon.fill(Qt::darkCyan);
        for (int i = 0; i < kPictureFiles; ++i) icon.save(dir.filePath(QStringLiteral("P%1.bmp").arg(i)));
        // Keys run from "1" to "50000". The code pads i to six digits: i = 42 gives "QX000042".
        // Every 50th material is Glass and the rest are Outer. Thickness runs from 20 to 69, and
        // every third material is in pieces.
        for (int i = 1; i <= kMaterials; ++i) {
            auto m = std::make_unique<CMaterialObject>();
            m->code = QStringLiteral("QX%1").arg(i, 6, 10, QLatin1Char('0'));
            m->description = QStringLiteral("Outer frame 70 mm, series %1").arg((i * 7919) % 997);
            m->pictureName = QStringLiteral("P%1").arg(i % kPictureFiles);
            m->surchargeCategory = QStringLiteral("Cat%1").arg(i % 40);
            m->materialCategory = i % 50 == 0 ? QStringLiteral("Glass") : QStringLiteral("Outer");
            m->thickness = 20 + i % 50;
            m->materialInPieces = i % 3 == 0;
            materials.insert(QString::number(i), std::move(m));
        }
        // The icon cache is pointed at the folder where the pictures were just saved.
        sharedMaterialIconCache().setFolder(dir.path());
        platform::setTimerService(&timers);
    }

    // Each call makes a new sheet over a new WorkingCopy of the SF family, with the fixture's
    // system and key "1". The sources hold a pointer to the one material map, so every sheet made
    // here works on the same table.
    std::unique_ptr<CSystemSheet> sheet() {
        WorkingCopy::Sources s;
        s.materials = &materials;
        s.systemFolder = dir.path();
        return std::make_unique<CSystemSheet>(
            winSFSheetDesc(), std::make_unique<WorkingCopy>(*familyByCode(QStringLiteral("SF")), system,
                                                            QStringLiteral("1"), s));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The Outer page: made, its lists and the picker filled.
void BM_FirstMaterialPage(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        // The sheet is made inside the loop, so the time includes building it as well as showing
        // page 1.
        auto sheet = f.sheet();
        benchmark::DoNotOptimize(sheet->showPage(1));
    }
    state.counters["materials"] = kMaterials;
}

// All fifteen material pages of one sheet, one after the other.
void BM_FifteenMaterialPages(benchmark::State& state) {
    Fixture& f = fixture();
    // Only the last iteration's readings are kept. Page 1 is shown before the first reading, so
    // its cost is not counted in the growth.
    double before = 0.0, after = 0.0;
    for (auto _ : state) {
        auto sheet = f.sheet();
        sheet->showPage(1);
        before = bench::residentMegabytes();
        for (int p = 2; p <= 15; ++p) benchmark::DoNotOptimize(sheet->showPage(p));
        after = bench::residentMegabytes();
    }
    // The counter is 15 pages times the iterations. As an iteration-invariant rate it becomes
    // pages per second, and kInvert turns that into seconds per page. The time includes making the
    // sheet.
    state.counters["seconds_per_page"] = benchmark::Counter(15.0 * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    state.counters["resident_mb"] = after;
    // Pages 2 to 15 are 14 pages, the ones shown between the two readings.
    state.counters["growth_per_page_mb"] = (after - before) / 14.0;
}

BENCHMARK(BM_FirstMaterialPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FifteenMaterialPages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return qel::bench::runWidgetBenchmarks(argc, argv); }
