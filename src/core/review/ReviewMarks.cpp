/*
 * Keeps the marks and the notes in two vectors sorted by word index and finds a word in them by
 * binary search through firstFrom and findWord. Editing steps go through stateOf and apply, which
 * read and write one word's mark and note together, or through shift and cut, which move or remove
 * the tail of both lists. The public steps record the state before and after, or the tail they
 * cut, in a Change so that undo and redo can replay them against the lists as that change left
 * them. append and appendNote fill the lists only in ascending word order, and the two drop
 * functions then prune the reviewed marks read from a side file whose recorded digests no longer
 * match.
 */
#include "ReviewMarks.h"

#include <algorithm>
#include <iterator>

namespace {

// The first item whose word is not below 'word' (lower_bound); it serves both Entry and Note,
// since each has a word field.
template<typename Items>
auto firstFrom(Items &items, int word)
{
    return std::lower_bound(items.begin(), items.end(), word,
                            [](const auto &item, int w) { return item.word < w; });
}

template<typename Items>
auto findWord(Items &items, int word)
{
    const auto it = firstFrom(items, word);
    return it != items.end() && it->word == word ? it : items.end();
}

} // namespace

// Turns the search result into a raw pointer range over m_entries, so the cursor stays valid only
// while the entries are left unchanged.
ReviewMarks::Cursor::Cursor(const ReviewMarks &marks, int from)
    : m_at(marks.m_entries.data() + (firstFrom(marks.m_entries, from) - marks.m_entries.begin())),
      m_end(marks.m_entries.data() + marks.m_entries.size())
{
}

void ReviewMarks::clear()
{
    m_entries.clear();
    m_notes.clear();
}

ReviewMarks::Mark ReviewMarks::mark(int word) const
{
    const Entry *found = entry(word);
    return found ? found->mark : Mark::None;
}

const ReviewMarks::Entry *ReviewMarks::entry(int word) const
{
    const auto it = findWord(m_entries, word);
    return it != m_entries.end() ? &*it : nullptr;
}

QString ReviewMarks::note(int word) const
{
    const auto it = findWord(m_notes, word);
    return it != m_notes.end() ? it->text : QString();
}

bool ReviewMarks::hasNote(int word) const
{
    return findWord(m_notes, word) != m_notes.end();
}

bool ReviewMarks::append(const Entry &entry)
{
    // Words must rise strictly: a repeat of the last word or an earlier one is refused, as is a
    // Mark::None entry, which would stand for no mark.
    if (entry.word < 0 || entry.mark == Mark::None
        || (!m_entries.empty() && m_entries.back().word >= entry.word))
        return false;
    m_entries.push_back(entry);
    return true;
}

bool ReviewMarks::appendNote(int word, const QString &text)
{
    // Empty text is refused because everywhere else an empty note means no note.
    if (word < 0 || text.isEmpty() || (!m_notes.empty() && m_notes.back().word >= word))
        return false;
    m_notes.push_back({word, text});
    return true;
}

ReviewMarks::WordState ReviewMarks::stateOf(int word) const
{
    WordState state;
    if (const Entry *found = entry(word)) {
        state.marked = true;
        state.entry = *found;
    }
    state.note = note(word);
    return state;
}

void ReviewMarks::apply(int word, const WordState &state)
{
    // The lower_bound position is both where an existing entry sits and where a new one must go to
    // keep the list sorted.
    const auto mark = firstFrom(m_entries, word);
    const bool hasMark = mark != m_entries.end() && mark->word == word;
    if (state.marked && hasMark)
        *mark = state.entry;
    else if (state.marked)
        m_entries.insert(mark, state.entry);
    else if (hasMark)
        m_entries.erase(mark);

    const auto note = firstFrom(m_notes, word);
    const bool hasNote = note != m_notes.end() && note->word == word;
    if (!state.note.isEmpty() && hasNote)
        note->text = state.note;
    else if (!state.note.isEmpty())
        m_notes.insert(note, {word, state.note});
    else if (hasNote)
        m_notes.erase(note);
}

ReviewMarks::Change ReviewMarks::setMark(int word, Mark mark)
{
    Change change;
    // Returns an empty Change, which undo and redo skip, when the mark would not change.
    if (word < 0 || this->mark(word) == mark)
        return change;
    change.m_kind = Change::Kind::Set;
    change.m_word = word;
    change.m_before = stateOf(word);
    change.m_after = change.m_before;
    // A mark made here is made against the table as it is: nothing
    // recorded is left to check.
    change.m_after.marked = mark != Mark::None;
    // Zero digests make both drop functions leave this mark alone; the note is left as it is
    // because m_after starts as a copy of m_before.
    change.m_after.entry = Entry{word, mark, false, 0, 0};
    apply(word, change.m_after);
    return change;
}

ReviewMarks::Change ReviewMarks::setNote(int word, const QString &text)
{
    Change change;
    if (word < 0 || note(word) == text)
        return change;
    change.m_kind = Change::Kind::Set;
    change.m_word = word;
    change.m_before = stateOf(word);
    change.m_after = change.m_before;
    // An empty text makes apply erase the note; the mark in m_after is m_before's, so it stays as
    // it is.
    change.m_after.note = text;
    apply(word, change.m_after);
    return change;
}

// Every moved item shifts by the same delta, so the order holds; callers choose the start so that
// no moved word lands on one that was not moved.
void ReviewMarks::shift(int word, int delta)
{
    for (auto it = firstFrom(m_entries, word); it != m_entries.end(); ++it)
        it->word += delta;
    for (auto it = firstFrom(m_notes, word); it != m_notes.end(); ++it)
        it->word += delta;
}

void ReviewMarks::remove(int word, WordState *removed)
{
    *removed = stateOf(word);
    // The word is cleared before the shift; in the other order, word+1 would be moved onto it.
    // With marks at 2, 5 and 9, removing word 5 leaves 2 and 8.
    apply(word, WordState());
    shift(word + 1, -1);
}

void ReviewMarks::cut(int words, std::vector<Entry> *entries, std::vector<Note> *notes)
{
    // Moves every entry and note at or after 'words' into the given vectors, then erases them
    // here.
    const auto mark = firstFrom(m_entries, words);
    entries->assign(std::make_move_iterator(mark), std::make_move_iterator(m_entries.end()));
    m_entries.erase(mark, m_entries.end());
    const auto note = firstFrom(m_notes, words);
    notes->assign(std::make_move_iterator(note), std::make_move_iterator(m_notes.end()));
    m_notes.erase(note, m_notes.end());
}

ReviewMarks::Change ReviewMarks::insertWord(int word)
{
    Change change;
    change.m_kind = Change::Kind::Insert;
    change.m_word = word;
    shift(word, +1);
    return change;
}

ReviewMarks::Change ReviewMarks::removeWord(int word)
{
    Change change;
    change.m_kind = Change::Kind::Remove;
    change.m_word = word;
    remove(word, &change.m_before);
    return change;
}

ReviewMarks::Change ReviewMarks::cutFrom(int words)
{
    Change change;
    change.m_kind = Change::Kind::Cut;
    change.m_word = words;
    cut(words, &change.m_cutEntries, &change.m_cutNotes);
    return change;
}

void ReviewMarks::undo(const Change &change)
{
    switch (change.m_kind) {
    case Change::Kind::None:
        break;
    case Change::Kind::Set:
        apply(change.m_word, change.m_before);
        break;
    case Change::Kind::Insert: {
        // The word that opened had nothing: the ones after it move back.
        WordState nothing;
        remove(change.m_word, &nothing);
        break;
    }
    case Change::Kind::Remove:
        // Opens the slot first, then puts the removed word's state back into it.
        shift(change.m_word, +1);
        apply(change.m_word, change.m_before);
        break;
    case Change::Kind::Cut:
        // Everything cut lay after what stayed.
        m_entries.insert(m_entries.end(), change.m_cutEntries.begin(), change.m_cutEntries.end());
        m_notes.insert(m_notes.end(), change.m_cutNotes.begin(), change.m_cutNotes.end());
        break;
    }
}

void ReviewMarks::redo(const Change &change)
{
    switch (change.m_kind) {
    case Change::Kind::None:
        break;
    case Change::Kind::Set:
        apply(change.m_word, change.m_after);
        break;
    case Change::Kind::Insert:
        shift(change.m_word, +1);
        break;
    case Change::Kind::Remove: {
        WordState removed;
        remove(change.m_word, &removed);
        break;
    }
    case Change::Kind::Cut: {
        // The cut tail is thrown away, since the Change already holds it for undo.
        std::vector<Entry> entries;
        std::vector<Note> notes;
        cut(change.m_word, &entries, &notes);
        break;
    }
    }
}

int ReviewMarks::dropChangedTranslations(int words, const std::function<quint32(int word)> &digest,
                                         std::vector<int> *changed)
{
    int dropped = 0;
    std::vector<Entry> cutEntries;
    std::vector<Note> cutNotes;
    // A negative count is treated as 0, so every mark and note goes; of the cut entries only the
    // reviewed marks are counted.
    cut(std::max(words, 0), &cutEntries, &cutNotes);
    for (const Entry &gone : cutEntries)
        dropped += int(gone.mark == Mark::Reviewed);
    const auto stale = [&](const Entry &entry) {
        // An entry with no recorded digest (0), such as a mark set in the editor, is never
        // dropped; the notes of dropped words stay in m_notes.
        const bool drop = entry.mark == Mark::Reviewed && entry.translationDigest != 0
                && entry.translationDigest != digest(entry.word);
        if (drop) {
            ++dropped;
            if (changed)
                changed->push_back(entry.word);
        }
        return drop;
    };
    // std::remove_if applies the predicate once to each entry in order, so the words are added to
    // *changed in ascending order.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), stale), m_entries.end());
    return dropped;
}

int ReviewMarks::dropChangedReferences(const std::function<quint32(int word)> &digest,
                                       std::vector<int> *changed)
{
    int dropped = 0;
    // Compacts by hand rather than with remove_if because every entry, kept or not, has its
    // pending flag cleared.
    auto kept = m_entries.begin();
    for (Entry &entry : m_entries) {
        const bool pending = entry.referencePending;
        entry.referencePending = false;
        // A pending digest is never 0, so a reference word past the reference's end, whose digest
        // is 0, also loses its mark.
        if (pending && entry.mark == Mark::Reviewed && entry.referenceDigest != digest(entry.word)) {
            ++dropped;
            if (changed)
                changed->push_back(entry.word);
            continue;
        }
        *kept++ = entry;
    }
    m_entries.erase(kept, m_entries.end());
    return dropped;
}
