#include "MainForm.h"

#include "RedrawSuspension.h"
#include "RowOperations.h"
#include "WordNavigation.h"

#include <QHeaderView>

namespace {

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
    if (row < 1 || row > StringGrid->rowCount())
        return;
    {
        RedrawSuspension suspension(StringGrid);
        RowOperations::insertRow(StringGrid->store(), row, renumber);
    }
    invalidateGrid(StringGrid);
}

void TFormMain::DeleteRow(StringGrid *StringGrid, int row, bool renumber)
{
    Q_ASSERT_X(StringGrid != NULL, "MainForm", "StringGrid != NULL");
    if (StringGrid == NULL)
        return;
    if (row < 1 || row >= StringGrid->rowCount())
        return;
    {
        RedrawSuspension suspension(StringGrid);
        RowOperations::deleteRow(StringGrid->store(), row, renumber);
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
