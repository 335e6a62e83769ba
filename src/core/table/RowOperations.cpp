#include "RowOperations.h"

#include "CellText.h"

#include <algorithm>
#include <vector>

namespace RowOperations {

QString itemNumbersMessage()
{
    return QStringLiteral("Error in item numbers !");
}

ItemNumbersError::ItemNumbersError() : std::runtime_error("Error in item numbers !") {}

namespace {

using CellText::shifted;

void writeNumber(CellStore &store, int row, qint32 number)
{
    store.setCell(ColNro, row, CellText::decimalForm(number));
    store.setCell(ColItem, row, CellText::itemForm(shifted(number, -1)));
}

// Renumbers a head row that has just moved; a Nro text that is no number
// stops the move where it is.
void renumberMoved(CellStore &store, int row, int delta)
{
    const QStringView nro = store.cellView(ColNro, row);
    if (nro.isEmpty())
        return;
    qint32 value = 0;
    if (!CellText::readNumber(nro, &value))
        throw ItemNumbersError();
    writeNumber(store, row, shifted(value, delta));
}

// A head row among the rows that move, with the number it carries.
struct HeadRow
{
    int row;
    qint32 number;
    // Nro and Item are the plain forms of the number, so another head row
    // that needs this number can take these texts over.
    bool plain;
};
using HeadRows = std::vector<HeadRow>;

// Kept between moves: a fresh block of a megabyte for every move of a large
// grid costs the system's page faults each time.
HeadRows &headRowsBuffer()
{
    static HeadRows buffer;
    return buffer;
}

// The head row 'row' with its number; false when its Nro text does not
// read as a number.
bool readHeadRow(const CellStore &store, int row, HeadRow *head)
{
    qint32 number = 0;
    if (store.plainNumber(row, &number)) {
        *head = {row, number, true};
        return true;
    }
    if (!CellText::readNumber(store.cellView(ColNro, row), &number))
        return false;
    *head = {row, number, false};
    return true;
}

// Kept between moves, like the head rows.
std::vector<int> &rowsBuffer()
{
    static std::vector<int> buffer;
    return buffer;
}

// The head rows of rows first..last with their numbers, their rows left in
// rowsBuffer() in the same order, and whether any holds its number in
// another form than the plain one. False when a Nro text does not read as a
// number: the move would then stop part-way, which only the row-by-row
// move reproduces.
bool readHeadRows(const CellStore &store, int first, int last, HeadRows *heads, bool *odd)
{
    heads->clear();
    std::vector<int> &rows = rowsBuffer();
    rows.clear();
    store.appendHeadRows(first, last + 1, &rows);
    heads->reserve(rows.size());
    bool numbers = true;
    bool anyOdd = false;
    store.forEachPlainNumber(rows.data(), rows.size(), [&](size_t i, bool plain, qint32 number) {
        HeadRow head{rows[i], number, plain};
        if (!plain) {
            anyOdd = true;
            numbers = numbers && CellText::readNumber(store.cellView(ColNro, head.row), &head.number);
        }
        heads->push_back(head);
    });
    *odd = anyOdd;
    return numbers;
}

inline bool carries(const HeadRow &head, qint32 number)
{
    return head.plain && head.number == number;
}

// Gives the head rows 'heads' (whose rows 'rows' lists in the same order)
// numbers 'delta' (1 or -1) higher, where they stand, before the block
// around them moves. Words are numbered on without gaps, so the texts a
// head row needs are mostly those its neighbour head row holds: along a
// run of such rows they are passed on at once, and only the end of the
// run is formatted anew. 'removed' is a head row about to go, whose texts
// the first of 'heads' can take over.
void renumberHeads(CellStore &store, const HeadRows &heads, const std::vector<int> &rows,
                   int delta, const HeadRow *removed = nullptr)
{
    const size_t count = heads.size();
    CellStore::NumberPass pass(store);
    if (delta > 0) {
        // Each head row takes the texts of the next, down to one whose next
        // does not hold its new number.
        size_t start = 0;
        for (size_t i = 0; i < count; ++i) {
            const qint32 number = shifted(heads[i].number, delta);
            if (i + 1 < count && carries(heads[i + 1], number))
                continue;
            pass.passAlong(rows.data() + start, i - start + 1, false);
            writeNumber(store, heads[i].row, number);
            start = i + 1;
        }
    } else {
        // Each takes the texts of the one before, from the end up.
        size_t end = count;
        for (size_t i = count; i-- > 0;) {
            const qint32 number = shifted(heads[i].number, delta);
            if (i > 0 && carries(heads[i - 1], number))
                continue;
            pass.passAlong(rows.data() + i, end - i, true);
            if (i == 0 && removed && carries(*removed, number))
                pass.exchange(heads[0].row, removed->row);
            else
                writeNumber(store, heads[i].row, number);
            end = i;
        }
    }
    pass.finish();
}

// The odd head rows among 'heads', read already.
void addOdd(const CellStore &store, const HeadRows &heads, NumberTextsList *odd)
{
    for (const HeadRow &head : heads) {
        if (!head.plain)
            odd->push_back({head.row, store.cell(ColNro, head.row), store.cell(ColItem, head.row)});
    }
}

} // namespace

bool holdsPlainNumber(const CellStore &store, int row)
{
    qint32 number = 0;
    return store.plainNumber(row, &number);
}

bool insertRow(CellStore &store, int row, bool renumber, NumberTextsList *odd)
{
    const int n = store.rowCount();
    if (row < 1 || row > n)
        return false;
    // Rows kept from an earlier cut carry the numbers the words had then;
    // once rows move they would come back numbered twice or with gaps.
    store.dropRetainedRows();
    HeadRows &heads = headRowsBuffer();
    bool anyOdd = false;
    const CellStore::Row opened = row < n ? store.row(row) : CellStore::Row{};
    if (row < n && renumber && store.shiftNumbersFrom(row, 1)) {
        // Every head row held the plain forms of its number: those below
        // took the next number where they stand, without a write to each.
        store.insertRow(row);
        store.setRow(row, opened);
    } else if (row < n && (!renumber || readHeadRows(store, row, n - 1, &heads, &anyOdd))) {
        if (anyOdd && odd)
            addOdd(store, heads, odd);
        // The rows move as one block; the opened row then holds what a
        // row-by-row move leaves there: the texts of the row that moved
        // down from it, as they were before renumbering.
        if (renumber)
            renumberHeads(store, heads, rowsBuffer(), 1);
        store.insertRow(row);
        store.setRow(row, opened);
    } else {
        store.setRowCount(n + 1);
        for (int t = n; t >= row + 1; --t) {
            store.copyRow(t - 1, t);
            if (renumber)
                renumberMoved(store, t, 1);
        }
    }
    // With renumbering, the new row takes over the number of the word
    // that moved down from it.
    for (int column = renumber ? ColFull : ColNro; column < GridColumnCount; ++column)
        store.setCell(column, row, QString());
    store.setCell(ColFont, row, QStringLiteral("0x00"));
    return true;
}

namespace {

// Renumbers the head rows after rows row..row+count-1 and removes those,
// when every Nro text below reads as a number; false (nothing done)
// otherwise.
bool removeRenumbered(CellStore &store, int row, int count, bool renumber, NumberTextsList *odd)
{
    if (renumber && store.shiftNumbersFrom(row + count, -1)) {
        store.removeRows(row, count);
        return true;
    }
    HeadRows &heads = headRowsBuffer();
    bool anyOdd = false;
    if (renumber && !readHeadRows(store, row + count, store.rowCount() - 1, &heads, &anyOdd))
        return false;
    if (renumber) {
        if (anyOdd && odd)
            addOdd(store, heads, odd);
        HeadRow removed;
        const bool headRemoved = readHeadRow(store, row, &removed);
        renumberHeads(store, heads, rowsBuffer(), -1, headRemoved ? &removed : nullptr);
    }
    store.removeRows(row, count);
    return true;
}

} // namespace

bool deleteRow(CellStore &store, int row, bool renumber, NumberTextsList *odd)
{
    const int n = store.rowCount();
    if (row < 1 || row >= n)
        return false;
    store.dropRetainedRows();
    if (removeRenumbered(store, row, 1, renumber, odd))
        return true;
    for (int t = row; t <= n - 2; ++t) {
        store.copyRow(t + 1, t);
        renumberMoved(store, t, -1);
    }
    // The vacated row is emptied before the count drops, so that a
    // later growth of the grid does not bring it back as a copy.
    store.clearRow(n - 1);
    store.setRowCount(n - 1);
    return true;
}

bool deleteRows(CellStore &store, int row, int count, bool renumber, NumberTextsList *odd)
{
    const int n = store.rowCount();
    if (row < 1 || count < 1 || count > n - row)
        return false;
    if (count == 1)
        return deleteRow(store, row, renumber, odd);
    // Rows that leave the header alone go one at a time, as do rows above a
    // Nro that is no number: a grid's cursor, pushed off the end at each
    // removal, then passes the rows it passes when they go one by one.
    if (row > 1 || count < n - 1) {
        store.dropRetainedRows();
        if (removeRenumbered(store, row, count, renumber, odd))
            return true;
    }
    for (int i = 1; i < count; ++i)
        deleteRow(store, row + 1, false);
    const size_t before = odd ? odd->size() : 0;
    deleteRow(store, row, renumber, odd);
    // Listed by their rows before anything moved.
    for (size_t i = before; odd && i < odd->size(); ++i)
        (*odd)[i].row += count - 1;
    return true;
}

} // namespace RowOperations
