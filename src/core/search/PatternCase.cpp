#include "PatternCase.h"

#include "CellTextForms.h"

#include <QRegularExpression>

namespace PatternCase {

namespace {

// One pass over the pattern, copying what is no literal and upper-casing
// what is.
class Rewriter
{
public:
    Rewriter(const QString &pattern, const CodePage &codePage)
        : m_p(pattern), m_n(pattern.size()), m_codePage(codePage)
    {
        m_out.reserve(m_n + 16);
    }

    QString run()
    {
        while (m_i < m_n) {
            const char16_t c = at(m_i);
            if (c == u'\\') {
                escape();
            } else if (c == u'[') {
                openClass();
            } else if (c == u'(' && at(m_i + 1) == u'?') {
                group();
            } else if (c == u'(' && at(m_i + 1) == u'*') {
                // A verb or an assertion by name: its name stays.
                copyThroughAny(m_i + 2, u')', u':');
            } else {
                literal(c);
            }
        }
        return m_out;
    }

private:
    char16_t at(qsizetype i) const { return i < m_n ? m_p.at(i).unicode() : char16_t(0); }

    void literal(char16_t c)
    {
        m_out.append(QChar(m_codePage.upper(c)));
        ++m_i;
    }

    void copy(qsizetype count)
    {
        count = qMin(count, m_n - m_i);
        m_out.append(QStringView(m_p).mid(m_i, count));
        m_i += count;
    }

    // Copies up to and including the first 'end' found from 'from' on, or
    // to the end of the pattern.
    void copyThrough(qsizetype from, char16_t end) { copyThroughAny(from, end, end); }
    void copyThroughAny(qsizetype from, char16_t end, char16_t other)
    {
        qsizetype j = from;
        while (j < m_n && at(j) != end && at(j) != other)
            ++j;
        copy(j + 1 - m_i);
    }

    void escape()
    {
        const char16_t d = at(m_i + 1);
        switch (d) {
        case u'Q': {
            // Quoted letters are literals.
            copy(2);
            while (m_i < m_n && !(at(m_i) == u'\\' && at(m_i + 1) == u'E'))
                literal(at(m_i));
            copy(2);
            return;
        }
        case u'x':
            codedLiteral();
            return;
        case u'p':
        case u'P': {
            // A property is a class of its own: it takes the capitals of
            // its letters as a class does.
            const qsizetype start = m_i;
            copy(2);
            if (at(m_i) == u'{')
                copyThrough(m_i, u'}');
            else
                copy(1);
            const QString property = m_out.mid(m_out.size() - (m_i - start));
            m_out.chop(property.size());
            m_out.append(u'[');
            m_out.append(property);
            capitalsOf(property);
            m_out.append(u']');
            return;
        }
        case u'o':
        case u'N':
        case u'g':
        case u'k':
            copy(2);
            if (at(m_i) == u'{')
                copyThrough(m_i, u'}');
            else if ((d == u'g' || d == u'k') && at(m_i) == u'<')
                copyThrough(m_i, u'>');
            else if ((d == u'g' || d == u'k') && at(m_i) == u'\'')
                copyThrough(m_i + 1, u'\'');
            return;
        case u'c':
            copy(3);  // a control character by its letter
            return;
        default:
            if (d > 0x7F) {
                // A letter beyond ASCII stands for itself.
                copy(1);
                literal(d);
            } else {
                copy(2);
            }
            return;
        }
    }

    // "\x41" or "\x{41}": a letter by its code, upper-cased like any other.
    void codedLiteral()
    {
        qsizetype j = m_i + 2;
        uint code = 0;
        bool read = false;
        if (at(j) == u'{') {
            const qsizetype close = m_p.indexOf(u'}', j);
            if (close > j + 1)
                code = QStringView(m_p).mid(j + 1, close - j - 1).toUInt(&read, 16);
            j = close + 1;
        } else {
            qsizetype digits = 0;
            while (digits < 2 && CellText::isHexDigit(at(j + digits)))
                ++digits;
            code = digits ? QStringView(m_p).mid(j, digits).toUInt(&read, 16) : 0;
            read = read || digits == 0;
            j += digits;
        }
        if (!read || code > 0xFFFF) {
            copy(2);
            return;
        }
        m_out.append(QStringLiteral("\\x{%1}").arg(uint(m_codePage.upper(char16_t(code))), 0, 16));
        m_i = j;
    }

    // A class is kept as written and takes the capitals of the code page's
    // letters it holds, so that the upper-cased text still meets it.
    void openClass()
    {
        const qsizetype start = m_i;
        qsizetype j = m_i + 1;
        const bool negated = at(j) == u'^';
        if (negated)
            ++j;
        const qsizetype body = j;
        // A "]" first is a member.
        if (at(j) == u']')
            ++j;
        while (j < m_n && at(j) != u']') {
            if (at(j) == u'\\' && at(j + 1) == u'Q') {
                const qsizetype end = m_p.indexOf(QStringLiteral("\\E"), j + 2);
                j = end < 0 ? m_n : end + 2;
            } else if (at(j) == u'\\') {
                j += 2;
            } else if (at(j) == u'[' && at(j + 1) == u':') {
                const qsizetype end = m_p.indexOf(QStringLiteral(":]"), j + 2);
                j = end < 0 ? j + 1 : end + 2;
            } else {
                ++j;
            }
        }
        if (j >= m_n) {
            // Not closed: the pattern is refused as written anyway.
            copy(m_n - m_i);
            return;
        }
        const QString members = m_p.mid(body, j - body);
        m_out.append(QStringView(m_p).mid(start, body - start));
        m_out.append(members);
        capitalsOf(QStringLiteral("[") + members + QLatin1Char(']'));
        m_out.append(u']');
        m_i = j + 1;
    }

    // The capitals of the code page's letters that 'set' (a class or a
    // property) matches and does not match already.
    void capitalsOf(const QString &set)
    {
        const QRegularExpression members(set, QRegularExpression::UseUnicodePropertiesOption);
        if (!members.isValid())
            return;
        const auto holds = [&](char16_t c) {
            return members.match(QString(QChar(c)), 0, QRegularExpression::NormalMatch,
                                 QRegularExpression::AnchorAtOffsetMatchOption).hasMatch();
        };
        for (int byte = 0; byte < 256; ++byte) {
            const char32_t ch = m_codePage.toChar(quint8(byte));
            if (ch == CodePage::NoChar || ch > 0xFFFF)
                continue;
            const char16_t capital = m_codePage.upper(char16_t(ch));
            if (capital != ch && holds(char16_t(ch)) && !holds(capital))
                m_out.append(QStringLiteral("\\x{%1}").arg(uint(capital), 0, 16));
        }
    }

    void group()
    {
        const qsizetype j = m_i + 2;
        const char16_t e = at(j);
        switch (e) {
        case u':':
        case u'=':
        case u'!':
        case u'>':
        case u'|':
        case u'*':
            copy(3);
            return;
        case u'<':
            if (at(j + 1) == u'=' || at(j + 1) == u'!')
                copy(4);  // a look-behind
            else
                copyThrough(j, u'>');  // a group's name
            return;
        case u'\'':
            copyThrough(j + 1, u'\'');
            return;
        case u'P':
            copyThrough(j, at(j + 1) == u'<' ? u'>' : u')');
            return;
        case u'(':
            // A condition: an assertion is a pattern, anything else a name
            // or a number.
            if (at(j + 1) == u'?' || at(j + 1) == u'*')
                copy(3);
            else
                copyThrough(j, u')');
            return;
        default:
            // Options, a comment, a recursion, a call-out.
            copyThroughAny(j, u')', u':');
            return;
        }
    }

    const QString &m_p;
    const qsizetype m_n;
    const CodePage &m_codePage;
    QString m_out;
    qsizetype m_i = 0;
};

} // namespace

QString upperPattern(const QString &pattern, const CodePage &codePage)
{
    return Rewriter(pattern, codePage).run();
}

} // namespace PatternCase
