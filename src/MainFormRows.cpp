#include "MainForm.h"

#include "CellText.h"
#include "RaisedError.h"
#include "RedrawSuspension.h"
#include "TextPrefetch.h"
#include "WordNavigation.h"

#include <QHeaderView>

#include <algorithm>
#include <vector>

namespace {

const QString kItemNumbersError = QStringLiteral("Error in item numbers !");

// Numbers wrap like the 32-bit integers of the cells.
inline qint32 shifted(qint32 value, int delta)
{
    return qint32(quint32(value) + quint32(delta));
}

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
        raiseText(kItemNumbersError);
    writeNumber(store, row, shifted(value, delta));
}

// True when 'text' is exactly the decimal form of the number it reads as.
bool isDecimalForm(QStringView text)
{
    if (text.isEmpty())
        return false;
    const char16_t first = text.front().unicode();
    if (first >= u'1' && first <= u'9')
        return true;
    if (first == u'-')
        return text.size() > 1 && text.at(1).unicode() >= u'1' && text.at(1).unicode() <= u'9';
    return text.size() == 1 && first == u'0';
}

// True when 'text' is exactly the Item form of 'value'.
bool isItemForm(QStringView text, qint32 value)
{
    static const char Digits[] = "0123456789ABCDEF";
    quint32 bits = quint32(value);
    int digits = 0;
    for (quint32 rest = bits; rest != 0; rest >>= 4)
        ++digits;
    if (text.size() != std::max(digits, 4))
        return false;
    for (qsizetype i = text.size() - 1; i >= 0; --i, bits >>= 4) {
        if (text.at(i).unicode() != char16_t(Digits[bits & 0xF]))
            return false;
    }
    return true;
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

HeadRow readHeadRow(const CellStore &store, int row, qint32 number)
{
    return {row, number,
            isDecimalForm(store.cellView(ColNro, row))
                    && isItemForm(store.cellView(ColItem, row), shifted(number, -1))};
}

// The head rows of rows first..last with their numbers. False when a Nro
// text does not read as a number: the move would then stop part-way, which
// only the row-by-row move reproduces.
bool readHeadRows(const CellStore &store, int first, int last, HeadRows *heads)
{
    heads->clear();
    for (int row = first; row <= last; ++row) {
        if (row + PrefetchRows <= last) {
            prefetchText(store.cellView(ColNro, row + PrefetchRows));
            prefetchText(store.cellView(ColItem, row + PrefetchRows));
        }
        const QStringView nro = store.cellView(ColNro, row);
        if (nro.isEmpty())
            continue;
        qint32 value = 0;
        if (!CellText::readNumber(nro, &value))
            return false;
        heads->push_back(readHeadRow(store, row, value));
    }
    return true;
}

inline bool carries(const HeadRow &head, qint32 number)
{
    return head.plain && head.number == number;
}

// Gives the head rows 'heads' numbers 'delta' higher, where they stand,
// before the block around them moves. Words are numbered on without gaps,
// so the texts a head row needs are mostly those its neighbour head row
// holds: they are passed along by exchange, and only the end of a run is
// formatted anew. 'removed' is a head row about to go, whose texts the
// first of 'heads' can take over.
void renumberHeads(CellStore &store, const HeadRows &heads, int delta,
                   const HeadRow *removed = nullptr)
{
    const int count = int(heads.size());
    // Each head row takes the texts of the neighbour the numbers come from,
    // before that neighbour is renumbered itself.
    auto renumber = [&](int i, int neighbour) {
        const HeadRow &head = heads[size_t(i)];
        const qint32 number = shifted(head.number, delta);
        const HeadRow *from = neighbour >= 0 && neighbour < count ? &heads[size_t(neighbour)]
                : neighbour < 0                                   ? removed
                                                                  : nullptr;
        if (from && carries(*from, number))
            store.swapCells(head.row, from->row, ColNro, ColItem);
        else
            writeNumber(store, head.row, number);
    };
    if (delta > 0) {
        for (int i = 0; i < count; ++i)
            renumber(i, i + 1);
    } else {
        for (int i = count - 1; i >= 0; --i)
            renumber(i, i - 1);
    }
}

// Repaints the whole grid once the move is done.
void invalidateGrid(StringGrid *grid)
{
    grid->viewport()->update();
    grid->verticalHeader()->viewport()->update();
}

} // namespace

void TFormMain::InsertRow(StringGrid *StringGrid, int row, bool renumber)
{
    Q_ASSERT_X(StringGrid != NULL, "MainForm", "StringGrid != NULL");
    if (StringGrid == NULL)
        return;
    CellStore &store = StringGrid->store();
    const int n = store.rowCount();
    if (row < 1 || row > n)
        return;
    // Rows kept from an earlier cut carry the numbers the words had then;
    // once rows move they would come back numbered twice or with gaps.
    store.dropRetainedRows();
    {
        RedrawSuspension suspension(StringGrid);
        HeadRows &heads = headRowsBuffer();
        if (row < n && (!renumber || readHeadRows(store, row, n - 1, &heads))) {
            // The rows move as one block; the opened row then holds what a
            // row-by-row move leaves there: the texts of the row that moved
            // down from it, as they were before renumbering.
            const CellStore::Row opened = store.row(row);
            if (renumber)
                renumberHeads(store, heads, 1);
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
    }
    invalidateGrid(StringGrid);
}

void TFormMain::DeleteRow(StringGrid *StringGrid, int row, bool renumber)
{
    Q_ASSERT_X(StringGrid != NULL, "MainForm", "StringGrid != NULL");
    if (StringGrid == NULL)
        return;
    CellStore &store = StringGrid->store();
    const int n = store.rowCount();
    if (row < 1 || row >= n)
        return;
    store.dropRetainedRows();
    {
        RedrawSuspension suspension(StringGrid);
        HeadRows &heads = headRowsBuffer();
        if (!renumber || readHeadRows(store, row + 1, n - 1, &heads)) {
            if (renumber) {
                qint32 number = 0;
                const bool headRemoved = CellText::readNumber(store.cellView(ColNro, row), &number);
                const HeadRow removed = readHeadRow(store, row, number);
                renumberHeads(store, heads, -1, headRemoved ? &removed : nullptr);
            }
            store.removeRow(row);
        } else {
            for (int t = row; t <= n - 2; ++t) {
                store.copyRow(t + 1, t);
                if (renumber)
                    renumberMoved(store, t, -1);
            }
            // The vacated row is emptied before the count drops, so that a
            // later growth of the grid does not bring it back as a copy.
            store.clearRow(n - 1);
            store.setRowCount(n - 1);
        }
    }
    invalidateGrid(StringGrid);
}

// Keeps the word count and the changed state true to the grid when a row
// operation stops part-way (a Nro that is no number): the rows it moved
// stay moved.
template<typename Operation>
void TFormMain::changeRows(Operation operation)
{
    Edited = true;
    try {
        operation();
    } catch (...) {
        WordCount = WordNavigation::countWords(StringGrid1->store());
        throw;
    }
}

void TFormMain::ActionAddWordExecute(QObject *)
{
    const int head = GetFullRow(StringGrid1, StringGrid1->row());
    // No word at or above the current row: nothing to insert before.
    if (head <= 0)
        return;
    changeRows([&] {
        InsertRow(StringGrid1, head, true);
        ++WordCount;
    });
    StringGrid1->setCells(ColFull, head, QStringLiteral("0x08"));
    StringGrid1->setCells(ColWord, head, QStringLiteral("0x08"));
    StringGrid1->setCells(ColFont, head, QStringLiteral("0x00"));
    StringGrid1->setCells(ColString, head, QStringLiteral("New Word"));
    StringGrid1->setRow(head);
    StringGrid1->setEditorMode(true);
}

void TFormMain::ActionDelWordExecute(QObject *)
{
    const int head = GetFullRow(StringGrid1, StringGrid1->row());
    // No word at or above the current row: nothing to delete.
    if (head <= 0)
        return;
    changeRows([&] {
        while (head + 1 < StringGrid1->rowCount() && StringGrid1->cells(ColNro, head + 1).isEmpty())
            DeleteRow(StringGrid1, head + 1, false);
        DeleteRow(StringGrid1, head, true);
        --WordCount;
    });
}

void TFormMain::AddPart()
{
    // A grid with its header alone has no row to add a part below.
    if (StringGrid1->row() >= StringGrid1->rowCount())
        return;
    const bool editorWasOpen = StringGrid1->editorMode();
    const int row = StringGrid1->row() + 1;
    changeRows([&] { InsertRow(StringGrid1, row, false); });
    StringGrid1->setRow(row);
    StringGrid1->setCells(ColWord, row, QStringLiteral("0x08"));
    StringGrid1->setCells(ColFont, row, QStringLiteral("0x00"));
    StringGrid1->setCells(ColString, row, QStringLiteral("New Part"));
    StringGrid1->setEditorMode(!editorWasOpen);
}

void TFormMain::DeletePart()
{
    const int row = StringGrid1->row();
    if (row < 1 || row >= StringGrid1->rowCount())
        return;
    changeRows([&] { DeleteRow(StringGrid1, row, false); });
}
