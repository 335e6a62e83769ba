#pragma once

// Generated language files for the file and tool benchmarks: the same
// table for a given size on every run.
#include "LangFile.h"

#include <QByteArray>

#include <random>

namespace BenchTable {

// A part of 'length' letters: font 0 seven times in ten, lower-case
// letters and blanks; else fonts 1 to 3 with arbitrary codes below FF, as
// a firmware's symbol fonts have.
inline LangPart randomPart(std::mt19937 &random, int length)
{
    std::uniform_int_distribution<int> fontOf(0, 9);  // 0..6 font 0, then 1..3
    std::uniform_int_distribution<int> letter(0, 26);
    std::uniform_int_distribution<int> code(0x10, 0xFE);
    LangPart part;
    const int fontDraw = fontOf(random);
    part.font = quint8(fontDraw < 7 ? 0 : fontDraw - 6);
    part.length = quint8(length);
    for (int i = 0; i < length; ++i) {
        if (part.font == 0) {
            const int l = letter(random);
            part.letters.append(l == 26 ? ' ' : char('a' + l));
        } else {
            part.letters.append(char(code(random)));
        }
    }
    return part;
}

// About 20 letters a word over one to three parts. Font 0 parts carry
// lower-case letters and blanks, other fonts (1 to 3) arbitrary codes
// below FF, as a firmware's symbol fonts do.
inline QByteArray languageFile(int words)
{
    std::mt19937 random(20240607u + unsigned(words));
    std::uniform_int_distribution<int> fullLength(14, 26);
    std::uniform_int_distribution<int> partCount(1, 3);

    LangFileWriter writer{quint32(words)};
    for (int k = 1; k <= words; ++k) {
        const int full = fullLength(random);
        const int parts = partCount(random);
        QVector<LangPart> record;
        int left = full;
        for (int p = 0; p < parts; ++p) {
            const int length = p == parts - 1 ? left : qMax(1, full / parts);
            left -= length;
            record.append(randomPart(random, length));
        }
        writer.appendRecord(encodeRecord(record));
    }
    return writer.data();
}

// A table shaped like a real firmware's: one to four parts a word, two to
// forty letters a part, three parts in ten in a symbol font (1 to 3). A
// word stops growing at 150 letters, the longest the loader takes. 'seed'
// tells two different tables of the same size apart.
inline QByteArray realisticFile(int words, unsigned seed = 0)
{
    std::mt19937 random(20261215u + unsigned(words) + 7919u * seed);
    std::uniform_int_distribution<int> partCount(1, 4);
    std::uniform_int_distribution<int> partLength(2, 40);

    LangFileWriter writer{quint32(words)};
    for (int k = 1; k <= words; ++k) {
        const int parts = partCount(random);
        QVector<LangPart> record;
        int left = 150;
        for (int p = 0; p < parts && left > 0; ++p) {
            const int length = qMin(partLength(random), left);
            left -= length;
            record.append(randomPart(random, length));
        }
        writer.appendRecord(encodeRecord(record));
    }
    return writer.data();
}

// The word of the editing benchmarks: two parts of 20 and 12 font-0
// letters, so that the grid keeps its shape when a deleted word is put back.
inline LangWord editingWord(int number)
{
    LangWord word;
    for (int length : {20, 12}) {
        LangPart part;
        part.font = 0;
        part.length = quint8(length);
        for (int i = 0; i < length; ++i)
            part.letters.append(char('a' + (number + i) % 26));
        word.parts.append(part);
    }
    word.full = 32;
    return word;
}

} // namespace BenchTable
