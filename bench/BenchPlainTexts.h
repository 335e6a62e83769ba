#pragma once

// The floor the loads are held against: the display texts of a table held
// as plainly as they can be, decoded from its file with no store and no
// grid behind them.
#include "CellText.h"
#include "LangFile.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace BenchFiles {

// The display texts of a table held as plainly as they can be: the Word
// String texts of all rows in one character buffer, and for each row where
// its text lies and the bytes its Full, Word and Font texts show (those
// are the shared forms CellText::hexForm gives); Nro and Item are the
// shared forms of the word's number.
struct PlainTexts
{
    struct Row
    {
        quint32 offset;
        quint32 length;
        qint32 number;  // 0 on a part row
        quint8 full, word, font;
    };
    std::vector<Row> rows;
    std::vector<char16_t> chars;
};

// Calls part(length, font, letters) for every part of word k as the loader
// reads it; false when the word is refused.
template<typename Part>
inline bool plainParts(const LangFileReader &reader, const uchar *bytes, qsizetype size, quint32 k,
                Part &&part)
{
    qsizetype at = qsizetype(reader.recordPosition(k));
    if (at >= size || bytes[at] > 150 || bytes[at] > reader.recordByteCount(k))
        return false;
    const int full = bytes[at++];
    int read = 0;
    while (read < full) {
        if (at + 2 > size || at + 2 + bytes[at] > size)
            return false;
        const int length = bytes[at];
        part(length, bytes[at + 1], bytes + at + 2);
        if (length == 0)
            break;
        at += 2 + length;
        read += length;
    }
    return true;
}

// The characters of a part's Word String text, escapes included.
inline qsizetype plainTextLength(int length, int font, const uchar *letters)
{
    const CodePage &latin1 = CodePage::latin1();
    qsizetype n = length;
    for (int i = 0; i < length; ++i) {
        const uchar b = letters[i];
        if (b == 0xFF)
            continue;
        const char16_t c = latin1.cellCharacter(b);
        if (font != 0 || c == 0
            || (c == u'\\' && i + 1 < length && latin1.cellCharacter(letters[i + 1]) == u'x'))
            n += 3;
    }
    return n;
}

// The floor of a load: the file checked, every word decoded and the texts
// of its rows built, with no store and no grid behind them. Rows and
// characters are counted first, so that each list is made once.
inline bool plainDecode(const QByteArray &file, PlainTexts *out)
{
    const LangFileReader reader(file);
    if (reader.checkFile() != LangFileReader::Error::None)
        return false;
    const quint32 count = reader.wordCount();
    const auto *bytes = reinterpret_cast<const uchar *>(file.constData());
    const qsizetype size = file.size();
    qsizetype rows = 0, chars = 0;
    for (quint32 k = 1; k <= count; ++k) {
        int parts = 0;
        if (!plainParts(reader, bytes, size, k, [&](int length, int font, const uchar *letters) {
                ++parts;
                chars += plainTextLength(length, font, letters);
            }))
            return false;
        rows += qMax(1, parts);
    }
    out->rows.resize(size_t(rows));
    out->chars.resize(size_t(chars));
    const CodePage &latin1 = CodePage::latin1();
    static const char Hex[] = "0123456789ABCDEF";
    PlainTexts::Row *row = out->rows.data();
    char16_t *put = out->chars.data();
    for (quint32 k = 1; k <= count; ++k) {
        *row = {quint32(put - out->chars.data()), 0, qint32(k),
                bytes[reader.recordPosition(k)], 0, 0};
        bool first = true;
        plainParts(reader, bytes, size, k, [&](int length, int font, const uchar *letters) {
            if (!first)
                *++row = {quint32(put - out->chars.data()), 0, 0, 0, 0, 0};
            first = false;
            char16_t *start = put;
            for (int i = 0; i < length; ++i) {
                const uchar b = letters[i];
                const char16_t c = latin1.cellCharacter(b);
                if (b == 0xFF) {
                    *put++ = u'|';
                } else if (font != 0 || c == 0
                           || (c == u'\\' && i + 1 < length
                               && latin1.cellCharacter(letters[i + 1]) == u'x')) {
                    *put++ = u'\\';
                    *put++ = u'x';
                    *put++ = char16_t(Hex[b >> 4]);
                    *put++ = char16_t(Hex[b & 0xF]);
                } else {
                    *put++ = c;
                }
            }
            row->length = quint32(put - start);
            row->word = quint8(length);
            row->font = quint8(font);
        });
        ++row;
    }
    return true;
}

} // namespace BenchFiles
