/*
 * Maps between grid rows and word numbers by handing each grid's store to WordNavigation; item
 * rows of the two known grids go through their own members.
 */
#include "MainForm.h"
#include "WordNavigation.h"

int TFormMain::GetItemRow(StringGrid *grid, int number)
{
    if (grid == StringGrid1)
        return m_editItemRows.itemRow(grid->store(), number);
    if (grid == StringGridEng)
        return m_defaultItemRows.itemRow(grid->store(), number);
    // Any other grid is looked up afresh.
    return WordNavigation::getItemRow(grid->store(), number);
}

int TFormMain::GetRowNumber(StringGrid *grid, int row)
{
    return WordNavigation::getRowNumber(grid->store(), row);
}

int TFormMain::GetFullRow(StringGrid *grid, int row)
{
    return WordNavigation::getFullRow(grid->store(), row);
}

int TFormMain::GetFullLength(StringGrid *grid, int row)
{
    return WordNavigation::getFullLength(grid->store(), row);
}
