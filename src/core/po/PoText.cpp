/*
 * Converts a word's parts to and from the placeholder text used in PO entries. fromParts writes
 * font-0 letters as themselves where the code page maps them both ways and they print. It writes
 * '{' as "{{", other font-0 bytes as {HH}, parts in other fonts as {fNN:HH...}, separates adjacent
 * font-0 parts with {|}, and writes the empty word as {}. toParts reads that syntax back,
 * collecting font-0 bytes until a {|}, a font part or the end of the text closes them.
 */
#include "PoText.h"

#include "CellText.h"

namespace PoText {

namespace {

// Exported hex digits are always uppercase.
const char HexDigits[] = "0123456789ABCDEF";

void appendHex(QString *text, quint8 byte)
{
    text->append(QLatin1Char(HexDigits[byte >> 4]));
    text->append(QLatin1Char(HexDigits[byte & 0xF]));
}

// Pairs of hexadecimal digits into bytes; false when 'digits' is none.
bool readHexBytes(QStringView digits, QByteArray *out)
{
    // An empty input and an odd count are both refused, and a negative value from hexDigitValue
    // for either digit refuses the whole run.
    if (digits.isEmpty() || digits.size() % 2 != 0)
        return false;
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const int high = CellText::hexDigitValue(digits[i].unicode());
        const int low = CellText::hexDigitValue(digits[i + 1].unicode());
        if (high < 0 || low < 0)
            return false;
        out->append(char(high << 4 | low));
    }
    return true;
}

// A font-0 letter a translator can read and type as itself.
bool showsAsItself(quint8 byte, const CodePage &codePage)
{
    // 0xFF and bytes the code page cannot map back to themselves are always written as {HH}; '{'
    // is excluded because it starts a placeholder.
    if (byte == 0xFF || !codePage.roundTrips(byte))
        return false;
    const char32_t c = codePage.toChar(byte);
    return QChar::isPrint(c) && c != u'{';
}

LangPart makePart(quint8 font, const QByteArray &letters)
{
    LangPart part;
    // length holds only the low 8 bits of the letter count.
    part.length = quint8(letters.size() & 0xFF);
    part.font = font;
    part.letters = letters;
    return part;
}

} // namespace

QString fromParts(const QVector<LangPart> &parts, const CodePage &codePage)
{
    QString text;
    bool afterFont0 = false;
    for (const LangPart &part : parts) {
        if (part.letters.isEmpty())
            continue;
        // For example, with latin1, font-0 parts "ab" and "c" followed by a font-2 part of bytes
        // 0x41 0x42 give ab{|}c{f02:4142}.
        if (part.font != 0) {
            text += QStringLiteral("{f");
            appendHex(&text, part.font);
            text += QLatin1Char(':');
            for (char letter : part.letters)
                appendHex(&text, quint8(letter));
            text += QLatin1Char('}');
            // A font part ends the font-0 run, so a font-0 part that follows it needs no {|}.
            afterFont0 = false;
            continue;
        }
        if (afterFont0)
            text += QStringLiteral("{|}");
        for (char letter : part.letters) {
            const quint8 byte = quint8(letter);
            if (showsAsItself(byte, codePage)) {
                text += QChar(char16_t(codePage.toChar(byte)));
            } else if (codePage.roundTrips(byte) && codePage.toChar(byte) == u'{') {
                text += QStringLiteral("{{");
            } else {
                text += QLatin1Char('{');
                appendHex(&text, byte);
                text += QLatin1Char('}');
            }
        }
        afterFont0 = true;
    }
    // A word with no letters would give an empty text, which toParts refuses, so it is written as
    // {}.
    return text.isEmpty() ? QStringLiteral("{}") : text;
}

bool toParts(QStringView text, const CodePage &codePage, QVector<LangPart> *parts, QString *error)
{
    parts->clear();
    // Only the whole text {} is the empty word; a {} inside a longer text is an unknown
    // placeholder.
    if (text == QLatin1String("{}"))
        return true;
    QByteArray font0;
    const auto endFont0 = [&] {
        if (!font0.isEmpty())
            parts->append(makePart(0, font0));
        font0.clear();
    };
    const auto fail = [&](const QString &reason) {
        parts->clear();
        *error = reason;
        return false;
    };
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != QLatin1Char('{')) {
            const int byte = codePage.toByte(c.unicode());
            if (byte < 0) {
                // A character beyond 16 bits is named whole.
                const qsizetype width = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                return fail(QStringLiteral("\"%1\" is not a letter of code page %2")
                                .arg(text.mid(i, width).toString(), codePage.name()));
            }
            font0.append(char(byte));
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('{')) {
            const int byte = codePage.toByte(u'{');
            if (byte < 0)
                return fail(QStringLiteral("\"{\" is not a letter of code page %1").arg(codePage.name()));
            font0.append(char(byte));
            i += 2;
            continue;
        }
        // The placeholder runs to the next '}'.
        const qsizetype close = text.indexOf(QLatin1Char('}'), i + 1);
        if (close < 0)
            return fail(QStringLiteral("\"{\" without \"}\"; a \"{\" letter is written \"{{\""));
        const QStringView inner = text.sliced(i + 1, close - i - 1);
        const QString shown = QLatin1Char('{') + inner.toString() + QLatin1Char('}');
        if (inner == QLatin1String("|")) {
            if (font0.isEmpty())
                return fail(QStringLiteral("{|} must follow letters of font 0"));
            endFont0();
        } else if (inner.size() == 2) {
            QByteArray byte;
            if (!readHexBytes(inner, &byte))
                return fail(QStringLiteral("unknown placeholder %1").arg(shown));
            font0.append(byte);
        } else if (inner.startsWith(QLatin1Char('f')) && inner.indexOf(QLatin1Char(':')) > 1) {
            const qsizetype colon = inner.indexOf(QLatin1Char(':'));
            QByteArray font;
            QByteArray letters;
            const QStringView fontDigits = inner.sliced(1, colon - 1);
            // A single font digit is padded to two, so {f2:41} equals {f02:41}. More than two
            // digits yield more than one byte and are refused, and the letters need at least one
            // even-length run of hex pairs.
            const bool fontRead = fontDigits.size() == 1
                    ? readHexBytes(QString(QLatin1Char('0') + fontDigits.toString()), &font)
                    : readHexBytes(fontDigits, &font);
            if (!fontRead || font.size() != 1 || !readHexBytes(inner.sliced(colon + 1), &letters))
                return fail(QStringLiteral("unknown placeholder %1").arg(shown));
            // Pending font-0 letters are flushed first so that the parts keep their order.
            endFont0();
            parts->append(makePart(quint8(font.at(0)), letters));
        } else {
            return fail(QStringLiteral("unknown placeholder %1").arg(shown));
        }
        i = close + 1;
    }
    endFont0();
    // A text that yields no letters at all, such as an empty string, is refused.
    if (parts->isEmpty())
        return fail(QStringLiteral("no letters; the empty word is written {}"));
    return true;
}

} // namespace PoText
