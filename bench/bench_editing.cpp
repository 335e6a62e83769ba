// Editing operations at the top of a large edit grid: each should fit well
// inside one 60 Hz frame (16 ms) at 100,000 words. Every timed step
// includes the event processing that repaints the shown window.
#include "BenchTable.h"
#include "BenchWindow.h"
#include "CellText.h"
#include "Forms.h"
#include "MainForm.h"
#include "WordRows.h"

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

// Loads 'words' words into the edit grid, as a load would leave it, and
// makes the Word String of the first word current, with the grid focused.
void prepareGrid(int words)
{
    StringGrid *grid = FormMain->StringGrid1;
    grid->setEditorMode(false);
    CellStore &store = grid->store();
    store.beginUpdate();
    store.clearBelowHeader();
    store.setRowCount(2 * words + 1);
    int row = 0;
    for (int number = 1; number <= words; ++number) {
        for (const CellStore::Row &texts : WordRows::toRows(number, BenchTable::editingWord(number)))
            store.setRow(++row, texts);
    }
    store.endUpdate();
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

void checkWordCount(benchmark::State &state, int expected)
{
    if (FormMain->WordCount != expected)
        state.SkipWithError("word count drifted");
}

void BM_AddWord(benchmark::State &state)
{
    const int words = int(state.range(0));
    prepareGrid(words);
    StringGrid *grid = FormMain->StringGrid1;
    for (auto _ : state) {
        FormMain->ActionAddWordExecute(nullptr);
        settle();
        state.PauseTiming();
        FormMain->ActionDelWordExecute(nullptr);
        grid->setRow(1);
        settle();
        state.ResumeTiming();
    }
    checkWordCount(state, words);
}

void BM_DeleteWord(benchmark::State &state)
{
    const int words = int(state.range(0));
    prepareGrid(words);
    StringGrid *grid = FormMain->StringGrid1;
    for (auto _ : state) {
        FormMain->ActionDelWordExecute(nullptr);
        settle();
        state.PauseTiming();
        // Put back a word of two rows at the top.
        grid->setRow(1);
        FormMain->ActionAddWordExecute(nullptr);
        FormMain->AddPart();
        grid->setRow(1);
        settle();
        state.ResumeTiming();
    }
    checkWordCount(state, words);
}

void BM_AddPart(benchmark::State &state)
{
    const int words = int(state.range(0));
    prepareGrid(words);
    StringGrid *grid = FormMain->StringGrid1;
    for (auto _ : state) {
        FormMain->AddPart();
        settle();
        state.PauseTiming();
        FormMain->DeletePart();
        grid->setRow(1);
        settle();
        state.ResumeTiming();
    }
    if (grid->rowCount() != 2 * words + 1)
        state.SkipWithError("row count drifted");
}

void BM_DeletePart(benchmark::State &state)
{
    const int words = int(state.range(0));
    prepareGrid(words);
    StringGrid *grid = FormMain->StringGrid1;
    grid->setRow(2);
    for (auto _ : state) {
        FormMain->DeletePart();
        settle();
        state.PauseTiming();
        grid->setRow(1);
        FormMain->AddPart();
        grid->setRow(2);
        settle();
        state.ResumeTiming();
    }
    if (grid->rowCount() != 2 * words + 1)
        state.SkipWithError("row count drifted");
}

// One letter typed at the end of the first word's Word String: the edit
// rules rewrite its Word, Full and Font cells.
void BM_WordStringKeystroke(benchmark::State &state)
{
    const int words = int(state.range(0));
    prepareGrid(words);
    StringGrid *grid = FormMain->StringGrid1;
    QLineEdit *editor = openEditor(state, grid);
    if (!editor)
        return;
    const QString before = grid->cells(ColString, 1);
    const QString typed = CellText::hexForm(quint32(CellText::partLength(before) + 1));
    bool reached = true;
    timeKeystrokes(state, editor, [&] { reached = reached && grid->cells(ColWord, 1) == typed; });
    if (!reached || grid->cells(ColString, 1) != before)
        state.SkipWithError("the typed letter did not reach the cell");
    grid->setEditorMode(false);
}

void sizes(benchmark::internal::Benchmark *bench)
{
    bench->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_AddWord)->Apply(sizes);
BENCHMARK(BM_DeleteWord)->Apply(sizes);
BENCHMARK(BM_AddPart)->Apply(sizes);
BENCHMARK(BM_DeletePart)->Apply(sizes);
BENCHMARK(BM_WordStringKeystroke)->Apply(sizes);

} // namespace

int main(int argc, char **argv)
{
    return BenchWindow::runWithWindows(argc, argv);
}
