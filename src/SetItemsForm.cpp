#include "SetItemsForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

TFormSetItems::TFormSetItems(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormSetItems"));
    setWindowTitle(QStringLiteral("Word Count"));
    setFixedSize(193, 74);
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Number of Words :"), this);
    Label1->move(16, 14);
    MaskEditItems = new QLineEdit(this);
    MaskEditItems->setObjectName(QStringLiteral("MaskEditItems"));
    MaskEditItems->setGeometry(120, 8, 57, 21);
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setGeometry(16, 40, 75, 25);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(104, 40, 75, 25);
}

void TFormSetItems::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow(this);
}

void TFormSetItems::FormShow(QObject *) {}
void TFormSetItems::ButtonOkClick(QObject *) { accept(); }
void TFormSetItems::ButtonCancelClick(QObject *) { reject(); }
