#!/usr/bin/env python3
"""Turns the JSON files of scripts/bench.sh into one Markdown table: the
median of each figure for 1,000, 10,000 and 100,000 words, and whether the
100,000-word figure meets its target."""
import glob
import json
import os
import platform
import subprocess
import sys

SIZES = (1000, 10000, 100000)
INTERACTIVE_MS = 16.0
INTERACTIVE_GROWTH = 12.0

# (figure, benchmarks whose medians add up to it, kind)
FIGURES = [
    ("decode (codec + grid rows)", ["BM_DecodeToRows"], "floor"),
    ("decode (codec only)", ["BM_DecodeParts"], "info"),
    ("Open Edit", ["BM_OpenEdit"], "open"),
    ("Save Edit", ["BM_SaveEdit"], "save"),
    ("Add Word", ["BM_AddWord"], "interactive"),
    ("Delete Word", ["BM_DeleteWord"], "interactive"),
    ("Add Part", ["BM_AddPart"], "interactive"),
    ("Delete Part", ["BM_DeletePart"], "interactive"),
    ("keystroke in Word String", ["BM_WordStringKeystroke"], "interactive"),
    ("sync click", ["BM_SyncClick"], "interactive"),
    ("search without a match", ["BM_SearchNoMatch"], "interactive"),
    ("Word Count cut to 1 + grow back", ["BM_WordCountCut", "BM_WordCountGrow"], "interactive"),
    ("Change Font", ["BM_ChangeFont"], "interactive"),
    ("undo Add Word", ["BM_UndoAddWord"], "interactive"),
    ("redo Add Word", ["BM_RedoAddWord"], "interactive"),
    ("undo Delete Word", ["BM_UndoDeleteWord"], "interactive"),
    ("redo Delete Word", ["BM_RedoDeleteWord"], "interactive"),
    ("undo Add Part", ["BM_UndoAddPart"], "interactive"),
    ("redo Add Part", ["BM_RedoAddPart"], "interactive"),
    ("undo Delete Part", ["BM_UndoDeletePart"], "interactive"),
    ("redo Delete Part", ["BM_RedoDeletePart"], "interactive"),
    ("undo Word Count cut to 1", ["BM_UndoWordCountCut"], "undo-cut"),
    ("word states on load (full computation)", ["BM_StatusOnLoad"], "states-load"),
    ("Add Word, states kept against a reference", ["BM_StatesAddWord"], "interactive"),
    ("Delete Word, states kept", ["BM_StatesDeleteWord"], "interactive"),
    ("Add Part, states kept", ["BM_StatesAddPart"], "interactive"),
    ("Delete Part, states kept", ["BM_StatesDeletePart"], "interactive"),
    ("keystroke, states kept", ["BM_StatesKeystroke"], "interactive"),
    ("undo Delete Word, states kept", ["BM_StatesUndoDeleteWord"], "interactive"),
    ("Next Untranslated, all words untranslated", ["BM_NextUntranslatedIdentical"], "frame"),
    ("Next Untranslated round the whole table", ["BM_NextUntranslatedRound"], "frame"),
    ("lexigrid-tool dump", ["BM_ToolDump"], "info"),
    ("lexigrid-tool pack", ["BM_ToolPack"], "info"),
]

TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def median_entry(runs):
    """The median of single runs, field by field (peak memory runs one
    process per run)."""
    merged = dict(runs[0])
    for field, value in runs[0].items():
        if isinstance(value, (int, float)) and not isinstance(value, bool):
            values = sorted(run[field] for run in runs)
            middle = len(values) // 2
            merged[field] = values[middle] if len(values) % 2 else (values[middle - 1] + values[middle]) / 2
    return merged


def load(directory):
    """{(benchmark, size): median entry} and the first context seen."""
    medians, context, singles = {}, {}, {}
    for path in sorted(glob.glob(os.path.join(directory, "*.json"))):
        with open(path) as f:
            data = json.load(f)
        # The first file's context, with what any other file adds (the
        # Qt version comes from the editor's benchmarks only).
        for key, value in data.get("context", {}).items():
            context.setdefault(key, value)
        for entry in data.get("benchmarks", []):
            parts = entry.get("run_name", entry["name"]).split("/")
            if len(parts) < 2 or not parts[1].isdigit():
                continue
            key = (parts[0], int(parts[1]))
            # A second argument (the realistic peaks' table count) is part
            # of the figure's name.
            if len(parts) > 2 and parts[2].isdigit():
                key = (f"{parts[0]}/{parts[2]}", int(parts[1]))
            if entry.get("error_occurred"):
                medians.setdefault(key, {"error": entry.get("error_message", "error")})
            elif entry.get("aggregate_name") == "median":
                medians[key] = entry
            elif entry.get("run_type") == "iteration":
                singles.setdefault(key, []).append(entry)
    for key, runs in singles.items():
        if key not in medians or "error" in medians[key]:
            medians[key] = median_entry(runs)
    return medians, context


def milliseconds(medians, names, size, field):
    total = 0.0
    for name in names:
        entry = medians.get((name, size))
        if entry is None or "error" in entry:
            return None
        total += entry[field] * TO_MS[entry.get("time_unit", "ns")]
    return total


def fmt(value):
    if value is None:
        return "n/a"
    if value >= 100:
        return f"{value:.0f}"
    if value >= 10:
        return f"{value:.1f}"
    return f"{value:.2f}"


def command(args):
    try:
        return subprocess.run(args, capture_output=True, text=True, check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return "unknown"


def machine(context, compiler):
    cpu = "unknown"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    memory = "unknown"
    try:
        with open("/proc/meminfo") as f:
            kb = int(f.readline().split()[1])
            memory = f"{kb / 1024 / 1024:.1f} GiB"
    except (OSError, ValueError, IndexError):
        pass
    system = platform.system()
    try:
        with open("/etc/os-release") as f:
            for line in f:
                if line.startswith("PRETTY_NAME="):
                    system = line.split("=", 1)[1].strip().strip('"')
    except OSError:
        pass
    qt = context.get("qt_version", "unknown")
    load_avg = context.get("load_avg")
    lines = [
        f"- CPU: {cpu}, {os.cpu_count()} cores (nproc)",
        f"- Memory: {memory}",
        f"- OS: {system}, kernel {platform.release()}",
        f"- Compiler: {command([compiler, '--version']).splitlines()[0] if compiler else 'unknown'}",
        f"- Qt: {qt}; Google Benchmark {context.get('library_version', command(['dpkg-query', '-W', '-f=${Version}', 'libbenchmark-dev']))}",
    ]
    if load_avg:
        lines.append("- Load average when the run began: " + ", ".join(f"{x:.2f}" for x in load_avg))
    return lines


REAL_SIZES = (10000, 100000, 1000000)


def realistic(medians):
    """The table of the realistic shape: each figure beside its floor."""
    def ms(name, size, field="real_time"):
        return milliseconds(medians, [name], size, field)

    def counter(name, size, field):
        entry = medians.get((name, size))
        return entry.get(field) if entry and "error" not in entry else None

    def cell(real, cpu=None):
        if real is None:
            return "n/a"
        return f"{fmt(real)} ({fmt(cpu)})" if cpu is not None else fmt(real)

    def ratio(value, floor):
        return f"{value / floor:.2f}×" if value is not None and floor else "n/a"

    def within(value, factor, floor):
        return "yes" if value is not None and floor and value <= factor * floor else "NO"

    decode = {s: ms("BM_RealDecode", s, "cpu_time") for s in REAL_SIZES}
    encode = {s: ms("BM_RealEncode", s) for s in REAL_SIZES}
    first = {s: counter("BM_RealFirstOpen", s, "load_cpu_ms") for s in REAL_SIZES}
    repeated = {s: ms("BM_RealOpenEdit", s, "cpu_time") for s in REAL_SIZES}
    save = {s: ms("BM_RealSaveEdit", s) for s in REAL_SIZES}
    rows = [
        ("plain decode to the display texts (floor)",
         [cell(ms("BM_RealDecode", s), decode[s]) for s in REAL_SIZES], "", ""),
        ("Open Edit, fresh process",
         [cell(ms("BM_RealFirstOpen", s), first[s]) for s in REAL_SIZES],
         f"≤ 3× decode CPU (is {ratio(first[100000], decode[100000])}); 1M < 1 s CPU",
         "yes" if within(first[100000], 3, decode[100000]) == "yes"
         and first[1000000] is not None and first[1000000] < 1000 else "NO"),
        ("Open Edit, repeated",
         [cell(ms("BM_RealOpenEdit", s), repeated[s]) for s in REAL_SIZES],
         f"≤ 2× decode CPU (is {ratio(repeated[100000], decode[100000])})",
         within(repeated[100000], 2, decode[100000])),
        ("plain encode and write (floor)",
         [cell(encode[s], ms("BM_RealEncode", s, "cpu_time")) for s in REAL_SIZES], "", ""),
        ("Save Edit",
         [cell(save[s], ms("BM_RealSaveEdit", s, "cpu_time")) for s in REAL_SIZES],
         f"≤ 2× encode (is {ratio(save[100000], encode[100000])})", within(save[100000], 2, encode[100000])),
    ]
    for name, title, limit in (("BM_RealPeakMemory/1", "peak MB, one table in both grids", 80),
                               ("BM_RealPeakMemory/2", "peak MB, two tables", 130)):
        peaks = {s: counter(name, s, "peak_MB") for s in REAL_SIZES}
        ok = peaks[100000] is not None and peaks[100000] <= limit
        target = f"≤ {limit} MB at 100k"
        if limit == 80:
            target += "; 1M < 700 MB"
            ok = ok and peaks[1000000] is not None and peaks[1000000] < 700
        rows.append((title, [fmt(peaks[s]) for s in REAL_SIZES], target, "yes" if ok else "NO"))
    floors = {s: counter("BM_RealFloorMemory", s, "peak_MB") for s in REAL_SIZES}
    rows.append(("peak MB, the floor holding the texts", [fmt(floors[s]) for s in REAL_SIZES], "", ""))

    out = ["Tables shaped like real firmware (1 to 4 parts a word, 2 to 40 letters a part, "
           "three parts in ten in a symbol font); wall-clock ms (CPU ms in parentheses; for the "
           "fresh process the CPU of the load alone):",
           "",
           "| Figure | 10,000 words | 100,000 words | 1,000,000 words | Target | Met |",
           "|---|---:|---:|---:|---|---|"]
    for title, cells, target, met in rows:
        out.append(f"| {title} | {' | '.join(cells)} | {target} | {met} |")
    return out


def main():
    directory = sys.argv[1]
    compiler = sys.argv[2] if len(sys.argv) > 2 else ""
    medians, context = load(directory)
    floor = {s: milliseconds(medians, ["BM_DecodeToRows"], s, "real_time") for s in SIZES}
    codec = {s: milliseconds(medians, ["BM_DecodeParts"], s, "real_time") for s in SIZES}

    out = []
    out.append("Median wall-clock time in ms of five repetitions (CPU time in parentheses); "
               "peak memory in MB.")
    out.append("")
    out.append("| Figure | 1,000 words | 10,000 words | 100,000 words | 100k / 10k | Target at 100,000 words | Met |")
    out.append("|---|---:|---:|---:|---:|---|---|")
    misses = 0
    for title, names, kind in FIGURES:
        real = {s: milliseconds(medians, names, s, "real_time") for s in SIZES}
        cpu = {s: milliseconds(medians, names, s, "cpu_time") for s in SIZES}
        cells = [f"{fmt(real[s])} ({fmt(cpu[s])})" if real[s] is not None else "n/a" for s in SIZES]
        big, mid = real[100000], real[10000]
        growth = big / mid if big is not None and mid else None
        target, met = "", ""
        if kind == "interactive":
            target = f"< {INTERACTIVE_MS:g} ms and ≤ {INTERACTIVE_GROWTH:g}× 10k"
            ok = big is not None and growth is not None and big < INTERACTIVE_MS and growth <= INTERACTIVE_GROWTH
            met = "yes" if ok else "NO"
        elif kind == "open":
            # Held against both floors: the decode with the grid rows a
            # load must make, and the bare codec.
            ratios = [big / floor[100000] if big is not None and floor[100000] else None,
                      big / codec[100000] if big is not None and codec[100000] else None]
            target = (f"< 250 ms and ≤ 10× decode (is {fmt(ratios[0])}× with rows, "
                      f"{fmt(ratios[1])}× codec only)")
            ok = big is not None and None not in ratios and big < 250 and max(ratios) <= 10
            met = "yes" if ok else "NO"
        elif kind == "save":
            target = "< 100 ms"
            met = "yes" if big is not None and big < 100 else "NO"
        elif kind == "undo-cut":
            target = "< 50 ms"
            met = "yes" if big is not None and big < 50 else "NO"
        elif kind == "states-load":
            target = "< 30 ms"
            met = "yes" if big is not None and big < 30 else "NO"
        elif kind == "frame":
            target = f"< {INTERACTIVE_MS:g} ms"
            met = "yes" if big is not None and big < INTERACTIVE_MS else "NO"
        misses += met == "NO"
        out.append(f"| {title} | {' | '.join(cells)} | {fmt(growth)} | {target} | {met} |")

    memory = {}
    for s in SIZES:
        entry = medians.get(("BM_PeakMemory", s))
        memory[s] = entry if entry and "error" not in entry else None
    cells = [f"{memory[s]['peak_MB']:.0f} (+{memory[s]['table_MB']:.0f})" if memory[s] else "n/a"
             for s in SIZES]
    ok = memory[100000] is not None and memory[100000]["peak_MB"] < 150
    misses += not ok
    out.append(f"| peak memory, both grids (over the blank editor) | {' | '.join(cells)} | | < 150 MB | {'yes' if ok else 'NO'} |")

    history = medians.get(("BM_HistoryMemory", 100000))
    held = history.get("history_MB") if history and "error" not in history else None
    ok = held is not None and held < 50
    misses += not ok
    cell = f"{held:.1f}" if held is not None else "n/a"
    out.append(f"| undo history of 1,000 steps, MB | | | {cell} | | < 50 MB | {'yes' if ok else 'NO'} |")

    out.append("")
    out.extend(realistic(medians))
    out.append("")
    out.append("Machine:")
    out.extend(machine(context, compiler))
    out.append("")
    out.append(f"Targets missed: {misses}")
    print("\n".join(out))


if __name__ == "__main__":
    main()
