// lexigrid-tool's dump, pack and check of generated tables, through the
// same units the command line runs (without its file reading and writing),
// and what their progress line costs them.
#include "BenchTable.h"
#include "TableCheck.h"
#include "TableDump.h"
#include "TablePack.h"
#include "TerminalProgress.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <map>

namespace {

void BM_ToolDump(benchmark::State &state)
{
    const QByteArray file = BenchTable::languageFile(int(state.range(0)));
    qsizetype size = 0;
    for (auto _ : state) {
        const DumpResult result = dumpTable(file);
        if (!result.error.isEmpty()) {
            state.SkipWithError("dump refused the table");
            return;
        }
        size = result.text.size();
    }
    state.counters["text_bytes"] = double(size);
}

// Packs the dump of the table; the file packed must be the table dumped.
void BM_ToolPack(benchmark::State &state)
{
    const QByteArray file = BenchTable::languageFile(int(state.range(0)));
    const DumpResult dumped = dumpTable(file);
    if (!dumped.error.isEmpty()) {
        state.SkipWithError("dump refused the table");
        return;
    }
    QByteArray packed;
    for (auto _ : state) {
        PackResult result = packTable(dumped.text);
        if (!result.error.isEmpty()) {
            state.SkipWithError("pack refused the dump");
            return;
        }
        packed = std::move(result.file);
    }
    if (packed != file)
        state.SkipWithError("the packed file differs from the dumped one");
}

const QByteArray &realisticFile(int words)
{
    static std::map<int, QByteArray> files;
    QByteArray &file = files[words];
    if (file.isEmpty())
        file = BenchTable::realisticFile(words);
    return file;
}

// The progress line the tool writes to a terminal, written to a buffer.
struct ShownProgress
{
    QByteArray shown;
    QBuffer terminal{&shown};
    std::unique_ptr<TerminalProgress> progress;

    explicit ShownProgress(bool on, const char *label)
    {
        terminal.open(QIODevice::WriteOnly);
        if (on)
            progress = std::make_unique<TerminalProgress>(&terminal, QString::fromLatin1(label));
    }
};

// Dump and check of a realistic table, with the progress line (1) and
// without (0): check is to cost at most 1.5x dump, the line at most 5%.
void BM_ToolDumpReal(benchmark::State &state)
{
    const QByteArray &file = realisticFile(int(state.range(0)));
    for (auto _ : state) {
        ShownProgress line(state.range(1) != 0, "dump");
        const DumpResult result = dumpTable(file, nullptr, line.progress.get());
        if (!result.error.isEmpty()) {
            state.SkipWithError("dump refused the table");
            return;
        }
        benchmark::DoNotOptimize(result.text.data());
    }
}

void BM_ToolCheckReal(benchmark::State &state)
{
    const QByteArray &file = realisticFile(int(state.range(0)));
    for (auto _ : state) {
        ShownProgress line(state.range(1) != 0, "check");
        const CheckResult result = checkTable(file, nullptr, line.progress.get());
        if (result.verdict != CheckResult::Verdict::RoundTrips) {
            state.SkipWithError("check did not find the table round-tripping");
            return;
        }
    }
}

void sizes(benchmark::internal::Benchmark *bench)
{
    bench->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

void realSizes(benchmark::internal::Benchmark *bench)
{
    for (int words : {100000, 1000000})
        for (int line : {0, 1})
            bench->Args({words, line});
    bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ToolDump)->Apply(sizes);
BENCHMARK(BM_ToolPack)->Apply(sizes);
BENCHMARK(BM_ToolDumpReal)->Apply(realSizes);
BENCHMARK(BM_ToolCheckReal)->Apply(realSizes);

} // namespace

BENCHMARK_MAIN();
