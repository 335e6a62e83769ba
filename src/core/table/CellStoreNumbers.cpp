// What the store keeps of its head rows' numbers: the plain numbers in the
// tails, the count of head rows holding other texts, and the passes that
// renumber the words below a row opened or removed.
#include "CellStore.h"

#include "CellText.h"

void CellStore::updatePlainNumber(int row)
{
    // The entries hold the row's texts (materializeNumber).
    qint32 number = 0;
    const bool plain = CellText::isPlainNumber(m_texts[size_t(textIndex(ColNro))].text(row),
                                               m_texts[size_t(textIndex(ColItem))].text(row),
                                               &number);
    const qint32 kept = unbiased(number, m_tails.biasAt(size_t(row)));
    // A shared tail is copied only when the answer changes.
    if (!m_tails[size_t(row)].samePlainNumber(plain, kept))
        m_tails.edit(size_t(row)).setPlainNumber(plain, kept);
}

void CellStore::materializeNumber(int row)
{
    qint32 number = 0;
    if (!storedPlainNumber(row, &number))
        return;
    TextColumn &nro = m_texts[size_t(textIndex(ColNro))];
    TextColumn &item = m_texts[size_t(textIndex(ColItem))];
    const QStringView nroText = CellText::decimalFormView(number);
    const QStringView itemText = CellText::itemFormView(CellText::shifted(number, -1));
    if (nro.text(row) != nroText)
        nro.setText(row, nroText);
    if (item.text(row) != itemText)
        item.setText(row, itemText);
}

int CellStore::oddHeadsIn(int first, int end) const
{
    int odd = 0;
    for (int row = std::max(first, 1); row < std::min(end, storedRows()); ++row)
        odd += int(isOddHead(row));
    return odd;
}

bool CellStore::shiftNumbersFrom(int firstRow, int delta)
{
    if (m_oddHeads != 0)
        return false;
    shiftPlainNumbers(firstRow, delta);
    return true;
}

void CellStore::shiftPlainNumbers(int firstRow, int delta)
{
    firstRow = std::max(firstRow, 1);
    if (delta == 0 || firstRow >= storedRows())
        return;
    m_numbering.renew();
    m_tails.addFrom(size_t(firstRow), delta);
    if (observed() && firstRow < m_rowCount)
        notify(&CellStoreObserver::numberTextsPassed, firstRow, m_rowCount - 1);
}

std::vector<int> CellStore::headRows(size_t expected) const
{
    std::vector<int> rows;
    rows.reserve(expected);
    appendHeadRows(1, m_rowCount, &rows);
    return rows;
}

void CellStore::appendHeadRows(int first, int end, std::vector<int> *rows) const
{
    m_texts[size_t(textIndex(ColNro))].appendNonEmptyRows(
            std::max(first, 1), std::min({end, m_rowCount, storedRows()}), rows);
}

int CellStore::headRowCount() const
{
    // The column keeps count of its texts; the header's and those of rows
    // retained beyond the end (mostly none) are taken off.
    const TextColumn &nro = m_texts[size_t(textIndex(ColNro))];
    const bool header = nro.size() > 0 && !nro.isEmpty(0);
    return nro.nonEmptyRows() - int(header) - nro.countNonEmptyRows(m_rowCount, storedRows());
}

void CellStore::NumberPass::exchange(int rowA, int rowB)
{
    CellStore &store = m_store;
    const int rows = std::min(store.m_rowCount, store.storedRows());
    if (rowA == rowB || rowA < 1 || rowB < 1 || rowA >= rows || rowB >= rows
        || store.m_texts[size_t(textIndex(ColNro))].isEmpty(rowA)
        || store.m_texts[size_t(textIndex(ColNro))].isEmpty(rowB)) {
        store.swapCells(rowA, rowB, ColNro, ColItem);
        return;
    }
    store.m_numbering.renew();
    store.m_texts[size_t(textIndex(ColNro))].swap(rowA, rowB);
    store.m_texts[size_t(textIndex(ColItem))].swap(rowA, rowB);
    TailRows &tails = store.m_tails;
    StoredTail &a = tails.edit(size_t(rowA));
    StoredTail &b = tails.edit(size_t(rowB));
    a.swapPlainNumber(b);
    // Each took a number kept less the other's bias.
    const qint32 biasA = tails.biasAt(size_t(rowA));
    const qint32 biasB = tails.biasAt(size_t(rowB));
    a.addToNumber(unbiased(biasB, biasA));
    b.addToNumber(unbiased(biasA, biasB));
    m_first = std::min({m_first, rowA, rowB});
    m_last = std::max({m_last, rowA, rowB});
}

void CellStore::NumberPass::passAlong(const int *rows, size_t count, bool backwards)
{
    if (count < 2)
        return;
    CellStore &store = m_store;
    Q_ASSERT(rows[0] >= 1 && rows[count - 1] < std::min(store.m_rowCount, store.storedRows()));
    store.m_numbering.renew();
    store.m_texts[size_t(textIndex(ColNro))].rotate(rows, count, backwards);
    store.m_texts[size_t(textIndex(ColItem))].rotate(rows, count, backwards);
    store.m_tails.rotate(rows, count, backwards,
             [](StoredTail &to, const StoredTail &from) { to.takePlainNumber(from); });
    m_first = std::min(m_first, rows[0]);
    m_last = std::max(m_last, rows[count - 1]);
}

void CellStore::NumberPass::finish()
{
    if (m_last < 0)
        return;
    const int first = m_first;
    const int last = m_last;
    m_first = INT_MAX;
    m_last = -1;
    // The row count may have dropped since.
    const int end = std::min(last, m_store.m_rowCount - 1);
    if (m_store.observed() && first <= end)
        m_store.notify(&CellStoreObserver::numberTextsPassed, first, end);
}
