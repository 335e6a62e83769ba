#pragma once

#include <QString>
#include <functional>

class QWidget;

// A failure raised as its message text, as loading, saving and renumbering
// do. Caught by the operation that started the work, or by runGuarded.
struct RaisedText
{
    QString text;
};

[[noreturn]] void raiseText(const QString &text);

// Runs an event handler; an error escaping it is shown in the application's
// error box and the program goes on. Returns false when one escaped.
bool runGuarded(QWidget *parent, const std::function<void()> &handler);
