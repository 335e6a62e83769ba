/*
 * A modal help dialog at fixed pixel positions whose read-only text comes from a help resource,
 * which helpLines() splits into lines. The Close button and plain Esc both end the dialog through
 * ButtonCloseClick, which accepts it.
 */
#include "Help.h"

#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

TFormHelp::TFormHelp(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormHelp"));
    setWindowTitle(QStringLiteral("Mini Help"));
    setFixedSize(368, 328);
    setModal(true);
    // A fixed place on the screen, not centred; later showings keep
    // wherever the user left it.
    move(302, 134);

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setGeometry(8, 8, 352, 280);
    Memo->setReadOnly(true);
    Memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo->setTabChangesFocus(true);
    // Joining with newlines undoes helpLines()' split, so the memo shows the resource minus one
    // trailing newline.
    Memo->setPlainText(helpLines().join(QLatin1Char('\n')));

    ButtonClose = new QPushButton(QStringLiteral("Close"), this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setGeometry(287, 296, 75, 25);
    ButtonClose->setDefault(true);

    setTabOrder(Memo, ButtonClose);
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(ButtonClose); });
}

QStringList TFormHelp::helpLines()
{
    QFile file(QStringLiteral(":/help.txt"));
    // A missing or unreadable resource gives an empty list, and the memo stays blank.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // Dropping one trailing newline keeps split() from yielding a final empty entry; for example,
    // "a\nb\n" becomes ["a", "b"].
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

void TFormHelp::keyPressEvent(QKeyEvent *event)
{
    // Esc closes the window as Close does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Only Esc with no modifier is taken here; with any modifier the key falls through to
        // QDialog's own handling.
        event->accept();
        ButtonCloseClick(ButtonClose);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormHelp::ButtonCloseClick(QObject *)
{
    // accept() rather than reject(), so Close and plain Esc both end exec() with Accepted.
    accept();
}
