#pragma once

#include "Problems.h"
#include "ReviewMarks.h"
#include "WordFactsTable.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <vector>

// How far the edit language is translated against the reference language,
// word by word (word k against reference word k), and what is wrong with
// it, kept up to date while either table changes.
//
// Only the words a change touched are compared again: a keystroke one
// word, an Add or Delete Word every word after it (their numbers, and so
// their reference words, changed), which compares the kept facts of both
// words without reading their rows again.
//
// The edit language's review marks lie over the states: a reviewed word
// counts as translated whatever its text, a word that needs review is in
// a state of its own and not yet translated.
class TranslationStatus : public QObject
{
    Q_OBJECT
public:
    enum class State : quint8 {
        Untranslated,  // the same parts (fonts and letters) as the reference word
        Translated,    // other parts
        Empty,         // no letters, while the reference word has some
        New,           // no reference word of that number
        NeedsReview,   // marked as needing review, whatever its parts
    };
    static constexpr int StateCount = 5;

    // What the upper grid holds. A copy of the edit language itself is no
    // reference: every word then counts as untranslated.
    enum class Reference { None, Copy, Own };

    struct Counts
    {
        std::array<int, StateCount> states{};
        int words = 0;
        int missing = 0;  // reference words after the edit language's last word
        int errors = 0;
        int warnings = 0;
        int of(State state) const { return states[size_t(state)]; }
        bool operator==(const Counts &o) const
        {
            return states == o.states && words == o.words && missing == o.missing
                    && errors == o.errors && warnings == o.warnings;
        }
    };

    explicit TranslationStatus(QObject *parent = nullptr);
    ~TranslationStatus() override;

    // The tables to follow (not owned; nullptr: none). Each is counted
    // afresh.
    void setEdit(CellStore *store);
    void setReference(CellStore *store, Reference kind);
    // The code pages the saver reads each table's letters of font 0 in.
    void setEditCodePage(const CodePage &codePage) { m_edit.setCodePage(codePage); }
    void setReferenceCodePage(const CodePage &codePage) { m_reference.setCodePage(codePage); }
    // Facts worked out already for the table a store is about to take (see
    // WordFactsTable::expectFacts).
    void expectEditFacts(WordFactsList facts, const CodePage &codePage)
    {
        m_edit.expectFacts(std::move(facts), codePage);
    }
    void expectReferenceFacts(WordFactsList facts, const CodePage &codePage)
    {
        m_reference.expectFacts(std::move(facts), codePage);
    }
    // For a copy of the other table: its facts, shared.
    void expectCopiedFacts(bool toEdit)
    {
        if (toEdit)
            m_edit.expectFactsOf(m_reference);
        else
            m_reference.expectFactsOf(m_edit);
    }
    // The edit language's review marks (not owned; nullptr: none), counted
    // afresh. They move with the words inside the table's own changes (a
    // document moves them in the same batch); a mark or note set on its
    // own is told through reviewMarksChanged.
    void setReviewMarks(const ReviewMarks *marks);
    void reviewMarksChanged(const std::vector<int> &words);
    const ReviewMarks *reviewMarks() const { return m_marks; }
    // True when word (an index) is marked reviewed: its state is then
    // Translated. A word that needs review has the state NeedsReview.
    bool isReviewed(int word) const;
    // The word's note, empty when it has none.
    QString note(int word) const;

    // The reference table stays; only what it counts as changes.
    void setReferenceKind(Reference kind);
    Reference referenceKind() const { return m_kind; }
    // True when words are measured against a reference of their own.
    bool hasReference() const;

    const WordFactsTable &edit() const { return m_edit; }
    const WordFactsTable &reference() const { return m_reference; }

    int wordCount() const { return int(m_states.size()); }
    // Word indices from 0 (word number - 1).
    State state(int word) const { return State(m_states[size_t(word)]); }
    quint16 problems(int word) const { return m_problems[size_t(word)]; }
    const Counts &counts() const { return m_counts; }
    // The problems that stop no single word: the word count.
    quint16 tableProblems() const { return m_tableProblems; }
    // The word the table's own problems are listed with (an index).
    int tableProblemWord() const;

    // The word of an edit table row (an index), -1 when none.
    int wordAt(int row) const;
    int headRow(int word) const { return m_edit.headRow(word); }

    // Every problem, by word number and then by kind.
    QList<Problem> problemList() const;
    // The problems of one word (an index), the table's own among them.
    QList<Problem> problemList(int word) const;
    // The problem's message: the saver's own for an error.
    QString message(const Problem &problem) const;
    // "Translated 812 of 1,000 (81%) - 2 errors, 5 warnings", with ", 3
    // need review" after the figure when words need review.
    QString summary() const;
    // The summary, then shorter forms for less room, longest first: the
    // words go, the figures stay ("812 of 1,000 (81%)", "81%").
    QStringList summaryForms() const;
    static QString stateName(State state);
    // "2 errors, 5 warnings"
    static QString problemCounts(int errors, int warnings);

    // The next (or previous) word after 'from' (an index; -1 to start at
    // the first, or the last) that 'wanted' accepts, going round the end;
    // -1 when there is none. *wrapped tells whether it went round.
    enum class Find { Untranslated, Problem, NeedsReview };
    int find(int from, bool forward, Find wanted, bool *wrapped) const;

    // Everything this object keeps, to hold against a fresh computation.
    struct Snapshot
    {
        std::vector<int> editHeads, referenceHeads;
        WordFactsList editFacts, referenceFacts;
        std::vector<quint8> states;
        std::vector<quint16> problems;
        quint16 tableProblems = 0;
        Counts counts;
        bool operator==(const Snapshot &o) const
        {
            return editHeads == o.editHeads && referenceHeads == o.referenceHeads
                    && editFacts == o.editFacts && referenceFacts == o.referenceFacts
                    && states == o.states && problems == o.problems
                    && tableProblems == o.tableProblems && counts == o.counts;
        }
    };
    Snapshot snapshot() const;
    // The same, worked out from scratch for these tables.
    static Snapshot computeAfresh(CellStore *edit, CellStore *reference, Reference kind,
                                  const ReviewMarks *marks = nullptr);

    // True when the last change gave a word another state or other
    // problems (not only other counts), so that what shows them is stale.
    bool wordsAltered() const { return m_wordsAltered; }
    // What the last comparison took in, in the numbering after it: every
    // word from 'from' on ('from' is never past the word count before or
    // after; words that came or went lie there) and the words listed
    // before it. 'serial' counts the comparisons, so that a change told
    // without one is known as such.
    struct Compared
    {
        quint64 serial = 0;
        int from = 0;
        std::vector<int> words;
    };
    const Compared &lastCompared() const { return m_lastCompared; }

signals:
    // States, problems or counts may have changed.
    void changed();

private:
    // Words translated: none without a reference.
    int translatedCount() const;
    // ", 3 need review", or nothing when none does.
    QString needsReviewText() const;
    void editChanged(const WordFactsTable::Changes &changes);
    void referenceChanged(const WordFactsTable::Changes &changes);
    // Compares every word from 'from' on and the words listed.
    void update(int from, const std::vector<int> &words);
    void compare(int word, bool withReference, int referenceWords);
    // The same with the word's facts at hand: 'reference' is the reference
    // word's, or nullptr when there is none to pair it with, the word then
    // taking the state 'unpaired'; 'mark' lies over the state.
    void compare(int word, const WordFacts &mine, const WordFacts *reference, State unpaired,
                 ReviewMarks::Mark mark);
    ReviewMarks::Mark markOf(int word) const;
    void count(int word, int sign);
    void updateTableProblems();
    bool fontMissingFromReference(int word) const;
    bool wanted(int word, Find find) const;

    WordFactsTable m_edit;
    WordFactsTable m_reference;
    Reference m_kind = Reference::None;
    const ReviewMarks *m_marks = nullptr;
    std::vector<quint8> m_states;
    std::vector<quint16> m_problems;
    quint16 m_tableProblems = 0;
    Counts m_counts;
    bool m_wordsAltered = false;
    Compared m_lastCompared;
};
