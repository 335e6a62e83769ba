#include "CellText.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace CellText {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// The "\x" form of every byte, four characters each, copied whole.
struct EscapeFormTable
{
    char16_t forms[256][4];
    constexpr EscapeFormTable() : forms{}
    {
        for (int b = 0; b < 256; ++b) {
            forms[b][0] = u'\\';
            forms[b][1] = u'x';
            forms[b][2] = char16_t(HexDigits[b >> 4]);
            forms[b][3] = char16_t(HexDigits[b & 0xF]);
        }
    }
};
constexpr EscapeFormTable EscapeForms;

// The conversion itself, on raw characters so that the encoder can feed it
// a short stack buffer without building a QString.
bool parseNumber(const QChar *s, qsizetype n, qint32 *value)
{
    // The form the loader writes in every Full, Word and Font cell, "0x"
    // and two digits, read straight away.
    if (n == 4 && s[0].unicode() == u'0' && (s[1].unicode() == u'x' || s[1].unicode() == u'X')) {
        const int high = hexDigitValue(s[2].unicode());
        const int low = hexDigitValue(s[3].unicode());
        if (high >= 0 && low >= 0) {
            *value = high * 16 + low;
            return true;
        }
    }
    // The decimal form renumbering writes in every Nro, up to nine digits:
    // no sign, no blank and no overflow to look for.
    if (n >= 1 && n <= 9 && s[0].unicode() >= u'1' && s[0].unicode() <= u'9') {
        qint32 v = 0;
        qsizetype k = 0;
        for (; k < n; ++k) {
            const unsigned digit = unsigned(s[k].unicode()) - u'0';
            if (digit > 9)
                break;
            v = v * 10 + qint32(digit);
        }
        if (k == n) {
            *value = v;
            return true;
        }
    }
    qsizetype i = 0;
    while (i < n && s[i].unicode() == u' ')
        ++i;
    if (i == n)
        return false;

    bool hex = false;
    const char16_t c0 = s[i].unicode();
    if (c0 == u'$' || c0 == u'x' || c0 == u'X') {
        hex = true;
        ++i;
    } else if (c0 == u'0' && i + 1 < n
               && (s[i + 1].unicode() == u'x' || s[i + 1].unicode() == u'X')) {
        hex = true;
        i += 2;
    }

    if (hex) {
        // Up to 32 bits of digits; the result wraps into the signed range,
        // so "$FFFFFFFF" reads as -1.
        if (i == n)
            return false;
        quint32 v = 0;
        for (; i < n; ++i) {
            const int d = hexDigitValue(s[i].unicode());
            if (d < 0 || v > 0x0FFFFFFFu)
                return false;
            v = (v << 4) | quint32(d);
        }
        *value = qint32(v);
        return true;
    }

    bool negative = false;
    if (c0 == u'-' || c0 == u'+') {
        negative = c0 == u'-';
        ++i;
    }
    if (i == n)
        return false;
    const quint32 limit = negative ? 0x80000000u : 0x7FFFFFFFu;
    quint32 v = 0;
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        const quint32 d = c - u'0';
        if (v > (limit - d) / 10)
            return false;
        v = v * 10 + d;
    }
    *value = negative ? qint32(0u - v) : qint32(v);
    return true;
}

// Upper-case hexadecimal of the 32-bit pattern, at least minDigits digits.
QString hexDigits(quint32 value, int minDigits, bool prefix)
{
    char buf[12];
    int pos = int(sizeof buf);
    int digits = 0;
    do {
        buf[--pos] = HexDigits[value & 0xF];
        value >>= 4;
        ++digits;
    } while (value != 0 || digits < minDigits);
    if (prefix) {
        buf[--pos] = 'x';
        buf[--pos] = '0';
    }
    return QString::fromLatin1(buf + pos, int(sizeof buf) - pos);
}

} // namespace

bool readNumber(QStringView text, qint32 *value)
{
    qint32 v = 0;
    if (!parseNumber(text.constData(), text.size(), &v))
        return false;
    if (value)
        *value = v;
    return true;
}

namespace {

// True when 'text' is exactly the decimal form of the number it reads as.
bool isDecimalForm(QStringView text)
{
    if (text.isEmpty())
        return false;
    const char16_t first = text.front().unicode();
    if (first >= u'1' && first <= u'9')
        return true;
    if (first == u'-')
        return text.size() > 1 && text.at(1).unicode() >= u'1' && text.at(1).unicode() <= u'9';
    return text.size() == 1 && first == u'0';
}

// True when 'text' is exactly the Item form of 'value'.
bool isItemForm(QStringView text, qint32 value)
{
    static const char Digits[] = "0123456789ABCDEF";
    quint32 bits = quint32(value);
    int digits = 0;
    for (quint32 rest = bits; rest != 0; rest >>= 4)
        ++digits;
    if (text.size() != std::max(digits, 4))
        return false;
    for (qsizetype i = text.size() - 1; i >= 0; --i, bits >>= 4) {
        if (text.at(i).unicode() != char16_t(Digits[bits & 0xF]))
            return false;
    }
    return true;
}

} // namespace

bool isPlainNumber(QStringView nro, QStringView item, qint32 *number)
{
    qint32 value = 0;
    if (!readNumber(nro, &value) || !isDecimalForm(nro)
        || !isItemForm(item, qint32(quint32(value) - 1u)))
        return false;
    if (number)
        *number = value;
    return true;
}

qint32 numberOr(QStringView text, qint32 fallback)
{
    qint32 v = 0;
    return parseNumber(text.constData(), text.size(), &v) ? v : fallback;
}

const QString &byteForm(quint8 value)
{
    // Full, Word and Font cells hold byte values: each grid row would keep
    // a heap block per cell for one of 256 texts, which are shared instead.
    // Never freed: stores point at them until the very end.
    static const std::array<QString, 256> *const byteForms = [] {
        auto *forms = new std::array<QString, 256>;
        for (quint32 v = 0; v < forms->size(); ++v)
            (*forms)[v] = hexDigits(v, 2, true);
        return forms;
    }();
    return (*byteForms)[value];
}

QString hexForm(quint32 value)
{
    if (value < 256)
        return byteForm(quint8(value));
    return hexDigits(value, 2, true);
}

namespace {

// The Nro and Item texts of the word numbers a language can reach, made once
// and shared. A grid's number cells then take no heap block each, and they
// lie side by side in number order, so that walking and renumbering the
// head rows of a large grid reads them at memory speed. The texts point into
// blocks that are never freed, since copies may live until the very end.
class NumberTexts
{
public:
    static constexpr quint32 Limit = 1u << 21;

    // False when 'value' lies too far beyond the numbers made so far: the
    // texts grow with the languages loaded, not with any number asked for.
    bool decimal(quint32 value, QString *text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!grow(value))
            return false;
        *text = m_decimal[value];
        return true;
    }
    bool item(quint32 value, QString *text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!grow(value))
            return false;
        *text = m_item[value];
        return true;
    }

private:
    bool grow(quint32 value)
    {
        const size_t have = m_decimal.size();
        if (value < have)
            return true;
        const size_t reach = std::min<size_t>(std::max<size_t>(have * 2, 4096), Limit);
        if (value >= reach)
            return false;
        m_decimal.reserve(reach);
        m_item.reserve(reach);
        for (size_t v = have; v < reach; ++v) {
            char digits[16];
            const int length = std::snprintf(digits, sizeof digits, "%u", unsigned(v));
            m_decimal.push_back(keep(digits, length));
            m_item.push_back(keep(hexDigits(quint32(v), 4, false)));
        }
        return true;
    }
    QString keep(const char *text, int length)
    {
        constexpr size_t BlockSize = 1 << 16;
        if (m_left < size_t(length)) {
            m_blocks.push_back(std::make_unique<char16_t[]>(BlockSize));
            m_free = m_blocks.back().get();
            m_left = BlockSize;
        }
        char16_t *start = m_free;
        for (int i = 0; i < length; ++i)
            *m_free++ = char16_t(uchar(text[i]));
        m_left -= size_t(length);
        return QString::fromRawData(reinterpret_cast<const QChar *>(start), length);
    }
    QString keep(const QString &text) { return keep(qPrintable(text), int(text.size())); }

    std::mutex m_mutex;
    std::vector<QString> m_decimal;
    std::vector<QString> m_item;
    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    char16_t *m_free = nullptr;
    size_t m_left = 0;
};

NumberTexts &numberTexts()
{
    static NumberTexts *const texts = new NumberTexts;
    return *texts;
}

} // namespace

QString itemForm(qint32 value)
{
    QString text;
    if (value >= 0 && numberTexts().item(quint32(value), &text))
        return text;
    return hexDigits(quint32(value), 4, false);
}

int writeItemForm(qint32 value, char16_t *out)
{
    quint32 v = quint32(value);
    int digits = 0;
    for (quint32 rest = v; rest != 0 || digits < 4; rest >>= 4)
        ++digits;
    for (int i = digits - 1; i >= 0; --i, v >>= 4)
        out[i] = char16_t(HexDigits[v & 0xF]);
    return digits;
}

int writeDecimalForm(qint32 value, char16_t *out)
{
    int n = 0;
    quint32 v = quint32(value);
    if (value < 0) {
        out[n++] = u'-';
        v = 0u - v;
    }
    int digits = 0;
    for (quint32 rest = v; rest != 0 || digits == 0; rest /= 10)
        ++digits;
    for (int i = n + digits - 1; i >= n; --i, v /= 10)
        out[i] = char16_t(u'0' + v % 10);
    return n + digits;
}

QString decimalForm(qint32 value)
{
    QString text;
    if (value >= 0 && numberTexts().decimal(quint32(value), &text))
        return text;
    return QString::number(value);
}

int partLength(QStringView text)
{
    const qsizetype n = text.size();
    const QChar *s = text.constData();
    qsizetype codes = 0;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (s[i].unicode() == u'\\' && s[i + 1].unicode() == u'x')
            ++codes;
    }
    const qsizetype length = n - 3 * codes;
    return length > 0 ? int(length) : 0;
}

bool showsAsCharacter(quint8 byte, const CodePage &codePage)
{
    return codePage.cellCharacter(byte) != 0;
}

namespace {

// Whether letter i of a part shows by its "\x" code.
inline bool escaped(const uchar *bytes, qsizetype n, qsizetype i, quint8 font,
                    const CodePage &codePage)
{
    const quint8 b = bytes[i];
    if (b == 0xFF)
        return false;
    if (font != 0)
        return true;
    // Control codes would not survive a one-line cell, and a plain "|" or
    // "\x" would be read back as something else.
    const char16_t c = codePage.cellCharacter(b);
    if (c == 0)
        return true;
    return c == u'\\' && i + 1 < n && codePage.cellCharacter(bytes[i + 1]) == u'x';
}

} // namespace

qsizetype lettersTextLength(const uchar *letters, qsizetype n, quint8 font,
                            const CodePage &codePage)
{
    qsizetype length = n;
    if (font != 0) {
        // Every letter but FF shows by its code: a count the compiler
        // does many letters at a time.
        for (qsizetype i = 0; i < n; ++i)
            length += letters[i] != 0xFF ? 3 : 0;
        return length;
    }
    for (qsizetype i = 0; i < n; ++i) {
        if (escaped(letters, n, i, 0, codePage))
            length += 3;
    }
    return length;
}

char16_t *writeLettersText(const uchar *letters, qsizetype n, quint8 font,
                           const CodePage &codePage, char16_t *out)
{
    if (font != 0) {
        for (qsizetype i = 0; i < n; ++i) {
            const quint8 b = letters[i];
            if (b == 0xFF) {
                *out++ = u'|';
            } else {
                std::memcpy(out, EscapeForms.forms[b], sizeof(EscapeForms.forms[b]));
                out += 4;
            }
        }
        return out;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const quint8 b = letters[i];
        if (b == 0xFF) {
            *out++ = u'|';
        } else if (escaped(letters, n, i, 0, codePage)) {
            *out++ = u'\\';
            *out++ = u'x';
            *out++ = char16_t(HexDigits[b >> 4]);
            *out++ = char16_t(HexDigits[b & 0xF]);
        } else {
            *out++ = codePage.cellCharacter(b);
        }
    }
    return out;
}

QString lettersToText(const QByteArray &letters, quint8 font, const CodePage &codePage)
{
    const qsizetype n = letters.size();
    const auto *bytes = reinterpret_cast<const uchar *>(letters.constData());
    // The text is sized exactly: a grid keeps one per part, and room left
    // over would stay allocated with it.
    QString text(lettersTextLength(bytes, n, font, codePage), Qt::Uninitialized);
    writeLettersText(bytes, n, font, codePage, reinterpret_cast<char16_t *>(text.data()));
    return text;
}

EncodeError textToLetters(QStringView text, QByteArray *out, const CodePage &codePage)
{
    out->clear();
    return appendLetters(text, out, codePage);
}

EncodeError appendLetters(QStringView text, QByteArray *out, const CodePage &codePage, qsizetype *faultAt)
{
    // A text never gives more bytes than it has characters: the bytes are
    // written in place and the array cut to their number at the end.
    const qsizetype start = out->size();
    const qsizetype n = text.size();
    out->resize(start + n);
    char *const begin = out->data() + start;
    char *put = begin;
    const QChar *s = text.constData();
    qsizetype i = 0;
    const auto finish = [&](EncodeError error) {
        out->truncate(start + (put - begin));
        if (faultAt && error != EncodeError::None)
            *faultAt = i;
        return error;
    };
    while (i < n) {
        const char16_t c = s[i].unicode();
        if (c == u'|') {
            *put++ = char(0xFF);
            ++i;
        } else if (c == u'\\' && i + 1 < n && s[i + 1].unicode() == u'x') {
            const qsizetype digits = qMin<qsizetype>(2, n - (i + 2));
            if (digits == 0)
                return finish(EncodeError::BadHex);
            // Read as "0x" and those characters would read: every one a
            // hexadecimal digit of either case.
            int v = 0;
            for (qsizetype k = 0; k < digits; ++k) {
                const int d = hexDigitValue(s[i + 2 + k].unicode());
                if (d < 0)
                    return finish(EncodeError::BadHex);
                v = v * 16 + d;
            }
            *put++ = char(v & 0xFF);
            i += 2 + digits;
        } else {
            const int byte = codePage.toByte(c);
            if (byte < 0)
                return finish(EncodeError::NoSingleByte);
            *put++ = char(byte);
            ++i;
        }
    }
    return finish(EncodeError::None);
}

QString latin1Upper(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper)
        c = QChar(latin1Upper(c.unicode()));
    return upper;
}

} // namespace CellText
