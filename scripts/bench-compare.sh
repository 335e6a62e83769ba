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
      # JSON, not CSV: the CSV reporter stops the run when benchmarks with
      # counters and without are mixed.
      "$bin" --benchmark_filter="$filter" --benchmark_min_time=0.2 --benchmark_repetitions=3 \
          --benchmark_out="$out/$side-$round-$(basename "$bin").json" --benchmark_out_format=json \
          >/dev/null 2>&1 || true
    done
  done
done
python3 - "$out" <<'PY'
import glob, json, sys
def fastest(side):
    best = {}
    for path in glob.glob(f"{sys.argv[1]}/{side}-*.json"):
        try:
            runs = json.load(open(path)).get("benchmarks", [])
        except ValueError:
            continue  # a run that stopped part-way
        for run in runs:
            # A benchmark that stopped with an error has no time.
            if run.get("error_occurred") or "cpu_time" not in run:
                continue
            name, cpu = run["name"], float(run["cpu_time"])
            best[name] = min(best.get(name, cpu), cpu)
    return best
b, a = fastest("before"), fastest("after")
print(f"{'benchmark':55} {'before':>9} {'after':>9} {'ratio':>6}")
for name in b:
    if name in a:
        r = a[name] / b[name] if b[name] else 0
        print(f"{name:55} {b[name]:9.3f} {a[name]:9.3f} {r:6.2f}{'  <-- over 10%' if r > 1.1 else ''}")
PY
rm -rf "$out"
