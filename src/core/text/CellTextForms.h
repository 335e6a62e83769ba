#pragma once

#include "CodePage.h"

#include <QString>
#include <QStringView>

// Where the letters of a Word String text begin and end, as the encoder
// reads them ("\x" and up to two hex digits being one letter), and joining
// texts without making one letter of two or two of one: what an edit of
// part of a text needs so that it changes no letter it does not touch.
namespace CellText {

inline bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// True when 'at' (0 to the text's size) falls between two letters, not
// inside a "\x" form.
bool isLetterBoundary(QStringView text, qsizetype at);

// The letter that ends at 'at' (a boundary after the first letter) is a
// "\x" form.
bool codeFormEndsAt(QStringView text, qsizetype at);
// The letter that starts at 'at' is a "\x" form.
inline bool codeFormStartsAt(QStringView text, qsizetype at)
{
    return at + 1 < text.size() && text[at] == u'\\' && text[at + 1] == u'x';
}

// Appends 'piece' to *text. Where the end of *text would read otherwise
// before 'piece' (a "\" before an "x", a "\x" before a hex digit, a "\x"
// and one digit before anything), it is first written in a form that keeps
// its letters: "\x5C" for a "\" (the code page's byte of it), "\x0A" for
// "\xA".
void appendKeepingLetters(QString *text, QStringView piece,
                          const CodePage &codePage = CodePage::latin1());

} // namespace CellText
