/*
 * Fills a CellStore from the words a LangFileReader indexes in a file's bytes, in two passes. The
 * first pass checks each word with walkWord and counts the rows and characters it needs, so a
 * refused word returns its error and number before the store grows. The second reserves that room
 * once and writes each word's head and parts. Each word takes one row per part, at least one, its
 * head on the first.
 */
#include "TableLoad.h"

#include "CellText.h"
#include "Progress.h"

namespace {

// The loader refuses longer words.
constexpr quint8 MaxFullLength = 150;

// Walks word k's parts as LangFileReader decodes them, calling
// part(length, font, letters) for each; the error that refuses the word.
template<typename Part>
LangFileReader::Error walkWord(const LangFileReader &reader, const uchar *bytes, quint64 size,
                               quint32 k, Part &&part)
{
    // The byte at the record's start holds the letter count of all the word's parts together,
    // checked against the length limit and the record's byte count.
    const quint64 position = reader.recordPosition(k);
    if (position >= size)
        return LangFileReader::Error::IncorrectAttribute;
    const quint8 full = bytes[position];
    if (full > MaxFullLength)
        return LangFileReader::Error::WordTooLong;
    if (full > reader.recordByteCount(k))
        return LangFileReader::Error::IncorrectAttribute;
    quint64 at = position + 1;
    unsigned read = 0;
    // Each part is a length byte, a font byte and that many letter bytes. A part of length 0 is
    // still reported and then ends the word. Any part that would run past the file's end refuses
    // the word.
    while (read < full) {
        if (at + 2 > size)
            return LangFileReader::Error::IncorrectAttribute;
        const quint8 length = bytes[at];
        const quint8 font = bytes[at + 1];
        at += 2;
        if (at + length > size)
            return LangFileReader::Error::IncorrectAttribute;
        part(length, font, bytes + at);
        if (length == 0)
            break;
        at += length;
        read += length;
    }
    return LangFileReader::Error::None;
}

} // namespace

TableLoad::Result TableLoad::read(const LangFileReader &reader, QByteArrayView file,
                                  CellStore &table, const CodePage &codePage,
                                  ProgressTicker *ticker)
{
    Result cancelled;
    cancelled.cancelled = true;
    const auto *bytes = reinterpret_cast<const uchar *>(file.data());
    const quint64 size = quint64(file.size());
    const quint32 count = reader.wordCount();

    // Every word checked, its rows and characters counted: a refused word
    // stops the load before the store grows.
    qint64 rows = 0;
    qsizetype characters = 0;
    for (quint32 k = 1; k <= count; ++k) {
        // The two passes share the ticker's range: with 1,000 words the first ticks 0 to 499 and
        // the second 500 to 999.
        if (ticker && !ticker->tick((qint64(k) - 1) / 2))
            return cancelled;
        int parts = 0;
        const LangFileReader::Error error =
                walkWord(reader, bytes, size, k, [&](quint8 length, quint8 font, const uchar *letters) {
                    ++parts;
                    characters += CellText::lettersTextLength(letters, length, font, codePage);
                });
        if (error != LangFileReader::Error::None)
            return {error, k, 0};
        rows += qMax(1, parts);
    }

    table.reserveForLoad(int(rows + 1), characters);
    int row = 0;
    for (quint32 k = 1; k <= count; ++k) {
        if (ticker && !ticker->tick((qint64(count) + k - 1) / 2))
            return cancelled;
        const int number = int(k);
        table.setLoadedHead(++row, CellText::decimalForm(number), CellText::itemForm(number - 1),
                            bytes[reader.recordPosition(k)]);
        bool first = true;
        // The error from this second walk is not looked at, since the first pass accepted every
        // word. Each part after the first opens the next row.
        walkWord(reader, bytes, size, k, [&](quint8 length, quint8 font, const uchar *letters) {
            if (!first)
                ++row;
            first = false;
            table.setLoadedPart(row, length, font);
            if (length > 0) {
                char16_t *text = table.loadedText(
                        row, CellText::lettersTextLength(letters, length, font, codePage));
                CellText::writeLettersText(letters, length, font, codePage, text);
            }
        });
    }
    return {LangFileReader::Error::None, 0, row};
}
