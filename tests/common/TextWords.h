#pragma once

#include "LangFile.h"

#include <QByteArray>
#include <QList>

// The language file of one-part words in font 0, their letters as given
// (an empty one is the empty word): a small table built in a test.
inline QByteArray textWordsFile(const QList<QByteArray> &words)
{
    LangFileWriter writer{quint32(words.size())};
    for (const QByteArray &letters : words) {
        LangPart part;
        part.length = quint8(letters.size());
        part.letters = letters;
        writer.appendRecord(encodeRecord(letters.isEmpty() ? QVector<LangPart>{} : QVector<LangPart>{part}));
    }
    return writer.data();
}
