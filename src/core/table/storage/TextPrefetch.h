#pragma once

#include <QStringView>

// A scan over a large grid waits on memory at every row unless it asks for
// the rows ahead early: first for where a cell is held (CellStore::
// prefetchCell), then, once that has arrived, for its characters. Scans ask
// for characters this many rows ahead, cells twice as far.
constexpr int PrefetchRows = 16;

// Asks the processor to start loading the bytes at 'address'.
inline void prefetchAddress(const void *address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    Q_UNUSED(address);
#endif
}

// Asks the processor to start loading the characters of 'text'.
inline void prefetchText(QStringView text)
{
    const char *data = reinterpret_cast<const char *>(text.utf16());
    const qsizetype bytes = text.size() * qsizetype(sizeof(char16_t));
    for (qsizetype offset = 0; offset < bytes; offset += 64)
        prefetchAddress(data + offset);
}
