#include "Convert.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

TFormChange::TFormChange(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FormChange"));
    setWindowTitle(QStringLiteral("Change Font"));
    setFixedSize(209, 74);
    setModal(true);

    Label1 = new QLabel(QStringLiteral("From"), this);
    Label1->setGeometry(16, 12, 23, 13);
    ComboBoxFrom = new QComboBox(this);
    ComboBoxFrom->setObjectName(QStringLiteral("ComboBoxFrom"));
    ComboBoxFrom->setGeometry(48, 8, 49, 21);
    Label2 = new QLabel(QStringLiteral("To"), this);
    Label2->setGeometry(120, 12, 13, 13);
    ComboBoxTo = new QComboBox(this);
    ComboBoxTo->setObjectName(QStringLiteral("ComboBoxTo"));
    ComboBoxTo->setGeometry(144, 8, 49, 21);
    for (int font = 0; font <= 10; ++font) {
        ComboBoxFrom->addItem(QString::number(font));
        ComboBoxTo->addItem(QString::number(font));
    }
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(16, 40, 81, 25);
    Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->setGeometry(112, 40, 83, 25);
}

void TFormChange::keyPressEvent(QKeyEvent *event)
{
    QDialog::keyPressEvent(event);
}

void TFormChange::OKClick(QObject *) { accept(); }
void TFormChange::CancelClick(QObject *) { reject(); }
