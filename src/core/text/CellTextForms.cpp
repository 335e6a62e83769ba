#include "CellTextForms.h"

namespace CellText {

namespace {

// "\x" at 'at' always starts a letter: no form can take a "\" as its own.
inline bool pairAt(QStringView text, qsizetype at)
{
    return at >= 0 && codeFormStartsAt(text, at);
}

} // namespace

bool isLetterBoundary(QStringView text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return true;
    // Inside a form: on its "x", on its first digit, or on its second.
    if (pairAt(text, at - 1))
        return false;
    if (pairAt(text, at - 2) && isHexDigit(text[at].unicode()))
        return false;
    return !(pairAt(text, at - 3) && isHexDigit(text[at - 1].unicode())
             && isHexDigit(text[at].unicode()));
}

bool codeFormEndsAt(QStringView text, qsizetype at)
{
    if (at < 2 || at > text.size())
        return false;
    if (pairAt(text, at - 2))
        return true;
    if (pairAt(text, at - 3) && isHexDigit(text[at - 1].unicode()))
        return true;
    return pairAt(text, at - 4) && isHexDigit(text[at - 2].unicode())
            && isHexDigit(text[at - 1].unicode());
}

void appendKeepingLetters(QString *text, QStringView piece, const CodePage &codePage)
{
    if (piece.isEmpty())
        return;
    const qsizetype n = text->size();
    const char16_t first = piece.front().unicode();
    const QStringView end(*text);
    // "\x5C" for a "\": every code page offered holds it there.
    const auto appendBackslashForm = [&] {
        const int byte = codePage.toByte(u'\\');
        text->append(QStringLiteral("\\x"));
        text->append(QString::number(byte >= 0 ? byte : 0x5C, 16).toUpper().rightJustified(2, u'0'));
    };
    if (n >= 1 && end[n - 1] == u'\\' && first == u'x') {
        // "\" and "x" would start a form.
        text->chop(1);
        appendBackslashForm();
    } else if (n >= 2 && pairAt(end, n - 2) && isHexDigit(first)) {
        // A "\x" without digits would take the piece's: it stays a "\" and an "x".
        text->chop(2);
        appendBackslashForm();
        text->append(u'x');
    } else if (n >= 3 && pairAt(end, n - 3) && isHexDigit(end[n - 1].unicode())) {
        // One digit reads as a code at the end of a text alone: before a
        // digit it would take a second, before anything else it is refused.
        text->insert(n - 1, u'0');
    }
    text->append(piece);
}

} // namespace CellText
