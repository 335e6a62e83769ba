// Writes the seed corpus of the loader fuzz target: a few well-formed tables
// made by our own writer and a few damaged copies of them, one for each way
// the loader refuses a file or a word.

#include "LangFile.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstdio>

namespace {

LangPart part(quint8 font, const QByteArray &letters)
{
    LangPart p;
    p.length = quint8(letters.size());
    p.font = font;
    p.letters = letters;
    return p;
}

QByteArray table(const QVector<QVector<LangPart>> &words)
{
    LangFileWriter writer(quint32(words.size()));
    for (const QVector<LangPart> &parts : words)
        writer.appendRecord(encodeRecord(parts));
    return writer.data();
}

void putLe32(QByteArray *data, int position, quint32 value)
{
    qToLittleEndian<quint32>(value, data->data() + position);
}

bool save(const QDir &dir, const char *name, const QByteArray &bytes)
{
    QFile file(dir.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", name);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_corpus <directory>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists() && !QDir().mkpath(dir.path()))
        return 1;

    const QVector<LangPart> go = { part(0, "Go"), part(1, "\xA1\xB2") };
    const QByteArray twoWords = table({ go, {} });
    const QByteArray threeWords = table({ go, {}, {} });

    // Fonts 0, 1, 80 and FF, with the letters that need care in font 0:
    // control codes, 7C, 7F, FF, and 5C before 78.
    const QByteArray multiFont = table({
        { part(0, QByteArray("A\x00|\x7F\xFF", 5)) },
        { part(0x80, "\x01\x7C\xFF"), part(0xFF, "\xFE") },
        {},
        { part(0, "\\x41\\X"), part(1, "\\x") },
        { part(0x1A, QByteArray(37, '\xC3')) },
    });

    QByteArray firstByteTwoBroken = twoWords;
    putLe32(&firstByteTwoBroken, 8, 200);  // word 2 begins past the end

    QByteArray tablePastEnd = threeWords.left(14);

    QByteArray offsetPastEnd = threeWords;
    putLe32(&offsetPastEnd, 12, 100);

    QByteArray partPastEnd = table({ { part(0, "Hello") } });
    partPastEnd.chop(2);

    QByteArray tooLong = table({ { part(0, QByteArray(151, 'a')) } });

    QByteArray fullAboveCount = threeWords;
    fullAboveCount[25] = '\x02';  // word 2 claims two letters in one byte

    QByteArray zeroLengthPart = table({ { part(3, "xyz") } });
    zeroLengthPart.insert(9, QByteArray("\x00\x05", 2));  // L = 0 before the part

    QByteArray longPart = table({ { part(0, "abcde") } });
    longPart[8] = '\x03';  // F = 3, one part of five letters

    const QByteArray trailing = twoWords + QByteArray("\x01\x02\x03", 3);

    // Word 1's record after word 2's: word 1's byte count wraps around.
    QByteArray outOfOrder = QByteArray("\x02\0\0\0\x01\0\0\0\0\0\0\0", 12) + QByteArray(1, '\0')
        + encodeRecord(go);

    bool ok = save(dir, "two_words.bin", twoWords)
        && save(dir, "three_words.bin", threeWords)
        && save(dir, "empty_table.bin", QByteArray(4, '\0'))
        && save(dir, "multi_font.vkl", multiFont)
        && save(dir, "vekosd.bin", QByteArray("VEKOSD\x02\x00\x00\x00", 10))
        && save(dir, "first_byte_two_broken.bin", firstByteTwoBroken)
        && save(dir, "three_bytes.bin", QByteArray("\x01\x00\x00", 3))
        && save(dir, "table_past_end.bin", tablePastEnd)
        && save(dir, "offset_past_end.bin", offsetPastEnd)
        && save(dir, "part_past_end.bin", partPastEnd)
        && save(dir, "too_long.bin", tooLong)
        && save(dir, "full_above_count.bin", fullAboveCount)
        && save(dir, "zero_length_part.bin", zeroLengthPart)
        && save(dir, "long_part.bin", longPart)
        && save(dir, "trailing.bin", trailing)
        && save(dir, "out_of_order.bin", outOfOrder);
    return ok ? 0 : 1;
}
