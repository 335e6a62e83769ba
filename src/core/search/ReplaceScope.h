#pragma once

#include "CellStore.h"
#include "TextReplace.h"

#include <vector>

// The rows Find and Replace looks at: the Word String of each part of the
// words in scope (every word, or a set of them), of font 0 alone unless
// symbol fonts are asked for too. Rows above the first word and parts
// without letters are never looked at.
class ReplaceScope
{
public:
    // Every word.
    explicit ReplaceScope(bool symbolFonts = false) : m_symbolFonts(symbolFonts) {}
    // The words of these indices: from 0, in the order of the head rows
    // (word number - 1 in a table numbered 1 to N, as TranslationStatus
    // counts them). Indices past the last word, or twice, are passed over.
    ReplaceScope(std::vector<int> words, bool symbolFonts);

    bool symbolFonts() const { return m_symbolFonts; }
    bool allWords() const { return m_allWords; }

    // A word's rows: its head row and the row after its last part.
    struct Word
    {
        int index;  // from 0, as above
        int head;
        int end;
    };
    // The words in scope in table order.
    std::vector<Word> words(const CellStore &store) const;
    // Whether the part in 'row' is one to look at, by its Font alone.
    bool takesFont(const CellStore &store, int row) const;

    // Where a match stands in a table.
    struct Found
    {
        int row = -1;
        TextReplace::Match match;
        // The search went round the end of the scope to find it.
        bool wrapped = false;
        bool isValid() const { return row >= 0; }
    };
    // The first match that starts at or after 'from' in 'row', else in
    // the later rows of the scope, round from its start and back to the
    // matches of 'row' before 'from'. 'row' need not be in scope.
    Found findNext(const CellStore &store, const TextReplace &replace, int row, qsizetype from) const;

private:
    std::vector<int> m_words;  // sorted, without repeats
    bool m_allWords = true;
    bool m_symbolFonts = false;
};
