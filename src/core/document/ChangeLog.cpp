/*
 * Records one editing step as a vector of entries: runs of cell writes, row moves and row count
 * changes, each passed on to the store as it is recorded. Cell writes gather in an open run, whose
 * cells are found through a hash keyed by column and row. Any row change closes the run, since row
 * numbers then name other rows. finish drops writes that came back to their old text and clears
 * the index. undo walks entries and changes backwards, restoring old texts and inverting moves and
 * counts, and redo replays them forwards.
 */
#include "ChangeLog.h"

#include "RowOperations.h"

#include <algorithm>
#include <utility>

namespace {

// Puts the row in the upper bits and the column in the low eight: column 3 of row 2 gives 0x203.
// Keys stay distinct only while GridColumnCount is at most 256.
inline quint64 cellKey(int column, int row)
{
    return (quint64(quint32(row)) << 8) | quint64(quint32(column));
}

} // namespace

// Appends a fresh run only when none is open, so every write between two row changes lands in the
// same entry.
ChangeLog::CellRun &ChangeLog::openRun()
{
    if (!m_runOpen) {
        m_entries.emplace_back(CellRun{});
        m_runOpen = true;
    }
    return std::get<CellRun>(m_entries.back());
}

void ChangeLog::closeRun()
{
    // Row numbers mean other rows once rows move: a cell written after the
    // move is another entry.
    m_runOpen = false;
    m_runIndex.clear();
}

void ChangeLog::setCell(int column, int row, const QString &text)
{
    if (row < 0 || column < 0 || column >= GridColumnCount)
        return;
    if (m_store->cellView(column, row) == text)
        return;
    if (row >= m_store->rowCount()) {
        // A write past the end lands among the retained rows, which only
        // row changes record; the log has no way to take it back.
        Q_ASSERT_X(false, "ChangeLog", "write outside the live rows");
        return;
    }
    CellRun &run = openRun();
    const quint64 key = cellKey(column, row);
    // A cell already in the run keeps its first before text and takes only the new after text.
    const auto found = m_runIndex.constFind(key);
    if (found != m_runIndex.constEnd()) {
        run.changes[size_t(*found)].after = text;
    } else {
        m_runIndex.insert(key, int(run.changes.size()));
        run.changes.push_back({row, column, m_store->cell(column, row), text});
    }
    // A Nro write can make or unmake a word head, so the word count must be recounted after the
    // step.
    if (column == ColNro)
        m_changesWords = true;
    m_store->setCell(column, row, text);
}

void ChangeLog::setCellOnce(int column, int row, const QString &text)
{
    if (row < 0 || column < 0 || column >= GridColumnCount || row >= m_store->rowCount())
        return setCell(column, row, text);
    if (m_store->cellView(column, row) == text)
        return;
    // The write is not entered in m_runIndex, so a later setCell of this cell in the same run
    // appends a change instead of merging.
    openRun().changes.push_back({row, column, m_store->cell(column, row), text});
    if (column == ColNro)
        m_changesWords = true;
    m_store->setCell(column, row, text);
}

void ChangeLog::reserveCells(size_t count)
{
    std::vector<CellChange> &changes = openRun().changes;
    changes.reserve(changes.size() + count);
}

void ChangeLog::setRowCount(int count)
{
    count = std::max(count, 1);
    const int old = m_store->rowCount();
    if (count == old)
        return;
    closeRun();
    if (!m_entries.empty()) {
        // Count changes in a row fold into one entry: 10 to 5, then 5 to 10, gives before 10 and
        // after 10, and the entry goes.
        if (auto *last = std::get_if<CountChange>(&m_entries.back())) {
            last->after = count;
            m_store->setRowCount(count);
            if (last->after == last->before)
                m_entries.pop_back();
            m_changesWords = true;
            return;
        }
    }
    m_entries.emplace_back(CountChange{old, count});
    m_changesWords = true;
    m_store->setRowCount(count);
}

bool ChangeLog::insertRow(int row, bool renumber)
{
    const int n = m_store->rowCount();
    if (row < 1 || row > n)
        return false;
    closeRun();
    m_entries.emplace_back(RowMove{true, row, renumber, {}, {}, {}, {}});
    m_changesWords = true;
    moveRows(std::get<RowMove>(m_entries.back()), true, true);
    return true;
}

bool ChangeLog::deleteRows(int row, int count, bool renumber)
{
    const int n = m_store->rowCount();
    // Rejects ranges that run past the last row: with 10 rows, row 8 allows a count of at most 2.
    if (row < 1 || count < 1 || count > n - row)
        return false;
    closeRun();
    std::vector<CellStore::Row> following;
    // The rows after the first are copied before the move, since the undo writes them back one by
    // one.
    for (int r = row + 1; r < row + count; ++r)
        following.push_back(m_store->row(r));
    m_entries.emplace_back(RowMove{false, row, renumber, m_store->row(row), std::move(following), {}, {}});
    m_changesWords = true;
    moveRows(std::get<RowMove>(m_entries.back()), true, true);
    return true;
}

void ChangeLog::restoreNumbers(const std::vector<NumberTexts> &numbers)
{
    for (const NumberTexts &texts : numbers) {
        m_store->setCell(ColNro, texts.row, texts.nro);
        m_store->setCell(ColItem, texts.row, texts.item);
    }
}

void ChangeLog::moveRows(RowMove &move, bool forward, bool firstTime)
{
    if (forward) {
        // The operation would drop the retained rows; they wait here for
        // the undo.
        CellStore::RetainedRows taken = m_store->takeRetainedRows();
        move.retained = taken.isEmpty() ? nullptr : std::make_unique<CellStore::RetainedRows>(std::move(taken));
        // Only the first forward pass saves the numbers; a redo finds the table as it was then and
        // reuses them.
        RowOperations::NumberTextsList *odd = firstTime ? &move.numbers : nullptr;
        if (move.insert) {
            RowOperations::insertRow(*m_store, move.row, move.renumber, odd);
        } else {
            RowOperations::deleteRows(*m_store, move.row, 1 + int(move.following.size()),
                                      move.renumber, odd);
        }
        return;
    }
    // Renumbering back gives every head row its old number in the plain
    // form; the texts that had another form are then put back.
    if (move.insert) {
        RowOperations::deleteRow(*m_store, move.row, move.renumber);
    } else {
        RowOperations::insertRow(*m_store, move.row, move.renumber);
        m_store->setRow(move.row, move.removed);
        for (size_t i = 0; i < move.following.size(); ++i) {
            const int row = move.row + 1 + int(i);
            RowOperations::insertRow(*m_store, row, false);
            m_store->setRow(row, move.following[i]);
        }
    }
    restoreNumbers(move.numbers);
    if (move.retained) {
        m_store->restoreRetainedRows(std::move(*move.retained));
        move.retained.reset();
    } else {
        // The store had no retained rows before the forward move, so none are kept now.
        m_store->dropRetainedRows();
    }
}

void ChangeLog::finish()
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (auto *run = std::get_if<CellRun>(&*it)) {
            std::vector<CellChange> &changes = run->changes;
            changes.erase(std::remove_if(changes.begin(), changes.end(),
                                         [](const CellChange &c) { return c.before == c.after; }),
                          changes.end());
            // Growing by push_back leaves at most twice the room needed;
            // only much more is worth a copy of every change.
            if (changes.capacity() > 2 * changes.size() + 16)
                changes.shrink_to_fit();
            // A run left with no changes is erased, so a step that only wrote old texts back ends
            // empty.
            if (changes.empty()) {
                it = m_entries.erase(it);
                continue;
            }
        }
        ++it;
    }
    m_entries.shrink_to_fit();
    closeRun();
    m_runIndex = QHash<quint64, int>();
}

void ChangeLog::undo()
{
    // Entries go newest first and each run's changes in reverse, so a cell written twice ends at
    // its first before text.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (auto *run = std::get_if<CellRun>(&*it)) {
            for (auto c = run->changes.rbegin(); c != run->changes.rend(); ++c)
                m_store->setCell(c->column, c->row, c->before);
        } else if (auto *move = std::get_if<RowMove>(&*it)) {
            moveRows(*move, false);
        } else {
            m_store->setRowCount(std::get<CountChange>(*it).before);
        }
    }
}

void ChangeLog::redo()
{
    for (Entry &entry : m_entries) {
        if (auto *run = std::get_if<CellRun>(&entry)) {
            for (const CellChange &c : run->changes)
                m_store->setCell(c.column, c.row, c.after);
        } else if (auto *move = std::get_if<RowMove>(&entry)) {
            moveRows(*move, true);
        } else {
            m_store->setRowCount(std::get<CountChange>(entry).after);
        }
    }
}
