#include "RaisedError.h"

#include "Prompter.h"

#include <exception>

void raiseText(const QString &text)
{
    throw RaisedText{text};
}

bool runGuarded(QWidget *parent, const std::function<void()> &handler)
{
    QString text;
    try {
        handler();
        return true;
    } catch (const RaisedText &raised) {
        text = raised.text;
    } catch (const std::exception &e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
        text = QStringLiteral("Unexpected error.");
    }
    // Shown outside the handler, so a box that runs its own event loop is
    // not inside a catch block.
    Prompter::current()->errorBox(parent, text);
    return false;
}
