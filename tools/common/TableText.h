#pragma once

#include "CellStore.h"

#include <QString>
#include <QStringView>

// The text form of a word table: one line per grid row, the six cell texts
// separated by tabs, under an optional header line of the column titles.
// A cell never holds a tab or a line break: the loader writes every control
// character of font 0 in the "\x" form.
namespace TableText {

// The column titles, tab-separated, without a line break.
QString headerLine();

// Appends the row's line, ending in "\n".
void appendRow(QString *text, const CellStore::Row &row);

// Splits one line, given without its "\n", into cells. A "\r" at its end is
// dropped, so files edited on Windows read alike. Returns the number of
// tab-separated fields found; *row is set only when that is six.
int readRow(QStringView line, CellStore::Row *row);

bool isHeader(const CellStore::Row &row);

} // namespace TableText
