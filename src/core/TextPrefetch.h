#pragma once

#include <QString>

// A cell's text lives in a heap block of its own, and most cells sit in a
// block per row, so a scan over a large grid waits on memory at every row
// unless it asks for the rows ahead early: first for the cells (where each
// text's address and length are), then, once those have arrived, for the
// texts. Scans ask for texts this many rows ahead, cells twice as far.
constexpr int PrefetchRows = 16;

// Asks the processor to start loading the cell object itself.
inline void prefetchCell(const QString &cell)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(&cell);
#else
    Q_UNUSED(cell);
#endif
}

// Asks the processor to start loading the characters of 'text'.
inline void prefetchText(const QString &text)
{
#if defined(__GNUC__) || defined(__clang__)
    const char *data = reinterpret_cast<const char *>(text.constData());
    const qsizetype bytes = text.size() * qsizetype(sizeof(QChar));
    for (qsizetype offset = 0; offset < bytes; offset += 64)
        __builtin_prefetch(data + offset);
#else
    Q_UNUSED(text);
#endif
}
