#include "TableLoad.h"

#include "CellText.h"
#include "Progress.h"
#include "WordRows.h"

TableLoad::Result TableLoad::read(const LangFileReader &reader, QByteArrayView file,
                                  CellStore &table, const CodePage &codePage,
                                  ProgressTicker *ticker, WordFactsList *facts)
{
    Result cancelled;
    cancelled.cancelled = true;
    const auto *bytes = reinterpret_cast<const uchar *>(file.data());
    const quint32 count = reader.wordCount();

    // A part's text is written into room for its longest form, every
    // letter a "\x" code: the last part's may reach past the texts' end.
    constexpr qsizetype LongestForm = 4;

    // Every word checked, its rows counted and room for its texts found: a
    // refused word stops the load before the store grows. The texts in a
    // symbol font are counted (a count done many letters at a time); the
    // others are given room for their longest form instead of asking the
    // code page of every letter, a pass that took as long as writing them.
    // Room is only reserved: what the texts never reach costs no memory.
    qint64 rows = 0;
    qsizetype symbolCharacters = 0;
    qsizetype plainLetters = 0;
    for (quint32 k = 1; k <= count; ++k) {
        if (ticker && !ticker->tick((qint64(k) - 1) / 2))
            return cancelled;
        int parts = 0;
        const LangFileReader::Error error =
                reader.forEachPart(k, [&](quint8 length, quint8 font, const uchar *letters) {
                    ++parts;
                    if (font != 0)
                        symbolCharacters += CellText::lettersTextLength(letters, length, font, codePage);
                    else
                        plainLetters += length;
                });
        if (error != LangFileReader::Error::None)
            return {error, k, 0};
        rows += qMax(1, parts);
    }
    qsizetype characters = symbolCharacters + LongestForm * plainLetters;
    // Past 64 MB of room (a table of some 150,000 words or more), the plain
    // texts are counted after all: a block that large is not kept for the
    // next load, and room reserved for nothing would grow with the table.
    constexpr qsizetype MostUncounted = qsizetype(32) << 20;
    if (characters > MostUncounted) {
        characters = symbolCharacters;
        for (quint32 k = 1; k <= count; ++k) {
            reader.forEachPart(k, [&](quint8 length, quint8 font, const uchar *letters) {
                if (font == 0)
                    characters += CellText::lettersTextLength(letters, length, font, codePage);
            });
        }
    }

    table.reserveForLoad(int(rows + 1), int(count), characters + LongestForm * 255);
    if (facts) {
        facts->clear();
        facts->reserve(count);
    }
    // The record the saver would write for the word: its letters read back
    // from the texts as they are, parts without letters left out and the
    // full length their sum. When the full length is that sum, these are
    // the word's own bytes in the file, read where they are.
    QByteArray record;
    // Words the saver refuses, worked out from their rows once all are written.
    struct Refused
    {
        quint32 word;
        int headRow;
        int endRow;
    };
    std::vector<Refused> refused;
    int row = 0;
    for (quint32 k = 1; k <= count; ++k) {
        if (ticker && !ticker->tick((qint64(count) + k - 1) / 2))
            return cancelled;
        const int number = int(k);
        const int headRow = ++row;
        const uchar *const start = bytes + reader.recordPosition(k);
        table.setLoadedHead(headRow, number, *start);
        const uchar *recordEnd = start + 1;
        int total = 0;
        bool first = true;
        reader.forEachPart(k, [&](quint8 length, quint8 font, const uchar *letters) {
            if (!first)
                ++row;
            first = false;
            table.setLoadedPart(row, length, font);
            if (length > 0) {
                char16_t *text = table.loadedTextRoom(LongestForm * length);
                const char16_t *end = CellText::writeLettersText(letters, length, font, codePage, text);
                table.commitLoadedText(row, end - text);
                recordEnd = letters + length;
                total += length;
            }
        });
        if (facts) {
            if (total == *start) {
                facts->push_back(WordFacts::ofRecord(reinterpret_cast<const char *>(start),
                                                     recordEnd - start));
            } else {
                record.resize(1);
                record[0] = char(total);
                reader.forEachPart(k, [&](quint8 length, quint8 font, const uchar *letters) {
                    if (length > 0) {
                        record.append(char(length));
                        record.append(char(font));
                        record.append(reinterpret_cast<const char *>(letters), length);
                    }
                });
                facts->push_back(WordFacts::ofRecord(record.constData(), record.size()));
            }
            if (total > WordRows::MaxLetters)
                refused.push_back({k, headRow, row + 1});
        }
    }
    if (!refused.empty()) {
        // A refused word's facts come from its texts, read once the rows count.
        table.setRowCount(row + 1);
        for (const Refused &word : refused)
            (*facts)[word.word - 1] = WordFacts::of(table, word.headRow, word.endRow, &record, codePage);
    }
    return {LangFileReader::Error::None, 0, row};
}
