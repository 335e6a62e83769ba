// Loading and saving whole tables, the click that moves the default grid,
// and the memory the editor needs for a large table. Each editor action
// runs through the main window under the offscreen platform, with its file
// dialogs answered by a prompter, and includes the event processing that
// lays out and paints the shown window.
#include "BenchTable.h"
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
    std::unique_ptr<Progress> progress(QWidget *, const QString &) override { return nullptr; }
};

BenchPrompter *prompter = nullptr;
QTemporaryDir *workDir = nullptr;

std::map<int, QString> tablePaths;

int tablePathsWritten();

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

std::map<std::pair<int, unsigned>, QString> realisticPaths;

// The realistic table of 'words' words ('seed' 1 for a second, different
// one), written once per run.
QString realisticPath(int words, unsigned seed = 0)
{
    auto found = realisticPaths.find({words, seed});
    if (found != realisticPaths.end())
        return found->second;
    const QString path =
            workDir->filePath(QStringLiteral("real-%1-%2.vkl").arg(words).arg(seed));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(BenchTable::realisticFile(words, seed));
    file.close();
    realisticPaths.emplace(std::make_pair(words, seed), path);
    return path;
}

int tablePathsWritten()
{
    return int(tablePaths.size() + realisticPaths.size());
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
// True for the first benchmark of the process, before any table was
// written; a peak taken later would hold what earlier ones left.
bool runsAlone(benchmark::State &state)
{
    static bool ranBefore = false;
    if (ranBefore || tablePathsWritten() > 0) {
        state.SkipWithError("run it alone: --benchmark_filter=BM_PeakMemory/<words>/ "
                            "--benchmark_repetitions=1");
        return false;
    }
    ranBefore = true;
    return true;
}

// The peak while 'load' opens tables into a blank editor ('load' false when
// it failed).
void measurePeak(benchmark::State &state, const std::function<bool()> &load,
                 bool bothGrids = true)
{
    long blank = 0, peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        openBlankEditor();
        resetPeak();
        blank = statusKb("VmHWM");
        state.ResumeTiming();
        const bool loaded = load();
        state.PauseTiming();
        peak = statusKb("VmHWM");
        const bool both = !bothGrids
                || (FormMain->holdsLanguage(FormMain->StringGridEng)
                    && FormMain->holdsLanguage(FormMain->StringGrid1));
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

void BM_PeakMemory(benchmark::State &state)
{
    if (!runsAlone(state))
        return;
    const QString path = tablePath(int(state.range(0)));
    measurePeak(state, [&] {
        return openEdit(path)
                && FormMain->StringGridEng->rowCount() == FormMain->StringGrid1->rowCount();
    });
}

// --- the realistic shape -----------------------------------------------------

// The display texts of a table held as plainly as they can be: the Word
// String texts of all rows in one character buffer, and for each row where
// its text lies and the bytes its Full, Word and Font texts show (those
// are the shared forms CellText::hexForm gives); Nro and Item are the
// shared forms of the word's number.
struct PlainTexts
{
    struct Row
    {
        quint32 offset;
        quint32 length;
        qint32 number;  // 0 on a part row
        quint8 full, word, font;
    };
    std::vector<Row> rows;
    std::vector<char16_t> chars;
};

// Calls part(length, font, letters) for every part of word k as the loader
// reads it; false when the word is refused.
template<typename Part>
bool plainParts(const LangFileReader &reader, const uchar *bytes, qsizetype size, quint32 k,
                Part &&part)
{
    qsizetype at = qsizetype(reader.recordPosition(k));
    if (at >= size || bytes[at] > 150 || bytes[at] > reader.recordByteCount(k))
        return false;
    const int full = bytes[at++];
    int read = 0;
    while (read < full) {
        if (at + 2 > size || at + 2 + bytes[at] > size)
            return false;
        const int length = bytes[at];
        part(length, bytes[at + 1], bytes + at + 2);
        if (length == 0)
            break;
        at += 2 + length;
        read += length;
    }
    return true;
}

// The characters of a part's Word String text, escapes included.
qsizetype plainTextLength(int length, int font, const uchar *letters)
{
    const CodePage &latin1 = CodePage::latin1();
    qsizetype n = length;
    for (int i = 0; i < length; ++i) {
        const uchar b = letters[i];
        if (b == 0xFF)
            continue;
        const char16_t c = latin1.cellCharacter(b);
        if (font != 0 || c == 0
            || (c == u'\\' && i + 1 < length && latin1.cellCharacter(letters[i + 1]) == u'x'))
            n += 3;
    }
    return n;
}

// The floor of a load: the file checked, every word decoded and the texts
// of its rows built, with no store and no grid behind them. Rows and
// characters are counted first, so that each list is made once.
bool plainDecode(const QByteArray &file, PlainTexts *out)
{
    const LangFileReader reader(file);
    if (reader.checkFile() != LangFileReader::Error::None)
        return false;
    const quint32 count = reader.wordCount();
    const auto *bytes = reinterpret_cast<const uchar *>(file.constData());
    const qsizetype size = file.size();
    qsizetype rows = 0, chars = 0;
    for (quint32 k = 1; k <= count; ++k) {
        int parts = 0;
        if (!plainParts(reader, bytes, size, k, [&](int length, int font, const uchar *letters) {
                ++parts;
                chars += plainTextLength(length, font, letters);
            }))
            return false;
        rows += qMax(1, parts);
    }
    out->rows.resize(size_t(rows));
    out->chars.resize(size_t(chars));
    const CodePage &latin1 = CodePage::latin1();
    static const char Hex[] = "0123456789ABCDEF";
    PlainTexts::Row *row = out->rows.data();
    char16_t *put = out->chars.data();
    for (quint32 k = 1; k <= count; ++k) {
        *row = {quint32(put - out->chars.data()), 0, qint32(k),
                bytes[reader.recordPosition(k)], 0, 0};
        bool first = true;
        plainParts(reader, bytes, size, k, [&](int length, int font, const uchar *letters) {
            if (!first)
                *++row = {quint32(put - out->chars.data()), 0, 0, 0, 0, 0};
            first = false;
            char16_t *start = put;
            for (int i = 0; i < length; ++i) {
                const uchar b = letters[i];
                const char16_t c = latin1.cellCharacter(b);
                if (b == 0xFF) {
                    *put++ = u'|';
                } else if (font != 0 || c == 0
                           || (c == u'\\' && i + 1 < length
                               && latin1.cellCharacter(letters[i + 1]) == u'x')) {
                    *put++ = u'\\';
                    *put++ = u'x';
                    *put++ = char16_t(Hex[b >> 4]);
                    *put++ = char16_t(Hex[b & 0xF]);
                } else {
                    *put++ = c;
                }
            }
            row->length = quint32(put - start);
            row->word = quint8(length);
            row->font = quint8(font);
        });
        ++row;
    }
    return true;
}

// The floor of a save: the file of the texts, every "\x" code read back,
// then written as the editor writes a file.
bool plainEncodeAndWrite(const PlainTexts &texts, const QString &path)
{
    int words = 0;
    for (const PlainTexts::Row &row : texts.rows)
        words += row.number != 0;
    const qsizetype header = 4 * (qsizetype(words) + 1);
    QByteArray file(header + qsizetype(texts.rows.size()) * 3 + qsizetype(texts.chars.size()),
                    Qt::Uninitialized);
    char *put = file.data() + header;
    qToLittleEndian<quint32>(quint32(words), file.data());
    int k = 0;
    for (const PlainTexts::Row &row : texts.rows) {
        if (row.number != 0) {
            ++k;
            qToLittleEndian<quint32>(quint32(put - file.data() - header), file.data() + 4 * qsizetype(k));
            *put++ = char(row.full);
        }
        if (row.length == 0)
            continue;
        *put++ = char(row.word);
        *put++ = char(row.font);
        const char16_t *c = texts.chars.data() + row.offset;
        const char16_t *end = c + row.length;
        while (c < end) {
            if (*c == u'|') {
                *put++ = char(0xFF);
                ++c;
            } else if (*c == u'\\' && end - c >= 4 && c[1] == u'x') {
                *put++ = char(CellText::hexDigitValue(c[2]) * 16 + CellText::hexDigitValue(c[3]));
                c += 4;
            } else {
                *put++ = char(*c++);
            }
        }
    }
    file.truncate(put - file.data());
    return WholeFile::replace(path, file) == WholeFile::WriteStatus::Ok;
}

void BM_RealDecode(benchmark::State &state)
{
    const QByteArray file = BenchTable::realisticFile(int(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        PlainTexts texts;
        if (!plainDecode(file, &texts)) {
            state.SkipWithError("generated table refused");
            return;
        }
        rows = int(texts.rows.size());
        benchmark::DoNotOptimize(texts.chars.data());
    }
    state.counters["rows"] = double(rows);
    state.counters["bytes"] = double(file.size());
}

void BM_RealEncode(benchmark::State &state)
{
    const int words = int(state.range(0));
    const QByteArray file = BenchTable::realisticFile(words);
    PlainTexts texts;
    if (!plainDecode(file, &texts)) {
        state.SkipWithError("generated table refused");
        return;
    }
    const QString path = workDir->filePath(QStringLiteral("plain-%1.vkl").arg(words));
    for (auto _ : state) {
        if (!plainEncodeAndWrite(texts, path)) {
            state.SkipWithError("write failed");
            return;
        }
    }
    if (readAll(path) != file)
        state.SkipWithError("the plain encode differs from the table");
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

// Peak memory of the realistic table: mirrored into both grids (1), or
// another table of the same size opened into the default grid after (2).
void BM_RealPeakMemory(benchmark::State &state)
{
    if (!runsAlone(state))
        return;
    const int words = int(state.range(0));
    const QString edit = realisticPath(words);
    const QString def = state.range(1) == 2 ? realisticPath(words, 1) : QString();
    measurePeak(state, [&] {
        if (!openEdit(edit))
            return false;
        if (def.isEmpty())
            return FormMain->StringGridEng->rowCount() == FormMain->StringGrid1->rowCount();
        prompter->openPath = def;
        FormMain->ActionOpenDefExecute(nullptr);
        QApplication::processEvents();
        return prompter->messages.isEmpty()
                && FormMain->StringGridEng->rowCount() != FormMain->StringGrid1->rowCount();
    });
}

// The floor's peak: the file read and its texts held, over the same blank
// editor.
void BM_RealFloorMemory(benchmark::State &state)
{
    if (!runsAlone(state))
        return;
    const QString path = realisticPath(int(state.range(0)));
    PlainTexts texts;
    measurePeak(state, [&] { return plainDecode(readAll(path), &texts); }, false);
}

void realSizes(benchmark::internal::Benchmark *bench)
{
    bench->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

void realPeaks(benchmark::internal::Benchmark *bench)
{
    for (int words : {10000, 100000, 1000000}) {
        bench->Args({words, 1});
        bench->Args({words, 2});
    }
    bench->Unit(benchmark::kMillisecond);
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
BENCHMARK(BM_RealDecode)->Apply(realSizes);
BENCHMARK(BM_RealEncode)->Apply(realSizes);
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
BENCHMARK(BM_RealPeakMemory)->Apply(realPeaks)->Iterations(1);
BENCHMARK(BM_RealFloorMemory)->Apply(realSizes)->Iterations(1);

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
    if (argc == 3 && QByteArray(argv[1]) == "--first-open") {
        const int status = firstOpenDriver(QString::fromLocal8Bit(argv[2]));
        Prompter::install(nullptr);
        return status;
    }

    benchmark::AddCustomContext("qt_version", qVersion());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Prompter::install(nullptr);
    return 0;
}
