#pragma once

#include <QByteArrayView>

class CodePage;

// Which offered code page a file's letters of font 0 look like, from the
// bytes themselves: ICU's charset detector names the language and its code
// page, and the letters each candidate reads the bytes as settle what the
// detector cannot tell apart. Only bytes 80-FF say anything: letters that
// are all ASCII read the same in every offered code page.
namespace CodePageGuess {

// Fewer letter bytes, or fewer of them 80-FF, than these give no guess:
// the detector's answers over a handful of letters are noise.
constexpr int MinBytes = 64;
constexpr int MinHighBytes = 16;

// The offered code page 'letters' look like, or null when they give no
// clear sign. 'letters' are font-0 letter bytes, one part after another
// with a space between them. Between code pages that read the bytes
// alike, 'preferred' wins a tie.
const CodePage *guess(QByteArrayView letters, const CodePage *preferred = nullptr);

// The code page to point out for 'letters' read in 'readIn': the guess,
// when it reads them otherwise and no worse than 'readIn' does; null when
// 'readIn' reads them as well as any.
const CodePage *hint(QByteArrayView letters, const CodePage &readIn);

} // namespace CodePageGuess
