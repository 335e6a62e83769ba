#pragma once

#include <QByteArray>
#include <QRandomGenerator>
#include <QVector>
#include <QtGlobal>

// Language files built byte by byte for the tool's tests, without the
// writer under test.
namespace TableFixtures {

struct Part
{
    quint8 font = 0;
    QByteArray letters;
};
using Word = QVector<Part>;

QByteArray le32(quint32 value);

// A record as the saver writes it: F, then length, font and letters of
// each part; the single byte 00 for a word without parts.
QByteArray record(const Word &word);

// A table of the given records, back to back from offset 0.
QByteArray table(const QVector<QByteArray> &records);
QByteArray tableOfWords(const QVector<Word> &words);

// A table with its offsets given: the header, then 'body' as the records.
QByteArray rawTable(const QVector<quint32> &offsets, const QByteArray &body);

// A table of 'count' random words that loads and saves back unchanged:
// up to four parts of 1 or more letters, at most 150 letters a word, any
// font and any letter bytes.
QByteArray randomTable(QRandomGenerator *random, int count);
QVector<Word> randomWords(QRandomGenerator *random, int count);

// Every letter byte in every font: two words per font, 0..149 and 150..255.
QVector<Word> everyByteEveryFont();

} // namespace TableFixtures
