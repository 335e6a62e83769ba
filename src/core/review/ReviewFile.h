#pragma once

#include "ReviewMarks.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

// The side file that keeps a language file's review marks and notes:
// "deu.vkl.lexigrid.json" beside "deu.vkl", a JSON object
//
//   {
//       "format": "Lexigrid review marks",
//       "version": 1,
//       "words": 37,                       the table's words when written
//       "reviewed": [2, 5, 9],             word numbers, ascending
//       "digests": "AQAAEAAAAKAFAAB...",   8 bytes for each reviewed word, Base64
//       "needsReview": [7, 12],
//       "noteWords": [5, 12],
//       "notes": ["Check on the device", "Too long for the menu"]
//   }
//
// Each reviewed word's 8 bytes are the short digest of its parts as saved,
// then its reference word's (0: no reference was measured), 32 bits each,
// little-endian. They are the editor's word digests (WordFacts::digest,
// folded by ReviewMarks::shortDigest): a change to that digest needs a new
// version. The columns are lists of plain numbers and one string, not an
// object a word, so that a million marked words read and write quickly.
namespace ReviewFile {

// The side file of 'languageFile'.
QString pathFor(const QString &languageFile);

// What a save records of each reviewed word.
struct Digests
{
    // The short digest of the word's parts as they are saved.
    std::function<quint32(int word)> translation;
    // Its reference word's, or 0 when there is none to name.
    std::function<quint32(const ReviewMarks::Entry &entry)> reference;
};

QByteArray encode(const ReviewMarks &marks, int words, const Digests &digests);

struct Decoded
{
    ReviewMarks marks;
    // Empty when the file was read; else what is wrong with it, as "its
    // word numbers are out of order".
    QString problem;
};
// The marks of a side file, the digests it recorded with them (reference
// digests pending), or nothing and the problem when it is damaged.
Decoded decode(QByteArrayView json);

// "3 reviewed marks dropped: the words changed since."
QString droppedMessage(int count);

} // namespace ReviewFile
