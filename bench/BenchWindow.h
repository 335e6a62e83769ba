#pragma once

// Driving the editor's windows in the benchmarks.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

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

} // namespace BenchWindow
