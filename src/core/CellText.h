#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>

// Text forms of the word grid's cells and the conversions between letter
// bytes and Word String texts. Shared by the editor and lexigrid-tool.
namespace CellText {

// Reads a cell as a signed 32-bit number: optional leading blanks, then a
// decimal number with an optional sign, or hexadecimal digits behind "$",
// "x", "X", "0x" or "0X" (no sign). Nothing may follow the digits.
bool readNumber(QStringView text, qint32 *value);
// The same, with the value a text that does not read as a number counts as.
qint32 numberOr(QStringView text, qint32 fallback);

// "0x" and upper-case hexadecimal digits, at least two (Full, Word, Font).
QString hexForm(quint32 value);
// Upper-case hexadecimal, at least four digits, no prefix (Item).
QString itemForm(qint32 value);
// Decimal (Nro).
QString decimalForm(qint32 value);

// Letter count of a Word String text: its length less 3 for every "\x",
// never below 0.
int partLength(QStringView text);

// The Word String text of a part's letter bytes as the loader writes it.
// "|" stands for FF in every font; other fonts show every other letter as
// "\x" and two upper-case hex digits. Font 0 shows letters as Latin-1
// characters, except those a one-line cell could not keep or the encoder
// would read back differently (below 20, 7C, 7F, and a 5C before 78),
// which take the "\x" form too.
QString lettersToText(const QByteArray &letters, quint8 font);

enum class EncodeError { None, BadHex, NoSingleByte };

// Encodes a Word String text into letter bytes: "|" is FF, "\x" and two
// hex digits is one byte, every other character its Latin-1 code.
// *out is cleared first; on failure it holds the bytes encoded before the
// fault. A "\x" code reads its (up to) two characters as readNumber reads
// "0x" and those characters; a character above U+00FF is refused.
EncodeError textToLetters(QStringView text, QByteArray *out);
// The same, appending to *out: on failure the bytes encoded before the
// fault stay appended, and *faultAt (when given) is the index in 'text'
// where the refused character or "\x" form begins.
EncodeError appendLetters(QStringView text, QByteArray *out, qsizetype *faultAt = nullptr);

// Upper case by the rules of a Latin-1 code page: a-z and the letters
// U+00E0-U+00FE except U+00F7 take their capitals; all else stays.
inline char16_t latin1Upper(char16_t c)
{
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return char16_t(c - 0x20);
    return c;
}
QString latin1Upper(const QString &text);

} // namespace CellText
