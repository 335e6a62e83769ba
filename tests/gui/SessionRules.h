#pragma once

// The cell rules and the word comparisons the session model is checked
// with.

#include "CodePage.h"
#include "LangFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

namespace SessionModel {

using Words = QVector<LangWord>;

// does not lean on the editor's own code.
namespace Rule {

inline int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// A cell as a signed 32-bit number: blanks, then decimal with a sign, or
// hexadecimal behind "$", "x", "X", "0x" or "0X"; nothing may follow.
inline bool readNumber(QStringView text, qint32 *value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    if (i == n)
        return false;
    const char16_t first = text[i].unicode();
    bool hex = false;
    if (first == u'$' || first == u'x' || first == u'X') {
        hex = true;
        ++i;
    } else if (first == u'0' && i + 1 < n && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    if (hex) {
        if (i == n)
            return false;
        quint64 v = 0;
        for (; i < n; ++i) {
            const int d = hexDigit(text[i].unicode());
            if (d < 0)
                return false;
            v = v * 16 + quint64(d);
            if (v > 0xFFFFFFFFu)
                return false;
        }
        *value = qint32(quint32(v));
        return true;
    }
    bool negative = false;
    if (first == u'-' || first == u'+') {
        negative = first == u'-';
        ++i;
    }
    if (i == n)
        return false;
    qint64 v = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
        if (v > (negative ? 2147483648LL : 2147483647LL))
            return false;
    }
    *value = qint32(negative ? -v : v);
    return true;
}

inline qint32 numberOr(QStringView text, qint32 fallback)
{
    qint32 v = 0;
    return readNumber(text, &v) ? v : fallback;
}

// Full, Word and Font: "0x" and upper-case digits, at least two.
inline QString hexText(quint32 value)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(2, u'0');
}

// Item: upper-case digits, at least four, no prefix.
inline QString itemText(int value)
{
    return QString::number(value, 16).toUpper().rightJustified(4, u'0');
}

// Letters of a Word String: its length less 3 for every "\x".
inline int letterCount(QStringView text)
{
    qsizetype codes = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == u'\\' && text[i + 1] == u'x')
            ++codes;
    return int(qMax<qsizetype>(text.size() - 3 * codes, 0));
}

// A Word String of more than 60 letters keeps its first 60 characters; a
// "\x" form that cut would split goes whole.
inline QString cutText(const QString &text)
{
    for (int start = 57; start < 60; ++start)
        if (start + 1 < text.size() && text[start] == u'\\' && text[start + 1] == u'x')
            return text.left(start);
    return text.left(60);
}

enum class Fault { None, BadHex, NoSingleByte };

// The letter bytes of a Word String: "|" is FF, "\x" and up to two hex
// digits one byte, every other character its byte in the code page (its
// Latin-1 code in Latin-1). *at, when given, is where a refused character
// or "\x" form begins.
inline Fault letters(QStringView text, QByteArray *out, qsizetype *at = nullptr,
              const CodePage &codePage = CodePage::latin1())
{
    out->clear();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t c = text[i].unicode();
        if (c == u'|') {
            out->append(char(0xFF));
            ++i;
        } else if (c == u'\\' && i + 1 < n && text[i + 1] == u'x') {
            const qsizetype digits = qMin<qsizetype>(2, n - (i + 2));
            qint32 v = 0;
            if (digits == 0
                || !readNumber(QStringLiteral("0x") + text.mid(i + 2, digits).toString(), &v)) {
                if (at)
                    *at = i;
                return Fault::BadHex;
            }
            out->append(char(v & 0xFF));
            i += 2 + digits;
        } else {
            const int byte = codePage.toByte(c);
            if (byte < 0) {
                if (at)
                    *at = i;
                return Fault::NoSingleByte;
            }
            out->append(char(byte));
            ++i;
        }
    }
    return Fault::None;
}

// Upper case by the Latin-1 rules: a-z and U+00E0-U+00FE but U+00F7.
inline char16_t upper(char16_t c)
{
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return char16_t(c - 0x20);
    return c;
}

inline QString upper(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        c = QChar(upper(c.unicode()));
    return result;
}

inline bool containsUpper(const QString &text, const QString &upperNeedle)
{
    return upper(text).contains(upperNeedle);
}

} // namespace Rule

inline bool sameWords(const Words &a, const Words &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].full != b[i].full || a[i].parts.size() != b[i].parts.size())
            return false;
        for (int p = 0; p < a[i].parts.size(); ++p) {
            const LangPart &x = a[i].parts[p];
            const LangPart &y = b[i].parts[p];
            if (x.length != y.length || x.font != y.font || x.letters != y.letters)
                return false;
        }
    }
    return true;
}

inline QString wordsText(const Words &words)
{
    QStringList list;
    for (const LangWord &w : words) {
        QStringList parts;
        for (const LangPart &p : w.parts)
            parts << QStringLiteral("%1:%2").arg(p.font).arg(QString::fromLatin1(p.letters.toHex()));
        list << QLatin1Char('[') + parts.join(u' ') + QLatin1Char(']');
    }
    return list.join(u' ');
}

} // namespace SessionModel
