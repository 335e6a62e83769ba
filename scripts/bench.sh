#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them all: five repetitions of
# each, medians reported. The summary table goes to build-bench/bench-results.md
# and the raw figures to build-bench/bench-results/*.json.
# Usage: scripts/bench.sh [extra Google Benchmark options]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
if ! command -v python3 >/dev/null; then
  SUDO=
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get install -y -qq --no-install-recommends python3-minimal
fi

build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DLEXIGRID_BUILD_BENCH=ON -DLEXIGRID_BUILD_TESTS=OFF >/dev/null
targets=()
for src in bench/*.cpp; do
  targets+=("$(basename "$src" .cpp)")
done
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

results="$build/bench-results"
rm -rf "$results"
mkdir -p "$results"
export QT_QPA_PLATFORM=offscreen

run() {
  local name=$1 out=$2 start=$SECONDS
  shift 2
  echo "== $name $*"
  "$build/bench/$name" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.2 \
    --benchmark_out="$results/$out.json" --benchmark_out_format=json "$@" "${extra[@]}"
  echo "== $name took $((SECONDS - start)) s"
}
extra=("$@")

for name in "${targets[@]}"; do
  if [ "$name" = bench_files ]; then
    run "$name" "$name" --benchmark_filter='BM_(Decode|OpenEdit|SaveEdit|SyncClick|Real(OpenEdit|SaveEdit|FirstOpen))/'
  elif [ "$name" = bench_memory ]; then
    # Each peak is taken in a process of its own, so that no earlier table
    # has raised it; the summary takes the median of five such processes.
    for words in 1000 10000 100000; do
      for i in 1 2 3 4 5; do
        run "$name" "$name-memory-$words-$i" --benchmark_filter="BM_PeakMemory/$words/" \
            --benchmark_repetitions=1
      done
    done
    # The realistic tables: both grids holding one table (1) or two (2),
    # and the floor that holds the texts alone.
    for words in 10000 100000 1000000; do
      for i in 1 2 3; do
        for tables in 1 2; do
          run "$name" "$name-real-memory-$words-$tables-$i" \
              --benchmark_filter="BM_RealPeakMemory/$words/$tables/" --benchmark_repetitions=1
        done
        run "$name" "$name-floor-memory-$words-$i" \
            --benchmark_filter="BM_RealFloorMemory/$words/" --benchmark_repetitions=1
      done
    done
  else
    run "$name" "$name"
  fi
done

compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
python3 scripts/bench-summary.py "$results" "$compiler" | tee "$build/bench-results.md"
