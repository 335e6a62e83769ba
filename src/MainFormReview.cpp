/*
 * Handles review marks and notes on the edit language's words: their menu items, check states,
 * toggling and note editing. Changes go to the edit document by the current grid row, and then
 * followEditDocument refreshes the title and counts. The check states are recomputed from
 * TranslationStatus whenever it changes or a cell is clicked.
 */
#include "MainForm.h"

#include "LangDocument.h"
#include "Prompter.h"
#include "StatusPanels.h"

#include <QAction>
#include <QMenu>

namespace {

// How long the message about dropped marks stays.
constexpr int kMessageTime = 8000;

} // namespace

// The same three actions sit in both menus, so their enabled and checked states show alike in
// each.
void TFormMain::addReviewMenuItems(QMenu *menuEdit, QMenu *popup)
{
    menuEdit->addSeparator()->setObjectName(QStringLiteral("MenuEditReviewStart"));
    for (QAction *action : {ActionMarkReviewed, ActionNeedsReview, ActionNextNeedsReview, ActionPrevNeedsReview,
                            ActionEditNote})
        menuEdit->addAction(action);
    popup->addSeparator()->setObjectName(QStringLiteral("PopUp1ReviewStart"));
    for (QAction *action : {ActionMarkReviewed, ActionNeedsReview, ActionEditNote})
        popup->addAction(action);
}

void TFormMain::createReviewMarks()
{
    // The two marks show the current word's: a check the trigger flips is
    // set back to what the word has.
    for (QAction *action : {ActionMarkReviewed, ActionNeedsReview})
        action->setCheckable(true);
    connect(m_translation, &TranslationStatus::changed, this, [this] { updateReviewActions(); });
    connect(StringGrid1, &StringGrid::cellClick, this, [this] { updateReviewActions(); });
    updateReviewActions();
}

void TFormMain::updateReviewActions()
{
    // An empty grid still counts as holding a language when the status knows of words, as in the
    // translation figure.
    const bool holds = holdsLanguage(StringGrid1) || m_translation->wordCount() > 0;
    for (QAction *action : {ActionMarkReviewed, ActionNeedsReview, ActionNextNeedsReview, ActionPrevNeedsReview,
                            ActionEditNote})
        action->setEnabled(holds);
    // A negative word means the row lies outside any word; both checks then clear, with the
    // missing word read as New.
    const int word = holds ? m_translation->wordAt(StringGrid1->row()) : -1;
    const TranslationStatus::State state = word >= 0 ? m_translation->state(word) : TranslationStatus::State::New;
    ActionMarkReviewed->setChecked(word >= 0 && m_translation->isReviewed(word));
    ActionNeedsReview->setChecked(state == TranslationStatus::State::NeedsReview);
}

void TFormMain::toggleReviewMark(ReviewMarks::Mark mark)
{
    m_editDocument->toggleReviewMark(StringGrid1->row(), mark);
    // The title, the counts and the checks are refreshed at once after the toggle.
    followEditDocument();
    updateReviewActions();
}

void TFormMain::ActionMarkReviewedExecute(QObject *)
{
    toggleReviewMark(ReviewMarks::Mark::Reviewed);
}

void TFormMain::ActionNeedsReviewExecute(QObject *)
{
    toggleReviewMark(ReviewMarks::Mark::NeedsReview);
}

void TFormMain::ActionNextNeedsReviewExecute(QObject *)
{
    moveToFound(true, TranslationStatus::Find::NeedsReview);
}

void TFormMain::ActionPrevNeedsReviewExecute(QObject *)
{
    moveToFound(false, TranslationStatus::Find::NeedsReview);
}

void TFormMain::ActionEditNoteExecute(QObject *)
{
    const int row = StringGrid1->row();
    const int word = m_translation->wordAt(row);
    // A row outside any word has no note to edit.
    if (word < 0)
        return;
    Prompter::TextRequest request;
    request.title = QStringLiteral("Edit Note");
    request.label = QStringLiteral("Note on word %1:").arg(word + 1);
    request.text = m_translation->note(word);
    QString note;
    // A cancelled prompt leaves the note untouched.
    if (!Prompter::current()->text(this, request, &note))
        return;
    // Blanks alone are no note.
    m_editDocument->setNote(row, note.trimmed().isEmpty() ? QString() : note);
    followEditDocument();
}

void TFormMain::showReviewOutcome(const Workspace::OpenOutcome &outcome)
{
    if (!outcome.reviewWarning.isEmpty()) {
        Prompter::current()->message(this, outcome.reviewWarning, QStringLiteral("Review Marks"), Prompter::Ok,
                                     Prompter::Icon::Warning);
    }
    // The warning must be acknowledged, while the count of dropped reviewed marks only shows in
    // the status bar for eight seconds.
    if (outcome.reviewedDropped > 0)
        StatusBar->showMessage(Workspace::reviewedDroppedMessage(outcome.reviewedDropped), kMessageTime);
}
