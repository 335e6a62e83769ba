/*
 * Rules for typing into a cell, run as writes through the document. Each of them lands in the open
 * edit's step. apply runs on each edit event: it trims over-long texts and tells the editor to
 * reopen. It also keeps the row's Word length and Font and the word's Full sum in line with its
 * String. restore writes the old texts back the same way.
 */
#include "TypingRules.h"

#include "CellText.h"
#include "GridColumns.h"
#include "LangDocument.h"
#include "WordNavigation.h"

namespace TypingRules {

namespace {

// The word's Full cell takes the sum of its parts' lengths again.
void refreshFull(LangDocument &document, int row)
{
    const int head = WordNavigation::getFullRow(document.store(), row);
    if (head > 0)
        document.setCell(head, ColFull,
                         CellText::hexForm(quint32(WordNavigation::getFullLength(document.store(), head))));
}

} // namespace

QString cutWordString(const QString &text)
{
    // Never cuts a "\x" form in half: with a limit of 10, a "\x" at index 8 cuts the text to 8
    // characters.
    const int formLength = 4;  // "\x" and two digits
    for (int start = MaxPartLetters - formLength + 1; start < MaxPartLetters; ++start) {
        if (start + 1 < text.size() && text.at(start) == QLatin1Char('\\')
            && text.at(start + 1) == QLatin1Char('x'))
            return text.left(start);
    }
    return text.left(MaxPartLetters);
}

Editor apply(LangDocument &document, int column, int row, const QString &value,
             const QString &oldFont)
{
    // Every event is noted, so endEdit with Unchanged::AsStep can keep an edit that ended
    // unchanged.
    document.noteEditEvent();
    if (column == ColWord || column == ColFont) {
        if (value.size() > MaxNumberText) {
            document.setCell(row, column, value.left(MaxNumberText));
            // The trimmed text is in the store; the editor reopens to show it.
            return Editor::Reopens;
        }
        return Editor::Stays;
    }
    if (column != ColString)
        return Editor::Stays;

    // A cleared String also clears its length and Font, and Full loses that part.
    if (value.isEmpty()) {
        document.setCell(row, ColWord, QString());
        document.setCell(row, ColFont, QString());
        refreshFull(document, row);
        return Editor::Stays;
    }
    const int letters = CellText::partLength(value);
    // Counted as letters, which need not match the character count that cutWordString cuts by.
    if (letters > MaxPartLetters) {
        document.setCell(row, ColString, cutWordString(value));
        return Editor::Reopens;
    }
    // The length goes in first, since refreshFull sums the parts' lengths.
    document.setCell(row, ColWord, CellText::hexForm(quint32(letters)));
    refreshFull(document, row);
    document.setCell(row, ColFont, oldFont.isEmpty() ? QStringLiteral("0x00") : oldFont);
    return Editor::Stays;
}

void restore(LangDocument &document, int column, int row, const QString &oldWordLength,
             const QString &oldFont, const QString &oldString)
{
    // Only Font and String edits have cells to restore; other columns are left as they are.
    if (column == ColFont) {
        document.setCell(row, ColFont, oldFont);
    } else if (column == ColString) {
        document.setCell(row, ColString, oldString);
        document.setCell(row, ColFont, oldFont);
        document.setCell(row, ColWord, oldWordLength);
        refreshFull(document, row);
    }
}

} // namespace TypingRules
