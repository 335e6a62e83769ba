#include "CellStore.h"

#include <algorithm>

namespace {
const QString EmptyText;
}

CellStore::CellStore()
    : m_rows(1)
{
}

void CellStore::ensureStored(int rows)
{
    if (rows > int(m_rows.size()))
        m_rows.resize(size_t(rows));
}

void CellStore::setRowCount(int count)
{
    count = std::max(count, 1);
    const int old = m_rowCount;
    if (count == old)
        return;
    if (count > old) {
        if (m_observer)
            m_observer->rowsAboutToBeInserted(old, count - 1);
        ensureStored(count);
        m_rowCount = count;
        if (m_observer)
            m_observer->rowsInserted(old, count - 1);
    } else {
        // The cut rows stay in m_rows, to come back if the count rises.
        if (m_observer)
            m_observer->rowsAboutToBeRemoved(count, old - 1);
        m_rowCount = count;
        if (m_observer)
            m_observer->rowsRemoved(count, old - 1);
    }
}

const QString &CellStore::cellRef(int column, int row) const
{
    if (row < 0 || row >= m_rowCount || column < 0 || column >= GridColumnCount)
        return EmptyText;
    return m_rows[size_t(row)][size_t(column)];
}

QString CellStore::cell(int column, int row) const
{
    return cellRef(column, row);
}

void CellStore::setCell(int column, int row, const QString &text)
{
    if (row < 0 || column < 0 || column >= GridColumnCount)
        return;
    // A row past the end is stored like a retained row, so that raising the
    // count later shows it, as writing there does on the platform's grid.
    ensureStored(row + 1);
    QString &target = m_rows[size_t(row)][size_t(column)];
    if (target == text)
        return;
    target = text;
    if (m_observer && row < m_rowCount)
        m_observer->cellsChanged(row, row, column, column);
}

CellStore::Row CellStore::row(int row) const
{
    if (row < 0 || row >= m_rowCount)
        return Row{};
    return m_rows[size_t(row)];
}

void CellStore::setRow(int row, const Row &texts)
{
    if (row < 0)
        return;
    ensureStored(row + 1);
    Row &target = m_rows[size_t(row)];
    int first = -1;
    int last = -1;
    for (int c = 0; c < GridColumnCount; ++c) {
        if (target[size_t(c)] != texts[size_t(c)]) {
            target[size_t(c)] = texts[size_t(c)];
            if (first < 0)
                first = c;
            last = c;
        }
    }
    if (m_observer && first >= 0 && row < m_rowCount)
        m_observer->cellsChanged(row, row, first, last);
}

void CellStore::insertRow(int position)
{
    position = std::clamp(position, 1, m_rowCount);
    const int old = m_rowCount;
    if (m_observer)
        m_observer->rowsAboutToBeInserted(position, position);
    ensureStored(old + 1);
    // The first retained row is the one the block pushes out; it comes round
    // to the opened position and is emptied there.
    std::rotate(m_rows.begin() + position, m_rows.begin() + old, m_rows.begin() + old + 1);
    m_rows[size_t(position)] = Row{};
    m_rowCount = old + 1;
    if (m_observer)
        m_observer->rowsInserted(position, position);
}

void CellStore::removeRow(int position)
{
    const int old = m_rowCount;
    if (position < 1 || position >= old)
        return;
    if (m_observer)
        m_observer->rowsAboutToBeRemoved(position, position);
    std::rotate(m_rows.begin() + position, m_rows.begin() + position + 1, m_rows.begin() + old);
    // The removed row came round to the vacated end; emptied, it cannot come
    // back as a second copy of the row above it.
    m_rows[size_t(old - 1)] = Row{};
    m_rowCount = old - 1;
    if (m_observer)
        m_observer->rowsRemoved(position, position);
}

void CellStore::clearBelowHeader()
{
    bool liveChanged = false;
    for (int r = 1; r < m_rowCount; ++r) {
        for (const QString &text : m_rows[size_t(r)]) {
            if (!text.isEmpty()) {
                liveChanged = true;
                break;
            }
        }
        if (liveChanged)
            break;
    }
    // Retained rows are dropped: a row never stored reads as empty anyway.
    m_rows.resize(size_t(m_rowCount));
    std::fill(m_rows.begin() + 1, m_rows.end(), Row{});
    if (m_observer && liveChanged)
        m_observer->cellsChanged(1, m_rowCount - 1, 0, GridColumnCount - 1);
}

void CellStore::assignFrom(const CellStore &other)
{
    if (&other == this)
        return;
    const int old = m_rowCount;
    const int count = other.m_rowCount;
    const bool grows = count > old;
    const bool shrinks = count < old;
    if (m_observer && grows)
        m_observer->rowsAboutToBeInserted(old, count - 1);
    if (m_observer && shrinks)
        m_observer->rowsAboutToBeRemoved(count, old - 1);
    // The count changes before the texts do: rows that stay must keep their
    // texts between an about/done pair, or an item model breaks its contract.
    ensureStored(count);
    m_rowCount = count;
    if (m_observer && grows)
        m_observer->rowsInserted(old, count - 1);
    if (m_observer && shrinks)
        m_observer->rowsRemoved(count, old - 1);
    // Only the live rows are copied, and this store's retained rows are
    // dropped: raising the count afterwards brings back empty rows.
    m_rows.assign(other.m_rows.begin(), other.m_rows.begin() + count);
    if (m_observer)
        m_observer->cellsChanged(0, count - 1, 0, GridColumnCount - 1);
}

void CellStore::beginUpdate()
{
    ++m_updateDepth;
}

void CellStore::endUpdate()
{
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0 && m_observer)
        m_observer->updateFinished();
}
