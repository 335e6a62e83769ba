#pragma once

// Driving the editor's windows in the benchmarks.
#include "Forms.h"
#include "StringGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

namespace BenchWindow {

// A key pressed and released on 'target', as the window system sends it.
inline void sendKey(QWidget *target, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// The events a step leaves, repaints among them, processed.
inline void settle()
{
    QApplication::processEvents();
}

// The in-place editor opened on 'grid''s current cell, or null, the
// benchmark skipped, when none opens.
inline QLineEdit *openEditor(benchmark::State &state, StringGrid *grid)
{
    grid->setEditingOption(true);
    grid->setEditorMode(true);
    settle();
    QLineEdit *editor = grid->inplaceEditor();
    if (!grid->editorMode() || !editor) {
        state.SkipWithError("no editor opened");
        return nullptr;
    }
    return editor;
}

// Each round a letter typed into 'editor' and its events settled, timed;
// then, untimed, 'check' (when given) and the letter taken back.
inline void timeKeystrokes(benchmark::State &state, QLineEdit *editor,
                           const std::function<void()> &check = {})
{
    for (auto _ : state) {
        sendKey(editor, Qt::Key_A, QStringLiteral("a"));
        settle();
        state.PauseTiming();
        if (check)
            check();
        sendKey(editor, Qt::Key_Backspace, QString());
        settle();
        state.ResumeTiming();
    }
}

// The main of a benchmark of the windows: the editor's five windows made
// under the offscreen platform, the benchmarks run, the windows destroyed.
inline int runWithWindows(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    createForms();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    destroyForms();
    return 0;
}

} // namespace BenchWindow
