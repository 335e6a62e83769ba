#pragma once

#include <QString>

// Each cell text lives in a heap block of its own, so a scan over a large
// grid waits on memory at every row unless it asks for the texts of the
// rows ahead early. Scans look this many rows ahead.
constexpr int PrefetchRows = 16;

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
