// What an open spends on the guess of a file's code page: the sample of
// its letters and the hint from it, over generated tables of ASCII letters
// and of the same letters moved up to 80-FF, as a Cyrillic table's are.
#include "BenchTable.h"
#include "CodePage.h"
#include "CodePageGuess.h"
#include "LetterSample.h"

#include <benchmark/benchmark.h>

namespace {

// The table with its font-0 letters a-z moved to E1-FA.
QByteArray highLetters(const QByteArray &file)
{
    QByteArray moved = file;
    const LangFileReader reader(file);
    const auto *base = reinterpret_cast<const uchar *>(file.constData());
    for (quint32 k = 1; k <= reader.wordCount(); ++k) {
        reader.forEachPart(k, [&](quint8 length, quint8 font, const uchar *letters) {
            if (font != 0)
                return;
            for (quint8 i = 0; i < length; ++i) {
                if (letters[i] >= 'a' && letters[i] <= 'z')
                    moved[qsizetype(letters - base) + i] = char(letters[i] | 0x80);
            }
        });
    }
    return moved;
}

void BM_CodePageGuess(benchmark::State &state)
{
    const QByteArray ascii = BenchTable::languageFile(int(state.range(0)));
    const QByteArray file = state.range(1) ? highLetters(ascii) : ascii;
    qsizetype sampled = 0;
    for (auto _ : state) {
        const LangFileReader reader(file);
        const QByteArray sample = LetterSample::take(reader);
        benchmark::DoNotOptimize(CodePageGuess::hint(sample, CodePage::latin1()));
        sampled = sample.size();
    }
    state.counters["sample_bytes"] = double(sampled);
}

void sizes(benchmark::internal::Benchmark *bench)
{
    bench->ArgsProduct({ { 100000, 1000000 }, { 0, 1 } })->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_CodePageGuess)->Apply(sizes);

} // namespace

BENCHMARK_MAIN();
