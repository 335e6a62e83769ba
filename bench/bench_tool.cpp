// lexigrid-tool's dump and pack of generated tables, through the same
// units the command line runs (without its file reading and writing).
#include "BenchTable.h"
#include "TableDump.h"
#include "TablePack.h"

#include <benchmark/benchmark.h>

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

void sizes(benchmark::internal::Benchmark *bench)
{
    bench->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ToolDump)->Apply(sizes);
BENCHMARK(BM_ToolPack)->Apply(sizes);

} // namespace

BENCHMARK_MAIN();
