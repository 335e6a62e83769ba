#pragma once

#include "TranslationStatus.h"

#include <QRegularExpression>
#include <QString>

#include <vector>

// Which words the Words panel lists: by their state, by their problems,
// and by a text that the word's letters or its reference word's contain
// (both as WordText shows them). A plain text matches in any case by each
// language's code page, as Search does; a regular expression matches
// through QRegularExpression, case-blind unless it says otherwise.
class WordFilter
{
public:
    enum class Kind { All, Untranslated, NeedsReview, Problems };

    explicit WordFilter(const TranslationStatus *status) : m_status(status) {}

    Kind kind() const { return m_kind; }
    void setKind(Kind kind) { m_kind = kind; }
    // The empty text, and an expression that does not compile, filter
    // nothing: the other criteria stand alone.
    void setText(const QString &text, bool regularExpression);
    const QString &text() const { return m_text; }
    bool isRegularExpression() const { return m_regular; }
    bool textValid() const { return !m_regular || m_expression.isValid(); }
    // What is wrong with an invalid expression, and where.
    QString textError() const;

    // Word indices from 0 (word number - 1).
    bool needsReview(int word) const;

    // True when every word passes, so that nothing need be asked.
    bool passesAll() const { return m_kind == Kind::All && !filtersText(); }
    bool accepts(int word) const;
    // The words from 'first' up to 'end' (exclusive) that pass, ascending.
    std::vector<int> passing(int first, int end) const;

private:
    bool filtersText() const { return !m_text.isEmpty() && textValid(); }
    bool passesKind(int word) const;
    bool textMatches(int word) const;
    bool matches(const WordFactsTable &table, int word, const QString *upperNeedle) const;
    // The text upper-cased by the code page, kept while the code page stays.
    const QString &upperFor(const CodePage &codePage, const CodePage **cachedPage, QString *cached) const;

    const TranslationStatus *m_status;
    Kind m_kind = Kind::All;
    QString m_text;
    bool m_regular = false;
    // A plain text that can match across the separator between parts.
    bool m_spansParts = false;
    QRegularExpression m_expression;
    mutable const CodePage *m_editPage = nullptr;
    mutable const CodePage *m_referencePage = nullptr;
    mutable QString m_editNeedle;
    mutable QString m_referenceNeedle;
    mutable QString m_scratch;
};
