// The secondary windows' work on a large edit grid: a search that finds
// nothing, a Word Count cut and grow, a Change Font over every row. The
// interactive ones should fit inside one 60 Hz frame (16 ms) at 100,000
// words. Every timed step includes the event processing that repaints the
// shown main window.
#include "BenchWindow.h"
#include "Convert.h"
#include "Forms.h"
#include "MainForm.h"
#include "Progress.h"
#include "Prompter.h"
#include "Search.h"
#include "SetItemsForm.h"
#include "WordRows.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <benchmark/benchmark.h>

namespace {

// Answers every box at once, so a not-found message does not block.
class SilentPrompter : public Prompter
{
public:
    int messages = 0;
    Button message(QWidget *, const QString &, const QString &, Buttons, Icon) override
    {
        ++messages;
        return Ok;
    }
    void errorBox(QWidget *, const QString &) override { ++messages; }
    QString openFileName(QWidget *, const FileRequest &) override { return {}; }
    QString saveFileName(QWidget *, const FileRequest &) override { return {}; }
    bool number(QWidget *, const NumberRequest &, int *) override { return false; }
    bool text(QWidget *, const TextRequest &, QString *) override { return false; }
    void about(QWidget *, const QString &, const QString &) override {}
    void aboutQt(QWidget *) override {}
    std::unique_ptr<Progress> progress(QWidget *, const QString &) override { return nullptr; }
};

// One to three parts of lower-case letters, fonts 0 to 3.
LangWord benchWord(int number)
{
    LangWord word;
    const int parts = 1 + number % 3;
    int full = 0;
    for (int p = 0; p < parts; ++p) {
        LangPart part;
        part.font = quint8((number + p) % 4);
        const int length = 8 + (number * 7 + p) % 16;
        for (int i = 0; i < length; ++i)
            part.letters.append(char('a' + (number * 3 + i * 5 + p) % 26));
        part.length = quint8(length);
        full += length;
        word.parts.append(part);
    }
    word.full = quint8(full);
    return word;
}

void prepareGrid(int words)
{
    StringGrid *grid = FormMain->StringGrid1;
    grid->setEditorMode(false);
    CellStore &store = grid->store();
    store.beginUpdate();
    store.clearBelowHeader();
    store.setRowCount(1);
    int row = 0;
    for (int number = 1; number <= words; ++number) {
        for (const CellStore::Row &texts : WordRows::toRows(number, benchWord(number))) {
            ++row;
            if (row >= store.rowCount())
                store.setRowCount(row + 1);
            store.setRow(row, texts);
        }
    }
    store.setRowCount(std::max(row + 1, 11));
    store.endUpdate();
    FormMain->WordCount = words;
    FormMain->enableEditing();
    if (!FormMain->isVisible())
        FormMain->show();
    grid->setRow(1);
    grid->setCol(ColString);
    QApplication::processEvents();
}

void settle()
{
    QApplication::processEvents();
}

void BM_SearchNoMatch(benchmark::State &state)
{
    const int words = int(state.range(0));
    prepareGrid(words);
    SilentPrompter prompter;
    Prompter::install(&prompter);
    FormSearch->RadioButtonEdit->setChecked(true);
    FormSearch->EditFind->setText(QStringLiteral("no such Text"));
    StringGrid *grid = FormMain->StringGrid1;
    grid->setRow(grid->rowCount() / 2);
    const int start = grid->row();
    for (auto _ : state) {
        FormSearch->ButtonFindClick(nullptr);
        settle();
    }
    Prompter::install(nullptr);
    if (prompter.messages != int(state.iterations()) || grid->row() != start)
        state.SkipWithError("the search found something");
}

// Word Count to 1 (timed), then back to the full count (not timed).
void BM_WordCountCut(benchmark::State &state)
{
    const int words = int(state.range(0));
    prepareGrid(words);
    StringGrid *grid = FormMain->StringGrid1;
    const int rows = grid->rowCount();
    for (auto _ : state) {
        FormSetItems->ApplyCount(1);
        settle();
        state.PauseTiming();
        FormSetItems->ApplyCount(words);
        settle();
        state.ResumeTiming();
    }
    if (FormMain->WordCount != words || grid->rowCount() > rows)
        state.SkipWithError("the count drifted");
}

// Word Count from 1 back to the full count (timed): every cut word and
// part row comes back.
void BM_WordCountGrow(benchmark::State &state)
{
    const int words = int(state.range(0));
    prepareGrid(words);
    StringGrid *grid = FormMain->StringGrid1;
    for (auto _ : state) {
        state.PauseTiming();
        FormSetItems->ApplyCount(1);
        settle();
        state.ResumeTiming();
        FormSetItems->ApplyCount(words);
        settle();
    }
    if (FormMain->WordCount != words
        || FormMain->GetRowNumber(grid, grid->rowCount() - 1) != words)
        state.SkipWithError("the count drifted");
}

// Font 1 to font 2 and back on alternate runs, so every run changes about a
// quarter of the Font cells.
void BM_ChangeFont(benchmark::State &state)
{
    const int words = int(state.range(0));
    prepareGrid(words);
    StringGrid *grid = FormMain->StringGrid1;
    bool forward = true;
    for (auto _ : state) {
        FormChange->ComboBoxFrom->setCurrentIndex(forward ? 1 : 2);
        FormChange->ComboBoxTo->setCurrentIndex(forward ? 2 : 1);
        FormChange->OKClick(nullptr);
        settle();
        forward = !forward;
    }
    if (grid->cells(ColFont, 0) != QLatin1String("Font"))
        state.SkipWithError("the header changed");
}

void sizes(benchmark::internal::Benchmark *bench)
{
    bench->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SearchNoMatch)->Apply(sizes);
BENCHMARK(BM_WordCountCut)->Apply(sizes);
BENCHMARK(BM_WordCountGrow)->Apply(sizes);
BENCHMARK(BM_ChangeFont)->Apply(sizes);

} // namespace

int main(int argc, char **argv)
{
    return BenchWindow::runWithWindows(argc, argv);
}
