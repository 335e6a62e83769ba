#pragma once

#include "CodePage.h"

#include <QString>

// A regular expression matched without regard to case by a code page's
// letters: the pattern is rewritten to match the text upper-cased by the
// code page (CodePage::upper) wherever it would match the text in any case
// of those letters. PCRE's own caseless matching goes by Unicode's rules,
// which part from a code page's (Turkish dotted and dotless i, letters
// whose capital the code page lacks).
namespace PatternCase {

// Literal letters take their capitals; a range of a class keeps its ends
// and takes the capitals of the code page's letters in it; escapes, group
// names, options, verbs and POSIX class names stay as they are.
QString upperPattern(const QString &pattern, const CodePage &codePage);

} // namespace PatternCase
