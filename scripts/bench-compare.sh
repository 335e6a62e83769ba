#!/usr/bin/env bash
# Compares two builds of the benchmarks on a busy machine: runs each
# benchmark of both in turn, several rounds, and prints the fastest CPU
# time of each (noise on a shared machine only ever adds time).
# Usage: scripts/bench-compare.sh BEFORE_DIR AFTER_DIR FILTER [ROUNDS]
# where the directories hold the bench_* binaries (build-bench/bench).
set -euo pipefail
before=$1 after=$2 filter=$3 rounds=${4:-3}
export QT_QPA_PLATFORM=offscreen
out=$(mktemp -d)
for round in $(seq "$rounds"); do
  for side in before after; do
    dir=${!side}
    for bin in "$dir"/bench_*; do
      [ -x "$bin" ] && [ -f "$bin" ] || continue
      "$bin" --benchmark_filter="$filter" --benchmark_min_time=0.2 --benchmark_repetitions=3 \
          --benchmark_format=csv 2>/dev/null | grep '^"BM_' >>"$out/$side.csv" || true
    done
  done
done
python3 - "$out/before.csv" "$out/after.csv" <<'PY'
import csv, sys
def fastest(path):
    best = {}
    for row in csv.reader(open(path)):
        # A benchmark that stopped with an error prints no time.
        if len(row) < 4 or not row[3]:
            continue
        name, cpu = row[0], float(row[3])
        best[name] = min(best.get(name, cpu), cpu)
    return best
b, a = fastest(sys.argv[1]), fastest(sys.argv[2])
print(f"{'benchmark':55} {'before':>9} {'after':>9} {'ratio':>6}")
for name in b:
    if name in a:
        r = a[name] / b[name] if b[name] else 0
        print(f"{name:55} {b[name]:9.3f} {a[name]:9.3f} {r:6.2f}{'  <-- over 10%' if r > 1.1 else ''}")
PY
rm -rf "$out"
