/*
 * Builds the Change Font dialog in code: two fixed lists of fonts 0 to 10, plus OK and Cancel
 * buttons, placed at set positions and then fitted to their text. OK runs the font change on the
 * main form's edit document under a progress prompt, lets the main form follow the document, and
 * closes the dialog with accept. Cancel and a bare Esc close it with reject.
 */
#include "Convert.h"

#include "CellText.h"
#include "FitToText.h"
#include "Forms.h"
#include "GridColumns.h"
#include "LangDocument.h"
#include "MainForm.h"
#include "Progress.h"
#include "Prompter.h"
#include "StringGrid.h"

#include <QComboBox>
#include <QHideEvent>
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
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 12, 23, 13);
    ComboBoxFrom = new QComboBox(this);
    ComboBoxFrom->setObjectName(QStringLiteral("ComboBoxFrom"));
    ComboBoxFrom->setGeometry(48, 8, 49, 21);
    Label2 = new QLabel(QStringLiteral("To"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(120, 12, 13, 13);
    ComboBoxTo = new QComboBox(this);
    ComboBoxTo->setObjectName(QStringLiteral("ComboBoxTo"));
    ComboBoxTo->setGeometry(144, 8, 49, 21);
    // Both lists hold 0 to 10 in order, so a list's current index is the font number that OKClick
    // passes to changeFont.
    for (QComboBox *list : {ComboBoxFrom, ComboBoxTo}) {
        list->setEditable(false);
        for (int font = 0; font <= 10; ++font)
            list->addItem(QString::number(font));
        list->setCurrentIndex(0);
    }

    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(16, 40, 81, 25);
    OK->setDefault(true);
    Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->setGeometry(112, 40, 83, 25);

    setTabOrder(ComboBoxFrom, ComboBoxTo);
    setTabOrder(ComboBoxTo, OK);
    setTabOrder(OK, Cancel);

    // Each button passes itself as the sender that its handler takes.
    connect(OK, &QPushButton::clicked, this, [this] { OKClick(OK); });
    connect(Cancel, &QPushButton::clicked, this, [this] { CancelClick(Cancel); });
    fitToText(this);
}

void TFormChange::keyPressEvent(QKeyEvent *event)
{
    // Esc is Cancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        CancelClick(Cancel);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormChange::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Centred on the main window the first time only; afterwards it opens
    // where it was left.
    if (!event->spontaneous())
        move(pos());
}

void TFormChange::OKClick(QObject *)
{
    LangDocument *document = FormMain->editDocument();
    {
        // The progress object lives only inside this block, so it is gone before
        // followEditDocument runs.
        const std::unique_ptr<Progress> progress =
            Prompter::current()->progress(FormMain, QStringLiteral("Changing fonts..."));
        // OK marks the table changed even when no Font cell read as 'from',
        // as a step that undo takes back; a cancelled change leaves it as
        // it was.
        document->changeFont(ComboBoxFrom->currentIndex(), ComboBoxTo->currentIndex(), progress.get(),
                             LangDocument::Unchanged::AsStep);
    }
    // The main form is told about the changed document before the dialog closes.
    FormMain->followEditDocument();
    accept();
}

void TFormChange::CancelClick(QObject *)
{
    reject();
}
