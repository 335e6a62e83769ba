#pragma once

#include "CellStore.h"
#include "CodePage.h"
#include "LangFile.h"
#include "WordFacts.h"

#include <vector>

class ProgressTicker;

// Reads every word of a language file straight from its bytes into the
// rows of a store, as WordRows::toRows lays each word out: the words are
// checked and their rows and characters counted first, the store makes
// room once, and each text is written in place.
class TableLoad
{
public:
    struct Result
    {
        LangFileReader::Error error = LangFileReader::Error::None;
        quint32 word = 0;  // the word refused
        int rows = 0;      // rows written below the header row
        bool cancelled = false;  // the ticker asked the load to stop
    };

    // 'reader' has passed checkFile. Writes the rows of words 1..N to rows
    // 1.. of 'table', which holds its header row alone and has no observer.
    // When a word is refused, nothing is written and the result names it.
    // 'ticker', when given, counts the words (its total), half of each
    // word in the check and half in the writing, and may stop the load.
    // 'facts', when given, receives the facts of each word (index k - 1 for
    // word k), worked out from the file's bytes as WordFacts::of would from
    // the rows written.
    static Result read(const LangFileReader &reader, QByteArrayView file, CellStore &table,
                       const CodePage &codePage, ProgressTicker *ticker = nullptr,
                       WordFactsList *facts = nullptr);
};
