// Archive throughput: a company file of 200,000 customers and a file of
// large raw blocks, written and read through documents, next to a plain
// read of the same bytes into memory.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "data/CompanyDoc.h"
#include "platform/Archive.h"
#include "app/ProgramParts.h"

using namespace qel;

namespace {

// The lambda that initialises filled runs only once, so the 200,000 customers are built once per
// process. Every benchmark then shares this one document and changes its path.
CCompanyDoc& bigCompany() {
    static CCompanyDoc d;
    static bool filled = [] {
        for (int i = 0; i < 200000; ++i) {
            auto c = std::make_unique<CCustomerObject>();
            // The index goes into the name, address and telephone, so record sizes grow with the
            // number of digits.
            c->name = QStringLiteral("Customer number %1").arg(i);
            c->address = QStringLiteral("%1 Long Road\r\nSome Town\r\nCounty").arg(i);
            c->telephone = QStringLiteral("01234 %1").arg(i);
            c->notes = QStringLiteral("Pays on time");
            d.addCustomer(std::move(c));
        }
        return true;
    }();
    (void)filled;
    return d;
}

// One temporary directory serves the whole process, so the same name always gives the same path.
// All three company benchmarks use one file, which goes when the directory is destroyed at exit.
QString tempFile(const char* name) {
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(name));
}

void BM_CompanyWrite(benchmark::State& state) {
    auto& doc = bigCompany();
    doc.setPath(tempFile("QELComp.dat"));
    for (auto _ : state) doc.save();
    // The byte count is the size of the file after the last save, times the number of iterations.
    state.SetBytesProcessed(QFile(doc.path()).size() * state.iterations());
}

void BM_CompanyRead(benchmark::State& state) {
    const QString path = tempFile("QELComp.dat");
    bigCompany().setPath(path);
    // Saving first means the file exists whatever order the benchmarks run in, or if the write
    // benchmark is filtered out.
    bigCompany().save();
    for (auto _ : state) {
        // A new document each iteration, so the timing includes building and freeing all 200,000
        // customers, not only parsing.
        CCompanyDoc d;
        d.setPath(path);
        d.open();
        benchmark::DoNotOptimize(d.customers.map.size());
    }
    state.SetBytesProcessed(QFile(path).size() * state.iterations());
}

// The baseline: the same bytes read raw, with no parsing.
void BM_PlainRead(benchmark::State& state) {
    const QString path = tempFile("QELComp.dat");
    bigCompany().setPath(path);
    bigCompany().save();
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        QByteArray all = f.readAll();
        benchmark::DoNotOptimize(all.data());
    }
    state.SetBytesProcessed(QFile(path).size() * state.iterations());
}

// 200 blocks of half a megabyte, as design items carry.
void BM_RawBlocksWriteRead(benchmark::State& state) {
    // 512 KiB per block, so 200 blocks come to 100 MiB per archive.
    std::vector<char> block(512 * 1024, '\x5a');
    std::size_t total = 0;
    for (auto _ : state) {
        ArchiveWriter w;
        for (int i = 0; i < 200; ++i) w.raw("", block.data(), block.size());
        const std::string& bytes = w.bytes();
        ArchiveReader r(bytes);
        std::vector<char> back(block.size());
        for (int i = 0; i < 200; ++i) r.raw("", back.data(), back.size());
        // Counted twice: once written and once read back.
        total += bytes.size() * 2;
        benchmark::DoNotOptimize(back.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(total));
}

}  // namespace

BENCHMARK(BM_CompanyWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompanyRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBlocksWriteRead)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Unlike runBenchmarks, this main also creates a QCoreApplication, after the parts are
    // registered.
    qel::app::registerCoreParts();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
