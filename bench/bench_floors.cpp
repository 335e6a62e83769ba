// The floors of the realistic tables' load and save: a plain decode to
// the display texts, and a plain encode that reads them back and writes
// the file as Save does.
#include "BenchFiles.h"
#include "BenchPlainTexts.h"
#include "BenchTable.h"
#include "WholeFile.h"

#include <QtEndian>

#include <benchmark/benchmark.h>

using namespace BenchFiles;

namespace {

// The floor of a save: the file of the texts, every "\x" code read back,
// then written as the editor writes a file.
bool plainEncodeAndWrite(const PlainTexts &texts, const QString &path)
{
    // Words are counted first because the header's size depends on them: one 4-byte count plus one
    // 4-byte offset per row with a nonzero number.
    int words = 0;
    for (const PlainTexts::Row &row : texts.rows)
        words += row.number != 0;
    const qsizetype header = 4 * (qsizetype(words) + 1);
    // Upper bound on the output: each row adds at most three bytes (full, word, font), and each
    // text char adds at most one byte, since a 4-char "\x" code shrinks to one. The file is cut to
    // its real size at the end.
    QByteArray file(header + qsizetype(texts.rows.size()) * 3 + qsizetype(texts.chars.size()),
                    Qt::Uninitialized);
    char *put = file.data() + header;
    qToLittleEndian<quint32>(quint32(words), file.data());
    int k = 0;
    for (const PlainTexts::Row &row : texts.rows) {
        if (row.number != 0) {
            ++k;
            // k starts at 1, so word k's offset goes at bytes 4k to 4k+3, after the count. The
            // offset is measured from the end of the header, not from the start of the file.
            qToLittleEndian<quint32>(quint32(put - file.data() - header), file.data() + 4 * qsizetype(k));
            *put++ = char(row.full);
        }
        // A row with empty text writes no word and font bytes.
        if (row.length == 0)
            continue;
        *put++ = char(row.word);
        *put++ = char(row.font);
        const char16_t *c = texts.chars.data() + row.offset;
        const char16_t *end = c + row.length;
        while (c < end) {
            // '|' is written as the single byte 0xFF.
            if (*c == u'|') {
                *put++ = char(0xFF);
                ++c;
            } else if (*c == u'\\' && end - c >= 4 && c[1] == u'x') {
                *put++ = char(CellText::hexDigitValue(c[2]) * 16 + CellText::hexDigitValue(c[3]));
                // Skips the backslash, the 'x' and both digits. For example, "\x41" gives 4*16+1 =
                // 65.
                c += 4;
            } else {
                *put++ = char(*c++);
            }
        }
    }
    file.truncate(put - file.data());
    return WholeFile::replace(path, file) == WholeFile::WriteStatus::Ok;
}

void BM_RealDecode(benchmark::State &state)
{
    const QByteArray file = BenchTable::realisticFile(int(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        PlainTexts texts;
        // A failed decode stops this benchmark and reports an error.
        if (!plainDecode(file, &texts)) {
            state.SkipWithError("generated table refused");
            return;
        }
        rows = int(texts.rows.size());
        // Keeps the decoded texts live, so the decode cannot be optimized away.
        benchmark::DoNotOptimize(texts.chars.data());
    }
    state.counters["rows"] = double(rows);
    state.counters["bytes"] = double(file.size());
}

void BM_RealEncode(benchmark::State &state)
{
    const int words = int(state.range(0));
    const QByteArray file = BenchTable::realisticFile(words);
    PlainTexts texts;
    // Decoded once, untimed, so only the encode and write are measured.
    if (!plainDecode(file, &texts)) {
        state.SkipWithError("generated table refused");
        return;
    }
    const QString path = workDir->filePath(QStringLiteral("plain-%1.vkl").arg(words));
    for (auto _ : state) {
        if (!plainEncodeAndWrite(texts, path)) {
            state.SkipWithError("write failed");
            return;
        }
    }
    // The plain encode must rebuild the generated file byte for byte.
    if (readAll(path) != file)
        state.SkipWithError("the plain encode differs from the table");
}

BENCHMARK(BM_RealDecode)->Apply(realSizes);
BENCHMARK(BM_RealEncode)->Apply(realSizes);

} // namespace

int main(int argc, char **argv)
{
    return BenchFiles::runBenchmarks(argc, argv);
}
