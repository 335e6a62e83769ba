#pragma once

#include "CellStore.h"
#include "CodePage.h"

#include <QString>

// Search's row finder: letters matched without regard to case, by the
// searched language's code page.
namespace TextSearch {

// The first row after 'current', wrapping round, whose Word String
// contains 'text' in any case; 'current' itself when no other row does;
// -1 when no row does or 'text' is empty. The header row is never
// examined.
int findRow(const CellStore &store, int current, const QString &text,
            const CodePage &codePage = CodePage::latin1());

// The same for a text upper-cased already by the code page's letters.
int findRowUpper(const CellStore &store, int current, const QString &upperText,
                 const CodePage &codePage = CodePage::latin1());

// Whether 'text', upper-cased by the code page's letters, contains
// 'upperNeedle' (upper-cased already); the empty needle is in every text.
bool contains(QStringView text, const QString &upperNeedle, const CodePage &codePage);

} // namespace TextSearch
