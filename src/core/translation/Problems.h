#pragma once

#include <QString>
#include <QtGlobal>

// What can be wrong with a word of the edit language. Errors stop a save
// (the saver refuses the word); warnings do not.
namespace Problems {

enum Kind : quint16 {
    // Errors, by the saver's rules; a word has one at most.
    TooLong = 1u << 0,
    NoSingleByte = 1u << 1,
    BadHex = 1u << 2,
    FullMismatch = 1u << 3,
    // Warnings.
    FontNotNumber = 1u << 4,        // a Font cell that is not a number, saved as 0x00
    FontNotInReference = 1u << 5,   // a font the reference word does not use
    FontOrder = 1u << 6,            // the parts' fonts differ in order or number
    Blanks = 1u << 7,               // leading or trailing blanks differ from the reference
    LongerThanReference = 1u << 8,  // more than twice as long, and 8 letters longer
    WordCount = 1u << 9,            // the table's word count differs from the reference's
};
constexpr quint16 ErrorKinds = TooLong | NoSingleByte | BadHex | FullMismatch;
constexpr quint16 WarningKinds = FontNotNumber | FontNotInReference | FontOrder | Blanks
        | LongerThanReference | WordCount;
constexpr int KindCount = 10;

inline bool isError(Kind kind) { return (kind & ErrorKinds) != 0; }
inline Kind kindAt(int bit) { return Kind(1u << bit); }
// "bad \x form", for people.
QString title(Kind kind);
// "bad-hex", for scripts.
QString key(Kind kind);

} // namespace Problems

// One problem of the table: the word it belongs to (from 1) and its kind.
struct Problem
{
    int word = 0;
    Problems::Kind kind = Problems::TooLong;
    bool operator==(const Problem &other) const { return word == other.word && kind == other.kind; }
};
