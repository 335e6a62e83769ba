#pragma once

#include <QByteArray>

class LangFileReader;

// The letters of font 0 a guess of the file's code page goes by: the parts
// holding a byte 80-FF, each followed by a space, from words spread over
// the whole table. A large table is sampled, not read through, so that the
// guess costs next to nothing beside the load.
namespace LetterSample {

// At most this many letter bytes are taken (some hundreds of texts: ICU's
// detector spends about half a millisecond on each kilobyte) ...
constexpr qsizetype MaxBytes = 4 * 1024;
// ... from at most 2^MaxWordBits words, evenly spread.
constexpr int MaxWordBits = 12;

// The sample of a file that passed LangFileReader::checkFile; a word the
// reader refuses gives none of its parts.
QByteArray take(const LangFileReader &reader);

} // namespace LetterSample
