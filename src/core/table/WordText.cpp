/*
 * view skips String rows without text and returns the first part's cell in place when no other
 * part follows. Only when two or more parts have text does it join them into *scratch with
 * Separator, and of copies the result out.
 */
#include "WordText.h"

namespace WordText {

QString of(const CellStore &store, int headRow, int endRow)
{
    QString scratch;
    return view(store, headRow, endRow, &scratch).toString();
}

QStringView view(const CellStore &store, int headRow, int endRow, QString *scratch)
{
    // Strings "", "ab", "", "cd" give "ab", Separator, "cd". Strings "", "ab", "" give a view of
    // the "ab" cell.
    int row = headRow;
    while (row < endRow && store.cellView(ColString, row).isEmpty())
        ++row;
    if (row == endRow)
        return QStringView();
    const QStringView first = store.cellView(ColString, row);
    int next = row + 1;
    while (next < endRow && store.cellView(ColString, next).isEmpty())
        ++next;
    if (next == endRow)
        return first;
    // Emptied, not cleared: the room stays for the next word.
    scratch->resize(0);
    scratch->append(first);
    for (; next < endRow; ++next) {
        const QStringView part = store.cellView(ColString, next);
        if (part.isEmpty())
            continue;
        scratch->append(Separator);
        scratch->append(part);
    }
    return *scratch;
}

} // namespace WordText
