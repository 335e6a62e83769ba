// Loading and saving whole tables, generated and realistic ones, the first
// edit and the first load of a process, and the click that moves the
// default grid. Each editor action runs through the main window under the
// offscreen platform, with its file dialogs answered by a prompter, and
// includes the event processing that lays out and paints the shown window.
#include "BenchFiles.h"
#include "BenchWindow.h"
#include "CellText.h"
#include "CodePage.h"
#include "Forms.h"
#include "GridColumns.h"
#include "MainForm.h"
#include "Progress.h"
#include "Prompter.h"
#include "TableLoad.h"
#include "WholeFile.h"
#include "WordRows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <functional>
#include <map>
#include <vector>

using namespace BenchFiles;

namespace {

// Counts the paints of a widget, to tell that a timed step reached the
// screen.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// --- decode ------------------------------------------------------------------

// What a load cannot do without: the file check, every word decoded, and
// the grid rows each word gives.
void BM_DecodeToRows(benchmark::State &state)
{
    const int words = int(state.range(0));
    const QByteArray file = BenchTable::languageFile(words);
    qsizetype rows = 0;
    for (auto _ : state) {
        const LangFileReader reader(file);
        if (reader.checkFile() != LangFileReader::Error::None) {
            state.SkipWithError("generated table refused");
            return;
        }
        rows = 0;
        const quint32 count = reader.wordCount();
        for (quint32 k = 1; k <= count; ++k) {
            LangWord word;
            if (reader.readWord(k, &word) != LangFileReader::Error::None) {
                state.SkipWithError("generated word refused");
                return;
            }
            const QVector<CellStore::Row> wordRows = WordRows::toRows(int(k), word);
            rows += wordRows.size();
            benchmark::DoNotOptimize(wordRows.constData());
        }
    }
    state.counters["rows"] = double(rows);
    state.counters["bytes"] = double(file.size());
}

// The codec alone: words decoded into parts, no cell texts.
void BM_DecodeParts(benchmark::State &state)
{
    const int words = int(state.range(0));
    const QByteArray file = BenchTable::languageFile(words);
    for (auto _ : state) {
        const LangFileReader reader(file);
        if (reader.checkFile() != LangFileReader::Error::None) {
            state.SkipWithError("generated table refused");
            return;
        }
        const quint32 count = reader.wordCount();
        for (quint32 k = 1; k <= count; ++k) {
            LangWord word;
            reader.readWord(k, &word);
            benchmark::DoNotOptimize(word.parts.constData());
        }
    }
}

// --- Open Edit ---------------------------------------------------------------

// Open Edit into a blank editor: the load, the copy into the blank default
// grid, the status bar and the first layout and paint of the window. The
// making and the closing of the editor are not timed.
void timeOpenEdit(benchmark::State &state, int words, const QString &path)
{
    PaintCounter counter;
    for (auto _ : state) {
        state.PauseTiming();
        openBlankEditor();
        counter.paints = 0;
        FormMain->StringGrid1->viewport()->installEventFilter(&counter);
        state.ResumeTiming();

        const bool loaded = openEdit(path);

        state.PauseTiming();
        const bool painted = counter.paints > 0;
        const int wordCount = FormMain->WordCount;
        const bool mirrored = FormMain->holdsLanguage(FormMain->StringGridEng);
        closeEditor();
        state.ResumeTiming();
        if (!loaded || !painted || !mirrored || wordCount != words) {
            state.SkipWithError(!loaded ? "load failed" : !painted ? "grid not painted"
                                                                   : "load incomplete");
            return;
        }
    }
}

void BM_OpenEdit(benchmark::State &state)
{
    timeOpenEdit(state, int(state.range(0)), tablePath(int(state.range(0))));
}

// --- Save Edit ---------------------------------------------------------------

// Save Edit of a table just loaded, unchanged; the file it writes must be
// the one loaded.
void timeSaveEdit(benchmark::State &state, int words, const QString &path)
{
    openBlankEditor();
    if (!openEdit(path)) {
        state.SkipWithError("load failed");
        closeEditor();
        return;
    }
    prompter->savePath = workDir->filePath(QStringLiteral("saved-%1.vkl").arg(words));
    QFile::remove(prompter->savePath);
    for (auto _ : state) {
        FormMain->Edited = true;
        FormMain->ActionSaveEditExecute(nullptr);
        QApplication::processEvents();
        if (!prompter->messages.isEmpty() || FormMain->Edited) {
            state.SkipWithError("save failed");
            break;
        }
    }
    if (readAll(prompter->savePath) != readAll(path))
        state.SkipWithError("the saved file differs from the loaded one");
    closeEditor();
}

void BM_SaveEdit(benchmark::State &state)
{
    timeSaveEdit(state, int(state.range(0)), tablePath(int(state.range(0))));
}

// --- synchronisation ---------------------------------------------------------

void click(QWidget *viewport, const QPoint &at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

// A mouse click on a Word String cell of the edit grid, on a word other
// than the current one, with the edit grid focused: the default grid moves
// to that word. Words near the top are the ones the default grid finds
// last, as it searches from its end.
void BM_SyncClick(benchmark::State &state)
{
    const int words = int(state.range(0));
    openBlankEditor();
    if (!openEdit(tablePath(words))) {
        state.SkipWithError("load failed");
        closeEditor();
        return;
    }
    StringGrid *edit = FormMain->StringGrid1;
    StringGrid *def = FormMain->StringGridEng;
    edit->setFocus();
    QApplication::processEvents();
    if (!edit->isFocused()) {
        state.SkipWithError("the edit grid has no focus");
        closeEditor();
        return;
    }
    // Two head rows in view: the second and the fourth word.
    const CellStore &store = edit->store();
    QVector<int> heads;
    for (int row = 1; row < store.rowCount() && heads.size() < 4; ++row) {
        if (!store.cellView(ColNro, row).isEmpty())
            heads << row;
    }
    const int rows[2] = {heads.value(1), heads.value(3)};
    QPoint points[2];
    for (int i = 0; i < 2; ++i) {
        const QRect cell = edit->visualRect(edit->model()->index(rows[i] - 1, ColString));
        if (!edit->viewport()->rect().contains(cell.center())) {
            state.SkipWithError("the rows to click are not in view");
            closeEditor();
            return;
        }
        points[i] = cell.center();
    }
    int which = 0;
    bool followed = true;
    for (auto _ : state) {
        which ^= 1;
        click(edit->viewport(), points[which]);
        QApplication::processEvents();
        state.PauseTiming();
        followed = followed && edit->row() == rows[which] && def->row() == rows[which];
        state.ResumeTiming();
    }
    if (!followed)
        state.SkipWithError("the default grid did not follow");
    closeEditor();
}

// A progress window's cost to the load: the direct load of a realistic
// table into a store, with a Progress told every ~40 ms (1) and without (0).
struct CountedProgress : Progress
{
    int reports = 0;
    bool report(qint64, qint64) override
    {
        ++reports;
        return true;
    }
};

void BM_RealLoadProgress(benchmark::State &state)
{
    const QByteArray file = BenchTable::realisticFile(int(state.range(0)));
    const LangFileReader reader(file);
    if (reader.checkFile() != LangFileReader::Error::None) {
        state.SkipWithError("generated table refused");
        return;
    }
    CountedProgress progress;
    for (auto _ : state) {
        CellStore table;
        WordFactsList facts;
        ProgressTicker ticker(state.range(1) ? &progress : nullptr, reader.wordCount());
        const TableLoad::Result read =
                TableLoad::read(reader, file, table, CodePage::latin1(), &ticker, &facts);
        if (read.error != LangFileReader::Error::None || read.cancelled) {
            state.SkipWithError("load failed");
            return;
        }
        benchmark::DoNotOptimize(facts.data());
    }
    state.counters["reports"] = double(progress.reports);
}

void BM_RealOpenEdit(benchmark::State &state)
{
    timeOpenEdit(state, int(state.range(0)), realisticPath(int(state.range(0))));
}

void BM_RealSaveEdit(benchmark::State &state)
{
    timeSaveEdit(state, int(state.range(0)), realisticPath(int(state.range(0))));
}

// The first edit after Open Edit: a letter typed into the first Word
// String (0), Add Part (1) or Add Word (2) at the top, the window settled.
// The grids share the table's columns after the load, so this is where the
// edited grid takes columns of its own.
void BM_RealFirstEdit(benchmark::State &state)
{
    const int words = int(state.range(0));
    const int kind = int(state.range(1));
    const QString path = realisticPath(words);
    for (auto _ : state) {
        state.PauseTiming();
        openBlankEditor();
        const bool loaded = openEdit(path);
        StringGrid *grid = FormMain->StringGrid1;
        grid->setFocus();
        grid->setRow(1);
        grid->setCol(ColString);
        QLineEdit *editor = nullptr;
        if (kind == 0) {
            grid->setEditingOption(true);
            grid->setEditorMode(true);
            BenchWindow::settle();
            editor = grid->inplaceEditor();
        }
        BenchWindow::settle();
        const int rows = grid->rowCount();
        state.ResumeTiming();

        if (kind == 0 && editor)
            BenchWindow::sendKey(editor, Qt::Key_A, QStringLiteral("a"));
        else if (kind == 1)
            FormMain->AddPart();
        else if (kind == 2)
            FormMain->ActionAddWordExecute(nullptr);
        BenchWindow::settle();

        state.PauseTiming();
        const bool changed = kind == 0 ? editor && grid->cells(ColString, 1).endsWith(QLatin1Char('a'))
                                       : grid->rowCount() > rows;
        closeEditor();
        state.ResumeTiming();
        if (!loaded || !changed) {
            state.SkipWithError(!loaded ? "load failed" : "the edit did not happen");
            return;
        }
    }
}

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

long pageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

double wallMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The first Open Edit of a process: this binary run again as a driver
// (see firstOpenDriver), which opens the table once into a blank editor
// and reports its wall and CPU time and the process's peak. The time of
// each iteration is the driver's wall time of the load alone.
void BM_RealFirstOpen(benchmark::State &state)
{
    const int words = int(state.range(0));
    const QString path = realisticPath(words);
    double cpu = 0, peak = 0, faults = 0;
    for (auto _ : state) {
        QProcess driver;
        driver.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--first-open"), path});
        if (!driver.waitForFinished(300000) || driver.exitCode() != 0) {
            state.SkipWithError("the driver failed");
            return;
        }
        const QList<QByteArray> figures = driver.readAllStandardOutput().trimmed().split(' ');
        if (figures.size() != 4) {
            state.SkipWithError("the driver gave no figures");
            return;
        }
        state.SetIterationTime(figures[1].toDouble() / 1e3);
        cpu = figures[0].toDouble();
        peak = figures[2].toDouble() / 1024.0;
        faults = figures[3].toDouble();
    }
    state.counters["load_cpu_ms"] = cpu;
    state.counters["peak_MB"] = peak;
    // Each fault of a fresh page costs this virtual machine some 10 us.
    state.counters["load_page_faults"] = faults;
}

BENCHMARK(BM_DecodeToRows)->Apply(sizes);
BENCHMARK(BM_DecodeParts)->Apply(sizes);
BENCHMARK(BM_OpenEdit)->Apply(sizes);
BENCHMARK(BM_SaveEdit)->Apply(sizes);
BENCHMARK(BM_SyncClick)->Apply(sizes);
BENCHMARK(BM_RealOpenEdit)->Apply(realSizes);
BENCHMARK(BM_RealLoadProgress)
        ->Args({100000, 0})->Args({100000, 1})->Args({1000000, 0})->Args({1000000, 1})
        ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealSaveEdit)->Apply(realSizes);
BENCHMARK(BM_RealFirstEdit)
        ->ArgsProduct({{100000, 1000000}, {0, 1, 2}})
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealFirstOpen)->Apply(realSizes)->UseManualTime()->Iterations(3);

} // namespace

// The driver of BM_RealFirstOpen: one Open Edit of 'path' into a blank
// editor in this fresh process; prints the load's CPU and wall time in ms
// and the process's peak in kB.
static int firstOpenDriver(const QString &path)
{
    openBlankEditor();
    const long faults = pageFaults();
    const double cpu = processCpuMs();
    const double wall = wallMs();
    const bool loaded = openEdit(path);
    const double cpuTaken = processCpuMs() - cpu;
    const double wallTaken = wallMs() - wall;
    const long faultsTaken = pageFaults() - faults;
    const long peak = statusKb("VmHWM");
    closeEditor();
    if (!loaded)
        return 1;
    printf("%.3f %.3f %ld %ld\n", cpuTaken, wallTaken, peak, faultsTaken);
    return 0;
}

int main(int argc, char **argv)
{
    return BenchFiles::runBenchmarks(argc, argv, firstOpenDriver);
}
