#pragma once

#include "CellStore.h"

#include <QString>

#include <stdexcept>
#include <vector>

// Inserting and deleting grid rows with the renumbering of the words below,
// on the cell store alone: the editor's window and its document layer both
// move rows through these.
namespace RowOperations {

// "Error in item numbers !"
QString itemNumbersMessage();

// Raised when renumbering meets a Nro text that is no number. The rows moved
// before it stay moved. what() is the message, so a handler that shows
// std::exception texts shows it unchanged.
class ItemNumbersError : public std::runtime_error
{
public:
    ItemNumbersError();
    QString text() const { return itemNumbersMessage(); }
};

// A head row's Nro and Item as they were before renumbering, for texts
// that renumbering and back would not write back as they were.
struct NumberTexts
{
    int row;
    QString nro;
    QString item;
};
using NumberTextsList = std::vector<NumberTexts>;

// With 'renumber' and 'odd', insertRow and deleteRow add to 'odd', in row
// order and before anything moves, the texts of every head row about to
// be renumbered that does not hold a plain number (holdsPlainNumber), read
// in the pass that renumbering makes anyway. A move that stops part-way
// (ItemNumbersError) adds nothing.

// Opens a row at 'row' (1..rowCount). The rows from 'row' down move one
// lower; with 'renumber' every head row among them takes the next number
// and the new row keeps the Nro and Item of the word that moved down from
// it. The new row's other cells are emptied, its Font set to "0x00".
// Rows retained beyond the end are dropped first. False (nothing done) for
// a row outside 1..rowCount. Throws ItemNumbersError part-way.
bool insertRow(CellStore &store, int row, bool renumber, NumberTextsList *odd = nullptr);

// Removes row 'row' (1..rowCount-1); the rows below move up and, with
// 'renumber', their head rows take the number before. Rows retained beyond
// the end are dropped first. False (nothing done) for a row outside
// 1..rowCount-1. Throws ItemNumbersError part-way.
bool deleteRow(CellStore &store, int row, bool renumber, NumberTextsList *odd = nullptr);

// Removes rows row+1..row+count-1 without renumbering and then 'row' with
// 'renumber', as those deleteRow calls one after the other would (a word's
// parts, then its head row), moving the rows once, told as one range. The
// rows 'odd' lists are those before anything moves. False (nothing done)
// unless the rows lie within 1..rowCount-1. Throws ItemNumbersError
// part-way.
bool deleteRows(CellStore &store, int row, int count, bool renumber, NumberTextsList *odd = nullptr);

// True when the Nro of 'row' reads as a number and Nro and Item are exactly
// the texts renumbering writes for it: renumbering such a row up and back
// down gives it back unchanged.
bool holdsPlainNumber(const CellStore &store, int row);

} // namespace RowOperations
