#include "MainForm.h"

#include "ElidingPanel.h"
#include "LangDocument.h"
#include "ProblemsPanel.h"
#include "Prompter.h"
#include "RaisedError.h"
#include "StatusPanels.h"
#include "WordNavigation.h"
#include "WordRows.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace {

// How long a status message of a move stays.
constexpr int kMessageTime = 5000;

} // namespace

void TFormMain::addTranslationMenuItems(QMenu *menuEdit)
{
    menuEdit->addSeparator()->setObjectName(QStringLiteral("MenuEditStatesStart"));
    for (QAction *action : {ActionGoToWord, ActionNextUntranslated, ActionPrevUntranslated,
                            ActionNextProblem, ActionPrevProblem, ActionShowProblems, ActionShowWords})
        menuEdit->addAction(action);
}

void TFormMain::addPanel(QDockWidget *panel, QAction *toggle, int leastHeight, int heightShare)
{
    addDockWidget(Qt::BottomDockWidgetArea, panel);
    panel->hide();
    connect(toggle, &QAction::toggled, this, [this, panel, leastHeight, heightShare](bool on) {
        // The grids keep most of the window.
        if (on && panel->isHidden())
            resizeDocks({panel}, {qMax(leastHeight, height() / heightShare)}, Qt::Vertical);
        panel->setVisible(on);
    });
    connect(panel, &QDockWidget::visibilityChanged, toggle, [panel, toggle] {
        toggle->setChecked(!panel->isHidden());
    });
}

void TFormMain::createTranslationStatus()
{
    m_tint = std::make_unique<TranslationTint>(m_translation, StringGrid1);
    StringGrid1->setRowDecorator(m_tint.get());

    m_translationPanel = new ElidingPanel(StatusBar);
    m_translationPanel->setObjectName(QStringLiteral("StatusPanelTranslation"));
    StatusBar->addPermanentWidget(m_translationPanel);
    // A message (a move's, a code page hint) takes the room the figure's
    // words would have.
    connect(StatusBar, &QStatusBar::messageChanged, m_translationPanel,
            [this](const QString &message) { m_translationPanel->setCompact(!message.isEmpty()); });

    m_problemsPanel = new ProblemsPanel(m_translation, this);
    // The list starts at a few rows.
    addPanel(m_problemsPanel, ActionShowProblems, 80, 5);
    connect(m_problemsPanel, &ProblemsPanel::problemActivated, this, [this](int number) {
        runGuarded(this, [&] {
            // An error goes to the part that stops the save.
            const int word = number - 1;
            const quint16 problems = m_translation->problems(word);
            int row = 0;
            if (problems & Problems::ErrorKinds) {
                const WordFactsTable &edit = m_translation->edit();
                row = edit.headRow(word)
                        + WordRows::diagnose(m_editDocument->store(), edit.headRow(word), edit.endRow(word),
                                             edit.codePage())
                                  .part;
            }
            goToWord(number, row);
        });
    });

    connect(m_translation, &TranslationStatus::changed, this, [this] {
        updateTranslationFigure();
        m_problemsPanel->statusChanged();
        // A keystroke mostly leaves every word's colour as it was.
        if (m_translation->wordsAltered())
            StringGrid1->viewport()->update();
    });
    // The edit language's word count shows as soon as it changes.
    connect(m_editDocument, &LangDocument::wordCountChanged, this, [this](int count) {
        showWordCount(1, count);
    });
    updateTranslationFigure();
}

void TFormMain::updateTranslationFigure()
{
    const bool holds = holdsLanguage(StringGrid1) || m_translation->wordCount() > 0;
    m_translationPanel->setForms(holds ? m_translation->summaryForms() : QStringList());
    for (QAction *action : {ActionGoToWord, ActionNextUntranslated, ActionPrevUntranslated,
                            ActionNextProblem, ActionPrevProblem})
        action->setEnabled(holds);
}

bool TFormMain::goToWord(int number, int row)
{
    const int word = number - 1;
    if (word < 0 || word >= m_translation->wordCount())
        return false;
    const int head = m_translation->headRow(word);
    const int end = m_translation->edit().endRow(word);
    if (row < head || row >= end)
        row = head;
    showEditRow(head, row);
    return true;
}

void TFormMain::showEditRow(int head, int row)
{
    StringGrid1->setEditorMode(false);
    StringGrid1->setRow(row);
    // A word reached is a word to type: its letters, whichever column was
    // current before.
    StringGrid1->setCol(ColString);
    StringGrid1->scrollTo(StringGrid1->model()->index(head - StringGrid::FixedRows, ColString));
    StringGrid1->scrollTo(StringGrid1->model()->index(row - StringGrid::FixedRows, ColString));
    focusEditGrid();
}

void TFormMain::focusEditGrid()
{
    if (!StringGrid1->isEnabled())
        return;
    if (!StringGrid1->isFocused())
        StringGrid1->setFocus(Qt::OtherFocusReason);
    // As a click on the cell would: the editing option for its column and
    // the default grid on the same word, focus or not. The texts kept for
    // Esc are those taken when the row became current.
    StringGrid1->setEditingOption(StringGrid1->col() >= ColFont);
    synchroniseGrids(StringGrid1, StringGridEng);
}

void TFormMain::ActionGoToWordExecute(QObject *)
{
    const int words = m_translation->wordCount();
    if (words == 0)
        return;
    Prompter::NumberRequest request;
    request.title = QStringLiteral("Go to Word");
    request.label = QStringLiteral("Word number (1 to %1):").arg(words);
    request.minimum = 1;
    request.maximum = words;
    request.value = qMax(1, m_translation->wordAt(StringGrid1->row()) + 1);
    int number = 0;
    if (Prompter::current()->number(this, request, &number))
        goToWord(number);
}

void TFormMain::moveToFound(bool forward, TranslationStatus::Find what)
{
    bool wrapped = false;
    const int word = m_translation->find(m_translation->wordAt(StringGrid1->row()), forward, what, &wrapped);
    if (word < 0) {
        const QString none = what == TranslationStatus::Find::Problem ? QStringLiteral("No problem found.")
                : what == TranslationStatus::Find::NeedsReview ? QStringLiteral("No word needing review found.")
                                                              : QStringLiteral("No untranslated word found.");
        StatusBar->showMessage(none, kMessageTime);
        return;
    }
    goToWord(word + 1);
    if (wrapped) {
        StatusBar->showMessage(forward ? QStringLiteral("Passed the last word, went on from the first.")
                                       : QStringLiteral("Passed the first word, went on from the last."),
                               kMessageTime);
    } else {
        StatusBar->clearMessage();
    }
}

void TFormMain::ActionNextUntranslatedExecute(QObject *)
{
    moveToFound(true, TranslationStatus::Find::Untranslated);
}

void TFormMain::ActionPrevUntranslatedExecute(QObject *)
{
    moveToFound(false, TranslationStatus::Find::Untranslated);
}

void TFormMain::ActionNextProblemExecute(QObject *)
{
    moveToFound(true, TranslationStatus::Find::Problem);
}

void TFormMain::ActionPrevProblemExecute(QObject *)
{
    moveToFound(false, TranslationStatus::Find::Problem);
}

void TFormMain::showRefusedSave(int row)
{
    // The row the saver names, whatever the states have taken in so far.
    if (row > 0 && row < StringGrid1->rowCount())
        showEditRow(qMax(WordNavigation::getFullRow(m_editDocument->store(), row), 1), row);
    ActionShowProblems->setChecked(true);
}
