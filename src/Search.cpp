/*
 * Builds the Search dialog and searches one of two word grids, the edit grid or the default grid
 * as the radio buttons choose, for a row whose Word String holds a text. The text is upper-cased
 * with the chosen language's code page and handed to TextSearch, starting at the grid's current
 * row. The grid then moves to the found row and its Word String column, and the main window's
 * click handler makes the other grid follow. Find All passes the text to the main window's Words
 * panel instead. The text and the grid choice are saved in EditorSettings on each search and read
 * back when the dialog is built.
 */
#include "Search.h"

#include "EditorSettings.h"
#include "FitToText.h"
#include "Forms.h"
#include "LangDocument.h"
#include "GridColumns.h"
#include "MainForm.h"
#include "Prompter.h"
#include "RaisedError.h"
#include "StringGrid.h"
#include "TextSearch.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include <algorithm>

TFormSearch::TFormSearch(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormSearch"));
    setWindowTitle(QStringLiteral("Search"));
    // Room on the right for Find All.
    setFixedSize(354, 61);
    setModal(false);

    EditFind = new QLineEdit(this);
    EditFind->setObjectName(QStringLiteral("EditFind"));
    EditFind->setGeometry(8, 8, 177, 21);
    ButtonFind = new QPushButton(QStringLiteral("Search"), this);
    ButtonFind->setObjectName(QStringLiteral("ButtonFind"));
    ButtonFind->setGeometry(192, 8, 75, 21);
    ButtonFind->setDefault(true);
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
    ButtonFindAll = new QPushButton(QStringLiteral("Find All"), this);
    ButtonFindAll->setObjectName(QStringLiteral("ButtonFindAll"));
    ButtonFindAll->setGeometry(272, 8, 75, 21);

    // Tab runs from the find text through the radio buttons and Close, with Find All last.
    setTabOrder(EditFind, ButtonFind);
    setTabOrder(ButtonFind, RadioButtonEdit);
    setTabOrder(RadioButtonEdit, RadioButtonDef);
    setTabOrder(RadioButtonDef, ButtonClose);
    setTabOrder(ButtonClose, ButtonFindAll);

    // Search and Find All run under runGuarded; Close calls its handler directly.
    connect(ButtonFind, &QPushButton::clicked, this,
            [this] { runGuarded(this, [this] { ButtonFindClick(ButtonFind); }); });
    connect(ButtonClose, &QPushButton::clicked, this,
            [this] { ButtonCloseClick(ButtonClose); });
    connect(ButtonFindAll, &QPushButton::clicked, this,
            [this] { runGuarded(this, [this] { ButtonFindAllClick(ButtonFindAll); }); });
    fitToText(this);

    // The last search of the last run.
    const EditorSettings settings;
    EditFind->setText(settings.searchText());
    (settings.searchDefaultGrid() ? RadioButtonDef : RadioButtonEdit)->setChecked(true);
}

void TFormSearch::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show the program asks for moves the focus to the find text; a spontaneous one from
    // the window system leaves the focus where it was.
    if (!event->spontaneous())
        FormShow(this);
}

void TFormSearch::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Centred on the main window the first time only; afterwards it opens
    // where it was left.
    if (!event->spontaneous())
        move(pos());
}

void TFormSearch::keyPressEvent(QKeyEvent *event)
{
    // Esc closes the window as Close does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        ButtonCloseClick(ButtonClose);
        return;
    }
    // Other keys go to QDialog, which presses the default Search button on Enter.
    QDialog::keyPressEvent(event);
}

void TFormSearch::FormShow(QObject *)
{
    EditFind->setFocus(Qt::OtherFocusReason);
}

void TFormSearch::ButtonFindClick(QObject *)
{
    const QString text = EditFind->text();
    const bool defaultGrid = RadioButtonDef->isChecked();
    // Letters are matched by the searched language's code page.
    const CodePage &codePage = (defaultGrid ? FormMain->defaultDocument()
                                            : FormMain->editDocument())->codePage();
    // If the upper-cased text comes out empty, as it does for an empty field, the search ends with
    // no message and nothing saved.
    const QString upperText = codePage.upper(text);
    if (upperText.isEmpty())
        return;

    // Saved before the search runs, so a text that is not found is still remembered for the next
    // run.
    EditorSettings().setSearch(text, defaultGrid);
    StringGrid *grid = defaultGrid ? FormMain->StringGridEng : FormMain->StringGrid1;
    // Gets the upper-cased text and the code page and starts from the grid's current row. A
    // negative result means no row matched.
    const int row = TextSearch::findRowUpper(grid->store(), grid->row(), upperText, codePage);
    if (row < 0) {
        Prompter::current()->message(this, QStringLiteral("String '") + text + QStringLiteral("' not found."),
                                     QStringLiteral("Search Result"), Prompter::Ok,
                                     Prompter::Icon::None);
        return;
    }
    grid->setRow(row);
    grid->setCol(ColString);
    // Called without a sender, the handler makes the other grid follow
    // although the searched grid does not have the focus.
    if (defaultGrid)
        FormMain->StringGridEngClick(nullptr);
    else
        FormMain->StringGrid1Click(nullptr);
}

void TFormSearch::ButtonCloseClick(QObject *)
{
    close();
}

void TFormSearch::ButtonFindAllClick(QObject *)
{
    const QString text = EditFind->text();
    // The raw text is checked here, not its upper-cased form.
    if (text.isEmpty())
        return;
    // The grid choice is saved with the text, although Find All goes to the Words panel whichever
    // grid is chosen.
    EditorSettings().setSearch(text, RadioButtonDef->isChecked());
    FormMain->findAllWords(text);
}
