/*
 * Gives each problem kind a title for people and a key for scripts, both looked up in one table by
 * a linear search. A kind the table lacks, such as several bits joined, gives an empty string.
 */
#include "Problems.h"

namespace Problems {

namespace {

struct KindNames
{
    Kind kind;
    const char *title;
    const char *key;
};

const KindNames Names[] = {
    {TooLong, "too long", "too-long"},
    {NoSingleByte, "letter without a single-byte code", "no-single-byte"},
    {BadHex, "malformed \\x form", "bad-hex"},
    {FullMismatch, "Full reads 0", "full-mismatch"},
    {FontNotNumber, "Font not a number", "font-not-number"},
    {FontNotInReference, "font not in the reference", "font-not-in-reference"},
    {FontOrder, "fonts differ in order", "font-order"},
    {Blanks, "blanks differ", "blanks"},
    {LongerThanReference, "much longer than the reference", "longer-than-reference"},
    {WordCount, "word count differs", "word-count"},
};

// Compares the whole value, so only the single kinds listed in Names are found; null for any other
// value.
const KindNames *namesOf(Kind kind)
{
    for (const KindNames &names : Names) {
        if (names.kind == kind)
            return &names;
    }
    return nullptr;
}

} // namespace

QString title(Kind kind)
{
    const KindNames *names = namesOf(kind);
    return names ? QString::fromLatin1(names->title) : QString();
}

QString key(Kind kind)
{
    const KindNames *names = namesOf(kind);
    return names ? QString::fromLatin1(names->key) : QString();
}

} // namespace Problems
