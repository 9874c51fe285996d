#pragma once
// The main of a benchmark of the core: the program's parts registered as
// the program's start-up does, then the benchmarks.
#include <benchmark/benchmark.h>

#include "app/ProgramParts.h"

namespace qel::bench {

inline int runBenchmarks(int argc, char** argv) {
    app::registerCoreParts();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace qel::bench
