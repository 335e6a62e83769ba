#include "CellStore.h"

#include "CellText.h"
#include "storage/HeapRoom.h"

#include <algorithm>
#include <atomic>

namespace {

// A number as a tail under 'bias' keeps it.
inline qint32 unbiased(qint32 number, qint32 bias)
{
    return qint32(quint32(number) - quint32(bias));
}

} // namespace

quint64 CellStore::Revision::next()
{
    static std::atomic<quint64> counter{0};
    return ++counter;
}

CellStore::CellStore()
{
    ensureStored(1);
}

void CellStore::growStored(int rows)
{
    for (auto &column : m_texts)
        column.resize(rows);
    m_tails.resize(size_t(rows));
}

bool CellStore::writeCell(int column, int row, const QString &text)
{
    // Only a change takes a copy of a block shared with a copy of the store.
    if (isTextColumn(column)) {
        if (storedText(column, row) == text)
            return false;
        TextColumn &texts = m_texts[size_t(textIndex(column))];
        if (column == ColString) {
            texts.setText(row, text);
            return true;
        }
        const bool wasOdd = isOddHead(row);
        materializeNumber(row);
        texts.setText(row, text);
        if (column == ColNro)
            m_numbering.renew();
        updatePlainNumber(row);
        m_oddHeads += int(isOddHead(row)) - int(wasOdd);
        return true;
    }
    const QString *held = m_tails[size_t(row)].text(tailIndex(column));
    if (held ? *held == text : text.isEmpty())
        return false;
    m_tails.edit(size_t(row)).setText(tailIndex(column), text);
    return true;
}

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

void CellStore::makeRoomFor(int rows)
{
    HeapRoom::prepareForRows(rows);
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
    count = std::max(count, 1);
    const int old = m_rowCount;
    if (count == old)
        return;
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
    if (row < 0 || column < 0 || column >= GridColumnCount)
        return;
    // A row past the end is stored like a retained row, so that raising the
    // count later shows it, as writing there does on the platform's grid.
    ensureStored(row + 1);
    if (!writeCell(column, row, text))
        return;
    if (observed() && row < m_rowCount)
        notify(&CellStoreObserver::cellsChanged, row, row, column, column);
}

void CellStore::swapCells(int rowA, int rowB, int firstColumn, int lastColumn)
{
    firstColumn = std::max(firstColumn, 0);
    lastColumn = std::min(lastColumn, int(GridColumnCount) - 1);
    if (rowA < 0 || rowB < 0 || rowA == rowB || firstColumn > lastColumn)
        return;
    ensureStored(std::max(rowA, rowB) + 1);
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
        m_oddHeads += int(isOddHead(rowA)) + int(isOddHead(rowB)) - wasOdd;
    }
    if (!observed())
        return;
    if (rowA < m_rowCount)
        notify(&CellStoreObserver::cellsChanged, rowA, rowA, firstColumn, lastColumn);
    if (rowB < m_rowCount)
        notify(&CellStoreObserver::cellsChanged, rowB, rowB, firstColumn, lastColumn);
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
    if (position < 1 || position >= m_rowCount || count < 1)
        return;
    const int last = position + std::min(count, m_rowCount - position) - 1;
    notify(&CellStoreObserver::rowsAboutToBeRemoved, position, last);
    m_numbering.renew();
    for (int row = position; row <= last; ++row) {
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
    tails.edit(0) = m_tails[0];
    tails.edit(0).addToNumber(m_tails.biasAt(0));
    m_tails = std::move(tails);
    if (observed() && liveChanged)
        notify(&CellStoreObserver::cellsChanged, 1, m_rowCount - 1, 0, GridColumnCount - 1);
}

int CellStore::lastRetainedRowInUse() const
{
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
        tail.addToNumber(unbiased(0, tails.biasAt(row)));
    }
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
        if (const QString *text = m_tails[size_t(i)].text(tailIndex(c)))
            texts[size_t(c)] = *text;
    }
    return texts;
}

void CellStore::changeCountBeforeTexts(int count, bool makeRoom)
{
    const int old = m_rowCount;
    const bool grows = count > old;
    const bool shrinks = count < old;
    if (observed() && grows)
        notify(&CellStoreObserver::rowsAboutToBeInserted, old, count - 1);
    if (observed() && shrinks)
        notify(&CellStoreObserver::rowsAboutToBeRemoved, count, old - 1);
    // Every caller goes on to replace the texts.
    m_numbering.renew();
    // The count changes before the texts do: rows that stay must keep their
    // texts between an about/done pair, or an item model breaks its contract.
    if (makeRoom)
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
    const int old = m_rowCount;
    const int count = other.m_rowCount;
    // No room is made in columns about to be handed over: rows the count
    // reaches before the texts come read as empty meanwhile.
    changeCountBeforeTexts(count, false);
    for (int c = 0; c < TextColumns; ++c)
        m_texts[size_t(c)].swap(other.m_texts[size_t(c)]);
    m_tails.swap(other.m_tails);
    std::swap(m_oddHeads, other.m_oddHeads);
    // Both stores still hold at least their live rows.
    other.m_numbering.renew();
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
    // Only the live rows are copied, and this store's retained rows are
    // dropped: raising the count afterwards brings back empty rows. Rows
    // 'other' retains empty read as rows never written, so its columns are
    // shared as they are unless it retains a row in use.
    const bool share = other.lastRetainedRowInUse() < 0;
    // Shared columns replace these: no room is made in them.
    changeCountBeforeTexts(count, !share);
    if (share) {
        for (int c = 0; c < TextColumns; ++c)
            m_texts[size_t(c)] = other.m_texts[size_t(c)];
        m_tails = other.m_tails;
        // Rows 'other' retains are empty.
        m_oddHeads = other.m_oddHeads;
    } else {
        m_oddHeads = other.m_oddHeads - other.oddHeadsIn(count, other.storedRows());
        for (int c = 0; c < TextColumns; ++c)
            m_texts[size_t(c)].assignFrom(other.m_texts[size_t(c)], count);
        // Shared whole, then cut to the live rows.
        m_tails = other.m_tails;
        m_tails.resize(size_t(count));
    }
    notify(&CellStoreObserver::cellsChanged, 0, count - 1, 0, GridColumnCount - 1);
}

void CellStore::addListener(CellStoreObserver *listener)
{
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void CellStore::removeListener(CellStoreObserver *listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void CellStore::reserveForLoad(int rows, int words, qsizetype characters)
{
    Q_ASSERT(!observed());
    // The rows are written without further notice.
    m_numbering.renew();
    ensureStored(rows);
    // Every word's number has at most as many digits as the last one's;
    // the room asked for the last number is that of any number.
    char16_t digits[CellText::MaxNumberForm];
    m_texts[size_t(textIndex(ColNro))].reserveCharacters(
            qsizetype(words) * CellText::writeDecimalForm(words, digits) + CellText::MaxNumberForm);
    m_texts[size_t(textIndex(ColItem))].reserveCharacters(
            qsizetype(words) * CellText::writeItemForm(words, digits) + CellText::MaxNumberForm);
    m_texts[size_t(textIndex(ColString))].reserveCharacters(characters);
}

void CellStore::setLoadedHead(int row, int number, quint8 full)
{
    TextColumn &nro = m_texts[size_t(textIndex(ColNro))];
    nro.commitText(row, CellText::writeDecimalForm(number, nro.appendRoom(CellText::MaxNumberForm)));
    TextColumn &item = m_texts[size_t(textIndex(ColItem))];
    item.commitText(row, CellText::writeItemForm(number - 1, item.appendRoom(CellText::MaxNumberForm)));
    StoredTail &tail = m_tails.edit(size_t(row));
    tail.setByte(tailIndex(ColFull), full);
    tail.setPlainNumber(true, unbiased(number, m_tails.biasAt(size_t(row))));
}

void CellStore::setLoadedPart(int row, quint8 length, quint8 font)
{
    StoredTail &tail = m_tails.edit(size_t(row));
    tail.setByte(tailIndex(ColWord), length);
    tail.setByte(tailIndex(ColFont), font);
}

char16_t *CellStore::loadedTextRoom(qsizetype most)
{
    return m_texts[size_t(textIndex(ColString))].appendRoom(most);
}

void CellStore::commitLoadedText(int row, qsizetype length)
{
    m_texts[size_t(textIndex(ColString))].commitText(row, length);
}

bool CellStore::sharesTextsWith(const CellStore &other) const
{
    for (int c = 0; c < TextColumns; ++c) {
        if (!m_texts[size_t(c)].sharesTextsWith(other.m_texts[size_t(c)]))
            return false;
    }
    return m_tails.sharesEveryBlockWith(other.m_tails);
}

void CellStore::beginUpdate()
{
    if (m_updateDepth++ == 0 && observed())
        notify(&CellStoreObserver::updateStarted);
}

void CellStore::endUpdate()
{
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0 && observed())
        notify(&CellStoreObserver::updateFinished);
}
