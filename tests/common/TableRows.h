#pragma once

#include "CellStore.h"
#include "GridColumns.h"

#include <QString>
#include <QStringList>

// Small tables built in a test from grid rows written
// "Nro|Item|Full|Word|Font|Word String", below the header row.
namespace TableRows {

inline const CellStore::Row &header()
{
    static const CellStore::Row titles{"Nro", "Item", "Full", "Word", "Font", "Word String"};
    return titles;
}

inline CellStore::Row rowFrom(const QString &line)
{
    const QStringList cells = line.split(QLatin1Char('|'));
    CellStore::Row row;
    for (int c = 0; c < GridColumnCount; ++c)
        row[size_t(c)] = cells.value(c);
    return row;
}

inline QString lineOf(const CellStore::Row &row)
{
    return QStringList(row.begin(), row.end()).join(QLatin1Char('|'));
}

inline CellStore tableOf(const QStringList &lines)
{
    CellStore store;
    store.setRowCount(int(lines.size()) + 1);
    store.setRow(0, header());
    for (int i = 0; i < lines.size(); ++i)
        store.setRow(i + 1, rowFrom(lines.at(i)));
    return store;
}

// Word 1 in two parts (2 and 3 letters), word 2 in one, word 3 empty.
inline CellStore threeWords()
{
    return tableOf({
        "1|0000|0x05|0x02|0x00|ab",
        "|||0x03|0x01|cde",
        "2|0001|0x01|0x01|0x00|f",
        "3|0002|0x00|||",
    });
}

} // namespace TableRows
