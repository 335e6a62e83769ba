#pragma once

#include "CellStore.h"
#include "ChangeLog.h"
#include "CodePage.h"
#include "WordReplace.h"
#include "ReviewMarks.h"

#include <QByteArrayView>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class Progress;
class QUndoStack;

// The language being edited, without any window: its table, its word
// count, its file name, whether it changed since it was loaded or saved,
// and the undo history of every change to the table.
//
// Each operation below is one undo step; undoing or redoing a step gives
// back the table, the word count and the current row it left. Rows and
// columns are store rows and columns (row 0 is the header row); arguments
// go (row, column).
//
// A window shows store() and lets the document change it: writes that
// bypass the document are not in the history, and undo would then meet
// another table than the one it recorded.
class LangDocument : public QObject
{
    Q_OBJECT
public:
    // Whether an operation that changes nothing is a step all the same: a
    // dialog's OK, or an edit that typed and took it back, counts as a
    // change of the table; as a step, undo takes that mark back.
    enum class Unchanged { Skip, AsStep };

    explicit LangDocument(QObject *parent = nullptr);
    ~LangDocument() override;

    const CellStore &store() const { return m_store; }
    // For a view to observe (CellStore::setObserver) and read.
    CellStore &store() { return m_store; }

    int wordCount() const { return m_wordCount; }
    // The row the last step, undo or redo left current; the window tells
    // the document where the user moved with setCurrentRow.
    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row) { m_currentRow = row; }

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }

    // The code page its font-0 letters are shown and saved in; Latin-1
    // unless set.
    const CodePage &codePage() const { return *m_codePage; }
    void setCodePage(const CodePage &codePage)
    {
        if (m_codePage == &codePage)
            return;
        m_codePage = &codePage;
        emit codePageChanged(codePage);
    }

    // True while the table differs from the one loaded or last saved: the
    // history is away from its clean state, an edit holds changes, or
    // markModified said so.
    bool isModified() const;
    // The table now is the one on disk. An open edit ends there: what was
    // typed so far is a step before the clean state, and typing on in the
    // same cell is a step of its own after it.
    void markSaved();
    // The table changed in a way the history does not hold. Stays until the
    // next markSaved or load.
    void markModified();

    // For Undo and Redo actions (canUndo, undoText and their signals). Use
    // undo() and redo() below to move through it: they end an open edit
    // first.
    QUndoStack *undoStack() const { return m_history.get(); }

    // Takes over the rows of a freshly read table (leaving 'table' with the
    // old rows) and its review marks, and starts a fresh history; the
    // document is then unmodified with row 1 current.
    void load(CellStore &table, const QString &fileName, ReviewMarks marks = ReviewMarks());

    // Edit > Add Word on 'currentRow': a word "New Word" opens before the
    // word of that row, which moves down with every word below it, each
    // numbered one higher. Step "Add Word N", N the new word's number; the
    // new word's row becomes current. False when no word is at or above
    // the row.
    bool addWord(int currentRow);
    // Removes the word of 'currentRow', its parts with it; the words below
    // are numbered one lower. Step "Delete Word N"; the current row keeps
    // its number unless the rows end above it. False when no word is at or
    // above the row.
    bool deleteWord(int currentRow);
    // A part "New Part" below 'currentRow', which becomes current. Step
    // "Add Part". False when 'currentRow' is not a row below the header.
    // 'opened', when set, is called with the new row once it is open and
    // before its texts are written (it holds Font "0x00" alone then), so a
    // window can make it current at that point; it must not change the
    // table.
    bool addPart(int currentRow, const std::function<void(int row)> &opened = {});
    // Removes row 'row', no renumbering. Step "Delete Part". False when the
    // row is not a row below the header.
    bool deletePart(int row);

    // Typing into a cell: the writes between beginEdit and endEdit, to the
    // edited cell and the cells it recomputes, are one step "Typing in word
    // N", N the word of the edited row. Nothing is recorded when the texts
    // end as they began. Another operation, undo, redo or load ends an open
    // edit first; beginEdit ends one too.
    void beginEdit(int row, int column);
    // Outside an edit, a step of its own. Rows outside the live rows are
    // left alone.
    void setCell(int row, int column, const QString &text);
    // An edit event in the open edit (its cell editor's text changed, or it
    // closed as an edit event): with Unchanged::AsStep, endEdit then keeps
    // an edit whose texts ended as they began as a step, when the table
    // was unchanged before it.
    void noteEditEvent();
    void endEdit(Unchanged unchanged = Unchanged::Skip);
    bool isEditing() const { return m_edit != nullptr; }

    // Word Count: cuts the table after word 'count' (the cut rows stay
    // retained, so a later grow brings them back) or grows it to 'count'
    // words, bringing back cut words and numbering new empty ones. Step
    // "Word Count N". False when the last word already has that number;
    // the word count is then counted afresh from the table all the same.
    // Work that 'progress' stops leaves the table as it was and returns
    // false, here and in changeFont. With Unchanged::AsStep a count that
    // changes nothing is a step all the same (a cancelled one is none).
    // An open edit ends before it and goes on after it, as a step of its
    // own, here and in changeFont: the cell's editor stays open.
    bool setWordCount(int count, Progress *progress = nullptr, Unchanged unchanged = Unchanged::Skip);
    // Change Font: every Font cell reading as 'from' becomes the hex form
    // of 'to'. Step "Change Font 0x01 to 0x03". False when no cell changed;
    // with Unchanged::AsStep that is a step all the same.
    bool changeFont(int from, int to, Progress *progress = nullptr,
                    Unchanged unchanged = Unchanged::Skip);

    // Find and Replace's Replace All (WordReplace::replaceAll): one step
    // "Replace 'a' with 'b' in N words", N the words changed, 'currentRow'
    // current; none when no word changed or 'progress' stopped it.
    WordReplace::Outcome replaceAll(const TextReplace &replace, const ReplaceScope &scope,
                                    int currentRow, Progress *progress = nullptr);
    // Replace: 'match' of the Word String in 'row' (WordReplace::replaceOne)
    // as one step "Replace 'a' with 'b' in word N", 'row' current.
    WordReplace::Result replaceMatch(const TextReplace &replace, const ReplaceScope &scope, int row,
                                     const TextReplace::Match &match, qsizetype *end = nullptr);

    // What stops the table from being saved.
    struct EncodeFailure
    {
        QString message;         // the saver's message
        int misnumberedRow = 0;  // the head row that breaks the numbering
        int headRow = 0;         // the head row of the word refused
        int faultRow = 0;        // the row of that word that stops it
        bool cancelled = false;  // 'progress' stopped the encoding
    };
    // The language file of the table: exactly the words it shows, which
    // must be numbered 1 to N in order (else "Error in item numbers !"),
    // each encoded from its rows' texts. False, with the first failure, when
    // a word is refused; '*file' is then unspecified.
    bool encode(QByteArray *file, EncodeFailure *failure, Progress *progress = nullptr) const;

    // The record the saver writes for word 'number', or false with the
    // saver's message in *refusal ("Item nro N not found." for a number no
    // head row holds).
    bool encodeWord(int number, QByteArray *record, QString *refusal) const;
    // Reads the record of word 'number' at 'position' of 'file' (as a
    // loader locates it, 'byteCount' bytes) into the rows after 'afterRow',
    // the table growing to hold them. Step "Read Word N". The rows
    // written, or -1 with the loader's message in *refusal.
    int readWord(QByteArrayView file, quint32 position, quint32 byteCount, int number, int afterRow,
                 QString *refusal);

    // The words' review marks and notes (LangDocumentReview.cpp). Add Word,
    // Delete Word and Word Count move them with the words, in the same
    // step; the other row operations leave them by word index.
    const ReviewMarks &reviewMarks() const { return m_marks; }
    // The word index (from 0, -1 for none) of a row, as the word states
    // count them; without one set, the row's word number less one.
    void setWordLocator(std::function<int(int row)> locator) { m_wordLocator = std::move(locator); }
    // The word of 'row' takes 'mark'; Mark::None takes its mark off. Step
    // "Mark Word N Reviewed", "Mark Word N Needs Review" or "Clear Mark of
    // Word N", 'row' current. False when the row is in no word or the word
    // has that mark already. An open edit ends before it and goes on after
    // it, as Word Count does.
    bool setReviewMark(int row, ReviewMarks::Mark mark);
    // 'mark' on, or off when the word has it already.
    bool toggleReviewMark(int row, ReviewMarks::Mark mark);
    // The word's note; an empty one takes it off. Step "Note on Word N" or
    // "Remove Note of Word N". False when the note is that already.
    bool setNote(int row, const QString &note);
    // Holds the reference digests of marks read with the table against the
    // reference now measured ('digest' gives a reference word's short
    // digest); a reviewed word whose reference changed loses its mark.
    // Part of the load that brought them, no step. Returns the marks
    // dropped.
    int checkReviewReferences(const std::function<quint32(int word)> &digest);

    // The row operations the words and parts are made of, as steps of
    // their own ("Insert Row", "Delete Row"): see RowOperations. False
    // when the row is outside the table.
    bool insertRow(int row, bool renumber);
    bool deleteRow(int row, bool renumber);

public slots:
    void undo();
    void redo();

signals:
    void modifiedChanged(bool modified);
    // A step, an undo or a redo has left 'row' as the current row.
    void currentRowChanged(int row);
    void wordCountChanged(int count);
    // load() has taken over a table.
    void loaded();
    // The table's letters are read in another code page from now on.
    void codePageChanged(const CodePage &codePage);
    // The marks or notes of these words were set (or set back) on their
    // own; marks moving with the words come with the table's change.
    void reviewMarksChanged(const std::vector<int> &words);

private:
    class Step;
    struct State
    {
        int currentRow;
        int wordCount;
    };
    struct OpenEdit;

    // Runs 'work' as one step named 'text': it changes the store through
    // the log and returns the row it leaves current. A step that throws
    // leaves what it changed in place and starts a fresh history. An open
    // edit ends first, as endEdit('openEdit') ends it: a row operation
    // closes its editor, while Word Count and Change Font leave it open.
    template<typename Work>
    bool runStep(const QString &text, int currentRow, Work work, Unchanged openEdit = Unchanged::AsStep);
    void push(const QString &text, ChangeLog &&log, State before, int currentAfter,
              ReviewMarks::Change marks = ReviewMarks::Change());
    // A step that changes the marks alone, made by 'change' (which returns
    // an empty change for nothing to do).
    template<typename MakeChange>
    bool runMarkStep(const QString &text, int row, MakeChange change);
    int wordOf(int row) const;
    // Tells the states of a mark set on its own, done or undone.
    void tellMarks(const ReviewMarks::Change &change);
    // A step named 'text' that changes nothing, 'row' current.
    void pushUnchanged(const QString &text, int row);
    // Where an edit is open, for an operation that leaves the cell in
    // place: the edit goes on after it, as a step of its own.
    struct EditPlace
    {
        bool open = false;
        int row = 0;
        int column = 0;
    };
    EditPlace editPlace() const;
    void resumeEdit(const EditPlace &place);
    void settle(State state);
    void settleWordCount(int count);
    void afterFailure(int currentRow);
    void updateModified();
    // 'row' clamped to the live rows below the header, where a grid keeps
    // its current row when rows go.
    int placeRow(int row) const;

    CellStore m_store;
    ReviewMarks m_marks;
    // What the step being run did to the marks, for its push.
    ReviewMarks::Change m_stepMarks;
    std::function<int(int row)> m_wordLocator;
    std::unique_ptr<QUndoStack> m_history;
    std::unique_ptr<OpenEdit> m_edit;
    QString m_fileName;
    const CodePage *m_codePage = &CodePage::latin1();
    int m_wordCount = 0;
    int m_currentRow = 1;
    bool m_forcedModified = false;
    bool m_reportedModified = false;
};
