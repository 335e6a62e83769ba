/*
 * Review marks and notes become undo steps. wordOf turns a row into a word index, using the
 * locator when one is set. setReviewMark and setNote check for a no-op, build the step's name and
 * hand a closure to runMarkStep, which ends an open edit, makes the marks change, pushes it with
 * an empty table log, tells the view and reopens the edit. toggleReviewMark comes down to
 * setReviewMark, and checkReviewReferences drops marks without a step.
 */
#include "LangDocument.h"

#include "WordNavigation.h"


// The review marks and notes as steps of the document: the table stays as
// it is, the step holds what the marks did.

int LangDocument::wordOf(int row) const
{
    // The header row and rows past the table are in no word.
    if (row < 1 || row >= m_store.rowCount())
        return -1;
    if (m_wordLocator)
        return m_wordLocator(row);
    // Without a locator, a row of word 3 gives index 2.
    return WordNavigation::getRowNumber(m_store, row) - 1;
}

void LangDocument::tellMarks(const ReviewMarks::Change &change)
{
    // A change that set no single word sends no signal.
    if (change.setWord() >= 0)
        emit reviewMarksChanged({change.setWord()});
}

template<typename MakeChange>
bool LangDocument::runMarkStep(const QString &text, int row, MakeChange makeChange)
{
    // Typing goes on after the mark as a step of its own, as after Word
    // Count: the cell's editor stays open.
    const EditPlace place = editPlace();
    // Ends the edit as Skip: typing that ended as it began leaves no step before the mark.
    endEdit();
    ReviewMarks::Change change = makeChange();
    // Nothing to do: no step, and the edit reopens where it was.
    if (change.isEmpty()) {
        resumeEdit(place);
        return false;
    }
    // A log finished with no writes, so undo and redo of this step touch the marks alone.
    ChangeLog nothing(m_store);
    nothing.finish();
    const int word = change.setWord();
    // Both before and after keep 'row' current and the same word count.
    push(text, std::move(nothing), {row, m_wordCount}, row, std::move(change));
    emit reviewMarksChanged({word});
    resumeEdit(place);
    return true;
}

bool LangDocument::setReviewMark(int row, ReviewMarks::Mark mark)
{
    const int word = wordOf(row);
    if (word < 0 || m_marks.mark(word) == mark)
        return false;
    QString text;
    switch (mark) {
    case ReviewMarks::Mark::Reviewed:
        text = QStringLiteral("Mark Word %1 Reviewed");
        break;
    case ReviewMarks::Mark::NeedsReview:
        text = QStringLiteral("Mark Word %1 Needs Review");
        break;
    case ReviewMarks::Mark::None:
        text = QStringLiteral("Clear Mark of Word %1");
        break;
    }
    // Indexes count from 0 and names from 1: index 4 is named "Word 5".
    return runMarkStep(text.arg(word + 1), row, [&] { return m_marks.setMark(word, mark); });
}

bool LangDocument::toggleReviewMark(int row, ReviewMarks::Mark mark)
{
    const int word = wordOf(row);
    if (word < 0)
        return false;
    // Toggling Reviewed on a word already Reviewed clears it.
    return setReviewMark(row, m_marks.mark(word) == mark ? ReviewMarks::Mark::None : mark);
}

bool LangDocument::setNote(int row, const QString &note)
{
    const int word = wordOf(row);
    if (word < 0 || m_marks.note(word) == note)
        return false;
    const QString text = note.isEmpty() ? QStringLiteral("Remove Note of Word %1") : QStringLiteral("Note on Word %1");
    return runMarkStep(text.arg(word + 1), row, [&] { return m_marks.setNote(word, note); });
}

int LangDocument::checkReviewReferences(const std::function<quint32(int word)> &digest)
{
    std::vector<int> changed;
    // One signal for every word that lost its mark; no step is pushed, as part of the load.
    const int dropped = m_marks.dropChangedReferences(digest, &changed);
    if (!changed.empty())
        emit reviewMarksChanged(changed);
    return dropped;
}
