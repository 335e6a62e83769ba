/*
 * Builds language tables byte by byte. record encodes one word. table lays the records end to end
 * behind a header holding a little-endian word count and one offset per record. The random and
 * every-byte word makers feed tableOfWords. rawTable writes its offsets as given, so a test can
 * point them anywhere in the body.
 */
#include "TableFixtures.h"

namespace TableFixtures {

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    // Least significant byte first: 0x01020304 gives 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

QByteArray record(const Word &word)
{
    int full = 0;
    QByteArray parts;
    for (const Part &part : word) {
        full += int(part.letters.size());
        // Each part is its length byte, its font byte and then its letters, with F in front. For
        // example, "Go" in font 1 gives 02 02 01 'G' 'o'.
        parts.append(char(part.letters.size()));
        parts.append(char(part.font));
        parts.append(part.letters);
    }
    // F is cut to its low byte. A word without parts gives the single byte 00.
    return char(full & 0xFF) + parts;
}

QByteArray table(const QVector<QByteArray> &records)
{
    QVector<quint32> offsets;
    QByteArray body;
    for (const QByteArray &r : records) {
        // Each offset counts from the start of the body, not of the file. Records of 3 and 5 bytes
        // give offsets 0 and 3.
        offsets.append(quint32(body.size()));
        body.append(r);
    }
    return rawTable(offsets, body);
}

QByteArray tableOfWords(const QVector<Word> &words)
{
    QVector<QByteArray> records;
    for (const Word &word : words)
        records.append(record(word));
    return table(records);
}

QByteArray rawTable(const QVector<quint32> &offsets, const QByteArray &body)
{
    QByteArray file = le32(quint32(offsets.size()));
    for (quint32 offset : offsets)
        file.append(le32(offset));
    return file + body;
}

QVector<Word> randomWords(QRandomGenerator *random, int count)
{
    QVector<Word> words;
    words.reserve(count);
    for (int k = 0; k < count; ++k) {
        Word word;
        // From 0 to 4 parts, so some words are empty.
        const int parts = random->bounded(5);
        int room = 150;
        for (int p = 0; p < parts && room > 0; ++p) {
            Part part;
            // Font 0 most of the time, as in real tables.
            part.font = random->bounded(3) == 0 ? quint8(random->bounded(256)) : 0;
            // 'room' caps the word at 150 letters. With 130 letters used, room is 20 and the next
            // part takes 1 to 20 letters; once room reaches 0, no more parts are added.
            const int length = 1 + random->bounded(qMin(room, 40));
            for (int i = 0; i < length; ++i)
                part.letters.append(char(random->bounded(256)));
            room -= length;
            word.append(part);
        }
        words.append(word);
    }
    return words;
}

QByteArray randomTable(QRandomGenerator *random, int count)
{
    return tableOfWords(randomWords(random, count));
}

QVector<Word> everyByteEveryFont()
{
    QVector<Word> words;
    for (int font = 0; font < 256; ++font) {
        Part low{quint8(font), {}};
        Part high{quint8(font), {}};
        // Bytes 0 to 149 go to one part and 150 to 255 to the other, so each word stays within 150
        // letters.
        for (int byte = 0; byte < 256; ++byte)
            (byte < 150 ? low : high).letters.append(char(byte));
        words.append(Word{low});
        words.append(Word{high});
    }
    return words;
}

} // namespace TableFixtures
