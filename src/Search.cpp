#include "Search.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

TFormSearch::TFormSearch(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormSearch"));
    setWindowTitle(QStringLiteral("Search"));
    setFixedSize(274, 61);
    setModal(false);

    EditFind = new QLineEdit(this);
    EditFind->setObjectName(QStringLiteral("EditFind"));
    EditFind->setGeometry(8, 8, 177, 21);
    ButtonFind = new QPushButton(QStringLiteral("Search"), this);
    ButtonFind->setObjectName(QStringLiteral("ButtonFind"));
    ButtonFind->setGeometry(192, 8, 75, 21);
    RadioButtonEdit = new QRadioButton(QStringLiteral("Edit"), this);
    RadioButtonEdit->setObjectName(QStringLiteral("RadioButtonEdit"));
    RadioButtonEdit->setGeometry(8, 36, 49, 17);
    RadioButtonEdit->setChecked(true);
    RadioButtonDef = new QRadioButton(QStringLiteral("Default"), this);
    RadioButtonDef->setObjectName(QStringLiteral("RadioButtonDef"));
    RadioButtonDef->setGeometry(64, 36, 57, 17);
    ButtonClose = new QPushButton(QStringLiteral("Close"), this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setGeometry(192, 32, 75, 21);
}

void TFormSearch::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow(this);
}

void TFormSearch::FormShow(QObject *) {}
void TFormSearch::ButtonFindClick(QObject *) {}
void TFormSearch::ButtonCloseClick(QObject *) { close(); }
