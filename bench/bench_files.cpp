// Loading and saving whole tables, the click that moves the default grid,
// and the memory the editor needs for a large table. Each editor action
// runs through the main window under the offscreen platform, with its file
// dialogs answered by a prompter, and includes the event processing that
// lays out and paints the shown window.
#include "BenchTable.h"
#include "Forms.h"
#include "GridColumns.h"
#include "MainForm.h"
#include "Prompter.h"
#include "WordRows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// Answers the open dialog with the table to load and the save dialog with
// a file in a temporary directory. Any message box is a failure of the
// benchmark: a load or save that went as it should shows none.
class BenchPrompter : public Prompter
{
public:
    QString openPath;
    QString savePath;
    QStringList messages;

    Button message(QWidget *, const QString &text, const QString &, Buttons, Icon) override
    {
        messages << text;
        return Ok;
    }
    void errorBox(QWidget *, const QString &text) override { messages << text; }
    QString openFileName(QWidget *, const FileRequest &) override { return openPath; }
    QString saveFileName(QWidget *, const FileRequest &) override { return savePath; }
    bool number(QWidget *, const NumberRequest &, int *) override { return false; }
    void about(QWidget *, const QString &, const QString &) override {}
    void aboutQt(QWidget *) override {}
};

BenchPrompter *prompter = nullptr;
QTemporaryDir *workDir = nullptr;

std::map<int, QString> tablePaths;

int tablePathsWritten()
{
    return int(tablePaths.size());
}

// The generated table of 'words' words, written once per run.
QString tablePath(int words)
{
    auto found = tablePaths.find(words);
    if (found != tablePaths.end())
        return found->second;
    const QString path = workDir->filePath(QStringLiteral("table-%1.vkl").arg(words));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(BenchTable::languageFile(words));
    file.close();
    tablePaths.emplace(words, path);
    return path;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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

// A new blank editor, shown and settled, as after start-up.
void openBlankEditor()
{
    createForms();
    FormMain->resize(800, 600);
    FormMain->show();
    FormMain->activateWindow();
    QApplication::processEvents();
}

void closeEditor()
{
    destroyForms();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Open Edit of the table into the current editor; false when it failed.
bool openEdit(const QString &path)
{
    prompter->openPath = path;
    prompter->messages.clear();
    FormMain->ActionOpenEditExecute(nullptr);
    QApplication::processEvents();
    return prompter->messages.isEmpty() && FormMain->holdsLanguage(FormMain->StringGrid1);
}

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
void BM_OpenEdit(benchmark::State &state)
{
    const int words = int(state.range(0));
    const QString path = tablePath(words);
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

// --- Save Edit ---------------------------------------------------------------

// Save Edit of a table just loaded, unchanged; the file it writes must be
// the one loaded.
void BM_SaveEdit(benchmark::State &state)
{
    const int words = int(state.range(0));
    const QString path = tablePath(words);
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

// --- memory ------------------------------------------------------------------

// A /proc/self/status field in kB, or -1.
long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    // A /proc file has no size: read it to its end rather than ask atEnd.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Starts a new peak at the present resident size.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The process's peak resident size with the table loaded into a blank
// editor, both grids holding it, and what the table added to the blank
// editor's size. Memory freed by an earlier editor stays with the process
// and would hide the table's part, so this runs once per process: one
// iteration, one repetition, no other benchmark before it.
void BM_PeakMemory(benchmark::State &state)
{
    static bool ranBefore = false;
    if (ranBefore || tablePathsWritten() > 0) {
        state.SkipWithError("run it alone: --benchmark_filter=BM_PeakMemory/<words>/ "
                            "--benchmark_repetitions=1");
        return;
    }
    ranBefore = true;
    const int words = int(state.range(0));
    const QString path = tablePath(words);
    long blank = 0, peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        openBlankEditor();
        resetPeak();
        blank = statusKb("VmHWM");
        state.ResumeTiming();
        const bool loaded = openEdit(path);
        state.PauseTiming();
        peak = statusKb("VmHWM");
        const bool both = FormMain->holdsLanguage(FormMain->StringGridEng)
                && FormMain->StringGridEng->rowCount() == FormMain->StringGrid1->rowCount();
        closeEditor();
        state.ResumeTiming();
        if (!loaded || !both || blank < 0 || peak < 0) {
            state.SkipWithError("load failed or no memory figures");
            return;
        }
    }
    state.counters["peak_MB"] = double(peak) / 1024.0;
    state.counters["blank_MB"] = double(blank) / 1024.0;
    state.counters["table_MB"] = double(peak - blank) / 1024.0;
}

void sizes(benchmark::internal::Benchmark *bench)
{
    bench->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PeakMemory)->Apply(sizes)->Iterations(1);
BENCHMARK(BM_DecodeToRows)->Apply(sizes);
BENCHMARK(BM_DecodeParts)->Apply(sizes);
BENCHMARK(BM_OpenEdit)->Apply(sizes);
BENCHMARK(BM_SaveEdit)->Apply(sizes);
BENCHMARK(BM_SyncClick)->Apply(sizes);

} // namespace

static QtMessageHandler standardMessages = nullptr;

// The offscreen platform says so for every window shown; once per editor
// made would bury the figures.
static void quietMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("propagateSizeHints")))
        return;
    if (standardMessages)
        standardMessages(type, context, text);
    else
        fprintf(stderr, "%s\n", qPrintable(text));
}

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    standardMessages = qInstallMessageHandler(quietMessages);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    workDir = &dir;
    BenchPrompter answers;
    prompter = &answers;
    Prompter::install(&answers);

    benchmark::AddCustomContext("qt_version", qVersion());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Prompter::install(nullptr);
    return 0;
}
