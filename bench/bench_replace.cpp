// Replace All over every word of a realistic table, through the Replace
// window after Open Edit (the upper grid holding the copy Open Edit gives
// it, the word states kept): the replacing step, the states and the
// repaint, the window settled. Target: under 1 s at 1,000,000 words.
#include "BenchFiles.h"
#include "BenchWindow.h"
#include "LangDocument.h"
#include "ReplaceForm.h"
#include "StatusPanels.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QUndoStack>

namespace {

using namespace BenchFiles;

struct Replacement
{
    const char *find;
    const char *replacement;
    bool regularExpression;
};

// What each kind replaces: a two-letter text by three letters (a word in
// twenty or so), one letter by two (most words), and a pattern with a
// capture that moves a letter (most words).
const Replacement kReplacements[] = {
    {"ab", "abc", false},
    {"e", "ee", false},
    {"e(\\w)", "\\1e", true},
};

void BM_RealReplaceAll(benchmark::State &state)
{
    const int words = int(state.range(0));
    const Replacement &what = kReplacements[state.range(1)];
    openBlankEditor();
    if (!openEdit(realisticPath(words))) {
        state.SkipWithError("load failed");
        closeEditor();
        return;
    }
    FormMain->StringGrid1->setRow(1);
    FormReplace->show();
    FormReplace->EditFind->setText(QString::fromLatin1(what.find));
    FormReplace->EditReplace->setText(QString::fromLatin1(what.replacement));
    FormReplace->CheckBoxRegExp->setChecked(what.regularExpression);
    BenchWindow::settle();
    QUndoStack *history = FormMain->editDocument()->undoStack();
    QString report;
    bool replaced = true;
    for (auto _ : state) {
        FormReplace->ButtonReplaceAllClick(nullptr);
        BenchWindow::settle();
        state.PauseTiming();
        report = FormMain->StatusBar->currentMessage();
        replaced = replaced && history->count() == 1 && history->canUndo();
        FormMain->ActionUndoExecute(nullptr);
        // The next step would free this one's changes as it is pushed:
        // freed here, so that each round times a step pushed on its own.
        history->clear();
        BenchWindow::settle();
        state.ResumeTiming();
    }
    // "Replaced 'e' with 'ee' in 612,345 words.": the words changed.
    QString changed = report.section(QStringLiteral(" in "), 1).section(u' ', 0, 0);
    state.counters["words_changed"] = changed.remove(u',').toDouble();
    closeEditor();
    if (!replaced || !report.startsWith(QStringLiteral("Replaced")))
        state.SkipWithError("Replace All did not replace");
}

void replaceSizes(benchmark::internal::Benchmark *bench)
{
    for (const int words : {100000, 1000000})
        for (int kind = 0; kind < int(std::size(kReplacements)); ++kind)
            bench->Args({words, kind});
    bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_RealReplaceAll)->Apply(replaceSizes);

} // namespace

int main(int argc, char **argv)
{
    return BenchFiles::runBenchmarks(argc, argv);
}
