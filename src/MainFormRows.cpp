#include "MainForm.h"

#include "CellText.h"
#include "RaisedError.h"

#include <QHeaderView>

#include <utility>
#include <vector>

namespace {

const QString kItemNumbersError = QStringLiteral("Error in item numbers !");

// Keeps the grid from repainting while its rows move; resumes on every
// path, a raised renumbering error included.
class RedrawSuspension
{
public:
    explicit RedrawSuspension(StringGrid *grid)
        : m_grid(grid)
    {
        m_grid->suspendRedraw();
    }
    ~RedrawSuspension() { m_grid->resumeRedraw(); }
    RedrawSuspension(const RedrawSuspension &) = delete;
    RedrawSuspension &operator=(const RedrawSuspension &) = delete;

private:
    StringGrid *m_grid;
};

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
    const QString &nro = store.cellRef(ColNro, row);
    if (nro.isEmpty())
        return;
    qint32 value = 0;
    if (!CellText::readNumber(nro, &value))
        raiseText(kItemNumbersError);
    writeNumber(store, row, shifted(value, delta));
}

using HeadRows = std::vector<std::pair<int, qint32>>;

// The head rows of rows first..last with their numbers. False when a Nro
// text does not read as a number: the move would then stop part-way, which
// only the row-by-row move reproduces.
bool readHeadRows(const CellStore &store, int first, int last, HeadRows *heads)
{
    heads->clear();
    for (int row = first; row <= last; ++row) {
        const QString &nro = store.cellRef(ColNro, row);
        if (nro.isEmpty())
            continue;
        qint32 value = 0;
        if (!CellText::readNumber(nro, &value))
            return false;
        heads->emplace_back(row, value);
    }
    return true;
}

void renumberHeads(CellStore &store, const HeadRows &heads, int rowOffset, int delta)
{
    for (const auto &[row, value] : heads)
        writeNumber(store, row + rowOffset, shifted(value, delta));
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
    {
        RedrawSuspension suspension(StringGrid);
        HeadRows heads;
        if (row < n && (!renumber || readHeadRows(store, row, n - 1, &heads))) {
            // The rows move as one block; the opened row then holds what a
            // row-by-row move leaves there: the texts of the row that moved
            // down from it.
            const CellStore::Row opened = store.row(row);
            store.insertRow(row);
            store.setRow(row, opened);
            if (renumber)
                renumberHeads(store, heads, 1, 1);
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
    {
        RedrawSuspension suspension(StringGrid);
        HeadRows heads;
        if (!renumber || readHeadRows(store, row + 1, n - 1, &heads)) {
            store.removeRow(row);
            if (renumber)
                renumberHeads(store, heads, -1, -1);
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

void TFormMain::ActionAddWordExecute(QObject *)
{
    const int head = GetFullRow(StringGrid1, StringGrid1->row());
    // No word at or above the current row: nothing to insert before.
    if (head <= 0)
        return;
    InsertRow(StringGrid1, head, true);
    ++WordCount;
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
    while (head + 1 < StringGrid1->rowCount() && StringGrid1->cells(ColNro, head + 1).isEmpty())
        DeleteRow(StringGrid1, head + 1, false);
    DeleteRow(StringGrid1, head, true);
    --WordCount;
}

void TFormMain::AddPart()
{
    // A grid with its header alone has no row to add a part below.
    if (StringGrid1->row() >= StringGrid1->rowCount())
        return;
    const bool editorWasOpen = StringGrid1->editorMode();
    const int row = StringGrid1->row() + 1;
    InsertRow(StringGrid1, row, false);
    StringGrid1->setRow(row);
    StringGrid1->setCells(ColWord, row, QStringLiteral("0x08"));
    StringGrid1->setCells(ColFont, row, QStringLiteral("0x00"));
    StringGrid1->setCells(ColString, row, QStringLiteral("New Part"));
    StringGrid1->setEditorMode(!editorWasOpen);
}

void TFormMain::DeletePart()
{
    DeleteRow(StringGrid1, StringGrid1->row(), false);
}
