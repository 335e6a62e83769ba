// Whole tables into a store: a loader's rows written in place, the rows of
// another store taken over or shared, and the heap's room made ahead for
// what follows a large table into a view.
#include "CellStore.h"

#include "CellText.h"
#include "storage/HeapRoom.h"

void CellStore::makeRoomFor(int rows)
{
    HeapRoom::prepareForRows(rows);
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
