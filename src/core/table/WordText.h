#pragma once

#include "CellStore.h"

#include <QString>
#include <QStringView>

// A word's letters on one line: the Word String texts of its parts as the
// grid shows them, joined by a separator. Rows without letters (the empty
// rows below the last word among them) are no parts, as the saver has it.
// The separator's bar is a character no offered code page has, so it
// never stands for a letter that a word can save (a "|" is the letter FF).
namespace WordText {

inline constexpr QStringView Separator = u" \u2016 ";

// The text of the store rows 'headRow' up to 'endRow' (exclusive).
QString of(const CellStore &store, int headRow, int endRow);
// The same without a copy for a word of one part; a word of several is
// joined into *scratch. Valid until the store or *scratch next changes.
QStringView view(const CellStore &store, int headRow, int endRow, QString *scratch);

} // namespace WordText
