// Design grid and picker throughput: freezing the largest grid an item
// holds (29 mullions by 29 transoms, every segment present), equal spacing
// on it, drawing it offscreen; the material picker over 50,000 materials;
// the memory a frozen two-pane item takes beside its stored size.
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "data/MaterialIcons.h"
#include "data/MaterialTableModel.h"
#include "data/WinSystemObject.h"
#include "design/DesignDrawing.h"
#include "design/DesignGrid.h"
#include "design/MaterialPicker.h"
#include "platform/Archive.h"
#include "BenchMain.h"

using namespace qel;

namespace {

// Text is drawn with fonts: a GUI application, without a display.
void ensureApp() {
    // Returns at once when an application exists, so every benchmark can call it. The offscreen
    // platform is used only when the user has not chosen one. argc and argv are static because
    // QGuiApplication keeps references to them for its whole life.
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_design";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // lives as long as the process
}

// One fixed system, which every benchmark below freezes and measures against.
CSystemObject benchSystem() {
    CSystemObject s;
    s.name = QStringLiteral("Bench");
    s.outer.heightThickness = 47;
    s.outer.widthThickness = 53;
    s.mullion.totalThickness = 61;
    s.transom.totalThickness = 67;
    s.vent.overlap = 9;
    s.vent.widthThickness = 13;
    s.vent.heightThickness = 17;
    return s;
}

// Makes lines mullions and lines transoms. Every segment that CalculateWindow left is marked
// present before CalculateBoundWindows runs, so the bound windows are worked out for a full grid.
// With 29 lines, that is the largest grid the overview describes.
CT9Object gridItem(int lines, int width, int height) {
    CT9Object item;
    item.width = width;
    item.height = height;
    item.mullionCount = lines;
    item.transomCount = lines;
    item.cutStyle = QStringLiteral("MLM");
    CalculateWindow(item);
    for (auto& s : item.mullionSegments) s.present = 1;
    for (auto& s : item.transomSegments) s.present = 1;
    CalculateBoundWindows(item);
    return item;
}

void BM_FreezeLargestGrid(benchmark::State& state) {
    const CSystemObject system = benchSystem();
    const CT9Object grid = gridItem(29, 12000, 9000);
    for (auto _ : state) {
        // Each iteration copies the unfrozen grid, so freezeDesign always starts from the same
        // state. The copy's cost is part of the timing.
        CT9Object item(grid);
        freezeDesign(item, system);
        benchmark::DoNotOptimize(item.paneCount);
    }
}
BENCHMARK(BM_FreezeLargestGrid)->Unit(benchmark::kMillisecond);

void BM_EqualMembersOnLargestGrid(benchmark::State& state) {
    const CSystemObject system = benchSystem();
    // Frozen once, outside the loop. Each iteration copies the frozen item, so equal spacing
    // always starts from the same positions.
    CT9Object frozen = gridItem(29, 12000, 9000);
    freezeDesign(frozen, system);
    const DesignValues v = DesignValues::read(frozen, system);
    for (auto _ : state) {
        CT9Object item(frozen);
        equalMullions(item, v);
        equalTransoms(item, v);
        benchmark::DoNotOptimize(item.mullionSections[0].position);
    }
}
BENCHMARK(BM_EqualMembersOnLargestGrid)->Unit(benchmark::kMillisecond);

void BM_DrawLargestGridOffscreen(benchmark::State& state) {
    ensureApp();
    const CSystemObject system = benchSystem();
    CT9Object item = gridItem(29, 12000, 9000);
    freezeDesign(item, system);
    const DesignValues v = DesignValues::read(item, system);
    for (auto _ : state) {
        // Each iteration both draws the design and renders it to an image. Only the pixels are
        // kept.
        const QImage image = renderDrawing(drawDesign(item, v, DisplayOption::DisplayAll, {}));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DrawLargestGridOffscreen)->Unit(benchmark::kMillisecond);

// Built once, like bigCompany. Codes are padded to six digits: i = 42 gives "QX000042". Picture
// names cycle through 200 values, surcharge categories through 40 and description series through
// 97. Keys run from "1" to "50000".
RecordMap<CMaterialObject>& bigMaterials() {
    static RecordMap<CMaterialObject> map;
    static bool filled = [] {
        for (int i = 0; i < 50000; ++i) {
            auto m = std::make_unique<CMaterialObject>();
            m->code = QStringLiteral("QX%1").arg(i, 6, 10, QLatin1Char('0'));
            m->description = QStringLiteral("Outer frame 70 mm, series %1").arg(i % 97);
            m->pictureName = QStringLiteral("MAT%1").arg(i % 200);
            m->surchargeCategory = QStringLiteral("Cat%1").arg(i % 40);
            map.insert(QString::number(i + 1), std::move(m));
        }
        return true;
    }();
    (void)filled;
    return map;
}

void BM_PickerFillSortAndShowIcons(benchmark::State& state) {
    ensureApp();
    RecordMap<CMaterialObject>& map = bigMaterials();
    QTemporaryDir dir;
    QImage icon(32, 32, QImage::Format_RGB32);
    icon.fill(Qt::green);
    // The 200 bitmaps match the 200 picture names, so every material has an icon on disk. The
    // cache is made once, outside the loop.
    for (int i = 0; i < 200; ++i) icon.save(dir.filePath(QStringLiteral("MAT%1.bmp").arg(i)), "BMP");
    MaterialIconCache icons(dir.path());
    for (auto _ : state) {
        MaterialTableModel model(map, completeMaterialColumns({}), &icons);
        usePickerIcons(model, icons);
        const std::vector<QString> keys = pickerKeysAll(map);
        const QStringList categories = pickerCategories(map, keys);
        model.showKeys(keys);
        // "Cat7" matches the materials where i % 40 is 7, which is 1,250 of the 50,000.
        model.showFirst(MaterialSortField::SurchargeCategory, QStringLiteral("Cat7"));
        // What a screen of rows shows.
        for (int r = 0; r < 20; ++r)
            benchmark::DoNotOptimize(model.data(model.index(r, 0), Qt::DecorationRole));
        benchmark::DoNotOptimize(categories.size());
    }
}
BENCHMARK(BM_PickerFillSortAndShowIcons)->Unit(benchmark::kMillisecond);

// The regions of a frozen two-pane item in memory, beside what the file
// holds for it (its fixed regions are written whole).
void BM_FrozenTwoPaneItemMemory(benchmark::State& state) {
    const CSystemObject system = benchSystem();
    // The grid is first made with one transom, then worked out again with none. The segments are
    // marked present again after the second CalculateWindow, before the bound windows are
    // recomputed.
    CT9Object item = gridItem(1, 1200, 1000);
    item.transomCount = 0;
    CalculateWindow(item);
    for (auto& s : item.mullionSegments) s.present = 1;
    CalculateBoundWindows(item);
    freezeDesign(item, system);
    std::size_t resident = 0;
    for (auto _ : state) {
        // Uses capacity rather than size, so it counts the memory the vectors hold, spare room
        // included. Heap memory owned by the records themselves is not counted.
        resident = item.mullionSegments.capacity() * sizeof(SegmentRecord) +
                   item.transomSegments.capacity() * sizeof(SegmentRecord) +
                   (item.panes.capacity() + item.frozenPanes.capacity()) * sizeof(PaneRecord) +
                   (item.mullionSections.capacity() + item.transomSections.capacity()) * sizeof(SectionRecord);
        benchmark::DoNotOptimize(resident);
    }
    // Serialised once, after the loop. Only the writer's byte count is kept, to go beside the
    // in-memory figure.
    CT9Object copy(item);
    ArchiveWriter w;
    copy.serialize(w);
    state.counters["region_bytes_in_memory"] = static_cast<double>(resident);
    state.counters["stored_bytes"] = static_cast<double>(w.bytes().size());
}
BENCHMARK(BM_FrozenTwoPaneItemMemory);

}  // namespace

// runBenchmarks registers the core parts. No application exists until a benchmark calls ensureApp.
int main(int argc, char** argv) { return qel::bench::runBenchmarks(argc, argv); }
