#include "CellText.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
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

// The Nro and Item texts of every number, made a thousand and some at a
// time as they are first asked for, and kept: head rows show the texts of
// their numbers from here, and a grid's number cells take no heap block
// each. The texts are never freed, since views of them may live until the
// very end.
class NumberForms
{
public:
    QStringView decimal(qint32 value) { return chunkOf(value).decimal(value); }
    QStringView item(qint32 value) { return chunkOf(value).item(value); }

private:
    static constexpr int ChunkShift = 10;
    static constexpr quint32 ChunkSize = 1u << ChunkShift;
    static constexpr int MidShift = 10;
    static constexpr quint32 MidSize = 1u << MidShift;
    static constexpr quint32 TopSize = 1u << (32 - ChunkShift - MidShift);

    // The texts of ChunkSize numbers in a row, each form's texts one after
    // the other, in just the room they take.
    struct Chunk
    {
        explicit Chunk(quint32 first)
        {
            // At most eleven characters for a decimal form, eight for an Item.
            std::array<char16_t, ChunkSize * (MaxNumberForm + 8)> written;
            char16_t *out = written.data();
            for (quint32 i = 0; i < ChunkSize; ++i) {
                decimalStart[i] = quint16(out - written.data());
                out += writeDecimalForm(qint32(first + i), out);
            }
            decimalStart[ChunkSize] = quint16(out - written.data());
            for (quint32 i = 0; i < ChunkSize; ++i) {
                itemStart[i] = quint16(out - written.data());
                out += writeItemForm(qint32(first + i), out);
            }
            itemStart[ChunkSize] = quint16(out - written.data());
            characters.assign(written.data(), out);
        }
        QStringView decimal(qint32 value) const { return form(decimalStart, value); }
        QStringView item(qint32 value) const { return form(itemStart, value); }
        QStringView form(const std::array<quint16, ChunkSize + 1> &starts, qint32 value) const
        {
            const quint32 i = quint32(value) & (ChunkSize - 1);
            return QStringView(characters.data() + starts[i], starts[i + 1] - starts[i]);
        }

        std::array<quint16, ChunkSize + 1> decimalStart;
        std::array<quint16, ChunkSize + 1> itemStart;
        std::vector<char16_t> characters;
    };
    using Mid = std::array<std::atomic<Chunk *>, MidSize>;

    const Chunk &chunkOf(qint32 value)
    {
        const quint32 v = quint32(value);
        const quint32 top = v >> (ChunkShift + MidShift);
        const quint32 mid = (v >> ChunkShift) & (MidSize - 1);
        Mid *m = m_top[top].load(std::memory_order_acquire);
        Chunk *chunk = m ? (*m)[mid].load(std::memory_order_acquire) : nullptr;
        return chunk ? *chunk : make(top, mid, v & ~(ChunkSize - 1));
    }
    const Chunk &make(quint32 top, quint32 mid, quint32 first)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Mid *m = m_top[top].load(std::memory_order_acquire);
        if (!m) {
            m = new Mid();
            m_top[top].store(m, std::memory_order_release);
        }
        Chunk *chunk = (*m)[mid].load(std::memory_order_acquire);
        if (!chunk) {
            chunk = new Chunk(first);
            (*m)[mid].store(chunk, std::memory_order_release);
        }
        return *chunk;
    }

    std::array<std::atomic<Mid *>, TopSize> m_top{};
    std::mutex m_mutex;
};

NumberForms &numberForms()
{
    static NumberForms *const forms = new NumberForms;
    return *forms;
}

} // namespace

QStringView decimalFormView(qint32 value)
{
    return numberForms().decimal(value);
}

QStringView itemFormView(qint32 value)
{
    return numberForms().item(value);
}

QString itemForm(qint32 value)
{
    const QStringView view = itemFormView(value);
    return QString::fromRawData(reinterpret_cast<const QChar *>(view.utf16()), view.size());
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
    const QStringView view = decimalFormView(value);
    return QString::fromRawData(reinterpret_cast<const QChar *>(view.utf16()), view.size());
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
