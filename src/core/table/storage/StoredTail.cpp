/*
 * Reads, writes and swaps a tail's three texts through their codes: an empty text is code 0, a
 * text with a byte form is kept as that byte, and any other goes into the 'odd' array, which is
 * made on first need and marked with code Odd.
 */
#include "StoredTail.h"

const QString *StoredTail::text(int i) const
{
    const quint16 code = this->code(i);
    if (code == 0)
        return nullptr;
    // Only an Odd code reads the array; any other nonzero code gives the shared form of byte code
    // minus one.
    if (code == Odd)
        return &(*odd)[size_t(i)];
    return &CellText::byteForm(quint8(code - 1));
}

void StoredTail::setText(int i, const QString &text)
{
    if (text.isEmpty()) {
        setCode(i, 0);
        return;
    }
    const int value = CellText::byteOfForm(text);
    if (value >= 0) {
        setByte(i, quint8(value));
        return;
    }
    if (!odd)
        odd = std::make_unique<Texts>();
    (*odd)[size_t(i)] = text;
    putCode(i, Odd);
}

void StoredTail::swapText(StoredTail &other, int i)
{
    const quint16 mine = code(i);
    putCode(i, other.code(i));
    other.putCode(i, mine);
    // The codes always swap; the odd texts follow only when either tail has an array, so both
    // arrays exist before slot i is swapped.
    if (!odd && !other.odd)
        return;
    if (!odd)
        odd = std::make_unique<Texts>();
    if (!other.odd)
        other.odd = std::make_unique<Texts>();
    (*odd)[size_t(i)].swap((*other.odd)[size_t(i)]);
}
