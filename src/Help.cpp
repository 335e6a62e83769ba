#include "Help.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

TFormHelp::TFormHelp(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormHelp"));
    setWindowTitle(QStringLiteral("Mini Help"));
    setFixedSize(368, 328);
    setModal(true);

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setGeometry(8, 8, 352, 280);
    Memo->setReadOnly(true);
    Memo->setPlainText(helpLines().join(QLatin1Char('\n')));
    ButtonClose = new QPushButton(QStringLiteral("Close"), this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setGeometry(287, 296, 75, 25);
    ButtonClose->setDefault(true);
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(ButtonClose); });
}

QStringList TFormHelp::helpLines()
{
    QFile file(QStringLiteral(":/help.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

void TFormHelp::ButtonCloseClick(QObject *) { accept(); }
