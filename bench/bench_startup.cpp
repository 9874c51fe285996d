// Start-up after OK on the About box: the folder tree, the backup of the
// order file, the tidy of old backups and the six documents opened, from a
// data root whose order file is about 500 MB (200 orders; QEL_BENCH_ORDERS
// sets another count). Reports the time and the peak resident memory.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <malloc.h>

#include "BenchMemory.h"
#include "BenchOrderFile.h"
#include "app/DataFiles.h"
#include "app/DataWorkspace.h"
#include "data/CompanyDoc.h"
#include "data/MaterialDoc.h"
#include "app/ProgramParts.h"

using namespace qel;

namespace {

struct DataRoot {
    QTemporaryDir dir;
    QString root;
    qint64 orderFileSize = 0;
};

DataRoot& dataRoot() {
    static DataRoot d;
    static bool made = [] {
        d.root = d.dir.filePath(QStringLiteral("QEL2022"));
        const auto folders = shell::DataFolders::under(d.root);
        for (const DataFileRow& row : dataFiles()) QDir().mkpath(folders.*row.folder);
        CCompanyDoc company;
        company.companyName = QStringLiteral("Acme Glazing");
        company.setPath(folders.company + QLatin1String(dataFileName(DataFileKind::Company)));
        company.save();
        CMaterialDoc materials;
        for (int i = 0; i < 2000; ++i) {
            auto m = std::make_unique<CMaterialObject>();
            m->code = QStringLiteral("M%1").arg(i);
            m->description = QStringLiteral("Aluminium profile %1").arg(i);
            materials.addMaterial(MaterialRange::Maker, std::move(m));
        }
        materials.setPath(folders.material + QLatin1String(dataFileName(DataFileKind::Material)));
        materials.save();
        const QString order = folders.order + QLatin1String(dataFileName(DataFileKind::Order));
        bench::writeOrderFile(order, bench::orderCount(200));
        d.orderFileSize = QFile(order).size();
        return true;
    }();
    (void)made;
    malloc_trim(0);
    return d;
}

void BM_StartUp(benchmark::State& state) {
    auto& d = dataRoot();
    const double before = bench::residentMegabytes();
    double peak = before;
    for (auto _ : state) {
        bench::resetPeakResident();
        auto ws = std::make_unique<app::CDataWorkspace>(d.root);
        if (!ws->checkAndCreateFolders()) state.SkipWithError("start-up failed");
        state.PauseTiming();
        peak = std::max(peak, bench::peakResidentMegabytes());
        // Ended without writing: the next round starts from the same files.
        ws->setTerminate();
        ws->close();
        ws.reset();
        QDir(d.root + QStringLiteral("/Backup")).removeRecursively();
        malloc_trim(0);
        state.ResumeTiming();
    }
    state.counters["order_file_MB"] = static_cast<double>(d.orderFileSize) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = peak;
    state.counters["peak_above_start_MB"] = peak - before;
}

}  // namespace

BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    qel::app::registerCoreParts();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The default header picture of the Reports folder is drawn with text.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
