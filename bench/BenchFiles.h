#pragma once

// What the file benchmarks share: the prompter that answers the editor's
// dialogs, the tables written once per run, a blank editor made, loaded
// and closed, the process's memory figures, the sizes they run at, and
// their main().
#include "BenchTable.h"
#include "Forms.h"
#include "MainForm.h"
#include "Progress.h"
#include "Prompter.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace BenchFiles {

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
    bool text(QWidget *, const TextRequest &, QString *) override { return false; }
    void about(QWidget *, const QString &, const QString &) override {}
    void aboutQt(QWidget *) override {}
    std::unique_ptr<Progress> progress(QWidget *, const QString &) override { return nullptr; }
};

inline BenchPrompter *prompter = nullptr;
inline QTemporaryDir *workDir = nullptr;

inline std::map<int, QString> tablePaths;

// The generated table of 'words' words, written once per run.
inline QString tablePath(int words)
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

inline std::map<std::pair<int, unsigned>, QString> realisticPaths;

// The realistic table of 'words' words ('seed' 1 for a second, different
// one), written once per run.
inline QString realisticPath(int words, unsigned seed = 0)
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

inline int tablePathsWritten()
{
    return int(tablePaths.size() + realisticPaths.size());
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A new blank editor, shown and settled, as after start-up.
inline void openBlankEditor()
{
    createForms();
    FormMain->resize(800, 600);
    FormMain->show();
    FormMain->activateWindow();
    QApplication::processEvents();
}

inline void closeEditor()
{
    destroyForms();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Open Edit of the table into the current editor; false when it failed.
inline bool openEdit(const QString &path)
{
    prompter->openPath = path;
    prompter->messages.clear();
    FormMain->ActionOpenEditExecute(nullptr);
    QApplication::processEvents();
    return prompter->messages.isEmpty() && FormMain->holdsLanguage(FormMain->StringGrid1);
}

// A /proc/self/status field in kB, or -1.
inline long statusKb(const char *field)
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

inline void sizes(benchmark::internal::Benchmark *bench)
{
    bench->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

inline void realSizes(benchmark::internal::Benchmark *bench)
{
    bench->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

inline QtMessageHandler standardMessages = nullptr;

// The offscreen platform says so for every window shown; once per editor
// made would bury the figures.
inline void quietMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("propagateSizeHints")))
        return;
    if (standardMessages)
        standardMessages(type, context, text);
    else
        fprintf(stderr, "%s\n", qPrintable(text));
}

// Runs the benchmarks of this process under the offscreen platform, with
// the prompter answering and the tables in a temporary directory;
// 'driver', when given, runs instead for "--first-open FILE".
inline int runBenchmarks(int argc, char **argv, int (*driver)(const QString &) = nullptr)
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
    if (driver && argc == 3 && QByteArray(argv[1]) == "--first-open") {
        const int status = driver(QString::fromLocal8Bit(argv[2]));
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

} // namespace BenchFiles
