#pragma once

#include "CodePage.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>

// Text forms of the word grid's cells and the conversions between letter
// bytes and Word String texts. Shared by the editor and lexigrid-tool.
namespace CellText {

// The value of a hexadecimal digit (either case), or -1.
inline int hexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Reads a cell as a signed 32-bit number: optional leading blanks, then a
// decimal number with an optional sign, or hexadecimal digits behind "$",
// "x", "X", "0x" or "0X" (no sign). Nothing may follow the digits.
bool readNumber(QStringView text, qint32 *value);
// The same, with the value a text that does not read as a number counts as.
qint32 numberOr(QStringView text, qint32 fallback);

// "0x" and upper-case hexadecimal digits, at least two (Full, Word, Font).
QString hexForm(quint32 value);
// The same text for a byte, one shared text per value that lives as long
// as the program.
const QString &byteForm(quint8 value);
// The byte whose byteForm 'text' is, or -1.
inline int byteOfForm(QStringView text)
{
    if (text.size() != 4 || text[0] != u'0' || text[1] != u'x')
        return -1;
    const char16_t high = text[2].unicode();
    const char16_t low = text[3].unicode();
    // Upper-case digits only: "0xab" is a text of its own.
    const auto digit = [](char16_t c) {
        return c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
    };
    const int h = digit(high);
    const int l = digit(low);
    return h < 0 || l < 0 ? -1 : h * 16 + l;
}
// value + delta as the cells' 32-bit numbers add: wrapping round.
inline qint32 shifted(qint32 value, qint32 delta)
{
    return qint32(quint32(value) + quint32(delta));
}
// Upper-case hexadecimal, at least four digits, no prefix (Item).
QString itemForm(qint32 value);
// Decimal (Nro).
QString decimalForm(qint32 value);
// The same texts written to 'out', which has room for MaxNumberForm
// characters; each returns the number written.
constexpr int MaxNumberForm = 11;
int writeItemForm(qint32 value, char16_t *out);
int writeDecimalForm(qint32 value, char16_t *out);
// The same texts without a copy, from a table every store shares, made a
// thousand numbers at a time as first asked for and never freed: the
// texts of head rows that hold the forms of their numbers.
QStringView itemFormView(qint32 value);
QStringView decimalFormView(qint32 value);
// True when 'nro' reads as a number and 'nro' and 'item' are exactly the
// decimal form of that number and the Item form of the one before: the
// texts a head row numbered 'number' is given.
bool isPlainNumber(QStringView nro, QStringView item, qint32 *number);

// Letter count of a Word String text: its length less 3 for every "\x",
// never below 0.
int partLength(QStringView text);

// The Word String text of a part's letter bytes as the loader writes it.
// "|" stands for FF in every font; other fonts show every other letter as
// "\x" and two upper-case hex digits. Font 0 shows letters as characters
// of the code page, except those a one-line cell could not keep or the
// encoder would read back differently, which take the "\x" form too: a
// byte without a character or whose character stands for another byte,
// control characters (below 20 and 7F), "|", and a "\" before an "x".
QString lettersToText(const QByteArray &letters, quint8 font,
                      const CodePage &codePage = CodePage::latin1());
// The same in two steps, for a loader that writes texts in place: the
// length of the text of 'n' letter bytes, then the text itself written at
// 'out' (returns the end of what was written).
qsizetype lettersTextLength(const uchar *letters, qsizetype n, quint8 font,
                            const CodePage &codePage);
char16_t *writeLettersText(const uchar *letters, qsizetype n, quint8 font,
                           const CodePage &codePage, char16_t *out);
// True when a font-0 letter 'byte' shows as its character (before any
// "x"): the byte is no FF, has a character that reads back as itself and
// is neither a control character nor "|".
bool showsAsCharacter(quint8 byte, const CodePage &codePage);

enum class EncodeError { None, BadHex, NoSingleByte };

// Encodes a Word String text into letter bytes: "|" is FF, "\x" and two
// hex digits is one byte, every other character its byte in the code page.
// *out is cleared first; on failure it holds the bytes encoded before the
// fault. A "\x" code reads its (up to) two characters as readNumber reads
// "0x" and those characters; a character the code page can't hold is
// refused.
EncodeError textToLetters(QStringView text, QByteArray *out,
                          const CodePage &codePage = CodePage::latin1());
// The same, appending to *out: on failure the bytes encoded before the
// fault stay appended, and *faultAt (when given) is the index in 'text'
// where the refused character or "\x" form begins.
EncodeError appendLetters(QStringView text, QByteArray *out,
                          const CodePage &codePage = CodePage::latin1(), qsizetype *faultAt = nullptr);

// Upper case by the rules of a Latin-1 code page: a-z and the letters
// U+00E0-U+00FE except U+00F7 take their capitals; all else stays.
inline char16_t latin1Upper(char16_t c)
{
    return CodePage::latin1Upper(c);
}
QString latin1Upper(const QString &text);

} // namespace CellText
