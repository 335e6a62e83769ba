#include "WordNavigation.h"

#include "CellText.h"

#include <algorithm>

namespace WordNavigation {

namespace {

inline bool nroEmpty(const CellStore &store, int row)
{
    return !store.holdsNro(row);
}

// The number the row's Nro reads as; a row that holds the plain forms of
// its number answers without its text being made.
inline bool readNro(const CellStore &store, int row, qint32 *number)
{
    return store.plainNumber(row, number) || CellText::readNumber(store.cellView(ColNro, row), number);
}

inline qint32 nroOr(const CellStore &store, int row, qint32 fallback)
{
    qint32 number = 0;
    return readNro(store, row, &number) ? number : fallback;
}

// Up from 'row' to the nearest row with a Nro text, stopping at row 0.
inline int walkUpToHead(const CellStore &store, int row)
{
    while (row > 0 && nroEmpty(store, row))
        --row;
    return row;
}

inline bool inGrid(const CellStore &store, int row)
{
    return row >= 0 && row < store.rowCount();
}

} // namespace

int getItemRow(const CellStore &store, int number)
{
    if (number == 0)
        return 0;
    int row = walkUpToHead(store, store.rowCount() - 1);
    qint32 current = 0;
    if (!readNro(store, row, &current))
        return 0;
    if (current < number)
        return -1;
    // No early stop on smaller numbers: the words need not be in order.
    while (current != number && row > 0) {
        row = walkUpToHead(store, row - 1);
        current = nroOr(store, row, 0);
    }
    return row;
}

int countWords(const CellStore &store)
{
    return store.headRowCount();
}

WordOrder checkWordOrder(const CellStore &store)
{
    WordOrder order;
    for (int row = 1; row < store.rowCount(); ++row) {
        if (nroEmpty(store, row))
            continue;
        qint32 number = 0;
        if (!readNro(store, row, &number) || number != qint32(order.heads.size()) + 1) {
            order.misnumberedRow = row;
            break;
        }
        order.heads.push_back(row);
    }
    return order;
}

int getRowNumber(const CellStore &store, int row)
{
    // No caller asks about rows outside the grid; they belong to no word.
    if (!inGrid(store, row))
        return 0;
    return nroOr(store, walkUpToHead(store, row), 0);
}

int getFullRow(const CellStore &store, int row)
{
    if (!inGrid(store, row))
        return 0;
    return walkUpToHead(store, row);
}

int getFullLength(const CellStore &store, int row)
{
    if (!inGrid(store, row))
        return 0;
    // Wrapping 32-bit sum: Word cells may hold any 32-bit number.
    quint32 sum = 0;
    for (;;) {
        qint32 value = 0;
        if (!CellText::readNumber(store.cellView(ColWord, row), &value))
            break;
        sum += quint32(value);
        ++row;
        if (row >= store.rowCount() || !nroEmpty(store, row))
            break;
    }
    return qint32(sum);
}

ItemRowIndex::ItemRowIndex(const CellStore &store)
{
    const int last = walkUpToHead(store, store.rowCount() - 1);
    qint32 lastNumber = 0;
    m_lastReads = readNro(store, last, &lastNumber);
    m_lastNumber = lastNumber;
    if (!m_lastReads)
        return;
    // Top to bottom, so that of two rows with the same number the lower one
    // in the grid wins, as with the upward search. Row 0 never matches, and
    // numbers past the last word's are never asked for.
    const int dense = std::clamp(lastNumber, 0, last);
    m_denseRows.assign(size_t(dense) + 1, 0);
    for (int row = 1; row <= last; ++row) {
        qint32 number = 0;
        if (nroEmpty(store, row) || !readNro(store, row, &number) || number > lastNumber)
            continue;
        if (number >= 1 && number <= dense)
            m_denseRows[size_t(number)] = row;
        else
            m_rows.insert(number, row);
    }
}

int ItemRowIndex::itemRow(int number) const
{
    if (number == 0 || !m_lastReads)
        return 0;
    if (m_lastNumber < number)
        return -1;
    if (number >= 1 && size_t(number) < m_denseRows.size())
        return m_denseRows[size_t(number)];
    return m_rows.value(number, 0);
}

int ItemRowLookup::itemRow(const CellStore &store, int number)
{
    if (!m_index || m_revision != store.numberingRevision()) {
        m_index = std::make_unique<ItemRowIndex>(store);
        m_revision = store.numberingRevision();
    }
    return m_index->itemRow(number);
}

} // namespace WordNavigation
