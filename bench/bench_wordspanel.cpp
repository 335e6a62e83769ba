// The Words panel at up to 1,000,000 words, against a reference language
// of as many words (a word in three translated): showing the panel and
// each change of filter (a state, a plain text, a regular expression),
// each under 100 ms; a keystroke with the panel open inside one 60 Hz
// frame (16 ms), and an Add Word, each beside the same step with the
// panel hidden. Every timed step includes the event processing that
// repaints the shown window. BM_SortFilterProxy and BM_PairsAddWord time
// Qt's QSortFilterProxyModel over the same words and filter, which the
// panel does not use, beside the panel's own list.
#include "BenchTable.h"
#include "BenchWindow.h"
#include "Forms.h"
#include "LangDocument.h"
#include "MainForm.h"
#include "WordRows.h"
#include "WordsFilterModel.h"
#include "WordsModel.h"
#include "WordsPanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>

#include <benchmark/benchmark.h>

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
            if (translated && number % 3 == 0 && !texts[ColString].isEmpty())
                texts[ColString] = texts[ColString].toUpper();
            // A word in ten with a warning: its second part's Font no number.
            if (translated && number % 10 == 7 && texts[ColNro].isEmpty())
                texts[ColFont] = QStringLiteral("zz");
            table.setRow(++row, texts);
        }
    }
    return table;
}

// Words in pairs of the same text, "Ok" twice, then "Cancel" twice, and
// so on, the same in both languages: every word untranslated, and after a
// word added at the top every other word translated.
CellStore pairsOf(int words)
{
    CellStore table;
    table.setRow(0, FormMain->StringGridEng->store().row(0));
    table.setRowCount(words + 1);
    for (int number = 1; number <= words; ++number) {
        LangWord word;
        LangPart part;
        part.letters = (number / 2) % 2 ? QByteArrayLiteral("Cancel") : QByteArrayLiteral("Ok");
        part.length = quint8(part.letters.size());
        word.parts.append(part);
        word.full = part.length;
        table.setRow(number, WordRows::toRows(number, word).first());
    }
    return table;
}

enum class Table { Editing, Pairs };

// Both languages loaded, the edit grid on its first word, the panel hidden
// with no filter. The editing table's edit language has a word in three
// translated and a word in ten with a warning.
void prepare(int words, Table kind = Table::Editing)
{
    static std::pair<int, Table> loaded{0, Table::Editing};
    WordsPanel *panel = FormMain->wordsPanel();
    FormMain->ActionShowWords->setChecked(false);
    panel->findAll(QString());
    StringGrid *grid = FormMain->StringGrid1;
    grid->setEditorMode(false);
    if (loaded != std::pair{words, kind} || FormMain->translationStatus()->wordCount() != words) {
        CellStore reference = kind == Table::Pairs ? pairsOf(words) : tableOf(words, false);
        CellStore edit = kind == Table::Pairs ? pairsOf(words) : tableOf(words, true);
        FormMain->editDocument()->load(edit, QStringLiteral("edit.vkl"));
        FormMain->defaultDocument()->load(reference, QStringLiteral("reference.vkl"));
        FormMain->WordCount = words;
        loaded = {words, kind};
    }
    FormMain->enableEditing();
    if (!FormMain->isVisible())
        FormMain->show();
    FormMain->activateWindow();
    grid->setFocus();
    grid->setRow(1);
    grid->setCol(ColString);
    settle();
}

void showPanel(bool shown)
{
    FormMain->ActionShowWords->setChecked(shown);
    settle();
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

// The panel shown with the filter of the benchmark's second argument, or
// hidden for -1, to compare.
void showListing(benchmark::State &state)
{
    if (state.range(1) < 0)
        return;
    showPanel(true);
    QComboBox *box = FormMain->wordsPanel()->kindBox();
    box->setCurrentIndex(box->findData(int(state.range(1))));
    settle();
}

// The panel shown, its list taken anew, with every word listed or the
// untranslated ones.
void BM_WordsPanelOpen(benchmark::State &state)
{
    const int words = int(state.range(0));
    prepare(words);
    showListing(state);
    showPanel(false);
    for (auto _ : state) {
        showPanel(true);
        state.PauseTiming();
        showPanel(false);
        state.ResumeTiming();
    }
    measured(state, words);
}

// The filters in turn, as chosen in the panel's list: to each from All
// words, and from Untranslated back to All words.
void BM_WordsPanelKind(benchmark::State &state)
{
    const int words = int(state.range(0));
    const auto kind = WordFilter::Kind(state.range(1));
    prepare(words);
    showPanel(true);
    QComboBox *box = FormMain->wordsPanel()->kindBox();
    const int wanted = box->findData(int(kind));
    const int before = box->findData(int(kind == WordFilter::Kind::All ? WordFilter::Kind::Untranslated
                                                                       : WordFilter::Kind::All));
    for (auto _ : state) {
        state.PauseTiming();
        box->setCurrentIndex(before);
        settle();
        state.ResumeTiming();
        box->setCurrentIndex(wanted);
        settle();
    }
    const int shown = FormMain->wordsPanel()->filterModel()->rowCount();
    if (measured(state, words) && (shown == 0) != (kind == WordFilter::Kind::NeedsReview))
        state.SkipWithError("the filter let no word through");
    state.counters["shown"] = shown;
    showPanel(false);
}

// A text typed into the panel's box at once (as pasted), plain or as a
// regular expression, from no text.
void timeText(benchmark::State &state, const QString &text, bool regular)
{
    const int words = int(state.range(0));
    prepare(words);
    showPanel(true);
    WordsPanel *panel = FormMain->wordsPanel();
    panel->regularExpressionBox()->setChecked(regular);
    for (auto _ : state) {
        state.PauseTiming();
        panel->textBox()->clear();
        settle();
        state.ResumeTiming();
        panel->textBox()->setText(text);
        settle();
    }
    const int shown = panel->filterModel()->rowCount();
    if (measured(state, words) && (shown == 0 || shown == words))
        state.SkipWithError("the text does not filter");
    state.counters["shown"] = shown;
    panel->regularExpressionBox()->setChecked(false);
    showPanel(false);
}

void BM_WordsPanelText(benchmark::State &state)
{
    timeText(state, QStringLiteral("XYZA"), false);
}

void BM_WordsPanelRegularExpression(benchmark::State &state)
{
    timeText(state, QStringLiteral("x.za"), true);
}

// A letter typed into the first word's Word String with the panel open
// (every word listed, or the untranslated ones), taken back untimed.
void BM_WordsPanelKeystroke(benchmark::State &state)
{
    const int words = int(state.range(0));
    prepare(words);
    showListing(state);
    QComboBox *box = FormMain->wordsPanel()->kindBox();
    StringGrid *grid = FormMain->StringGrid1;
    grid->setFocus();
    QLineEdit *editor = openEditor(state, grid);
    if (!editor)
        return;
    timeKeystrokes(state, editor);
    grid->setEditorMode(false);
    box->setCurrentIndex(0);
    measured(state, words);
    showPanel(false);
}

// Add Word at the top with the panel open: every later line shows another
// word; taken back with Undo, untimed.
void BM_WordsPanelAddWord(benchmark::State &state)
{
    const int words = int(state.range(0));
    prepare(words);
    showListing(state);
    QComboBox *box = FormMain->wordsPanel()->kindBox();
    StringGrid *grid = FormMain->StringGrid1;
    for (auto _ : state) {
        FormMain->ActionAddWordExecute(nullptr);
        settle();
        state.PauseTiming();
        grid->setEditorMode(false);
        FormMain->ActionUndo->trigger();
        grid->setRow(1);
        settle();
        state.ResumeTiming();
    }
    box->setCurrentIndex(0);
    measured(state, words);
    showPanel(false);
}

// Qt's proxy over the panel's words with the panel's filter, in a table
// view: a change from every word to the untranslated ones, by
// invalidateFilter (range(1) 0: the rows that go told run by run) or by
// invalidate (1: the mapping made anew under a change of layout).
class StateProxy : public QSortFilterProxyModel
{
public:
    explicit StateProxy(const WordFilter *filter) : m_filter(filter) {}
    void filterChanged(bool remap)
    {
        if (remap)
            invalidate();
        else
            invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &) const override { return m_filter->accepts(row); }

private:
    const WordFilter *m_filter;
};

void BM_SortFilterProxy(benchmark::State &state)
{
    const int words = int(state.range(0));
    const bool remap = state.range(1) != 0;
    prepare(words);
    WordFilter filter(FormMain->translationStatus());
    WordsModel model(FormMain->translationStatus());
    model.setFollowing(true);
    StateProxy proxy(&filter);
    proxy.setDynamicSortFilter(false);
    proxy.setSourceModel(&model);
    QTableView view;
    view.setModel(&proxy);
    view.resize(800, 300);
    view.show();
    settle();
    for (auto _ : state) {
        state.PauseTiming();
        filter.setKind(WordFilter::Kind::All);
        proxy.filterChanged(true);
        settle();
        state.ResumeTiming();
        filter.setKind(WordFilter::Kind::Untranslated);
        proxy.filterChanged(remap);
        settle();
    }
    if (measured(state, words) && size_t(proxy.rowCount()) != filter.passing(0, words).size())
        state.SkipWithError("the proxy shows other words than the filter lets through");
    state.counters["shown"] = proxy.rowCount();
}

// Add Word at the top of the table of pairs with the untranslated words
// listed, by Qt's proxy (range(1) 0) or the panel (1): every other line
// goes, which Qt's proxy tells run by run. Taken back with Undo, untimed.
void BM_PairsAddWord(benchmark::State &state)
{
    const int words = int(state.range(0));
    const bool panel = state.range(1) != 0;
    prepare(words, Table::Pairs);
    WordFilter filter(FormMain->translationStatus());
    filter.setKind(WordFilter::Kind::Untranslated);
    WordsModel model(FormMain->translationStatus());
    StateProxy proxy(&filter);
    QTableView view;
    if (panel) {
        showPanel(true);
        QComboBox *box = FormMain->wordsPanel()->kindBox();
        box->setCurrentIndex(box->findData(int(WordFilter::Kind::Untranslated)));
    } else {
        model.setFollowing(true);
        proxy.setSourceModel(&model);
        view.setModel(&proxy);
        view.resize(800, 300);
        view.show();
    }
    settle();
    const QAbstractItemModel *shown = panel ? FormMain->wordsPanel()->view()->model() : &proxy;
    if (shown->rowCount() != words) {
        state.SkipWithError("not every word is listed");
        return;
    }
    StringGrid *grid = FormMain->StringGrid1;
    for (auto _ : state) {
        FormMain->ActionAddWordExecute(nullptr);
        settle();
        state.PauseTiming();
        if (shown->rowCount() > words / 2 + 1)
            state.SkipWithError("the lines did not follow");
        grid->setEditorMode(false);
        FormMain->ActionUndo->trigger();
        grid->setRow(1);
        settle();
        state.ResumeTiming();
    }
    measured(state, words);
    showPanel(false);
}

void sizes(benchmark::internal::Benchmark *bench)
{
    bench->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

void kinds(benchmark::internal::Benchmark *bench)
{
    for (int words : {100000, 1000000}) {
        for (WordFilter::Kind kind : {WordFilter::Kind::Untranslated, WordFilter::Kind::NeedsReview,
                                      WordFilter::Kind::Problems, WordFilter::Kind::All})
            bench->Args({words, int(kind)});
    }
    bench->Unit(benchmark::kMillisecond);
}

void listed(benchmark::internal::Benchmark *bench)
{
    for (int words : {100000, 1000000}) {
        bench->Args({words, -1});
        for (WordFilter::Kind kind : {WordFilter::Kind::All, WordFilter::Kind::Untranslated})
            bench->Args({words, int(kind)});
    }
    bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_WordsPanelOpen)
        ->Args({100000, int(WordFilter::Kind::All)})->Args({100000, int(WordFilter::Kind::Untranslated)})
        ->Args({1000000, int(WordFilter::Kind::All)})->Args({1000000, int(WordFilter::Kind::Untranslated)})
        ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordsPanelKind)->Apply(kinds);
BENCHMARK(BM_WordsPanelText)->Apply(sizes);
BENCHMARK(BM_WordsPanelRegularExpression)->Apply(sizes);
BENCHMARK(BM_WordsPanelKeystroke)->Apply(listed);
BENCHMARK(BM_WordsPanelAddWord)->Apply(listed);
BENCHMARK(BM_SortFilterProxy)->Args({10000, 0})->Args({30000, 0})->Args({100000, 1})->Args({1000000, 1})
        ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PairsAddWord)->Args({10000, 0})->Args({30000, 0})->Args({10000, 1})->Args({30000, 1})
        ->Args({100000, 1})->Args({1000000, 1})->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return BenchWindow::runWithWindows(argc, argv);
}
