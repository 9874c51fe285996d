#!/usr/bin/env bash
# Runs every benchmark once, briefly, so that none of them rots: the
# numbers are not judged, only a crash (or a sanitizer report) fails.
#   scripts/bench-smoke.sh [BUILD_DIR]   (default build-test)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
# use_tls=0: see tests/CMakeLists.txt.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0:use_tls=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Small data: the point is to run every path, not to measure.
export QEL_BENCH_ORDERS=${QEL_BENCH_ORDERS:-20}
export QEL_BENCH_MATERIALS=${QEL_BENCH_MATERIALS:-5100}
failed=0
found=0
for bench in "$build"/bench/bench_*; do
  [[ -f "$bench" && -x "$bench" ]] || continue
  found=1
  log=$(mktemp)
  if "$bench" --benchmark_min_time=0.001 >"$log" 2>&1; then
    echo "bench: $(basename "$bench") ran"
  else
    echo "bench: $(basename "$bench") FAILED (exit $?)"
    cat "$log"
    failed=1
  fi
  rm -f "$log"
done
if [[ $found == 0 ]]; then
  echo "bench: no benchmarks in $build/bench" >&2
  exit 1
fi
exit $failed
