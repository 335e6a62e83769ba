// The memory the editor needs for a table: the process's peak with a
// generated or a realistic table loaded into a blank editor, and the
// floor's peak with the texts alone. Each peak wants a process of its
// own.
#include "BenchFiles.h"
#include "BenchPlainTexts.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <functional>

using namespace BenchFiles;

namespace {

// Starts a new peak at the present resident size.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The process's peak resident size with the table loaded into a blank
// editor, both grids holding it, and what the table added to the blank
// editor's size. Memory freed by an earlier editor stays with the process
// and would hide the table's part, so this runs once per process: one
// iteration, one repetition, no other benchmark before it.
// True for the first benchmark of the process, before any table was
// written; a peak taken later would hold what earlier ones left.
bool runsAlone(benchmark::State &state)
{
    static bool ranBefore = false;
    if (ranBefore || tablePathsWritten() > 0) {
        state.SkipWithError("run it alone: --benchmark_filter=BM_PeakMemory/<words>/ "
                            "--benchmark_repetitions=1");
        return false;
    }
    ranBefore = true;
    return true;
}

// The peak while 'load' opens tables into a blank editor ('load' false when
// it failed).
void measurePeak(benchmark::State &state, const std::function<bool()> &load,
                 bool bothGrids = true)
{
    long blank = 0, peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        openBlankEditor();
        resetPeak();
        blank = statusKb("VmHWM");
        state.ResumeTiming();
        const bool loaded = load();
        state.PauseTiming();
        peak = statusKb("VmHWM");
        const bool both = !bothGrids
                || (FormMain->holdsLanguage(FormMain->StringGridEng)
                    && FormMain->holdsLanguage(FormMain->StringGrid1));
        closeEditor();
        state.ResumeTiming();
        if (!loaded || !both || blank < 0 || peak < 0) {
            state.SkipWithError("load failed or no memory figures");
            return;
        }
    }
    state.counters["peak_MB"] = double(peak) / 1024.0;
    state.counters["blank_MB"] = double(blank) / 1024.0;
    state.counters["table_MB"] = double(peak - blank) / 1024.0;
}

void BM_PeakMemory(benchmark::State &state)
{
    if (!runsAlone(state))
        return;
    const QString path = tablePath(int(state.range(0)));
    measurePeak(state, [&] {
        return openEdit(path)
                && FormMain->StringGridEng->rowCount() == FormMain->StringGrid1->rowCount();
    });
}

// Peak memory of the realistic table: mirrored into both grids (1), or
// another table of the same size opened into the default grid after (2).
void BM_RealPeakMemory(benchmark::State &state)
{
    if (!runsAlone(state))
        return;
    const int words = int(state.range(0));
    const QString edit = realisticPath(words);
    const QString def = state.range(1) == 2 ? realisticPath(words, 1) : QString();
    measurePeak(state, [&] {
        if (!openEdit(edit))
            return false;
        if (def.isEmpty())
            return FormMain->StringGridEng->rowCount() == FormMain->StringGrid1->rowCount();
        prompter->openPath = def;
        FormMain->ActionOpenDefExecute(nullptr);
        QApplication::processEvents();
        return prompter->messages.isEmpty()
                && FormMain->StringGridEng->rowCount() != FormMain->StringGrid1->rowCount();
    });
}

// The floor's peak: the file read and its texts held, over the same blank
// editor.
void BM_RealFloorMemory(benchmark::State &state)
{
    if (!runsAlone(state))
        return;
    const QString path = realisticPath(int(state.range(0)));
    PlainTexts texts;
    measurePeak(state, [&] { return plainDecode(readAll(path), &texts); }, false);
}

void realPeaks(benchmark::internal::Benchmark *bench)
{
    for (int words : {10000, 100000, 1000000}) {
        bench->Args({words, 1});
        bench->Args({words, 2});
    }
    bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PeakMemory)->Apply(sizes)->Iterations(1);
BENCHMARK(BM_RealPeakMemory)->Apply(realPeaks)->Iterations(1);
BENCHMARK(BM_RealFloorMemory)->Apply(realSizes)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return BenchFiles::runBenchmarks(argc, argv);
}
