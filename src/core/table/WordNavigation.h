#pragma once

#include "CellStore.h"

#include <QHash>

#include <memory>
#include <vector>

// Finding a word's rows in a word grid. Each call walks the cells anew.
// A row argument outside the grid gives 0.
namespace WordNavigation {

// The head row whose Nro reads as 'number', searching upward from the last
// row; 0 when there is none, -1 when the number lies beyond the last word.
int getItemRow(const CellStore &store, int number);
// The number of the word 'row' belongs to; 0 when there is none.
int getRowNumber(const CellStore &store, int row);
// The head row of the word 'row' belongs to; 0 when there is none.
int getFullRow(const CellStore &store, int row);
// The sum of the Word values of the word starting at head row 'row'.
int getFullLength(const CellStore &store, int row);

// The number of words: the live rows below the header with a Nro text.
int countWords(const CellStore &store);

// The head rows in grid order, checked to carry the numbers 1, 2, 3 ... in
// that order, as a table that saves must. 'misnumberedRow' is the first head
// row that breaks the order (a word numbered twice, a gap, a Nro that is no
// number), or 0 when there is none; 'heads' lists the head rows before it.
struct WordOrder
{
    std::vector<int> heads;
    int misnumberedRow = 0;
};
WordOrder checkWordOrder(const CellStore &store);

// Answers getItemRow for many numbers after one pass over the grid, with the
// same results as getItemRow on the unchanged store.
class ItemRowIndex
{
public:
    explicit ItemRowIndex(const CellStore &store);
    int itemRow(int number) const;

private:
    int m_lastNumber = 0;
    bool m_lastReads = false;
    // number -> bottom-most head row carrying it. Numbers from 1 up to the
    // last head row, all a well-formed grid has, sit in a plain table; a
    // hash keeps any others.
    std::vector<int> m_denseRows;
    QHash<int, int> m_rows;
};

// Answers getItemRow for one grid asked again and again, as the grids
// follow each other at every move: an index is built at the first call
// after the grid's numbering changed (CellStore::numberingRevision) and
// answers every call after it until the next change, where the search
// would walk up from the last row each time.
class ItemRowLookup
{
public:
    int itemRow(const CellStore &store, int number);

private:
    quint64 m_revision = 0;
    std::unique_ptr<ItemRowIndex> m_index;
};

} // namespace WordNavigation
