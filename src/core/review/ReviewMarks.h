#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

// The review marks and notes of a language's words. A word may be
// reviewed (it counts as translated whatever its text) or need review, and
// may carry a note. Few words carry either, so they are kept by word index
// (from 0, as the word states count) in two sorted lists; a word coming or
// going moves the entries after it by one, without touching the others.
//
// Every change returns what it did as a Change, which undo and redo play
// back; a document keeps it in the step that made it.
class ReviewMarks
{
public:
    enum class Mark : quint8 { None, Reviewed, NeedsReview };

    // A word with a mark. The digests are what a side file recorded of a
    // reviewed word, to tell whether it changed since: short digests of its
    // parts as saved and of its reference word's (0: none recorded).
    struct Entry
    {
        int word = 0;
        Mark mark = Mark::None;
        // The reference digest came from a side file and no reference has
        // been held against it yet.
        bool referencePending = false;
        quint32 translationDigest = 0;
        quint32 referenceDigest = 0;
    };
    struct Note
    {
        int word = 0;
        QString text;
    };

    // What a step did to the marks, to take it back and do it again.
    class Change
    {
    public:
        bool isEmpty() const { return m_kind == Kind::None; }
        // The word whose mark or note was set, -1 for a change that moved
        // words (their states follow the table's change).
        int setWord() const { return m_kind == Kind::Set ? m_word : -1; }

    private:
        friend class ReviewMarks;
        struct WordState
        {
            bool marked = false;
            Entry entry;
            QString note;
        };
        enum class Kind : quint8 { None, Set, Insert, Remove, Cut };
        Kind m_kind = Kind::None;
        int m_word = 0;
        WordState m_before;  // Set, Remove
        WordState m_after;   // Set
        std::vector<Entry> m_cutEntries;  // Cut
        std::vector<Note> m_cutNotes;
    };

    bool isEmpty() const { return m_entries.empty() && m_notes.empty(); }
    void clear();
    Mark mark(int word) const;
    // The note of 'word', empty when it has none.
    QString note(int word) const;
    bool hasNote(int word) const;
    // The entry of 'word', or nullptr when it has no mark.
    const Entry *entry(int word) const;
    const std::vector<Entry> &entries() const { return m_entries; }
    const std::vector<Note> &notes() const { return m_notes; }

    // Filling in word order, as a side file is read: false when 'word' is
    // not after the last one added (or has a mark already).
    bool append(const Entry &entry);
    bool appendNote(int word, const QString &text);

    // 'mark' for 'word'; Mark::None takes it off. An empty change when the
    // word has that mark already.
    Change setMark(int word, Mark mark);
    // An empty text takes the note off.
    Change setNote(int word, const QString &text);
    // A word opens at index 'word': the entries from it on move one on.
    Change insertWord(int word);
    // Word 'word' goes with its mark and note; the entries after it move
    // one back.
    Change removeWord(int word);
    // The words from index 'words' on go.
    Change cutFrom(int words);

    void undo(const Change &change);
    void redo(const Change &change);

    // The checks of marks read from a side file against the table they
    // were read for. 'digest' gives the short digest of a word of the table
    // (shortDigest of its facts). A reviewed word whose recorded digest
    // differs loses its mark, its note stays; marks and notes of words at
    // or beyond 'words' go. Returns the reviewed marks dropped; the words
    // whose mark changed are added to *changed.
    int dropChangedTranslations(int words, const std::function<quint32(int word)> &digest,
                                std::vector<int> *changed = nullptr);
    // The same for the reference digests no reference has met yet:
    // 'digest' gives the reference word's (0 beyond the reference's end).
    // Afterwards none is pending.
    int dropChangedReferences(const std::function<quint32(int word)> &digest,
                              std::vector<int> *changed = nullptr);

    // The 32 bits of a word's 64-bit digest a side file records; never 0,
    // which stands for none.
    static quint32 shortDigest(quint64 digest)
    {
        const quint32 folded = quint32(digest ^ (digest >> 32));
        return folded ? folded : 1;
    }

    // Walks the marks along words in ascending order, each step a few
    // comparisons, where a search for each word would cost a log.
    class Cursor
    {
    public:
        Cursor(const ReviewMarks &marks, int from);
        Mark at(int word)
        {
            while (m_at != m_end && m_at->word < word)
                ++m_at;
            return m_at != m_end && m_at->word == word ? m_at->mark : Mark::None;
        }

    private:
        const Entry *m_at;
        const Entry *m_end;
    };

private:
    using WordState = Change::WordState;
    WordState stateOf(int word) const;
    void apply(int word, const WordState &state);
    // Moves the entries and notes from 'word' on by 'delta'.
    void shift(int word, int delta);
    void remove(int word, WordState *removed);
    void cut(int words, std::vector<Entry> *entries, std::vector<Note> *notes);

    std::vector<Entry> m_entries;
    std::vector<Note> m_notes;
};
