/*
 * Decides which rows Find and Replace visits and in what order. words() turns the chosen word
 * indices into row ranges taken from the store's head rows, takesFont() filters a part by its Font
 * cell, and findNext() walks those ranges from a caret position with a TextReplace, wrapping round
 * once. The scope keeps only sorted indices and two flags, and rows are worked out from the store
 * on every call, so edits to the table between calls are seen.
 */
#include "ReplaceScope.h"

#include "CellText.h"

#include <algorithm>
#include <limits>

ReplaceScope::ReplaceScope(std::vector<int> words, bool symbolFonts)
    : m_words(std::move(words)), m_allWords(false), m_symbolFonts(symbolFonts)
{
    // Sorting, dropping repeats and then dropping every negative index (all of which sit before
    // the first 0) gives the order words() relies on to stop at the first index past the last
    // word; for example {3, -1, 3, 0} becomes {0, 3}.
    std::sort(m_words.begin(), m_words.end());
    m_words.erase(std::unique(m_words.begin(), m_words.end()), m_words.end());
    m_words.erase(m_words.begin(), std::lower_bound(m_words.begin(), m_words.end(), 0));
}

std::vector<ReplaceScope::Word> ReplaceScope::words(const CellStore &store) const
{
    const std::vector<int> heads = store.headRows();
    const auto endOf = [&](size_t k) {
        // A word ends where the next head starts; the last word runs to the table's end.
        return k + 1 < heads.size() ? heads[k + 1] : store.rowCount();
    };
    std::vector<Word> words;
    if (m_allWords) {
        words.reserve(heads.size());
        for (size_t k = 0; k < heads.size(); ++k)
            words.push_back({int(k), heads[k], endOf(k)});
        return words;
    }
    words.reserve(m_words.size());
    for (const int index : m_words) {
        // The indices are sorted, so once one is past the last word all later ones are too.
        if (size_t(index) >= heads.size())
            break;
        words.push_back({index, heads[size_t(index)], endOf(size_t(index))});
    }
    return words;
}

bool ReplaceScope::takesFont(const CellStore &store, int row) const
{
    if (m_symbolFonts)
        return true;
    // The font the saver writes: a Font that is no number is saved as 0.
    const QStringView font = store.cellView(ColFont, row);
    const int byte = CellText::byteOfForm(font);
    // A Font cell in a byte form takes that byte; any other text is read as a number, or 0 when it
    // is none, so an unreadable font counts as font 0.
    const qint32 value = byte >= 0 ? byte : CellText::numberOr(font, 0);
    // Only the low byte is compared, so a Font of 256 counts as font 0.
    return (value & 0xFF) == 0;
}

ReplaceScope::Found ReplaceScope::findNext(const CellStore &store, const TextReplace &replace,
                                           int row, qsizetype from) const
{
    if (!replace.isValid())
        return {};
    const std::vector<Word> words = this->words(store);
    // The match in 'r' from 'at' on that starts before 'before'.
    const auto look = [&](int r, qsizetype at, qsizetype before) {
        const QStringView text = store.cellView(ColString, r);
        if (text.isEmpty() || !takesFont(store, r))
            return TextReplace::Match{};
        const TextReplace::Match match = replace.find(text, at);
        return match.isValid() && match.start < before ? match : TextReplace::Match{};
    };
    constexpr qsizetype Anywhere = std::numeric_limits<qsizetype>::max();
    Found found;
    const auto scan = [&](int first, int end, bool wrapped) {
        for (int r = first; r < end; ++r) {
            const TextReplace::Match match = look(r, 0, Anywhere);
            if (match.isValid()) {
                found = {r, match, wrapped};
                return true;
            }
        }
        return false;
    };

    // The word that holds 'row', or the first after it.
    const size_t start = size_t(std::upper_bound(words.begin(), words.end(), row,
                                                 [](int r, const Word &w) { return r < w.end; })
                                - words.begin());
    // upper_bound finds the first word whose end is past 'row', and 'row' lies in that word only
    // if the word's head is not below it. With words [1,4) and [4,6), row 5 gives start 1, inside;
    // row 0 gives start 0, not inside, and every word is scanned without wrapping.
    const bool inside = start < words.size() && words[start].head <= row;
    size_t next = start;
    if (inside) {
        const TextReplace::Match match = look(row, from, Anywhere);
        if (match.isValid())
            return {row, match, false};
        if (scan(row + 1, words[start].end, false))
            return found;
        // The start word has been scanned to its end, so the forward pass goes on with the next
        // one.
        ++next;
    }
    for (size_t k = next; k < words.size(); ++k) {
        if (scan(words[k].head, words[k].end, false))
            return found;
    }
    // Only words before the start one count as wrapped; found.wrapped then tells the caller that
    // the search passed the end of the scope.
    for (size_t k = 0; k < start; ++k) {
        if (scan(words[k].head, words[k].end, true))
            return found;
    }
    if (inside) {
        // Last come the start word's rows above 'row', then the start row's own matches that begin
        // before 'from', so the starting row is looked at again only for what lies before the
        // caret.
        if (scan(words[start].head, row, true))
            return found;
        const TextReplace::Match match = look(row, 0, from);
        if (match.isValid())
            return {row, match, true};
    }
    return {};
}
