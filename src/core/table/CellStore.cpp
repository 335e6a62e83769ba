/*
 * Carries out every change to a word grid's store and keeps its bookkeeping in step: each cell
 * write ends in writeCell, which updates the Nro and Item entries, each row's plain-number state
 * in its tail, the odd-head count and the numbering revision together. Rows are opened and removed
 * by rotating stored rows through the end of the store, so texts move between positions without
 * being copied. Observers hear of structural changes in about/done pairs around them, and of cell
 * changes afterwards and only for live rows. Rows retained beyond the end can be taken out as
 * RetainedRows and put back later at the same row count.
 */
#include "CellStore.h"

#include "CellText.h"

#include <algorithm>
#include <atomic>

// One atomic counter serves all stores, so a value is not handed out twice, even across threads;
// the pre-increment makes 1 the first value.
quint64 CellStore::Revision::next()
{
    static std::atomic<quint64> counter{0};
    return ++counter;
}

CellStore::CellStore()
{
    // Row 0 is stored from the start, so the header row can be read and written at once.
    ensureStored(1);
}

void CellStore::growStored(int rows)
{
    // The three text columns and the tails grow together, so every stored row has an entry in all
    // four.
    for (auto &column : m_texts)
        column.resize(rows);
    m_tails.resize(size_t(rows));
}

bool CellStore::writeCell(int column, int row, const QString &text)
{
    // Only a change takes a copy of a block shared with a copy of the store.
    if (isTextColumn(column)) {
        // Compared with what the row shows, plain-number forms included, so rewriting the shown
        // text is no change and edits no shared block.
        if (storedText(column, row) == text)
            return false;
        TextColumn &texts = m_texts[size_t(textIndex(column))];
        // Word String takes no part in numbering and skips the plain-number bookkeeping below.
        if (column == ColString) {
            texts.setText(row, text);
            return true;
        }
        // materializeNumber first writes the shown forms into both entries, so writing Nro leaves
        // Item holding what the row showed. updatePlainNumber then re-judges the pair, and the
        // odd-head count moves by the difference: a plain head becoming odd adds 1, the reverse
        // subtracts 1.
        const bool wasOdd = isOddHead(row);
        materializeNumber(row);
        texts.setText(row, text);
        if (column == ColNro)
            m_numbering.renew();
        updatePlainNumber(row);
        m_oddHeads += int(isOddHead(row)) - int(wasOdd);
        return true;
    }
    // A tail cell with no held text counts as empty, so writing the empty text there changes
    // nothing and edits no block.
    const QString *held = m_tails[size_t(row)].text(tailIndex(column));
    if (held ? *held == text : text.isEmpty())
        return false;
    m_tails.edit(size_t(row)).setText(tailIndex(column), text);
    return true;
}

bool CellStore::rowIsEmpty(int row) const
{
    for (const auto &column : m_texts) {
        if (!column.isEmpty(row))
            return false;
    }
    return m_tails[size_t(row)].isEmpty();
}

void CellStore::clearStoredRow(int row)
{
    // The row's share of the odd-head count is taken off while its Nro entry and tail can still be
    // seen.
    m_oddHeads -= int(isOddHead(row));
    for (auto &column : m_texts)
        column.clear(row);
    m_tails.edit(size_t(row)) = StoredTail();
}

void CellStore::moveStoredRow(int from, int to)
{
    for (auto &column : m_texts)
        column.move(from, to);
    m_tails.moveElement(size_t(from), size_t(to));
}

void CellStore::setRowCount(int count)
{
    // Clamped so the header row stays: setRowCount(0) leaves one row.
    count = std::max(count, 1);
    const int old = m_rowCount;
    if (count == old)
        return;
    // Any change of count moves rows into or out of the live range, so the numbering counts as
    // changed.
    m_numbering.renew();
    if (count > old) {
        notify(&CellStoreObserver::rowsAboutToBeInserted, old, count - 1);
        ensureStored(count);
        m_rowCount = count;
        notify(&CellStoreObserver::rowsInserted, old, count - 1);
    } else {
        // The cut rows stay stored, to come back if the count rises.
        notify(&CellStoreObserver::rowsAboutToBeRemoved, count, old - 1);
        m_rowCount = count;
        notify(&CellStoreObserver::rowsRemoved, count, old - 1);
    }
}

QString CellStore::cell(int column, int row) const
{
    if (!inRange(column, row))
        return QString();
    if (isTextColumn(column))
        return storedText(column, row).toString();
    // Held texts are shared, not copied.
    const QString *held = m_tails[size_t(row)].text(tailIndex(column));
    return held ? *held : QString();
}

void CellStore::setCell(int column, int row, const QString &text)
{
    // A row past the end is accepted, unlike in cell(): ensureStored makes room for it.
    if (row < 0 || column < 0 || column >= GridColumnCount)
        return;
    // A row past the end is stored like a retained row, so that raising the
    // count later shows it, as writing there does on the platform's grid.
    ensureStored(row + 1);
    if (!writeCell(column, row, text))
        return;
    // Rows beyond the live count are written but not told, as observers know only live rows.
    if (observed() && row < m_rowCount)
        notify(&CellStoreObserver::cellsChanged, row, row, column, column);
}

void CellStore::swapCells(int rowA, int rowB, int firstColumn, int lastColumn)
{
    firstColumn = std::max(firstColumn, 0);
    lastColumn = std::min(lastColumn, int(GridColumnCount) - 1);
    if (rowA < 0 || rowB < 0 || rowA == rowB || firstColumn > lastColumn)
        return;
    // The rows are not bounded by the count; both are stored before the swap.
    ensureStored(std::max(rowA, rowB) + 1);
    // The revision is renewed only when Nro is among the swapped columns.
    if (firstColumn <= ColNro && ColNro <= lastColumn)
        m_numbering.renew();
    const bool numbers = firstColumn <= ColItem && ColNro <= lastColumn;
    const int wasOdd = int(isOddHead(rowA)) + int(isOddHead(rowB));
    if (numbers) {
        // The Nro and Item entries move on their own: they must hold what
        // the rows show.
        materializeNumber(rowA);
        materializeNumber(rowB);
    }
    // When neither tail holds anything, the tail swap is skipped, so no shared tail block is
    // edited for nothing.
    const bool noTails = m_tails[size_t(rowA)].isEmpty() && m_tails[size_t(rowB)].isEmpty();
    for (int c = firstColumn; c <= lastColumn; ++c) {
        if (isTextColumn(c)) {
            m_texts[size_t(textIndex(c))].swap(rowA, rowB);
        } else if (!noTails) {
            m_tails.edit(size_t(rowA)).swapText(m_tails.edit(size_t(rowB)), tailIndex(c));
        }
    }
    if (numbers) {
        updatePlainNumber(rowA);
        updatePlainNumber(rowB);
        // The odd-head count is corrected by both rows' states before and after the swap.
        m_oddHeads += int(isOddHead(rowA)) + int(isOddHead(rowB)) - wasOdd;
    }
    if (!observed())
        return;
    if (rowA < m_rowCount)
        notify(&CellStoreObserver::cellsChanged, rowA, rowA, firstColumn, lastColumn);
    if (rowB < m_rowCount)
        notify(&CellStoreObserver::cellsChanged, rowB, rowB, firstColumn, lastColumn);
}

CellStore::Row CellStore::row(int row) const
{
    Row texts;
    for (int c = 0; c < GridColumnCount; ++c)
        texts[size_t(c)] = cell(c, row);
    return texts;
}

void CellStore::setRow(int row, const Row &texts)
{
    if (row < 0)
        return;
    ensureStored(row + 1);
    int first = -1;
    int last = -1;
    // first and last span the changed columns, told as one range even if columns between them did
    // not change.
    for (int c = 0; c < GridColumnCount; ++c) {
        if (writeCell(c, row, texts[size_t(c)])) {
            if (first < 0)
                first = c;
            last = c;
        }
    }
    if (observed() && first >= 0 && row < m_rowCount)
        notify(&CellStoreObserver::cellsChanged, row, row, first, last);
}

void CellStore::insertRow(int position)
{
    // Clamped so the header row is never moved: insertRow(0) opens row 1.
    position = std::clamp(position, 1, m_rowCount);
    const int old = m_rowCount;
    notify(&CellStoreObserver::rowsAboutToBeInserted, position, position);
    m_numbering.renew();
    ensureStored(old + 1);
    // The first retained row is the one the block pushes out; it comes round
    // to the opened position and is emptied there.
    moveStoredRow(old, position);
    clearStoredRow(position);
    m_rowCount = old + 1;
    notify(&CellStoreObserver::rowsInserted, position, position);
}

void CellStore::removeRows(int position, int count)
{
    // The header row and positions past the live rows are ignored.
    if (position < 1 || position >= m_rowCount || count < 1)
        return;
    // The count is cut at the live rows: with 10 rows, position 8 and count 5 give last = 8 + 2 -
    // 1 = 9.
    const int last = position + std::min(count, m_rowCount - position) - 1;
    notify(&CellStoreObserver::rowsAboutToBeRemoved, position, last);
    m_numbering.renew();
    for (int row = position; row <= last; ++row) {
        // Each round rotates the row at 'position' to the last live row, shifting the rows below
        // it up by one, then shrinks the count; after 'count' rounds the later rows have moved up
        // by 'count'.
        moveStoredRow(position, m_rowCount - 1);
        // The removed row came round to the vacated end; emptied, it cannot
        // come back as a second copy of the row above it.
        clearStoredRow(m_rowCount - 1);
        --m_rowCount;
    }
    notify(&CellStoreObserver::rowsRemoved, position, last);
}

void CellStore::clearBelowHeader()
{
    bool liveChanged = false;
    // Only live rows are checked, stopping at the first that holds text, so observers are told
    // only when something they show changes.
    for (int r = 1; r < m_rowCount && !liveChanged; ++r)
        liveChanged = !rowIsEmpty(r);
    // Retained rows are dropped: a row never stored reads as empty anyway.
    // A shared column is not copied only to be emptied: this store starts
    // columns of its own, with the header row alone.
    const Row header = row(0);
    m_numbering.renew();
    m_oddHeads = 0;
    for (int column : {int(ColNro), int(ColItem), int(ColString)}) {
        TextColumn fresh;
        fresh.resize(m_rowCount);
        fresh.setText(0, header[size_t(column)]);
        m_texts[size_t(textIndex(column))] = std::move(fresh);
    }
    TailRows tails(static_cast<size_t>(m_rowCount));
    // The header's tail keeps its number less its block's bias; the bias is added back so the
    // number stays whole in the new tails.
    tails.edit(0) = m_tails[0];
    tails.edit(0).addToNumber(m_tails.biasAt(0));
    m_tails = std::move(tails);
    if (observed() && liveChanged)
        notify(&CellStoreObserver::cellsChanged, 1, m_rowCount - 1, 0, GridColumnCount - 1);
}

int CellStore::lastRetainedRowInUse() const
{
    // Walks down from the last stored row, so the first row found holding text is the last one in
    // use.
    for (int row = storedRows() - 1; row >= m_rowCount; --row) {
        if (!rowIsEmpty(row))
            return row;
    }
    return -1;
}

void CellStore::dropRetainedRows()
{
    if (storedRows() <= m_rowCount)
        return;
    // The retained rows' share of the odd-head count goes with them.
    m_oddHeads -= oddHeadsIn(m_rowCount, storedRows());
    for (auto &column : m_texts)
        column.resize(m_rowCount);
    m_tails.resize(size_t(m_rowCount));
}

CellStore::RetainedRows CellStore::takeRetainedRows()
{
    RetainedRows taken;
    const int stored = storedRows();
    if (stored <= m_rowCount)
        return taken;
    for (int column : {int(ColNro), int(ColItem), int(ColString)}) {
        TextColumn &texts = taken.m_texts[size_t(textIndex(column))];
        texts.resize(stored - m_rowCount);
        for (int r = m_rowCount; r < stored; ++r)
            texts.setText(r - m_rowCount, storedText(column, r));
    }
    // Taken with their numbers whole, no longer less a block's bias.
    taken.m_tails.reserve(size_t(stored - m_rowCount));
    for (int r = m_rowCount; r < stored; ++r) {
        taken.m_tails.push_back(m_tails[size_t(r)]);
        taken.m_tails.back().addToNumber(m_tails.biasAt(size_t(r)));
    }
    dropRetainedRows();
    return taken;
}

void CellStore::restoreRetainedRows(RetainedRows &&rows)
{
    // Rows retained now are discarded, so the restored ones start right after the live rows.
    dropRetainedRows();
    const int count = rows.size();
    if (count == 0)
        return;
    for (int c = 0; c < TextColumns; ++c) {
        TextColumn &texts = m_texts[size_t(c)];
        texts.resize(m_rowCount + count);
        for (int r = 0; r < count; ++r)
            texts.setText(m_rowCount + r, rows.m_texts[size_t(c)].text(r));
    }
    TailRows &tails = m_tails;
    tails.resize(size_t(m_rowCount + count));
    for (int r = 0; r < count; ++r) {
        const size_t row = size_t(m_rowCount + r);
        StoredTail &tail = tails.edit(row);
        tail = std::move(rows.m_tails[size_t(r)]);
        // The reverse of the addition in takeRetainedRows: the whole number is adjusted by the
        // bias of the block the row lands in.
        tail.addToNumber(unbiased(0, tails.biasAt(row)));
    }
    // Counted once the rows are in place, as isOddHead reads the stored entries.
    m_oddHeads += oddHeadsIn(m_rowCount, m_rowCount + count);
    // Lets go of the emptied blocks too.
    rows = RetainedRows();
}

CellStore::Row CellStore::RetainedRows::row(int i) const
{
    Row texts;
    if (i < 0 || i >= size())
        return texts;
    for (int c : {int(ColNro), int(ColItem), int(ColString)})
        texts[size_t(c)] = m_texts[size_t(textIndex(c))].text(i).toString();
    for (int c : {int(ColFull), int(ColWord), int(ColFont)}) {
        // Tail columns with no held text stay empty in the returned row.
        if (const QString *text = m_tails[size_t(i)].text(tailIndex(c)))
            texts[size_t(c)] = *text;
    }
    return texts;
}

void CellStore::addListener(CellStoreObserver *listener)
{
    // Null and already listed listeners are ignored; listeners are told in the order they were
    // added.
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void CellStore::removeListener(CellStoreObserver *listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

bool CellStore::sharesTextsWith(const CellStore &other) const
{
    for (int c = 0; c < TextColumns; ++c) {
        if (!m_texts[size_t(c)].sharesTextsWith(other.m_texts[size_t(c)]))
            return false;
    }
    // Every text column and every tail block must be shared for the stores to count as sharing.
    return m_tails.sharesEveryBlockWith(other.m_tails);
}

void CellStore::beginUpdate()
{
    // Only the outermost beginUpdate tells the observers.
    if (m_updateDepth++ == 0 && observed())
        notify(&CellStoreObserver::updateStarted);
}

void CellStore::endUpdate()
{
    // An endUpdate without a matching beginUpdate is ignored, so the depth never goes below zero.
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0 && observed())
        notify(&CellStoreObserver::updateFinished);
}
