/*
 * Keeps the texts of a word grid's cells in three stores: one vector per lead column, the string
 * column in m_strings, and for each row an optional tail holding the remaining columns, made only
 * when a non-empty text needs it. Rows from 0 to m_rowCount - 1 are live; rows stored beyond that
 * are retained, are never reported, and show again when the count rises. Listeners get an
 * about/done pair around every row count change, and cellsChanged only for live rows whose texts
 * really changed. Calls to beginUpdate and endUpdate nest, and updateFinished is sent once the
 * outermost one ends.
 */
#include "CellStore.h"

#include "BlockMove.h"

#include <algorithm>

CellStore::CellStore()
{
    ensureStored(1);
}

// Gives every store the same length, so that m_tails.size() can serve as the stored row count, as
// lastRetainedRowInUse and dropRetainedRows use it.
void CellStore::growStored(int rows)
{
    for (std::vector<QString> &column : m_lead)
        column.resize(size_t(rows));
    m_strings.resize(rows);
    m_tails.resize(size_t(rows));
}

// Returns a writable reference and first makes sure the row is stored. A tail column makes the
// row's tail on first access, so reading through this for an empty text would allocate one;
// writeCell checks for that case before calling it.
QString &CellStore::storedCell(int column, int row)
{
    ensureStored(row + 1);
    if (column < LeadColumns)
        return m_lead[size_t(column)][size_t(row)];
    std::unique_ptr<RowTail> &tail = m_tails[size_t(row)];
    if (!tail)
        tail = std::make_unique<RowTail>();
    return (*tail)[size_t(tailIndex(column))];
}

// Returns whether the stored text changed. For example, writing "" into a tail column of a row
// with no tail returns false and allocates nothing.
bool CellStore::writeCell(int column, int row, const QString &text)
{
    if (column == ColString) {
        if (m_strings.text(row) == text)
            return false;
        m_strings.setText(row, text);
        return true;
    }
    // A row without a tail gets none for an empty text.
    if (column >= LeadColumns && !hasTail(row) && text.isEmpty())
        return false;
    QString &target = storedCell(column, row);
    if (target == text)
        return false;
    target = text;
    return true;
}

// The row must already be stored, since each store is indexed without a check. A row with no tail
// counts as empty in its tail columns.
bool CellStore::rowIsEmpty(int row) const
{
    for (const std::vector<QString> &column : m_lead) {
        if (!column[size_t(row)].isEmpty())
            return false;
    }
    if (!m_strings.isEmpty(row))
        return false;
    const RowTail *tail = m_tails[size_t(row)].get();
    return !tail || std::all_of(tail->begin(), tail->end(), [](const QString &t) { return t.isEmpty(); });
}

// Resetting the pointer frees the tail, so an emptied row takes no tail block.
void CellStore::clearStoredRow(int row)
{
    for (std::vector<QString> &column : m_lead)
        column[size_t(row)] = QString();
    m_strings.clear(row);
    m_tails[size_t(row)].reset();
}

// Applies the same move to every lead column, the strings and the tails, so that a row's parts
// stay together.
void CellStore::moveStoredRow(int from, int to)
{
    for (std::vector<QString> &column : m_lead)
        moveElement(column, size_t(from), size_t(to));
    m_strings.move(from, to);
    moveElement(m_tails, size_t(from), size_t(to));
}

void CellStore::setRowCount(int count)
{
    // Row 0 always exists, so, for example, setRowCount(0) leaves one row.
    count = std::max(count, 1);
    const int old = m_rowCount;
    if (count == old)
        return;
    if (count > old) {
        // The about notification goes out while m_rowCount is still the old count, and the done
        // notification after it has changed.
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

// Any cell outside the live range reads as empty, even if a retained row holds text there.
QString CellStore::cell(int column, int row) const
{
    if (!inRange(column, row))
        return QString();
    if (column == ColString)
        return m_strings.text(row).toString();
    // Held texts are shared, not copied.
    const QString *held = heldText(column, row);
    return held ? *held : QString();
}

void CellStore::setCell(int column, int row, const QString &text)
{
    // Negative rows and columns outside the grid are ignored silently.
    if (row < 0 || column < 0 || column >= GridColumnCount)
        return;
    // A row past the end is stored like a retained row, so that raising the
    // count later shows it, as writing there does on the platform's grid.
    ensureStored(row + 1);
    if (!writeCell(column, row, text))
        return;
    // Writes to retained rows are not reported, because listeners only know the live rows.
    if (observed() && row < m_rowCount)
        notify(&CellStoreObserver::cellsChanged, row, row, column, column);
}

void CellStore::swapCells(int rowA, int rowB, int firstColumn, int lastColumn)
{
    // The column range is clamped to the grid, so swapCells(2, 5, -3, 10) swaps columns 0 to 5.
    firstColumn = std::max(firstColumn, 0);
    lastColumn = std::min(lastColumn, int(GridColumnCount) - 1);
    if (rowA < 0 || rowB < 0 || rowA == rowB || firstColumn > lastColumn)
        return;
    ensureStored(std::max(rowA, rowB) + 1);
    // When neither row has a tail, both rows are empty in every tail column, and swapping them
    // would only allocate two empty tails. If just one row has a tail, storedCell makes the
    // other's.
    const bool noTails = !hasTail(rowA) && !hasTail(rowB);
    for (int c = firstColumn; c <= lastColumn; ++c) {
        if (c == ColString) {
            m_strings.swap(rowA, rowB);
            continue;
        }
        if (c >= LeadColumns && noTails)
            continue;
        QString &a = storedCell(c, rowA);
        a.swap(storedCell(c, rowB));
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
    // Built through cell, so a row outside the live range gives all empty texts.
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
    // One notification covers the first through the last changed column: if only columns 2 and 4
    // change, columns 2 to 4 are reported.
    int first = -1;
    int last = -1;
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
    // Row 0 never moves, and a position past the end appends: with 5 rows, insertRow(9) opens row
    // 5.
    position = std::clamp(position, 1, m_rowCount);
    const int old = m_rowCount;
    notify(&CellStoreObserver::rowsAboutToBeInserted, position, position);
    ensureStored(old + 1);
    // The first retained row is the one the block pushes out; it comes round
    // to the opened position and is emptied there.
    moveStoredRow(old, position);
    clearStoredRow(position);
    m_rowCount = old + 1;
    notify(&CellStoreObserver::rowsInserted, position, position);
}

void CellStore::removeRow(int position)
{
    const int old = m_rowCount;
    // The header row and positions past the last live row are ignored.
    if (position < 1 || position >= old)
        return;
    notify(&CellStoreObserver::rowsAboutToBeRemoved, position, position);
    moveStoredRow(position, old - 1);
    // The removed row came round to the vacated end; emptied, it cannot come
    // back as a second copy of the row above it.
    clearStoredRow(old - 1);
    m_rowCount = old - 1;
    notify(&CellStoreObserver::rowsRemoved, position, position);
}

void CellStore::clearBelowHeader()
{
    // This is worked out before the clearing, so a notification only goes out when some live row
    // below the header held text. The loop stops at the first such row.
    bool liveChanged = false;
    for (int r = 1; r < m_rowCount && !liveChanged; ++r)
        liveChanged = !rowIsEmpty(r);
    // Retained rows are dropped: a row never stored reads as empty anyway.
    for (std::vector<QString> &column : m_lead)
        column.resize(size_t(m_rowCount));
    m_tails.resize(size_t(m_rowCount));
    // Keeps the header row's text and lets go of the buffer behind the rest.
    m_strings.assignFrom(m_strings, 1);
    m_strings.resize(m_rowCount);
    for (int r = 1; r < m_rowCount; ++r)
        clearStoredRow(r);
    if (observed() && liveChanged)
        notify(&CellStoreObserver::cellsChanged, 1, m_rowCount - 1, 0, GridColumnCount - 1);
}

int CellStore::lastRetainedRowInUse() const
{
    // Scans from the highest stored row down to the first retained one and returns -1 when every
    // retained row is empty or none is stored.
    for (int row = int(m_tails.size()) - 1; row >= m_rowCount; --row) {
        if (!rowIsEmpty(row))
            return row;
    }
    return -1;
}

void CellStore::dropRetainedRows()
{
    // Truncates every store to the live count, so later raising the count brings back empty rows.
    if (int(m_tails.size()) <= m_rowCount)
        return;
    for (std::vector<QString> &column : m_lead)
        column.resize(size_t(m_rowCount));
    m_strings.resize(m_rowCount);
    m_tails.resize(size_t(m_rowCount));
}

CellStore::RetainedRows CellStore::takeRetainedRows()
{
    // Lead texts and tails are moved out; the strings are copied one text at a time into the
    // separate strings store. Nothing is taken when no retained rows exist.
    RetainedRows taken;
    const int stored = int(m_tails.size());
    if (stored <= m_rowCount)
        return taken;
    const auto from = ptrdiff_t(m_rowCount);
    for (int c = 0; c < LeadColumns; ++c) {
        std::vector<QString> &column = m_lead[size_t(c)];
        taken.m_lead[size_t(c)].assign(std::make_move_iterator(column.begin() + from),
                                       std::make_move_iterator(column.end()));
    }
    taken.m_strings.resize(stored - m_rowCount);
    for (int r = m_rowCount; r < stored; ++r)
        taken.m_strings.setText(r - m_rowCount, m_strings.text(r));
    taken.m_tails.assign(std::make_move_iterator(m_tails.begin() + from),
                         std::make_move_iterator(m_tails.end()));
    dropRetainedRows();
    return taken;
}

void CellStore::restoreRetainedRows(RetainedRows &&rows)
{
    // The store's own retained rows are discarded first, so the given rows come back right after
    // the live rows.
    dropRetainedRows();
    const int count = rows.size();
    if (count == 0)
        return;
    for (int c = 0; c < LeadColumns; ++c) {
        std::vector<QString> &column = m_lead[size_t(c)];
        std::vector<QString> &taken = rows.m_lead[size_t(c)];
        column.insert(column.end(), std::make_move_iterator(taken.begin()),
                      std::make_move_iterator(taken.end()));
    }
    m_strings.resize(m_rowCount + count);
    for (int r = 0; r < count; ++r)
        m_strings.setText(m_rowCount + r, rows.m_strings.text(r));
    m_tails.insert(m_tails.end(), std::make_move_iterator(rows.m_tails.begin()),
                   std::make_move_iterator(rows.m_tails.end()));
    // Lets go of the emptied blocks too.
    rows = RetainedRows();
}

CellStore::Row CellStore::RetainedRows::row(int i) const
{
    Row texts;
    // An index outside the taken rows gives all empty texts; only the Full, Word and Font columns
    // are read from a tail.
    if (i < 0 || i >= size())
        return texts;
    for (int c = 0; c < LeadColumns; ++c)
        texts[size_t(c)] = m_lead[size_t(c)][size_t(i)];
    texts[ColString] = m_strings.text(i).toString();
    if (const RowTail *tail = m_tails[size_t(i)].get()) {
        for (int c : {int(ColFull), int(ColWord), int(ColFont)})
            texts[size_t(c)] = (*tail)[size_t(tailIndex(c))];
    }
    return texts;
}

void CellStore::changeCountBeforeTexts(int count)
{
    const int old = m_rowCount;
    // The store is never shrunk here; fewer rows only lower the count and leave the extra rows
    // retained.
    const bool grows = count > old;
    const bool shrinks = count < old;
    if (observed() && grows)
        notify(&CellStoreObserver::rowsAboutToBeInserted, old, count - 1);
    if (observed() && shrinks)
        notify(&CellStoreObserver::rowsAboutToBeRemoved, count, old - 1);
    // The count changes before the texts do: rows that stay must keep their
    // texts between an about/done pair, or an item model breaks its contract.
    ensureStored(count);
    m_rowCount = count;
    if (observed() && grows)
        notify(&CellStoreObserver::rowsInserted, old, count - 1);
    if (observed() && shrinks)
        notify(&CellStoreObserver::rowsRemoved, count, old - 1);
}

void CellStore::takeRows(CellStore &other)
{
    if (&other == this)
        return;
    // The whole storage is swapped, retained rows included, and each store then takes the other's
    // count, so other keeps the count this store had.
    const int old = m_rowCount;
    const int count = other.m_rowCount;
    changeCountBeforeTexts(count);
    m_lead.swap(other.m_lead);
    std::swap(m_strings, other.m_strings);
    m_tails.swap(other.m_tails);
    // Both stores still hold at least their live rows.
    other.m_rowCount = old;
    other.ensureStored(old);
    ensureStored(count);
    notify(&CellStoreObserver::cellsChanged, 0, count - 1, 0, GridColumnCount - 1);
}

void CellStore::assignFrom(const CellStore &other)
{
    if (&other == this)
        return;
    const int count = other.m_rowCount;
    changeCountBeforeTexts(count);
    // Only the live rows are copied, and this store's retained rows are
    // dropped: raising the count afterwards brings back empty rows.
    for (int c = 0; c < LeadColumns; ++c)
        m_lead[size_t(c)].assign(other.m_lead[size_t(c)].begin(),
                                 other.m_lead[size_t(c)].begin() + count);
    m_strings.assignFrom(other.m_strings, count);
    m_tails.resize(size_t(count));
    for (int r = 0; r < count; ++r) {
        const RowTail *tail = other.m_tails[size_t(r)].get();
        // Each tail is copied, so the two stores never share a tail.
        m_tails[size_t(r)] = tail ? std::make_unique<RowTail>(*tail) : nullptr;
    }
    notify(&CellStoreObserver::cellsChanged, 0, count - 1, 0, GridColumnCount - 1);
}

void CellStore::addListener(CellStoreObserver *listener)
{
    // Null pointers and listeners that are already registered are ignored.
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void CellStore::removeListener(CellStoreObserver *listener)
{
    // Removes every occurrence; an unknown listener is a no-op.
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void CellStore::beginUpdate()
{
    ++m_updateDepth;
}

void CellStore::endUpdate()
{
    // An endUpdate without a matching beginUpdate is ignored, so the depth never wraps.
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0 && observed())
        notify(&CellStoreObserver::updateFinished);
}
