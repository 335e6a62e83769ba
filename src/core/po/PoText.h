#pragma once

#include "CodePage.h"
#include "LangFile.h"

#include <QString>
#include <QStringView>
#include <QVector>

// A word as the text of a PO entry. Letters of font 0 are characters of the
// word's code page; everything a translator should keep as it is stands in
// braces:
//   {}            the empty word (the whole text)
//   {HH}          one font-0 letter by its code: a byte without a printable
//                 character in the code page, and FF
//   {fNN:HHHH..}  a whole part in font NN (hexadecimal), its letter codes
//   {|}           where one font-0 part ends and the next begins
//   {{            a "{" letter
namespace PoText {

// The text of the parts that hold letters; parts without letters are left
// out, as the saver leaves them out.
QString fromParts(const QVector<LangPart> &parts, const CodePage &codePage);

// Reads a text back into parts (their lengths set from the letters). False,
// with the reason in *error, for a malformed placeholder or a character the
// code page can't hold.
bool toParts(QStringView text, const CodePage &codePage, QVector<LangPart> *parts, QString *error);

} // namespace PoText
