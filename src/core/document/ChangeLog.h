#pragma once

#include "CellStore.h"
#include "RowOperations.h"

#include <QHash>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

// The changes one editing step makes to a cell store, recorded while the
// step runs: undo plays them back in reverse, redo plays them again. A log
// holds what the step changed, never a copy of the table:
// - cell writes, with the text before and after (the first before and the
//   last after of each cell between two row changes);
// - row insertions and deletions, each undone by its inverse, with the
//   texts of a deleted row and the rows retained beyond the end that the
//   operation dropped;
// - row count changes; a lowered count keeps the cut rows in the store, so
//   raising it back brings them back.
// Changes must reach the store through the log while it records, and the
// store must be in the state the log left it in (or found it in) when the
// log is played back.
class ChangeLog
{
public:
    explicit ChangeLog(CellStore &store) : m_store(&store) {}

    void setCell(int column, int row, const QString &text);
    // The same for a cell the step writes once only (a bulk change over
    // many rows): it skips the bookkeeping that merges repeated writes.
    // Undo plays a step's cell writes in reverse, so a second write of the
    // cell would still be taken back right.
    void setCellOnce(int column, int row, const QString &text);
    // Room for 'count' more cell writes, for a step that knows how many it
    // makes: the log then grows once.
    void reserveCells(size_t count);
    void setRowCount(int count);
    // RowOperations::insertRow and deleteRow, recorded. Throw as those do,
    // leaving the log unfit for playing back.
    bool insertRow(int row, bool renumber);
    bool deleteRow(int row, bool renumber) { return deleteRows(row, 1, renumber); }
    // RowOperations::deleteRows: a word's rows, removed as one move.
    bool deleteRows(int row, int count, bool renumber);

    // Ends the recording: cells written back to their old text are
    // forgotten, and so is the bookkeeping recording needs.
    void finish();
    bool isEmpty() const { return m_entries.empty(); }
    // True when a recorded change could have changed which rows are words.
    bool changesWords() const { return m_changesWords; }

    void undo();
    void redo();

private:
    struct CellChange
    {
        int row;
        int column;
        QString before;
        QString after;
    };
    struct CellRun
    {
        std::vector<CellChange> changes;
    };
    // A head row's Nro and Item that renumbering would not write back as
    // they were, saved where renumbering and back would lose them.
    using NumberTexts = RowOperations::NumberTexts;
    struct RowMove
    {
        bool insert;
        int row;
        bool renumber;
        CellStore::Row removed;              // a deleted row's texts
        std::vector<CellStore::Row> following;  // rows deleted with it, below it
        std::vector<NumberTexts> numbers;    // before the move, by old row
        // Held while out of the store; none for nearly every move, so that
        // every entry of the history does not carry an empty set.
        std::unique_ptr<CellStore::RetainedRows> retained;
    };
    struct CountChange
    {
        int before;
        int after;
    };
    using Entry = std::variant<CellRun, RowMove, CountChange>;

    CellRun &openRun();
    void closeRun();
    // Forward the first time, the move also saves the Nro and Item of the
    // head rows that renumbering would rewrite in another form.
    void moveRows(RowMove &move, bool forward, bool firstTime = false);
    void restoreNumbers(const std::vector<NumberTexts> &numbers);

    CellStore *m_store;
    std::vector<Entry> m_entries;
    // While recording: where each cell of the open run sits in it.
    QHash<quint64, int> m_runIndex;
    bool m_runOpen = false;
    bool m_changesWords = false;
};
