// Undo and redo at the top of a large edit grid, through the window's Undo
// and Redo actions: each should fit inside one 60 Hz frame (16 ms) at
// 100,000 words, an undone Word Count cut to one word inside 50 ms. Every
// timed step includes the event processing that repaints the shown window.
// BM_HistoryMemory reports what 1,000 steps keep in the history.
#include "BenchTable.h"
#include "BenchWindow.h"
#include "Forms.h"
#include "LangDocument.h"
#include "MainForm.h"
#include "SetItemsForm.h"
#include "WordRows.h"

#include <QAction>
#include <QApplication>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <malloc.h>

namespace {

// Loads 'words' words into the edit language as Open Edit does (a fresh
// history) and makes the first word's Word String current.
void prepareGrid(int words)
{
    StringGrid *grid = FormMain->StringGrid1;
    grid->setEditorMode(false);
    CellStore table;
    table.setRow(0, grid->store().row(0));
    table.setRowCount(2 * words + 1);
    int row = 0;
    for (int number = 1; number <= words; ++number) {
        for (const CellStore::Row &texts : WordRows::toRows(number, BenchTable::editingWord(number)))
            table.setRow(++row, texts);
    }
    FormMain->editDocument()->load(table, QStringLiteral("bench.vkl"));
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

void settle()
{
    QApplication::processEvents();
}

// Times the undo, or the redo, of 'step', run at the top of the grid; the
// table is the same before each iteration.
void timeHistory(benchmark::State &state, const std::function<void()> &step, bool redo)
{
    const int words = int(state.range(0));
    prepareGrid(words);
    StringGrid *grid = FormMain->StringGrid1;
    const int rows = grid->rowCount();
    for (auto _ : state) {
        state.PauseTiming();
        grid->setRow(1);
        step();
        settle();
        if (redo) {
            FormMain->ActionUndo->trigger();
            settle();
        }
        state.ResumeTiming();
        (redo ? FormMain->ActionRedo : FormMain->ActionUndo)->trigger();
        settle();
        if (redo) {
            state.PauseTiming();
            FormMain->ActionUndo->trigger();
            settle();
            state.ResumeTiming();
        }
    }
    if (grid->rowCount() != rows || FormMain->WordCount != words)
        state.SkipWithError("the table did not come back");
}

void addWord() { FormMain->ActionAddWordExecute(nullptr); }
void deleteWord() { FormMain->ActionDelWordExecute(nullptr); }
// With the editor open, Add Part leaves it closed: no typing step follows.
void addPart()
{
    FormMain->StringGrid1->setEditorMode(true);
    FormMain->AddPart();
}
void deletePart()
{
    FormMain->StringGrid1->setRow(2);
    FormMain->DeletePart();
}

void BM_UndoAddWord(benchmark::State &state) { timeHistory(state, addWord, false); }
void BM_RedoAddWord(benchmark::State &state) { timeHistory(state, addWord, true); }
void BM_UndoDeleteWord(benchmark::State &state) { timeHistory(state, deleteWord, false); }
void BM_RedoDeleteWord(benchmark::State &state) { timeHistory(state, deleteWord, true); }
void BM_UndoAddPart(benchmark::State &state) { timeHistory(state, addPart, false); }
void BM_RedoAddPart(benchmark::State &state) { timeHistory(state, addPart, true); }
void BM_UndoDeletePart(benchmark::State &state) { timeHistory(state, deletePart, false); }
void BM_RedoDeletePart(benchmark::State &state) { timeHistory(state, deletePart, true); }

// A Word Count cut to one word, undone: every cut word comes back.
void BM_UndoWordCountCut(benchmark::State &state)
{
    timeHistory(state, [] { FormSetItems->ApplyCount(1); }, false);
}

// Heap held by the history after 1,000 steps (typing, Add Word and Delete
// Word in turn) on the table, in MB; and how much the heap grew over the
// steps, the table's own growth included.
void BM_HistoryMemory(benchmark::State &state)
{
    const int words = int(state.range(0));
    prepareGrid(words);
    LangDocument *document = FormMain->editDocument();
    double held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        document->undoStack()->clear();
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            const int row = 1 + 2 * (i % 500);
            switch (i % 3) {
            case 0:
                document->beginEdit(row, ColString);
                document->setCell(row, ColString, QStringLiteral("typed %1").arg(i));
                document->endEdit();
                break;
            case 1:
                document->addWord(row);
                break;
            default:
                document->deleteWord(row);
                break;
            }
        }
        state.PauseTiming();
        // What the steps hold is what letting go of them gives back.
        const bool complete = document->undoStack()->count() == 1000;
        const size_t withHistory = mallinfo2().uordblks;
        document->undoStack()->clear();
        malloc_trim(0);
        const size_t without = mallinfo2().uordblks;
        held = (double(withHistory) - double(without)) / (1024.0 * 1024.0);
        state.counters["heap_growth_MB"] = (double(withHistory) - double(before)) / (1024.0 * 1024.0);
        if (!complete)
            state.SkipWithError("not every step reached the history");
        state.ResumeTiming();
    }
    state.counters["history_MB"] = held;
}

void sizes(benchmark::internal::Benchmark *bench)
{
    bench->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_UndoAddWord)->Apply(sizes);
BENCHMARK(BM_RedoAddWord)->Apply(sizes);
BENCHMARK(BM_UndoDeleteWord)->Apply(sizes);
BENCHMARK(BM_RedoDeleteWord)->Apply(sizes);
BENCHMARK(BM_UndoAddPart)->Apply(sizes);
BENCHMARK(BM_RedoAddPart)->Apply(sizes);
BENCHMARK(BM_UndoDeletePart)->Apply(sizes);
BENCHMARK(BM_RedoDeletePart)->Apply(sizes);
BENCHMARK(BM_UndoWordCountCut)->Apply(sizes);
BENCHMARK(BM_HistoryMemory)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchWindow::runWithWindows(argc, argv);
}
