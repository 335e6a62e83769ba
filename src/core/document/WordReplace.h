#pragma once

#include "ChangeLog.h"
#include "ReplaceScope.h"
#include "TextReplace.h"

#include <QString>

class Progress;

// Replacing in a table, as typing would write it: each Word String changed
// takes its part's Word length again, and its word's Full length follows
// (TypingRules' rules, through the log of a document's step).
//
// A part is never taken past the letters typing lets a part have
// (TypingRules::MaxPartLetters): a word where one would be is left as it
// was and counted. Any other result is written as it comes, a word over
// 150 letters or a letter the code page lacks among them: the word states
// then list it as a problem, as they would typed.
namespace WordReplace {

struct Outcome
{
    int words = 0;     // words changed
    int replaced = 0;  // matches replaced in them
    int tooLong = 0;   // words left as they were, a part growing too long
    bool cancelled = false;
};

// Every match in the parts 'scope' looks at.
Outcome replaceAll(ChangeLog &log, const CellStore &store, const TextReplace &replace,
                   const ReplaceScope &scope, Progress *progress = nullptr);

enum class Result {
    Replaced,
    NoMatch,  // 'match' is no longer a match of the row's text
    TooLong,  // the part would pass MaxPartLetters
};
// 'match' of the Word String in 'row', when it still is one there; *end,
// when given, is where the replacement ends in the new text.
Result replaceOne(ChangeLog &log, const CellStore &store, const TextReplace &replace,
                  const ReplaceScope &scope, int row, const TextReplace::Match &match,
                  qsizetype *end = nullptr);

// "Replace 'a' with 'b' in 12 words": the undo step of a Replace All.
QString stepText(const TextReplace::Options &options, int words);
// "Replace 'a' with 'b' in word 7": the step of one replacement.
QString oneStepText(const TextReplace::Options &options, int number);
// What the status bar says of a Replace All: the words changed, and the
// words left as they were with why.
QString report(const TextReplace::Options &options, const Outcome &outcome);

} // namespace WordReplace
