/*
 * Builds the Replace dialog by hand and drives find-and-replace over the edit document's Word
 * Strings. Each button first refreshes the scope choice, then reads the controls into a
 * TextReplace through replacement() and a ReplaceScope through scope(). findFrom asks the scope
 * for the next match and moves the main window's grid to it. m_found holds the last match shown:
 * Find Next goes on after it, Replace acts on it only while the grid is still on its row, and
 * Replace All drops it. Results go to the main window's status bar or to a message box.
 */
#include "ReplaceForm.h"

#include "FitToText.h"
#include "Forms.h"
#include "LangDocument.h"
#include "MainForm.h"
#include "Progress.h"
#include "Prompter.h"
#include "RaisedError.h"
#include "StatusPanels.h"
#include "StringGrid.h"
#include "TranslationStatus.h"
#include "TypingRules.h"
#include "WordReplace.h"

#include <QCheckBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

namespace {

// How long a status message of the window stays.
constexpr int kMessageTime = 5000;

} // namespace

TFormReplace::TFormReplace(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormReplace"));
    setWindowTitle(QStringLiteral("Replace"));
    setFixedSize(381, 144);
    setModal(false);

    // Names each widget and sets its geometry in fixed pixels; fitToText adjusts the layout
    // afterwards.
    auto place = [this](QWidget *widget, const char *name, const QRect &geometry) {
        widget->setObjectName(QString::fromLatin1(name));
        widget->setGeometry(geometry);
    };
    LabelFind = new QLabel(QStringLiteral("Fi&nd:"), this);
    place(LabelFind, "LabelFind", QRect(8, 12, 84, 14));
    EditFind = new QLineEdit(this);
    place(EditFind, "EditFind", QRect(96, 8, 188, 22));
    LabelFind->setBuddy(EditFind);
    LabelReplace = new QLabel(QStringLiteral("Re&place with:"), this);
    place(LabelReplace, "LabelReplace", QRect(8, 38, 84, 14));
    EditReplace = new QLineEdit(this);
    place(EditReplace, "EditReplace", QRect(96, 34, 188, 22));
    LabelReplace->setBuddy(EditReplace);

    CheckBoxRegExp = new QCheckBox(QStringLiteral("Regular e&xpression"), this);
    place(CheckBoxRegExp, "CheckBoxRegExp", QRect(8, 64, 140, 20));
    CheckBoxMatchCase = new QCheckBox(QStringLiteral("Match &case"), this);
    place(CheckBoxMatchCase, "CheckBoxMatchCase", QRect(152, 64, 132, 20));
    CheckBoxWholeWords = new QCheckBox(QStringLiteral("&Whole words"), this);
    place(CheckBoxWholeWords, "CheckBoxWholeWords", QRect(8, 88, 140, 20));
    CheckBoxSymbolFonts = new QCheckBox(QStringLiteral("Also &symbol fonts"), this);
    place(CheckBoxSymbolFonts, "CheckBoxSymbolFonts", QRect(152, 88, 132, 20));

    RadioButtonAllWords = new QRadioButton(QStringLiteral("&All words"), this);
    place(RadioButtonAllWords, "RadioButtonAllWords", QRect(8, 118, 88, 20));
    RadioButtonAllWords->setChecked(true);
    RadioButtonShownWords = new QRadioButton(QStringLiteral("Words sh&own in the Words panel"), this);
    place(RadioButtonShownWords, "RadioButtonShownWords", QRect(100, 118, 224, 20));

    ButtonFindNext = new QPushButton(QStringLiteral("&Find Next"), this);
    place(ButtonFindNext, "ButtonFindNext", QRect(292, 8, 81, 23));
    ButtonFindNext->setDefault(true);
    ButtonReplace = new QPushButton(QStringLiteral("&Replace"), this);
    place(ButtonReplace, "ButtonReplace", QRect(292, 36, 81, 23));
    ButtonReplaceAll = new QPushButton(QStringLiteral("Replace A&ll"), this);
    place(ButtonReplaceAll, "ButtonReplaceAll", QRect(292, 64, 81, 23));
    ButtonClose = new QPushButton(QStringLiteral("Close"), this);
    place(ButtonClose, "ButtonClose", QRect(292, 92, 81, 23));

    QWidget *order[] = {EditFind, EditReplace, CheckBoxRegExp, CheckBoxMatchCase, CheckBoxWholeWords,
                        CheckBoxSymbolFonts, RadioButtonAllWords, RadioButtonShownWords, ButtonFindNext,
                        ButtonReplace, ButtonReplaceAll, ButtonClose};
    // Links each widget to the next one in the array. The loop stops one short, because the last
    // widget has no next one.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // The three search buttons run their handlers under runGuarded; Close calls its handler
    // directly.
    connect(ButtonFindNext, &QPushButton::clicked, this,
            [this] { runGuarded(this, [this] { ButtonFindNextClick(ButtonFindNext); }); });
    connect(ButtonReplace, &QPushButton::clicked, this,
            [this] { runGuarded(this, [this] { ButtonReplaceClick(ButtonReplace); }); });
    connect(ButtonReplaceAll, &QPushButton::clicked, this,
            [this] { runGuarded(this, [this] { ButtonReplaceAllClick(ButtonReplaceAll); }); });
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(ButtonClose); });
    // The buttons' texts are longer than the other windows' ones: they take
    // the room their font needs, and fitToText moves what they reach.
    for (QPushButton *button : {ButtonFindNext, ButtonReplace, ButtonReplaceAll, ButtonClose})
        button->resize(button->size().expandedTo(button->sizeHint()));
    fitToText(this);
    // Sets the scope's starting state, so the Words-panel choice is enabled only if the main
    // window already offers shownWords.
    updateScope();
}

void TFormReplace::updateScope()
{
    // With no FormMain or no shownWords the second choice is disabled. All words is then checked,
    // so the selection never rests on a disabled button.
    const bool panel = FormMain && FormMain->shownWords;
    RadioButtonShownWords->setEnabled(panel);
    if (!panel)
        RadioButtonAllWords->setChecked(true);
}

void TFormReplace::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system. Only a show the program asks for
    // refreshes the scope and gives the find text the focus, all selected, so typing replaces it.
    if (event->spontaneous())
        return;
    updateScope();
    EditFind->setFocus(Qt::OtherFocusReason);
    EditFind->selectAll();
}

void TFormReplace::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Centred on the main window the first time only; afterwards it opens
    // where it was left.
    if (!event->spontaneous())
        move(pos());
}

void TFormReplace::keyPressEvent(QKeyEvent *event)
{
    // Esc closes the window as Close does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        ButtonCloseClick(ButtonClose);
        return;
    }
    // Other keys go to QDialog, which presses the default Find Next button on Enter.
    QDialog::keyPressEvent(event);
}

std::optional<TextReplace> TFormReplace::replacement()
{
    TextReplace::Options options;
    options.find = EditFind->text();
    options.replacement = EditReplace->text();
    options.regularExpression = CheckBoxRegExp->isChecked();
    options.matchCase = CheckBoxMatchCase->isChecked();
    options.wholeWords = CheckBoxWholeWords->isChecked();
    // Checked only after the options are filled, so an empty find text ends quietly, without a
    // message.
    if (options.find.isEmpty())
        return std::nullopt;
    // Letters are told from their capitals by the edit language's code page.
    TextReplace replace(options, FormMain->editDocument()->codePage());
    // Options that TextReplace rejects are reported with its own error text, and nothing is
    // searched.
    if (!replace.isValid()) {
        Prompter::current()->message(this, replace.errorText(), QStringLiteral("Replace"), Prompter::Ok,
                                     Prompter::Icon::Warning);
        return std::nullopt;
    }
    return replace;
}

ReplaceScope TFormReplace::scope() const
{
    const bool symbolFonts = CheckBoxSymbolFonts->isChecked();
    // The Words-panel choice counts only while shownWords is set. The word list is taken from the
    // panel at this moment, so each call sees its current words; otherwise the All words scope is
    // built. Both follow the symbol-fonts check box.
    if (RadioButtonShownWords->isChecked() && FormMain->shownWords)
        return ReplaceScope(FormMain->shownWords(), symbolFonts);
    return ReplaceScope(symbolFonts);
}

void TFormReplace::showMessage(const QString &text)
{
    // The message goes to the main window's status bar and is removed after kMessageTime
    // milliseconds.
    FormMain->StatusBar->showMessage(text, kMessageTime);
}

void TFormReplace::findFrom(const TextReplace &replace, int row, qsizetype from)
{
    LangDocument *document = FormMain->editDocument();
    // An invalid result is reported as not found and leaves m_found invalid, so the next Replace
    // searches before it replaces anything.
    m_found = scope().findNext(document->store(), replace, row, from);
    if (!m_found.isValid()) {
        Prompter::current()->message(this, QStringLiteral("String '") + replace.options().find
                                             + QStringLiteral("' not found."),
                                     QStringLiteral("Replace"), Prompter::Ok, Prompter::Icon::None);
        return;
    }
    // The grid goes to the word's Word String, the keyboard with it.
    FormMain->goToWord(FormMain->translationStatus()->wordAt(m_found.row) + 1, m_found.row);
    // wrapped means the search passed the last word and went on from the first. Otherwise an older
    // status message is cleared, so it does not linger beside the new match.
    if (m_found.wrapped)
        showMessage(QStringLiteral("Passed the last word, went on from the first."));
    else
        FormMain->StatusBar->clearMessage();
}

void TFormReplace::ButtonFindNextClick(QObject *)
{
    updateScope();
    const std::optional<TextReplace> replace = replacement();
    if (!replace)
        return;
    const int row = FormMain->StringGrid1->row();
    qsizetype from = 0;
    // On from the match shown last, while the grid is still on its row.
    if (m_found.isValid() && m_found.row == row)
        from = m_found.match.length > 0 ? m_found.match.end() : m_found.match.start + 1;
    // While the grid is still on the last match's row, the search resumes past that match. A match
    // of length 3 at 5 resumes at 8. An empty match at 5, which a regular expression can give,
    // resumes at 6 so it is not found again. On any other row the search starts at 0.
    findFrom(*replace, row, from);
}

void TFormReplace::ButtonReplaceClick(QObject *Sender)
{
    updateScope();
    const std::optional<TextReplace> replace = replacement();
    if (!replace)
        return;
    StringGrid *grid = FormMain->StringGrid1;
    const int row = grid->row();
    // Nothing shown to replace on this row: Replace finds first.
    if (!m_found.isValid() || m_found.row != row) {
        // The Sender is passed on, so the search runs as if Find Next had been clicked.
        ButtonFindNextClick(Sender);
        return;
    }
    // A step is made with the cell's editor closed, so that the grid does
    // not write the editor's text back over it.
    grid->setEditorMode(false);
    LangDocument *document = FormMain->editDocument();
    // replaceMatch gets this position's address and may set it; in the Replaced case the next
    // search starts from there.
    qsizetype end = m_found.match.end();
    const WordReplace::Result result = document->replaceMatch(*replace, scope(), row, m_found.match, &end);
    // Runs whatever the result, before the result is acted on.
    FormMain->showReplaced();
    switch (result) {
    case WordReplace::Result::Replaced:
        findFrom(*replace, row, end);
        return;
    // m_found is left as it was, so pressing Replace again meets the same match and the same
    // limit.
    case WordReplace::Result::TooLong:
        showMessage(QStringLiteral("Not replaced: a part would have more than %1 letters.")
                            .arg(TypingRules::MaxPartLetters));
        return;
    case WordReplace::Result::NoMatch:
        // The text changed since it was found: find again from its start.
        findFrom(*replace, row, m_found.match.start);
        return;
    }
}

void TFormReplace::ButtonReplaceAllClick(QObject *)
{
    updateScope();
    const std::optional<TextReplace> replace = replacement();
    if (!replace)
        return;
    StringGrid *grid = FormMain->StringGrid1;
    // The cell editor is closed first, as in Replace, so its text is not written back over the
    // replaced cells.
    grid->setEditorMode(false);
    WordReplace::Outcome outcome;
    {
        // The progress object lives only in this block, so it is destroyed before showReplaced
        // runs and the report appears.
        const std::unique_ptr<Progress> progress =
                Prompter::current()->progress(FormMain, QStringLiteral("Replacing..."));
        // Replace All starts from the grid's current row. The outcome it returns feeds the report
        // shown below.
        outcome = FormMain->editDocument()->replaceAll(*replace, scope(), grid->row(), progress.get());
    }
    FormMain->showReplaced();
    // The rows may have changed under the last match, so it is dropped and the next Replace finds
    // first.
    m_found = {};
    showMessage(WordReplace::report(replace->options(), outcome));
}

void TFormReplace::ButtonCloseClick(QObject *)
{
    // close() hides the modeless dialog, and hideEvent then keeps its position for the next
    // opening.
    close();
}
