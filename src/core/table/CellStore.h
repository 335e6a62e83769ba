#pragma once

#include "CellText.h"
#include "GridColumns.h"
#include "storage/RowBlocks.h"
#include "storage/StoredTail.h"
#include "storage/TextColumn.h"
#include "storage/TextPrefetch.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <array>
#include <climits>
#include <memory>
#include <vector>

// Told about every change of a CellStore. Row numbers are store rows
// (row 0 is the header row). Structural changes come in about/done pairs so
// that an item model can wrap them; cell changes come after the fact.
class CellStoreObserver
{
public:
    virtual ~CellStoreObserver() = default;
    virtual void cellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn) = 0;
    virtual void rowsAboutToBeInserted(int first, int last) = 0;
    virtual void rowsInserted(int first, int last) = 0;
    virtual void rowsAboutToBeRemoved(int first, int last) = 0;
    virtual void rowsRemoved(int first, int last) = 0;
    // A batch of changes begins, or has ended (see CellStore::beginUpdate).
    virtual void updateStarted() {}
    virtual void updateFinished() {}
    // Renumbering passed the Nro and Item texts along between head rows
    // among rows firstRow..lastRow (see CellStore::NumberPass): no row
    // became or stopped being a head row, no other cell changed. Told by
    // default as a change of those two cells in each row.
    virtual void numberTextsPassed(int firstRow, int lastRow)
    {
        for (int row = firstRow; row <= lastRow; ++row)
            cellsChanged(row, row, ColNro, ColItem);
    }
};

// The texts of a word grid: rows of six cells and a row count.
//
// Lowering the row count keeps the texts of the rows cut from the end;
// raising it again brings them back, and rows never written come back empty.
// Every change goes through setCell, setRow, setRowCount, insertRow,
// removeRows, swapCells, clearBelowHeader, dropRetainedRows,
// takeRetainedRows, restoreRetainedRows, assignFrom and takeRows, so one
// place sees all of them.
class CellStore
{
public:
    using Row = std::array<QString, GridColumnCount>;
    class RetainedRows;
    class NumberPass;

    CellStore();

    int rowCount() const { return m_rowCount; }
    // Never goes below 1: the header row stays.
    void setRowCount(int count);

    // Reading a cell outside the live rows gives the empty text. Writing a
    // row past the end stores it like a retained row, shown once the count
    // rises; observers hear only of changes to live rows.
    QString cell(int column, int row) const;
    // The text without a copy, valid until the store next changes.
    QStringView cellView(int column, int row) const
    {
        if (!inRange(column, row))
            return QStringView();
        if (isTextColumn(column))
            return storedText(column, row);
        const QString *held = m_tails[size_t(row)].text(tailIndex(column));
        return held ? QStringView(*held) : QStringView();
    }
    void setCell(int column, int row, const QString &text);
    // True when the row's Nro and Item are the texts a head row numbered
    // 'number' is given (CellText::isPlainNumber): answered without a look
    // at the texts.
    bool plainNumber(int row, qint32 *number) const
    {
        return inRange(ColNro, row) && storedPlainNumber(row, number);
    }
    // True when the row's Nro is not empty (a head row, or the header row
    // with its title), answered without the text being made.
    bool holdsNro(int row) const
    {
        return inRange(ColNro, row) && !m_texts[size_t(textIndex(ColNro))].isEmpty(row);
    }
    // Calls f(i, plain, number) for each of 'rows' (count of live rows) with
    // what plainNumber answers for it: for passes over many head rows.
    template<typename F>
    void forEachPlainNumber(const int *rows, size_t count, F f) const
    {
        m_tails.forEachListed(rows, count, [&f](size_t i, const StoredTail &tail, qint32 bias) {
            qint32 number = 0;
            const bool plain = tail.plainNumber(&number);
            f(i, plain, CellText::shifted(number, bias));
        });
    }
    // The live rows from 1 on whose Nro is not empty, in order: the head
    // rows, found without reading a text. 'expected' is room to make first.
    std::vector<int> headRows(size_t expected = 0) const;
    // Appends those from 'first' up to 'end' (exclusive) to 'rows'.
    void appendHeadRows(int first, int end, std::vector<int> *rows) const;
    // How many head rows there are.
    int headRowCount() const;
    // Renumbering the words below a row opened or removed: when every head
    // row holds the plain forms of its number (plainNumber), adds 'delta'
    // to the number of every head row from 'firstRow' on, retained ones
    // among them, without a write to each, told as NumberPass tells what
    // it passes. False, with nothing done, when any head row holds other
    // texts: the caller then renumbers them one by one.
    bool shiftNumbersFrom(int firstRow, int delta);
    // For a walk down the rows that reads the cells of a few columns: told
    // each row before it reads it, the store readies the rows ahead.
    class ReadAhead
    {
    public:
        ReadAhead(const CellStore &store, std::initializer_list<int> columns)
            : m_store(store)
        {
            for (const int column : columns) {
                if (m_count < int(m_columns.size()))
                    m_columns[size_t(m_count++)] = column;
            }
        }
        // The walk reads 'row' next and stops before 'end'.
        void at(int row, int end) const
        {
            for (int i = 0; i < m_count; ++i) {
                const int column = m_columns[size_t(i)];
                if (row + 2 * PrefetchRows < end)
                    m_store.prefetchCell(column, row + 2 * PrefetchRows);
                if (row + PrefetchRows < end)
                    prefetchText(m_store.cellView(column, row + PrefetchRows));
            }
        }

        // The same for a walk up the rows that stops at 'first'.
        void atGoingUp(int row, int first) const
        {
            for (int i = 0; i < m_count; ++i) {
                const int column = m_columns[size_t(i)];
                if (row - 2 * PrefetchRows >= first)
                    m_store.prefetchCell(column, row - 2 * PrefetchRows);
                if (row - PrefetchRows >= first)
                    prefetchText(m_store.cellView(column, row - PrefetchRows));
            }
        }

    private:
        const CellStore &m_store;
        std::array<int, GridColumnCount> m_columns{};
        int m_count = 0;
    };

    // Exchanges the texts of columns firstColumn..lastColumn between two
    // rows. Moving texts this way needs no copy and no look at the texts.
    void swapCells(int rowA, int rowB, int firstColumn, int lastColumn);

    Row row(int row) const;
    void setRow(int row, const Row &texts);
    void copyRow(int from, int to) { setRow(to, row(from)); }
    void clearRow(int row) { setRow(row, Row{}); }

    // Opens a row at 'position' (1..rowCount): the row at the position and
    // every row below move down by one; the new row is empty and the row
    // count grows by one. Rows retained beyond the old end stay where they
    // are, except the first, which the moved last row replaces.
    void insertRow(int position);
    // Removes the row at 'position' (1..rowCount-1): every row below moves up
    // by one and the row count drops by one. The vacated last row is emptied,
    // so no copy of it is retained.
    void removeRow(int position) { removeRows(position, 1); }
    // The same for 'count' rows from 'position' on, told as one range.
    void removeRows(int position, int count);

    // Empties every row below the header, retained rows included; the row
    // count stays.
    void clearBelowHeader();

    // Forgets the rows retained beyond the end, so that raising the count
    // brings back empty rows.
    void dropRetainedRows();
    // The last retained row that holds any text (a word or a part cut off
    // the end), or -1 when none is retained.
    int lastRetainedRowInUse() const;
    // Moves the rows retained beyond the end out of the store, which is then
    // left as dropRetainedRows leaves it. The Nro, Item and Word String
    // texts are copied; the other texts move.
    RetainedRows takeRetainedRows();
    // Puts rows taken by takeRetainedRows back beyond the end, in place of
    // any retained now, leaving 'rows' empty. The live rows stay as they
    // are; for the rows to come back where they were, the row count must be
    // the one they were taken at.
    void restoreRetainedRows(RetainedRows &&rows);

    // What follows a table of 'rows' rows into a view (its sections, the
    // facts and states kept of its words) comes from the C library's heap:
    // room for it is made ahead, before a store takes such a table over
    // and before anything else is worked out for it.
    static void makeRoomFor(int rows);

    // Takes over the rows of 'other' (its row count and every row it
    // stores), leaving 'other' with this store's old rows. Observers hear of
    // it as of assignFrom; 'other' keeps its own observer, if any, and is
    // not told.
    void takeRows(CellStore &other);

    // Makes this store a copy of 'other': its row count and the texts of all
    // its rows, the header row included. Only live rows are copied: rows that
    // either store retained beyond its end are not, so raising the count
    // afterwards brings back empty rows. The two stores share the texts
    // until either changes: the one that changes takes its own copy of the
    // blocks of rows it writes, and writes new texts to a buffer of its own.
    void assignFrom(const CellStore &other);
    // True while the two stores share the texts of every column.
    bool sharesTextsWith(const CellStore &other) const;

    // Changes with every change that may move a head row or change a Nro
    // text: every change but a write to another column's cells. Values are
    // never reused, by this store or another, so an equal value means the
    // same numbering (a copy of a store starts with the value of its
    // original). For what keeps answers about the numbering between moves.
    quint64 numberingRevision() const { return m_numbering.value(); }

    // Batches notifications: observers may coalesce cell changes until the
    // matching endUpdate. Calls nest.
    void beginUpdate();
    void endUpdate();
    bool isUpdating() const { return m_updateDepth > 0; }

    // The view's observer, told first; setting another replaces it.
    void setObserver(CellStoreObserver *observer) { m_observer = observer; }
    // Further observers, told the same after the view's: what keeps facts
    // about the table up to date with it. Not owned.
    void addListener(CellStoreObserver *listener);
    void removeListener(CellStoreObserver *listener);

private:
    friend class WordFactsTable;
    // The loader writes a table's texts in place (TableLoad).
    friend class TableLoad;
    // For a loader that fills a store without an observer, row by row in
    // order: room for 'rows' stored rows, the Nro and Item texts of 'words'
    // words and 'characters' more Word String characters, made at once; then the texts of each row written in
    // place. A head row gets its Nro, Item and Full texts, a part its Word
    // and Font texts (the hex forms of the bytes) and its Word String text,
    // whose characters (at most 'most') the loader writes where
    // loadedTextRoom points, then hands over with commitLoadedText. The
    // room for characters has to allow for the last text's 'most'.
    void reserveForLoad(int rows, int words, qsizetype characters);
    // Nro and Item are the decimal and item forms of 'number' (CellText).
    void setLoadedHead(int row, int number, quint8 full);
    void setLoadedPart(int row, quint8 length, quint8 font);
    char16_t *loadedTextRoom(qsizetype most);
    void commitLoadedText(int row, qsizetype length);
    // The tests of the store's own ways of keeping numbers.
    friend class TestCellStore;

    // How many stored rows below the header, retained ones among them,
    // hold a Nro and Item that are not the plain forms of a number
    // (plainNumber): kept count of, not counted.
    int oddHeadRowCount() const { return m_oddHeads; }
    // shiftNumbersFrom's shift, whatever the other head rows hold.
    void shiftPlainNumbers(int firstRow, int delta);
    // Asks the processor to start loading where the cell is held, for scans
    // that will read it soon.
    void prefetchCell(int column, int row) const
    {
        if (inRange(column, row) && !isTextColumn(column)) {
            if (const QString *held = m_tails[size_t(row)].text(tailIndex(column)))
                prefetchAddress(held);
        }
    }

    // Nro and Item, the texts that finding words and renumbering walk, and
    // Word String, the text a search walks, are each held in a column
    // whose characters sit in one buffer. Full, Word and Font are held as
    // the bytes their texts show, in a tail per row. Opening or removing a
    // row then shifts three columns of text entries and one of tails, each
    // held in blocks (RowBlocks).
    static constexpr int TextColumns = 3;
    static constexpr bool isTextColumn(int column)
    {
        return column == ColNro || column == ColItem || column == ColString;
    }
    static constexpr int textIndex(int column) { return column == ColString ? 2 : column; }
    static constexpr int tailIndex(int column)
    {
        return column == ColFull ? 0 : column == ColWord ? 1 : 2;
    }

    // Rows stored, live and retained.
    int storedRows() const { return int(m_tails.size()); }
    void ensureStored(int rows)
    {
        if (rows > storedRows())
            growStored(rows);
    }
    void growStored(int rows);
    bool inRange(int column, int row) const
    {
        return row >= 0 && row < m_rowCount && column >= 0 && column < GridColumnCount
                && row < storedRows();
    }
    // Writes one stored cell; true when its text changed.
    bool writeCell(int column, int row, const QString &text);
    // A stored row's Nro, Item or Word String. A row whose tail says its
    // Nro and Item are the plain forms of a number shows those forms of the
    // number it keeps: their entries in the columns may still hold the
    // texts of a number it had earlier, until materializeNumber writes
    // them.
    QStringView storedText(int column, int row) const
    {
        qint32 number = 0;
        if (column != ColString && storedPlainNumber(row, &number))
            return column == ColNro ? CellText::decimalFormView(number)
                                    : CellText::itemFormView(CellText::shifted(number, -1));
        return m_texts[size_t(textIndex(column))].text(row);
    }
    bool storedPlainNumber(int row, qint32 *number) const
    {
        qint32 kept = 0;
        if (!m_tails[size_t(row)].plainNumber(&kept))
            return false;
        *number = CellText::shifted(kept, m_tails.biasAt(size_t(row)));
        return true;
    }
    // Writes the texts a plain row shows into its Nro and Item entries,
    // before anything reads or changes them one at a time.
    void materializeNumber(int row);
    bool isOddHead(int row) const
    {
        return row > 0 && !m_texts[size_t(textIndex(ColNro))].isEmpty(row) && !m_tails[size_t(row)].isPlain();
    }
    int oddHeadsIn(int first, int end) const;
    bool rowIsEmpty(int row) const;
    // Keeps the row's tail in step with its Nro and Item texts.
    void updatePlainNumber(int row);
    // Sets the row count and tells the observers, before the texts change.
    // Without room made, rows past the stored ones read as empty until the
    // texts come.
    void changeCountBeforeTexts(int count, bool makeRoom = true);
    void clearStoredRow(int row);
    // Moves stored row 'from' to 'to', the rows between shifting by one.
    void moveStoredRow(int from, int to);

    using TailRows = RowBlocks<StoredTail>;

    // A value taken from one counter for all stores, when first asked for
    // after a change: renumbering a large table changes a row at a time. A
    // store moved from takes a fresh one, as its rows are gone.
    class Revision
    {
    public:
        Revision() = default;
        Revision(const Revision &) = default;
        Revision &operator=(const Revision &) = default;
        Revision(Revision &&other) noexcept : m_value(other.value()), m_stale(false) { other.renew(); }
        Revision &operator=(Revision &&other) noexcept
        {
            m_value = other.value();
            m_stale = false;
            other.renew();
            return *this;
        }
        quint64 value() const
        {
            if (m_stale) {
                m_value = next();
                m_stale = false;
            }
            return m_value;
        }
        void renew() { m_stale = true; }

    private:
        static quint64 next();
        mutable quint64 m_value = 0;
        mutable bool m_stale = true;
    };

    // Live rows, then retained rows; each column shared with the copies of
    // this store block by block, until one of them writes to a block.
    std::array<TextColumn, TextColumns> m_texts;
    TailRows m_tails;
    int m_rowCount = 1;
    int m_oddHeads = 0;
    Revision m_numbering;
    int m_updateDepth = 0;
    CellStoreObserver *m_observer = nullptr;
    std::vector<CellStoreObserver *> m_listeners;

    bool observed() const { return m_observer || !m_listeners.empty(); }
    template<typename Method, typename... Args>
    void notify(Method method, Args... args)
    {
        if (m_observer)
            (m_observer->*method)(args...);
        for (size_t i = 0; i < m_listeners.size(); ++i)
            (m_listeners[i]->*method)(args...);
    }
};

// Renumbering a large table passes the Nro and Item texts of each head row
// on to its neighbour: exchanged through a pass, they are told to the
// observers once, as one range, when the pass ends, instead of row by row.
class CellStore::NumberPass
{
public:
    explicit NumberPass(CellStore &store) : m_store(store) {}
    ~NumberPass() { finish(); }
    NumberPass(const NumberPass &) = delete;
    NumberPass &operator=(const NumberPass &) = delete;

    // Exchanges the Nro and Item texts of two live rows. Rows that do not
    // both hold a Nro are exchanged as swapCells does, and told at once.
    void exchange(int rowA, int rowB);
    // The same along a run of head rows, ascending, each a live row with a
    // Nro: each takes the texts of the next, the last those of the first
    // (with 'backwards', each those of the one before, the first the
    // last's), as the exchanges of each row with the next would leave them.
    void passAlong(const int *rows, size_t count, bool backwards);
    // Tells the observers of the rows exchanged so far.
    void finish();

private:
    CellStore &m_store;
    int m_first = INT_MAX;
    int m_last = -1;
};

// Rows taken from beyond a store's end, held outside any store.
class CellStore::RetainedRows
{
public:
    int size() const { return int(m_tails.size()); }
    bool isEmpty() const { return m_tails.empty(); }
    // The texts of the i-th row taken (0 is the first row beyond the end).
    Row row(int i) const;

private:
    friend class CellStore;
    std::array<TextColumn, CellStore::TextColumns> m_texts;
    std::vector<StoredTail> m_tails;
};
