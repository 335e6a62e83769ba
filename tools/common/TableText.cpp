/*
 * Turns grid rows into tab-separated lines and back. headerLine and appendRow join GridColumnCount
 * cells with tabs in column order; readRow counts a line's tabs before it splits anything, and
 * isHeader tells whether a row it read is the title line.
 */
#include "TableText.h"

namespace TableText {

QString headerLine()
{
    QString line;
    for (int column = 0; column < GridColumnCount; ++column) {
        if (column > 0)
            line += QLatin1Char('\t');
        line += QLatin1String(GridColumnTitles[column]);
    }
    return line;
}

void appendRow(QString *text, const CellStore::Row &row)
{
    for (int column = 0; column < GridColumnCount; ++column) {
        if (column > 0)
            text->append(QLatin1Char('\t'));
        text->append(row[column]);
    }
    text->append(QLatin1Char('\n'));
}

int readRow(QStringView line, CellStore::Row *row)
{
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    // Example: a line with 3 tabs gives 4 fields and leaves *row untouched; an empty line gives 1.
    const int fields = int(line.count(QLatin1Char('\t'))) + 1;
    if (fields != GridColumnCount)
        return fields;
    qsizetype start = 0;
    for (int column = 0; column < GridColumnCount; ++column) {
        // The last cell has no tab after it, so the search fails and the cell runs to the end of
        // the line.
        qsizetype end = line.indexOf(QLatin1Char('\t'), start);
        if (end < 0)
            end = line.size();
        (*row)[column] = line.sliced(start, end - start).toString();
        start = end + 1;
    }
    return fields;
}

bool isHeader(const CellStore::Row &row)
{
    for (int column = 0; column < GridColumnCount; ++column) {
        // The comparison is exact and case-sensitive: a header with one title changed reads as a
        // data row.
        if (row[column] != QLatin1String(GridColumnTitles[column]))
            return false;
    }
    return true;
}

} // namespace TableText
