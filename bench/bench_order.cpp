// The order file, the program's heaviest I/O: 1,000 orders, each with 5
// design items and 2 items of each other family, saved and loaded through
// the document. The yardstick is a plain read of the same file through the
// same chunked read() loop into one reused buffer: the load reports its
// time as a ratio to that, the resident memory after loading and the peak
// during it; and the same with the file read from the disk rather than the
// page cache. Each load runs in a fresh process, as at start-up: a second
// load in one process finds memory the first one touched, or gave back
// with holes in the heap, neither of which a user's start-up sees.
// QEL_BENCH_ORDERS sets another count.
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sys/resource.h>
#include <functional>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>
#include <vector>

#include "BenchChild.h"
#include "BenchMemory.h"
#include "BenchOrderFile.h"
#include "data/OrderDoc.h"
#include "platform/Archive.h"
#include "app/ProgramParts.h"

using namespace qel;
using bench::peakResidentMegabytes;
using bench::residentMegabytes;

namespace {

struct BenchFile {
    QTemporaryDir dir;
    QString path;
    qint64 size = 0;
};

// Writes the file once; the document that made it is gone afterwards, so
// the resident memory after a load is the program's own plus that load.
BenchFile& benchFile() {
    static BenchFile f;
    static bool made = [] {
        f.path = f.dir.filePath(QStringLiteral("QELOrd.dat"));
        bench::writeOrderFile(f.path, bench::orderCount(1000));
        f.size = QFile(f.path).size();
        return true;
    }();
    (void)made;
    malloc_trim(0);
    return f;
}

// The file as loaded, for the save and the in-memory runs.
COrderDoc& loadedDoc() {
    static COrderDoc doc;
    static bool loaded = [] {
        doc.setPath(benchFile().path);
        return doc.open();
    }();
    (void)loaded;
    return doc;
}

void BM_OrderSave(benchmark::State& state) {
    auto& f = benchFile();
    auto& doc = loadedDoc();
    for (auto _ : state) doc.save();
    state.SetBytesProcessed(f.size * state.iterations());
    state.counters["file_MB"] = static_cast<double>(f.size) / (1024.0 * 1024.0);
}

// What reading the file costs at the least: the loop the document's
// reader runs, without building anything.
void plainChunkedRead(const QString& path) {
    static std::vector<char> buffer(ArchiveReader::kDefaultChunk);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return;
    while (file.read(buffer.data(), static_cast<qint64>(buffer.size())) > 0) benchmark::DoNotOptimize(buffer.data());
}

double secondsOf(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The file's pages dropped from the page cache, so that both the load and
// the plain read come from the disk (the file is synced first: dirty pages
// cannot be dropped).
void dropFromCache(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return;
    ::fsync(file.handle());
    ::posix_fadvise(file.handle(), 0, 0, POSIX_FADV_DONTNEED);
}

// What one load in a fresh process measured.
struct ChildLoad {
    double seconds = 0;
    double residentBefore = 0, residentAfter = 0, peak = 0;
    long pageFaults = 0;  // taken by the loading thread itself
};

constexpr const char* kLoadChild = "--load-in-child";

// In the child: opens the document once and prints what it measured.
int loadInThisProcess(const char* path) {
    rusage before{}, after{};
    const double residentBefore = residentMegabytes();
    bench::resetPeakResident();
    ::getrusage(RUSAGE_THREAD, &before);
    COrderDoc doc;
    doc.setPath(QString::fromLocal8Bit(path));
    const double seconds = secondsOf([&] {
        if (!doc.open()) std::exit(2);
    });
    ::getrusage(RUSAGE_THREAD, &after);
    std::printf("%.9f %.3f %.3f %.3f %ld\n", seconds, residentBefore, residentMegabytes(), peakResidentMegabytes(),
                after.ru_minflt - before.ru_minflt);
    return 0;
}

std::optional<ChildLoad> loadInFreshProcess(const QString& path) {
    const auto out = bench::runSelf({kLoadChild, path.toStdString()});
    ChildLoad r;
    if (!out || std::sscanf(out->c_str(), "%lf %lf %lf %lf %ld", &r.seconds, &r.residentBefore, &r.residentAfter,
                            &r.peak, &r.pageFaults) != 5)
        return std::nullopt;
    return r;
}

void BM_OrderLoad(benchmark::State& state) {
    auto& f = benchFile();
    plainChunkedRead(f.path);  // the page cache warm for both
    ChildLoad last;
    double loadSeconds = 0, plainSeconds = 0;
    std::vector<double> ratios;  // pair by pair: the machine's speed drifts between pairs
    for (auto _ : state) {
        state.PauseTiming();
        const auto load = loadInFreshProcess(f.path);
        if (!load) {
            state.SkipWithError("the load in a fresh process failed");
            break;
        }
        last = *load;
        loadSeconds += last.seconds;
        const double plain = secondsOf([&] { plainChunkedRead(f.path); });
        plainSeconds += plain;
        if (plain > 0) ratios.push_back(last.seconds / plain);
        state.SetIterationTime(last.seconds);
        state.ResumeTiming();
    }
    const double fileMB = static_cast<double>(f.size) / (1024.0 * 1024.0);
    state.SetBytesProcessed(f.size * state.iterations());
    state.counters["load_ms"] = 1000.0 * loadSeconds / static_cast<double>(state.iterations());
    state.counters["plain_read_ms"] = 1000.0 * plainSeconds / static_cast<double>(state.iterations());
    state.counters["rss_after_load_MB"] = last.residentAfter;
    state.counters["loaded_doc_MB"] = last.residentAfter - last.residentBefore;
    state.counters["peak_during_load_MB"] = last.peak;
    state.counters["loading_thread_page_faults"] = static_cast<double>(last.pageFaults);
    // The goal: the peak stays within a tenth of the file above the loaded document.
    state.counters["peak_above_doc_pct_of_file"] = fileMB > 0 ? 100.0 * (last.peak - last.residentAfter) / fileMB : 0;
    // The goal: at most 1.5 times the plain chunked read, as the median of
    // the pairs.
    state.counters["load_over_plain_read"] = plainSeconds > 0 ? loadSeconds / plainSeconds : 0;
    if (!ratios.empty()) {
        std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
        state.counters["load_over_plain_read_median"] = ratios[ratios.size() / 2];
    }
}

// The same from the disk: the load against the plain read, each started
// with the file out of the page cache.
void BM_OrderLoadFromDisk(benchmark::State& state) {
    auto& f = benchFile();
    double loadSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dropFromCache(f.path);
        const auto load = loadInFreshProcess(f.path);
        if (!load) {
            state.SkipWithError("the load in a fresh process failed");
            break;
        }
        const double seconds = load->seconds;
        loadSeconds += seconds;
        dropFromCache(f.path);
        plainSeconds += secondsOf([&] { plainChunkedRead(f.path); });
        state.SetIterationTime(seconds);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(f.size * state.iterations());
    state.counters["load_ms"] = 1000.0 * loadSeconds / static_cast<double>(state.iterations());
    state.counters["plain_read_ms"] = 1000.0 * plainSeconds / static_cast<double>(state.iterations());
    state.counters["load_over_plain_read"] = plainSeconds > 0 ? loadSeconds / plainSeconds : 0;
}

void BM_OrderPlainRead(benchmark::State& state) {
    auto& f = benchFile();
    for (auto _ : state) plainChunkedRead(f.path);
    state.SetBytesProcessed(f.size * state.iterations());
}

// The archive work alone, without the disk.
void BM_OrderToBytes(benchmark::State& state) {
    auto& f = benchFile();
    auto& doc = loadedDoc();
    for (auto _ : state) {
        std::string bytes = doc.toBytes();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(f.size * state.iterations());
}

void BM_OrderFromBytes(benchmark::State& state) {
    auto& f = benchFile();
    const std::string bytes = loadedDoc().toBytes();
    for (auto _ : state) {
        COrderDoc d;
        d.fromBytes(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(d.orders.map.size());
    }
    state.SetBytesProcessed(f.size * state.iterations());
}

}  // namespace

BENCHMARK(BM_OrderLoad)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();
BENCHMARK(BM_OrderLoadFromDisk)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_OrderPlainRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OrderSave)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OrderFromBytes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OrderToBytes)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    qel::app::registerCoreParts();
    if (argc == 3 && std::strcmp(argv[1], kLoadChild) == 0) return loadInThisProcess(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
