#pragma once

// The model: the rows of the edit grid as the editor's rules change them,
// the rows a Word Count cut keeps aside, the default grid's words and texts,
// the current cell, the texts the editor saved when it became current, and
// the rows as loaded or saved last. The table it stands for is what its
// rows encode to.

#include "SessionRules.h"

#include "CodePage.h"
#include "GridColumns.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace SessionModel {

struct Row
{
    bool head = false;
    int number = 0;  // a head row cut aside: the number it carried
    QString full, word, font, text;
    // Loaded: the Word String is taken from the grid once it is seen to
    // hold these letters.
    bool adopt = false;
    QByteArray adoptLetters;

    bool holdsWordOrText() const { return !word.isEmpty() || !text.isEmpty(); }
    bool holdsAnything() const
    {
        return head || !full.isEmpty() || !word.isEmpty() || !font.isEmpty() || !text.isEmpty();
    }
};

struct EngRow
{
    int word = 0;
    bool head = false;
    QString text;
    bool adopt = false;
    QByteArray letters;
};

struct Encoding
{
    QString error;  // the saver's message, empty when the table encodes
    int row = 0;    // the row of the refused word that stops the save
    Words words;
};

QVector<Row> rowsOf(const Words &words);
QVector<EngRow> engRowsOf(const Words &words);
bool sameRows(const QVector<Row> &a, const QVector<Row> &b);

// The table at one point of the history: its rows, the rows a cut keeps
// aside, and the current row.
struct Snapshot
{
    QVector<Row> rows;
    QVector<Row> retained;
    int row = 1;
};

// One undo step: its name and the table before and after it.
struct HistoryStep
{
    QString text;
    Snapshot before;
    Snapshot after;
};

struct Model
{
    QVector<Row> rows;      // grid rows 1 .. rowCount - 1
    QVector<Row> retained;  // rows a Word Count cut put aside, in order
    QVector<EngRow> eng;
    bool engBlank = true;

    int row = 1;
    int col = ColFull;
    bool valid = true;  // the grid has a current cell
    QString snapWord, snapFont, snapText;

    // The table as loaded or saved last; Edited must say so whenever the
    // rows differ from it.
    QVector<Row> cleanRows;
    // Edited as the step began: whether a load asks the save question.
    bool edited = false;

    int cuts = 0;  // Word Strings cut back to 60 letters

    // Read from the grid at the start of each step.
    bool editorOpen = false;
    bool editingOption = true;

    // The undo history: the steps, how many of them are done, the number
    // done at the saved state (-1 when no longer reachable), and a change
    // made without a step, which an undo or a redo takes back with it.
    QVector<HistoryStep> steps;
    int done = 0;
    int cleanAt = 0;
    bool marked = false;
    // The typing of the open editor: one step from its opening to its
    // closing. 'touched' once any edit event came; 'base' is the text the
    // line edit's own undo goes back to.
    bool editActive = false;
    bool editTouched = false;
    bool editWrote = false;  // a write of the edit changed the table
    Snapshot editBefore;
    int editRow = 0;
    QString editText;
    QString editorBase;

    // Files and code pages.
    QString editFile;  // the edit language's file
    QString savedTo;   // where Save writes without asking; empty: it asks
    const CodePage *editCodePage = &CodePage::latin1();
    const CodePage *defaultCodePage = &CodePage::latin1();
    QHash<QString, const CodePage *> remembered;

    bool changed() const { return marked || done != cleanAt || (editActive && editTouched); }

    Snapshot snap() const { return {rows, retained, row}; }

    int wordNumberOf(int at) const;
    void push(const QString &text, const Snapshot &before, int afterRow);
    void freshHistory();
    void markSaved();
    void beginEdit(const QString &base);

    // 'raised': the editor closed with an edit event, which counts as a
    // change even when nothing changed. 'mark': a close of the editor
    // itself (not a step that ends the edit before it runs).
    void endEdit(bool raised, bool mark = true);
    void restore(const Snapshot &to);

    // Undo and Redo close the editor first (its typing a step), then move
    // through the history; with nothing to undo or redo their actions are
    // disabled and do nothing, the editor staying open.
    void undo();
    void redo();
    int heads() const;
    // The head row of the word 'at' belongs to; 0 when none.
    int headOf(int at) const;
    // The row after the last row of the word whose head row is 'head'.
    int wordEnd(int head) const;
    int headRowOf(int number) const;
    QString &cell(int r, int c);

    // The editor keeps the row's texts whenever a cell becomes current.
    void snapshot();
    void moveTo(int toRow, int toCol);

    // Closing the editor reports its text as one more edit.
    void closeEditor();
    void fullRefresh(int at);

    // An edit of cell (c, r) to 'value', which the cell already holds.
    void editEvent(int c, int r, QString value);
    void typeChar(QChar c);
    void backspace();
    void openEditor();

    // Ctrl+Z in the editor until its own undo has nothing left: the text
    // it was given, written back as an edit.
    void undoInEditor();
    void enter();

    // Esc puts back the texts kept when the cell became current.
    void escape();

    // After rows went: the current cell keeps its row unless the rows end
    // above it; then the new last row becomes current.
    void clampCursor(bool keepTexts);

    // Any row operation ends the typing (its step first), then the rows a
    // cut put aside are forgotten; returns the table before the step.
    Snapshot beginRowOperation();
    void addWord();
    void addPart();
    void deleteWord();
    void deletePart();

    // Word Count: cut to 'count' words, keeping the cut rows aside, or grow
    // to it, first with the rows a cut put aside, then with new empty words.
    // A step of its own, also when the count is the one the table has; an
    // editor left open goes on with a step of its own.
    void setCount(int count);

    // A step, also when no Font cell read as 'from'; an editor left open
    // goes on with a step of its own.
    void changeFont(int from, int to);

    // The first row after 'current', wrapping round, whose text holds the
    // needle, the current row itself when no other; -1 when none.
    static int findRow(const QStringList &texts, int current, const QString &upperNeedle);
    QStringList texts() const;
    QStringList engTexts() const;

    // The edit grid follows the default grid to the word 'number'.
    void follow(int number, int toCol);

    // The table the rows stand for, encoded as the saver does, or the
    // saver's message for the first word it refuses.
    Encoding encode() const;

    // Open Edit of a file holding 'words' (texts adopted from the grid
    // afterwards).
    void loadEdit(const Words &words, const QString &file);

    // Open Default of a file holding 'words'; an edit grid without words
    // takes a copy.
    void loadDefault(const Words &words, const QString &file);

    // Both loads end with row 1 and the Full column current.
    void afterLoad();
};

} // namespace SessionModel
