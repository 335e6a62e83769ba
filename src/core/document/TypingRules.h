#pragma once

#include <QString>

class LangDocument;

// What typing into a cell of the edit language does besides the letters:
// the part's Word length and the word's Full length follow a Word String,
// its Font is put back, and texts that are too long are cut back
// silently. The writes go through the document, into its open edit.
namespace TypingRules {

// A part holds at most this many letters while it is edited.
constexpr int MaxPartLetters = 60;
// Word and Font cells hold "0x" and two digits while edited.
constexpr int MaxNumberText = 4;

// What the cell editor has to do after a change.
enum class Editor {
    Stays,    // the text stands as typed
    Reopens,  // the text was cut back: the editor opens again on the cell
};

// 'value' is the cell's new text as typed into (column, row); 'oldFont'
// is the row's Font as it was when the row became current. An edit event
// of the document's open edit.
Editor apply(LangDocument &document, int column, int row, const QString &value,
             const QString &oldFont);

// Puts back the texts a row had when it became current, as Esc does in
// the cell editor of 'column': the Font alone in the Font column; the
// Word String, Font and Word, and the word's Full again, in the Word
// String column.
void restore(LangDocument &document, int column, int row, const QString &oldWordLength,
             const QString &oldFont, const QString &oldString);

// The first 60 letters' worth of a Word String that counts too many. A
// "\x" form that the cut would split is dropped whole, so the text left
// behind can still be saved.
QString cutWordString(const QString &text);

} // namespace TypingRules
