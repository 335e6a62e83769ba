#pragma once

#include "CellStore.h"
#include "CodePage.h"
#include "storage/LargeAllocator.h"

#include <QByteArray>

#include <vector>

// What a word's state and problems are worked out from: a summary of its
// rows as the saver encodes them, small enough to keep one per word.
struct WordFacts
{
    enum Flag : quint8 {
        HasLetters = 0x01,     // the word saves at least one letter
        FontNotNumber = 0x02,  // a part's Font cell is not a number (saved as 0x00)
    };

    // The saved parts, fonts and letters: two words with the same digest
    // have the same parts (a 64-bit hash of the record). A word the saver
    // refuses is digested from its texts instead.
    quint64 digest = 0;
    // The fonts of the parts with letters, in order, a run of parts in one
    // font counted once (a text split in two parts is no other order): up
    // to seven of them packed one byte each with their count in the top
    // byte; more give a count byte of 0xFF and a hash of the fonts.
    quint64 fonts = 0;
    quint8 letters = 0;   // letters in all, at most 255
    quint8 error = 0;     // WordRows::EncodeError
    quint8 leading = 0;   // blanks (font 0, 0x20) at the start of the word
    quint8 trailing = 0;  // and at its end
    quint8 flags = 0;

    bool hasLetters() const { return flags & HasLetters; }
    bool operator==(const WordFacts &other) const
    {
        return digest == other.digest && fonts == other.fonts && letters == other.letters
                && error == other.error && leading == other.leading && trailing == other.trailing
                && flags == other.flags;
    }
    bool operator!=(const WordFacts &other) const { return !(*this == other); }

    // The facts of the store rows 'headRow' up to 'endRow' (exclusive), by
    // the saver's rules, letters of font 0 in 'codePage'. 'scratch' is room for the record, reused.
    static WordFacts of(const CellStore &store, int headRow, int endRow, QByteArray *scratch,
                        const CodePage &codePage = CodePage::latin1());
    // The facts of a word the saver accepts, from the record it writes
    // for it: the full length byte, then each part's length, font and
    // letters.
    static WordFacts ofRecord(const char *record, qsizetype size);
    // The fonts of the parts with letters, in order, as the saver writes
    // them, a run in one font once; empty when the saver refuses the word.
    static std::vector<quint8> fontList(const CellStore &store, int headRow, int endRow,
                                        const CodePage &codePage = CodePage::latin1());

    static constexpr int InlineFonts = 7;
    // True when 'fonts' holds the fonts themselves, not a hash of them.
    static bool fontsInline(quint64 fonts) { return (fonts >> 56) <= InlineFonts; }
    static int inlineFontCount(quint64 fonts) { return int(fonts >> 56); }
    static quint8 inlineFont(quint64 fonts, int i) { return quint8(fonts >> (8 * i)); }
};

// The facts of every word of a table, in word order.
using WordFactsList = std::vector<WordFacts, LargeAllocator<WordFacts>>;
