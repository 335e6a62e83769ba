/*
 * Decides whether a word passes the filter, first by its kind (translation state or problems) and
 * then, when a text is set, by that text being found in the word in either the edit table or the
 * reference table. Plain text is upper-cased by each table's code page and searched with
 * TextSearch. A regular expression is compiled once in setText and matched against the word's
 * parts joined by WordText. The upper-cased needles are cached per table, and setText clears them,
 * so a new text is upper-cased afresh on the next match.
 */
#include "WordFilter.h"

#include "TextSearch.h"
#include "WordText.h"

#include <algorithm>

void WordFilter::setText(const QString &text, bool regularExpression)
{
    m_text = text;
    m_regular = regularExpression;
    // Nulling the cached pages makes upperFor rebuild both needles for the new text.
    m_editPage = nullptr;
    m_referencePage = nullptr;
    m_expression = QRegularExpression();
    // Without a character of the separator a plain text lies inside one
    // part wherever it matches: the parts are searched as they are.
    m_spansParts = std::any_of(WordText::Separator.begin(), WordText::Separator.end(),
                               [&](QChar c) { return m_text.contains(c); });
    if (m_regular && !m_text.isEmpty()) {
        // Case is ignored here by QRegularExpression's Unicode rules, not by the tables' code
        // pages as it is for plain text.
        m_expression = QRegularExpression(m_text, QRegularExpression::CaseInsensitiveOption);
        // Every word is matched against it: compiled once, now.
        m_expression.optimize();
    }
}

QString WordFilter::textError() const
{
    if (textValid())
        return QString();
    // patternErrorOffset counts from 0; adding 1 reports the character counting from 1.
    return QStringLiteral("%1 at character %2")
            .arg(m_expression.errorString())
            .arg(m_expression.patternErrorOffset() + 1);
}

bool WordFilter::needsReview(int word) const
{
    return m_status->state(word) == TranslationStatus::State::NeedsReview;
}

bool WordFilter::passesKind(int word) const
{
    switch (m_kind) {
    case Kind::All:
        return true;
    case Kind::Untranslated: {
        const TranslationStatus::State state = m_status->state(word);
        // A word in the Empty state counts as untranslated too.
        return state == TranslationStatus::State::Untranslated || state == TranslationStatus::State::Empty;
    }
    case Kind::NeedsReview:
        return needsReview(word);
    case Kind::Problems:
        // Besides each word's own problems, a problem of the whole table is charged to the word
        // that tableProblemWord names.
        return m_status->problems(word) != 0
                || (m_status->tableProblems() && word == m_status->tableProblemWord());
    }
    return false;
}

const QString &WordFilter::upperFor(const CodePage &codePage, const CodePage **cachedPage,
                                    QString *cached) const
{
    // The needle is rebuilt only when the code page differs from the one it was made for; setText
    // nulls the page to force a rebuild.
    if (*cachedPage != &codePage) {
        *cached = codePage.upper(m_text);
        *cachedPage = &codePage;
    }
    return *cached;
}

bool WordFilter::matches(const WordFactsTable &table, int word, const QString *upperNeedle) const
{
    const CellStore *store = table.store();
    if (!store || word >= table.wordCount())
        return false;
    const int head = table.headRow(word);
    const int end = table.endRow(word);
    // A text with no separator character cannot match across parts, so each part's row is searched
    // on its own without joining the parts.
    if (upperNeedle && !m_spansParts) {
        for (int row = head; row < end; ++row) {
            if (TextSearch::contains(store->cellView(ColString, row), *upperNeedle, table.codePage()))
                return true;
        }
        return false;
    }
    // The parts are joined into one text, so a match may run across a separator.
    const QStringView text = WordText::view(*store, head, end, &m_scratch);
    if (upperNeedle)
        return TextSearch::contains(text, *upperNeedle, table.codePage());
    // Checked: nothing keeps a lone surrogate out of a cell, and PCRE2 must
    // not be given one unchecked.
    return m_expression.match(text).hasMatch();
}

bool WordFilter::textMatches(int word) const
{
    const WordFactsTable &edit = m_status->edit();
    const WordFactsTable &reference = m_status->reference();
    const QString *editNeedle = nullptr;
    const QString *referenceNeedle = nullptr;
    if (!m_regular) {
        // Each table keeps its own needle, since the edit and reference tables may use different
        // code pages.
        editNeedle = &upperFor(edit.codePage(), &m_editPage, &m_editNeedle);
        referenceNeedle = &upperFor(reference.codePage(), &m_referencePage, &m_referenceNeedle);
    }
    // The word passes when either table matches, and the reference table is searched only when the
    // edit table does not match.
    return matches(edit, word, editNeedle) || matches(reference, word, referenceNeedle);
}

bool WordFilter::accepts(int word) const
{
    // The word index must be in range both for the status and for the edit table.
    if (word < 0 || word >= m_status->wordCount() || word >= m_status->edit().wordCount())
        return false;
    return passesKind(word) && (!filtersText() || textMatches(word));
}

std::vector<int> WordFilter::passing(int first, int end) const
{
    std::vector<int> words;
    // The range is clamped to the words that both the status and the edit table hold, and 'first'
    // is clamped to 0, so the loop can apply accepts' test without its per-word bounds check.
    end = std::min({end, m_status->wordCount(), m_status->edit().wordCount()});
    for (int word = std::max(0, first); word < end; ++word) {
        if (passesKind(word) && (!filtersText() || textMatches(word)))
            words.push_back(word);
    }
    return words;
}
