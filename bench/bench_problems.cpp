// The window's editing with the word states and problems kept up to date
// against a reference language of as many words: Add and Delete Word and
// Part at the top of the edit grid, a keystroke, the undo of a Delete Word,
// each inside one 60 Hz frame (16 ms) at 100,000 words; and Next
// Untranslated across 100,000 words the same as their reference words, and
// round the whole table to the one untranslated word. Every timed step
// includes the event processing that repaints the shown window.
#include "BenchTable.h"
#include "BenchWindow.h"
#include "CellText.h"
#include "Forms.h"
#include "LangDocument.h"
#include "MainForm.h"
#include "WordRows.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using BenchWindow::sendKey;
using BenchWindow::openEditor;
using BenchWindow::settle;
using BenchWindow::timeKeystrokes;

CellStore tableOf(int words, bool translated)
{
    CellStore table;
    table.setRow(0, FormMain->StringGridEng->store().row(0));
    table.setRowCount(2 * words + 1);
    int row = 0;
    for (int number = 1; number <= words; ++number) {
        for (CellStore::Row texts : WordRows::toRows(number, BenchTable::editingWord(number))) {
            // A word in three translated.
            if (translated && number % 3 == 0 && !texts[ColString].isEmpty())
                texts[ColString] = texts[ColString].toUpper();
            table.setRow(++row, texts);
        }
    }
    return table;
}

// The reference language in the default grid, the edit language (a word in
// three translated, or none) in the edit grid, measured against it.
void prepare(int words, bool translated = true)
{
    StringGrid *grid = FormMain->StringGrid1;
    grid->setEditorMode(false);
    CellStore reference = tableOf(words, false);
    CellStore edit = tableOf(words, translated);
    FormMain->editDocument()->load(edit, QStringLiteral("edit.vkl"));
    FormMain->defaultDocument()->load(reference, QStringLiteral("reference.vkl"));
    FormMain->WordCount = words;
    FormMain->enableEditing();
    if (!FormMain->isVisible())
        FormMain->show();
    FormMain->activateWindow();
    grid->setFocus();
    grid->setRow(1);
    grid->setCol(ColString);
    QApplication::processEvents();
}

bool measured(benchmark::State &state, int words)
{
    const TranslationStatus *status = FormMain->translationStatus();
    if (!status->hasReference() || status->wordCount() != words) {
        state.SkipWithError("the states do not follow the edit language");
        return false;
    }
    return true;
}

// Times 'step' at the top of the grid and takes it back with Undo, untimed.
template<typename Step>
void timeStep(benchmark::State &state, Step step)
{
    const int words = int(state.range(0));
    prepare(words);
    StringGrid *grid = FormMain->StringGrid1;
    for (auto _ : state) {
        step();
        settle();
        state.PauseTiming();
        grid->setEditorMode(false);
        FormMain->ActionUndo->trigger();
        grid->setRow(1);
        settle();
        state.ResumeTiming();
    }
    measured(state, words);
}

void BM_StatesAddWord(benchmark::State &state)
{
    timeStep(state, [] { FormMain->ActionAddWordExecute(nullptr); });
}

void BM_StatesDeleteWord(benchmark::State &state)
{
    timeStep(state, [] { FormMain->ActionDelWordExecute(nullptr); });
}

void BM_StatesAddPart(benchmark::State &state)
{
    timeStep(state, [] {
        FormMain->StringGrid1->setEditorMode(true);
        FormMain->AddPart();
    });
}

void BM_StatesDeletePart(benchmark::State &state)
{
    timeStep(state, [] {
        FormMain->StringGrid1->setRow(2);
        FormMain->DeletePart();
    });
}

// A letter typed into the first word's Word String, taken back untimed.
void BM_StatesKeystroke(benchmark::State &state)
{
    const int words = int(state.range(0));
    prepare(words);
    StringGrid *grid = FormMain->StringGrid1;
    QLineEdit *editor = openEditor(state, grid);
    if (!editor)
        return;
    timeKeystrokes(state, editor);
    grid->setEditorMode(false);
    measured(state, words);
}

void BM_StatesUndoDeleteWord(benchmark::State &state)
{
    const int words = int(state.range(0));
    prepare(words);
    StringGrid *grid = FormMain->StringGrid1;
    for (auto _ : state) {
        state.PauseTiming();
        grid->setRow(1);
        FormMain->ActionDelWordExecute(nullptr);
        settle();
        state.ResumeTiming();
        FormMain->ActionUndo->trigger();
        settle();
    }
    measured(state, words);
}

// The cursor one row down from the top of the edit grid, where the default
// grid's search for the word walked up from its last row; taken back
// untimed.
void BM_StatesMoveDown(benchmark::State &state)
{
    const int words = int(state.range(0));
    prepare(words);
    StringGrid *grid = FormMain->StringGrid1;
    for (auto _ : state) {
        sendKey(grid, Qt::Key_Down, QString());
        settle();
        state.PauseTiming();
        sendKey(grid, Qt::Key_Up, QString());
        settle();
        state.ResumeTiming();
    }
    if (measured(state, words) && (grid->row() != 1 || FormMain->StringGridEng->row() != 1))
        state.SkipWithError("the grids did not follow the keys");
}

// Every word the same as its reference word: each move goes one word on.
void BM_NextUntranslatedIdentical(benchmark::State &state)
{
    const int words = int(state.range(0));
    prepare(words, false);
    StringGrid *grid = FormMain->StringGrid1;
    grid->setRow(grid->rowCount() / 2);
    for (auto _ : state) {
        FormMain->ActionNextUntranslated->trigger();
        settle();
    }
    if (measured(state, words) && FormMain->translationStatus()->counts().of(TranslationStatus::State::Untranslated) != words)
        state.SkipWithError("not every word is untranslated");
}

// Every word translated but the one just above the current word: each
// move goes round the whole table to it and back.
void BM_NextUntranslatedRound(benchmark::State &state)
{
    const int words = int(state.range(0));
    prepare(words, false);
    LangDocument *document = FormMain->editDocument();
    CellStore table;
    table.assignFrom(document->store());
    // Each word has two rows: word 50,000 is rows 99,999 and 100,000.
    const int target = 2 * (words / 2) - 1;
    for (int row = 1; row < table.rowCount(); ++row) {
        if (!table.cellView(ColString, row).isEmpty() && row != target && row != target + 1)
            table.setCell(ColString, row, table.cell(ColString, row).toUpper());
    }
    document->load(table, QStringLiteral("edit.vkl"));
    StringGrid *grid = FormMain->StringGrid1;
    for (auto _ : state) {
        state.PauseTiming();
        grid->setRow(target + 2);
        settle();
        state.ResumeTiming();
        FormMain->ActionNextUntranslated->trigger();
        settle();
    }
    if (measured(state, words) && grid->row() != target)
        state.SkipWithError("did not reach the untranslated word");
}

void sizes(benchmark::internal::Benchmark *bench)
{
    bench->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_StatesAddWord)->Apply(sizes);
BENCHMARK(BM_StatesDeleteWord)->Apply(sizes);
BENCHMARK(BM_StatesAddPart)->Apply(sizes);
BENCHMARK(BM_StatesDeletePart)->Apply(sizes);
BENCHMARK(BM_StatesKeystroke)->Apply(sizes);
BENCHMARK(BM_StatesUndoDeleteWord)->Apply(sizes);
BENCHMARK(BM_StatesMoveDown)->Apply(sizes);
BENCHMARK(BM_NextUntranslatedIdentical)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextUntranslatedRound)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchWindow::runWithWindows(argc, argv);
}
