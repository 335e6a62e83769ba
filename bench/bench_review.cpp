// Review marks at scale, every word of the table marked (two in three
// reviewed, one in three in need of review) and a note on one word in
// ten: the side file written as a save writes it (its digests from the
// word facts, encoded, replaced all or nothing) and read as an open reads
// it (read, decoded, held against the table's words), each under 500 ms at
// 1,000,000 words; the word states counted afresh with the marks over
// them, and Add Word at the top moving every mark, against the same
// without marks (second argument 0).
#include "BenchTable.h"
#include "LangDocument.h"
#include "ReviewFile.h"
#include "TableLoad.h"
#include "TranslationStatus.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The generated language file of 'words' words, loaded as Open Edit loads
// it.
void loadTable(CellStore &table, int words)
{
    const QByteArray file = BenchTable::languageFile(words);
    const LangFileReader reader(file);
    table.setRowCount(1);
    table.setRow(0, CellStore::Row{"Nro", "Item", "Full", "Word", "Font", "Word String"});
    const TableLoad::Result read = TableLoad::read(reader, file, table, CodePage::latin1());
    table.setRowCount(read.rows + 1);
}

ReviewMarks everyWordMarked(int words)
{
    ReviewMarks marks;
    for (int k = 0; k < words; ++k) {
        const bool reviewed = k % 3 != 2;
        marks.append({k, reviewed ? ReviewMarks::Mark::Reviewed : ReviewMarks::Mark::NeedsReview, false, 0, 0});
        if (k % 10 == 0)
            marks.appendNote(k, QStringLiteral("Shorter on the small screen? %1").arg(k));
    }
    return marks;
}

// A table, its word facts, and the marks over it.
struct MarkedTable
{
    CellStore reference;
    CellStore edit;
    TranslationStatus status;
    ReviewMarks marks;

    explicit MarkedTable(int words) : marks(everyWordMarked(words))
    {
        loadTable(reference, words);
        edit.assignFrom(reference);
        status.setReference(&reference, TranslationStatus::Reference::Own);
        status.setEdit(&edit);
        if (status.wordCount() != words)
            qFatal("the table holds %d words", status.wordCount());
    }

    ReviewFile::Digests digests() const
    {
        const WordFactsTable *mine = &status.edit();
        const WordFactsTable *theirs = &status.reference();
        ReviewFile::Digests digests;
        digests.translation = [mine](int word) { return ReviewMarks::shortDigest(mine->facts(word).digest); };
        digests.reference = [theirs](const ReviewMarks::Entry &entry) {
            return ReviewMarks::shortDigest(theirs->facts(entry.word).digest);
        };
        return digests;
    }
};

void BM_ReviewFileWrite(benchmark::State &state)
{
    const int words = int(state.range(0));
    const MarkedTable table(words);
    QTemporaryDir dir;
    const QString path = ReviewFile::pathFor(dir.filePath(QStringLiteral("bench.vkl")));
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray json = ReviewFile::encode(table.marks, words, table.digests());
        if (WholeFile::replace(path, json) != WholeFile::WriteStatus::Ok)
            state.SkipWithError("not written");
        bytes = json.size();
    }
    state.counters["MB"] = double(bytes) / 1e6;
}

void BM_ReviewFileRead(benchmark::State &state)
{
    const int words = int(state.range(0));
    const MarkedTable table(words);
    QTemporaryDir dir;
    const QString path = ReviewFile::pathFor(dir.filePath(QStringLiteral("bench.vkl")));
    WholeFile::replace(path, ReviewFile::encode(table.marks, words, table.digests()));
    const WordFactsTable &facts = table.status.edit();
    size_t read = 0;
    for (auto _ : state) {
        QByteArray bytes;
        if (WholeFile::read(path, &bytes) != WholeFile::ReadStatus::Ok)
            state.SkipWithError("not read");
        ReviewFile::Decoded decoded = ReviewFile::decode(bytes);
        const int dropped = decoded.marks.dropChangedTranslations(words, [&facts](int word) {
            return ReviewMarks::shortDigest(facts.facts(word).digest);
        });
        if (!decoded.problem.isEmpty() || dropped != 0)
            state.SkipWithError("marks lost");
        read = decoded.marks.entries().size() + decoded.marks.notes().size();
    }
    if (read != table.marks.entries().size() + table.marks.notes().size())
        state.SkipWithError("marks missing");
}

// The states a load counts, with every word marked or none.
void BM_StatusOnLoadWithMarks(benchmark::State &state)
{
    const int words = int(state.range(0));
    MarkedTable table(words);
    if (state.range(1) == 0)
        table.marks.clear();
    table.status.setReviewMarks(&table.marks);
    for (auto _ : state) {
        table.status.setEdit(&table.edit);
        benchmark::DoNotOptimize(table.status.counts().errors);
    }
    const int needs = table.status.counts().of(TranslationStatus::State::NeedsReview);
    if (needs != (state.range(1) == 0 ? 0 : words / 3))
        state.SkipWithError("marks not counted");
}

// Add Word at the top through the edit language's document, the states
// kept: every mark after it moves one on. Taken back untimed.
void BM_AddWordWithMarks(benchmark::State &state)
{
    const int words = int(state.range(0));
    CellStore reference;
    loadTable(reference, words);
    CellStore edit;
    edit.assignFrom(reference);
    LangDocument document;
    document.load(edit, QStringLiteral("bench.vkl"), state.range(1) == 0 ? ReviewMarks() : everyWordMarked(words));
    TranslationStatus status;
    status.setReference(&reference, TranslationStatus::Reference::Own);
    status.setEdit(&document.store());
    status.setReviewMarks(&document.reviewMarks());
    document.setWordLocator([&status](int row) { return status.edit().wordAt(row); });
    const TranslationStatus::Counts before = status.counts();
    for (auto _ : state) {
        document.addWord(1);
        state.PauseTiming();
        document.undo();
        state.ResumeTiming();
    }
    if (!(status.counts() == before))
        state.SkipWithError("the states did not come back");
}

BENCHMARK(BM_ReviewFileWrite)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReviewFileRead)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatusOnLoadWithMarks)
        ->Args({100000, 0})->Args({100000, 1})->Args({1000000, 0})->Args({1000000, 1})
        ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddWordWithMarks)
        ->Args({100000, 0})->Args({100000, 1})->Args({1000000, 0})->Args({1000000, 1})
        ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
