#pragma once

// Driving the editor's windows in the benchmarks.
#include "Forms.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>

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
