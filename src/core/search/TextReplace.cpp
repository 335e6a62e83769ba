#include "TextReplace.h"

#include "CellTextForms.h"
#include "PatternCase.h"

#include <optional>

namespace {

// Where 'upperNeedle' starts in 'text' at or after 'from' once 'text' is
// upper-cased by the code page's letters, or -1; no upper-cased copy is
// made. Latin-1 takes TextSearch's cheap first-letter test: upper-casing
// only ever clears bit 5 there.
qsizetype indexOfUpper(QStringView text, qsizetype from, QStringView upperNeedle,
                       const CodePage &codePage)
{
    const qsizetype m = upperNeedle.size();
    const qsizetype n = text.size();
    if (m == 0 || m > n)
        return -1;
    const char16_t *h = text.utf16();
    const char16_t *p = upperNeedle.utf16();
    const qsizetype last = n - m;
    if (codePage.isLatin1()) {
        const char16_t key = p[0] & ~char16_t(0x20);
        for (qsizetype i = from; i <= last; ++i) {
            if ((h[i] & ~char16_t(0x20)) != key || CodePage::latin1Upper(h[i]) != p[0])
                continue;
            qsizetype k = 1;
            while (k < m && CodePage::latin1Upper(h[i + k]) == p[k])
                ++k;
            if (k == m)
                return i;
        }
        return -1;
    }
    for (qsizetype i = from; i <= last; ++i) {
        qsizetype k = 0;
        while (k < m && codePage.upper(h[i + k]) == p[k])
            ++k;
        if (k == m)
            return i;
    }
    return -1;
}

inline bool isWordCharacter(char16_t c)
{
    return c == u'_' || QChar::isLetterOrNumber(c);
}

// The letter before 'at' is a letter, a digit or "_".
bool wordLetterBefore(QStringView text, qsizetype at)
{
    return at > 0 && !CellText::codeFormEndsAt(text, at) && isWordCharacter(text[at - 1].unicode());
}

bool wordLetterAt(QStringView text, qsizetype at)
{
    return at < text.size() && !CellText::codeFormStartsAt(text, at)
            && isWordCharacter(text[at].unicode());
}

// The characters of the letter that starts at 'at'.
qsizetype letterLength(QStringView text, qsizetype at)
{
    if (CellText::codeFormStartsAt(text, at)) {
        qsizetype length = 2;
        while (length < 4 && at + length < text.size() && CellText::isHexDigit(text[at + length].unicode()))
            ++length;
        return length;
    }
    if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return 2;
    return 1;
}

} // namespace

struct TextReplace::Subject
{
    QStringView text;
    QString upper;  // set when the pattern is matched against it
    QStringView searched() const { return upper.isNull() ? text : QStringView(upper); }
    // The last match of a regular expression, for its captures; none for
    // plain text, which would pay a match's making for every text.
    mutable std::optional<QRegularExpressionMatch> found;
};

TextReplace::TextReplace(const Options &options, const CodePage &codePage)
    : m_options(options), m_codePage(&codePage)
{
    if (m_options.find.isEmpty())
        return;
    if (m_options.regularExpression) {
        compileRegularExpression();
        if (m_valid)
            parseReplacement();
        return;
    }
    m_needle = m_options.matchCase ? m_options.find : m_codePage->upper(m_options.find);
    m_valid = true;
}

void TextReplace::compileRegularExpression()
{
    // \w, \b and the classes know every letter, not ASCII's alone.
    const QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
    const QRegularExpression written(m_options.find, flags);
    if (!written.isValid()) {
        m_error = QStringLiteral("The regular expression '%1' is not valid: %2 at offset %3.")
                .arg(m_options.find, written.errorString(), QString::number(written.patternErrorOffset()));
        return;
    }
    m_regex = written;
    if (!m_options.matchCase) {
        const QRegularExpression upper(PatternCase::upperPattern(m_options.find, *m_codePage), flags);
        if (upper.isValid() && upper.captureCount() == written.captureCount()) {
            m_regex = upper;
            m_searchesUpper = true;
        } else {
            // A pattern the rewriting does not follow still ignores case,
            // by Unicode's letters.
            m_regex = QRegularExpression(m_options.find, flags | QRegularExpression::CaseInsensitiveOption);
        }
    }
    m_regex.optimize();
    m_valid = true;
}

void TextReplace::parseReplacement()
{
    const QString &r = m_options.replacement;
    const int captures = m_regex.captureCount();
    QString text;
    auto flush = [&] {
        if (!text.isEmpty())
            m_pieces.push_back({text, -1});
        text.clear();
    };
    for (qsizetype i = 0; i < r.size(); ++i) {
        const QChar c = r.at(i);
        if (c != u'\\' || i + 1 >= r.size()) {
            text.append(c);
            continue;
        }
        const QChar next = r.at(i + 1);
        if (next == u'\\') {
            text.append(next);
            ++i;
            continue;
        }
        if (!next.isDigit() || next.unicode() > u'9') {
            text.append(c);
            continue;
        }
        // As QString::replace reads them: a second digit when the capture
        // of that number exists.
        int number = next.unicode() - u'0';
        qsizetype used = 2;
        if (i + 2 < r.size() && r.at(i + 2) >= u'0' && r.at(i + 2) <= u'9') {
            const int two = number * 10 + (r.at(i + 2).unicode() - u'0');
            if (two <= captures) {
                number = two;
                used = 3;
            }
        }
        if (number > captures) {
            text.append(c);
            continue;
        }
        flush();
        m_pieces.push_back({QString(), number});
        i += used - 1;
    }
    flush();
}

TextReplace::Subject TextReplace::subjectOf(QStringView text) const
{
    Subject subject;
    subject.text = text;
    if (m_searchesUpper) {
        // Written in place: one block for the copy, not two.
        subject.upper = QString(text.size(), Qt::Uninitialized);
        char16_t *out = reinterpret_cast<char16_t *>(subject.upper.data());
        for (const QChar c : text)
            *out++ = m_codePage->upper(c.unicode());
    }
    return subject;
}

TextReplace::Match TextReplace::candidate(const Subject &subject, qsizetype from) const
{
    const QStringView text = subject.text;
    if (!m_options.regularExpression) {
        const qsizetype at = m_options.matchCase ? text.indexOf(m_needle, from)
                                                 : indexOfUpper(text, from, m_needle, *m_codePage);
        return at < 0 ? Match{} : Match{at, m_needle.size()};
    }
    subject.found = m_regex.match(subject.searched(), from);
    if (!subject.found->hasMatch())
        return {};
    return {subject.found->capturedStart(0), subject.found->capturedLength(0)};
}

bool TextReplace::accepted(QStringView text, const Match &match) const
{
    if (!CellText::isLetterBoundary(text, match.start) || !CellText::isLetterBoundary(text, match.end()))
        return false;
    return !m_options.wholeWords
            || (!wordLetterBefore(text, match.start) && !wordLetterAt(text, match.end()));
}

TextReplace::Match TextReplace::findIn(const Subject &subject, qsizetype from) const
{
    const qsizetype n = subject.text.size();
    // A match refused is passed over by one letter, so that a match that
    // overlaps it can still be found.
    while (from <= n) {
        const Match match = candidate(subject, from);
        if (!match.isValid() || accepted(subject.text, match))
            return match;
        if (match.start >= n)
            break;
        from = match.start + letterLength(subject.text, match.start);
    }
    return {};
}

TextReplace::Match TextReplace::find(QStringView text, qsizetype from) const
{
    if (!m_valid || from < 0 || from > text.size())
        return {};
    return findIn(subjectOf(text), from);
}

QString TextReplace::replacementFor(const Subject &subject) const
{
    if (!m_options.regularExpression)
        return m_options.replacement;
    QString text;
    for (const Piece &piece : m_pieces) {
        if (piece.capture < 0) {
            text.append(piece.text);
            continue;
        }
        // The capture as written, not as upper-cased for the search.
        const qsizetype start = subject.found->capturedStart(piece.capture);
        if (start >= 0)
            text.append(subject.text.mid(start, subject.found->capturedLength(piece.capture)));
    }
    return text;
}

QString TextReplace::replacementFor(QStringView text, const Match &match) const
{
    if (!m_valid || !match.isValid())
        return QString();
    if (!m_options.regularExpression)
        return m_options.replacement;
    // The captures of the match that starts there.
    const Subject subject = subjectOf(text);
    subject.found = m_regex.match(subject.searched(), match.start, QRegularExpression::NormalMatch,
                                  QRegularExpression::AnchorAtOffsetMatchOption);
    if (!subject.found->hasMatch())
        return QString();
    return replacementFor(subject);
}

QString TextReplace::replaceOne(QStringView text, const Match &match, qsizetype *end) const
{
    QString result;
    result.reserve(text.size() + m_options.replacement.size());
    result.append(text.left(match.start));
    CellText::appendKeepingLetters(&result, replacementFor(text, match), *m_codePage);
    const QStringView rest = text.mid(match.end());
    CellText::appendKeepingLetters(&result, rest, *m_codePage);
    if (end)
        *end = result.size() - rest.size();
    return result;
}

bool TextReplace::replaceAll(QStringView text, QString *out, int *count) const
{
    if (!m_valid)
        return false;
    const Subject subject = subjectOf(text);
    Match match = findIn(subject, 0);
    if (!match.isValid())
        return false;
    QString result;
    result.reserve(text.size() + 2 * m_options.replacement.size());
    qsizetype done = 0;
    int replaced = 0;
    while (match.isValid()) {
        CellText::appendKeepingLetters(&result, text.mid(done, match.start - done), *m_codePage);
        CellText::appendKeepingLetters(&result, replacementFor(subject), *m_codePage);
        ++replaced;
        done = match.end();
        if (match.length == 0) {
            // After an empty match the next letter goes over as it is,
            // and the search goes on behind it.
            if (done >= text.size())
                break;
            const qsizetype next = done + letterLength(text, done);
            CellText::appendKeepingLetters(&result, text.mid(done, next - done), *m_codePage);
            done = next;
        }
        match = findIn(subject, done);
    }
    CellText::appendKeepingLetters(&result, text.mid(done), *m_codePage);
    *out = result;
    if (count)
        *count = replaced;
    return true;
}
