// Word states and problems, without a window: the full computation a load
// makes (under 30 ms at 100,000 words), and the upkeep of a keystroke, an
// Add or Delete Word or Part and an undo through the edit language's
// document with the states kept up to date (each under 16 ms at 100,000
// words; the second argument 0 times the document alone, to compare), and
// Next Untranslated over 100,000 words the same as their reference words.
#include "BenchTable.h"
#include "CellText.h"
#include "LangDocument.h"
#include "LangFile.h"
#include "TranslationStatus.h"
#include "WordRows.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The table Open Edit makes of the generated language file.
void loadRows(CellStore &table, int words)
{
    const QByteArray file = BenchTable::languageFile(words);
    const LangFileReader reader(file);
    table.setRowCount(1);
    table.setRow(0, CellStore::Row{"Nro", "Item", "Full", "Word", "Font", "Word String"});
    table.setRowCount(3 * words + 1);
    int row = 0;
    for (int k = 1; k <= words; ++k) {
        LangWord word;
        reader.readWord(quint32(k), &word);
        for (const CellStore::Row &texts : WordRows::toRows(k, word))
            table.setRow(++row, texts);
    }
    table.setRowCount(row + 1);
}

// The reference and the edit language, a word in three translated.
struct Tables
{
    CellStore reference;
    LangDocument document;
    std::unique_ptr<TranslationStatus> status;

    Tables(int words, bool withStatus)
    {
        loadRows(reference, words);
        CellStore edit;
        edit.assignFrom(reference);
        for (int row = 1; row < edit.rowCount(); row += 3) {
            if (!edit.cellView(ColString, row).isEmpty() && edit.cellView(ColFont, row) == QLatin1String("0x00"))
                edit.setCell(ColString, row, edit.cell(ColString, row) + QStringLiteral("x"));
        }
        document.load(edit, QStringLiteral("bench.vkl"));
        if (withStatus) {
            status = std::make_unique<TranslationStatus>();
            status->setReference(&reference, TranslationStatus::Reference::Own);
            status->setEdit(&document.store());
        }
    }
};

void BM_StatusOnLoad(benchmark::State &state)
{
    const int words = int(state.range(0));
    CellStore reference, edit;
    loadRows(reference, words);
    loadRows(edit, words);
    TranslationStatus status;
    status.setReference(&reference, TranslationStatus::Reference::Own);
    for (auto _ : state) {
        status.setEdit(&edit);
        benchmark::DoNotOptimize(status.counts().errors);
    }
    if (status.counts().words != words)
        state.SkipWithError("words missing");
}

// Times 'step' at the top of the table (the most words after it), taken
// back untimed.
template<typename Step>
void timeStep(benchmark::State &state, Step step)
{
    Tables tables(int(state.range(0)), state.range(1) != 0);
    const auto before = tables.status ? tables.status->counts() : TranslationStatus::Counts{};
    for (auto _ : state) {
        step(tables.document);
        state.PauseTiming();
        tables.document.undo();
        state.ResumeTiming();
    }
    if (tables.status && !(tables.status->counts() == before))
        state.SkipWithError("the states did not come back");
}

void BM_StatusKeystroke(benchmark::State &state)
{
    timeStep(state, [](LangDocument &document) {
        // The middle of the table: a letter typed, the Word and Full cells
        // the window recomputes with it.
        const int row = document.store().rowCount() / 2;
        const QString text = document.store().cell(ColString, row) + QStringLiteral("y");
        document.beginEdit(row, ColString);
        document.setCell(row, ColString, text);
        document.setCell(row, ColWord, CellText::hexForm(quint32(CellText::partLength(text))));
        document.endEdit();
    });
}

void BM_StatusAddWord(benchmark::State &state)
{
    timeStep(state, [](LangDocument &document) { document.addWord(1); });
}

void BM_StatusDeleteWord(benchmark::State &state)
{
    timeStep(state, [](LangDocument &document) { document.deleteWord(1); });
}

void BM_StatusAddPart(benchmark::State &state)
{
    timeStep(state, [](LangDocument &document) { document.addPart(1); });
}

void BM_StatusDeletePart(benchmark::State &state)
{
    timeStep(state, [](LangDocument &document) { document.deletePart(1); });
}

// The undo of a Delete Word at the top.
void BM_StatusUndoDeleteWord(benchmark::State &state)
{
    Tables tables(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        tables.document.deleteWord(1);
        state.ResumeTiming();
        tables.document.undo();
    }
}

// Next Untranslated over words all the same as their reference words (each
// next word is one), and over words all translated but the one before the
// current word (the search goes round the whole table).
void BM_NextUntranslated(benchmark::State &state)
{
    const int words = int(state.range(0));
    const bool allSame = state.range(1) == 0;
    CellStore reference, edit;
    loadRows(reference, words);
    edit.assignFrom(reference);
    TranslationStatus status;
    status.setReference(&reference, TranslationStatus::Reference::Own);
    status.setEdit(&edit);
    const int current = words / 2;
    if (!allSame) {
        for (int k = 0; k < words; ++k) {
            if (k != current - 1)
                edit.setCell(ColString, status.headRow(k), QStringLiteral("other"));
        }
    }
    int found = -1;
    for (auto _ : state) {
        bool wrapped = false;
        found = status.find(current, true, TranslationStatus::Find::Untranslated, &wrapped);
        benchmark::DoNotOptimize(found);
    }
    if (found != (allSame ? current + 1 : current - 1))
        state.SkipWithError("found another word");
}

void sizes(benchmark::internal::Benchmark *bench)
{
    for (int words : {1000, 10000, 100000})
        bench->Args({words, 1});
    bench->Args({100000, 0});
    bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_StatusOnLoad)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatusKeystroke)->Apply(sizes);
BENCHMARK(BM_StatusAddWord)->Apply(sizes);
BENCHMARK(BM_StatusDeleteWord)->Apply(sizes);
BENCHMARK(BM_StatusAddPart)->Apply(sizes);
BENCHMARK(BM_StatusDeletePart)->Apply(sizes);
BENCHMARK(BM_StatusUndoDeleteWord)->Apply(sizes);
BENCHMARK(BM_NextUntranslated)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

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
