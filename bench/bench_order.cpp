// The order file, the program's heaviest I/O: 1,000 orders, each with 5
// design items and 2 items of each other family, saved and loaded through
// the document. The yardstick is a plain read of the same file through the
// same chunked read() loop into one reused buffer: the load reports its
// time as a ratio to that, the resident memory after loading and the peak
// during it; and the same with the file read from the disk rather than the
// page cache. QEL_BENCH_ORDERS sets another count.
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>
#include <vector>

#include "BenchMemory.h"
#include "BenchOrderFile.h"
#include "data/OrderDoc.h"
#include "platform/Archive.h"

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

void BM_OrderLoad(benchmark::State& state) {
    auto& f = benchFile();
    const double before = residentMegabytes();
    double after = before, peak = before, loadSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        auto d = std::make_unique<COrderDoc>();
        d->setPath(f.path);
        bench::resetPeakResident();
        loadSeconds += secondsOf([&] { d->open(); });
        state.PauseTiming();
        after = residentMegabytes();
        peak = peakResidentMegabytes();
        d.reset();
        malloc_trim(0);
        plainSeconds += secondsOf([&] { plainChunkedRead(f.path); });
        state.ResumeTiming();
    }
    const double fileMB = static_cast<double>(f.size) / (1024.0 * 1024.0);
    state.SetBytesProcessed(f.size * state.iterations());
    state.counters["rss_after_load_MB"] = after;
    state.counters["loaded_doc_MB"] = after - before;
    state.counters["peak_during_load_MB"] = peak;
    // The goal: the peak stays within a tenth of the file above the loaded document.
    state.counters["peak_above_doc_pct_of_file"] = fileMB > 0 ? 100.0 * (peak - after) / fileMB : 0;
    // The goal: at most 1.5 times the plain chunked read.
    state.counters["load_over_plain_read"] = plainSeconds > 0 ? loadSeconds / plainSeconds : 0;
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

// The same from the disk: the load against the plain read, each started
// with the file out of the page cache.
void BM_OrderLoadFromDisk(benchmark::State& state) {
    auto& f = benchFile();
    double loadSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dropFromCache(f.path);
        state.ResumeTiming();
        auto d = std::make_unique<COrderDoc>();
        d->setPath(f.path);
        loadSeconds += secondsOf([&] { d->open(); });
        state.PauseTiming();
        d.reset();
        malloc_trim(0);
        dropFromCache(f.path);
        plainSeconds += secondsOf([&] { plainChunkedRead(f.path); });
        state.ResumeTiming();
    }
    state.SetBytesProcessed(f.size * state.iterations());
    state.counters["load_over_plain_read"] = plainSeconds > 0 ? loadSeconds / plainSeconds : 0;
    state.counters["plain_read_ms"] = 1000.0 * plainSeconds / static_cast<double>(state.iterations());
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

// The load first, while nothing else is held.
BENCHMARK(BM_OrderLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OrderLoadFromDisk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OrderPlainRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OrderSave)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OrderFromBytes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OrderToBytes)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
