/*
 * Holds a column's texts as entries of offset and length into one character buffer, with two
 * counts beside them: characters no entry uses and rows holding a text. setText and resize keep
 * both counts in step with the entries they change. Once unused characters pass the floor and
 * outweigh those in use, the buffer is rewritten in row order through assignFrom on itself. Moves
 * and rotations pass entries only, leaving the characters where they lie.
 */
#include "TextColumn.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {
// Below this many unused characters the buffer is never rewritten, so that
// typing into a small grid does not rewrite it at every key.
constexpr qsizetype CompactFloor = 1 << 16;
} // namespace

void TextColumn::appendNonEmptyRows(int first, int end, std::vector<int> *rows) const
{
    // Every row is written to a small buffer and only those with a text
    // are kept: rows with and without texts take turns too unevenly for a
    // branch to guess.
    constexpr size_t Chunk = 512;
    int found[Chunk];
    m_entries.forEachSpan(size_t(std::max(first, 0)), size_t(std::max(end, 0)),
                          [&](const Entry *entries, size_t count, size_t firstRow) {
        for (size_t from = 0; from < count; from += Chunk) {
            const size_t to = std::min(count, from + Chunk);
            int kept = 0;
            // Every row's index is stored, but the slot advances past it only when the row has a
            // text. Rows 7, 8 and 9 with lengths 3, 0 and 5 leave found holding 7 and 9.
            for (size_t i = from; i < to; ++i) {
                found[kept] = int(firstRow + i);
                kept += entries[i].length != 0;
            }
            rows->insert(rows->end(), found, found + kept);
        }
    });
}

void TextColumn::resize(int rows)
{
    const size_t count = size_t(std::max(rows, 0));
    // Rows cut off add their characters to the unused count and drop out of the count of rows with
    // a text. When growing, the span is empty and nothing is called.
    m_entries.forEachSpan(count, m_entries.size(), [this](const Entry *entries, size_t n, size_t) {
        for (size_t i = 0; i < n; ++i) {
            m_unused += entries[i].length;
            m_nonEmpty -= int(entries[i].length != 0);
        }
    });
    m_entries.resize(count);
    // With no rows left, no entry points into the buffer, so it is dropped whole.
    if (count == 0) {
        m_chars.clear();
        m_unused = 0;
    }
}

void TextColumn::setText(int row, QStringView text)
{
    Entry &entry = m_entries[size_t(row)];
    const qsizetype length = text.size();
    m_nonEmpty += int(length != 0) - int(entry.length != 0);
    if (length <= entry.length) {
        // Written over the old text; a view of this column's own buffer may
        // overlap it.
        if (length > 0)
            std::memmove(m_chars.data() + entry.offset, text.utf16(), size_t(length) * sizeof(char16_t));
        m_unused += entry.length - length;
        entry.length = length;
        if (length == 0)
            entry.offset = 0;
    } else {
        if (qsizetype(m_chars.size()) + length > m_maxCharacters) {
            // Rewriting the buffer would move a text this buffer holds.
            const QString copy = text.toString();
            // The count change made above is undone first, so a throw from makeRoom leaves it
            // right. The call below, which now fits, adds it again.
            m_nonEmpty -= int(length != 0) - int(entry.length != 0);
            makeRoom(length);
            setText(row, copy);
            return;
        }
        // The text may be a view of this buffer, which growing it would move.
        const char16_t *source = text.utf16();
        const bool inside = !m_chars.empty() && source >= m_chars.data()
                && source < m_chars.data() + m_chars.size();
        const qsizetype sourceOffset = inside ? source - m_chars.data() : 0;
        const qsizetype offset = qsizetype(m_chars.size());
        m_chars.resize(size_t(offset + length));
        if (inside)
            source = m_chars.data() + sourceOffset;
        std::memcpy(m_chars.data() + offset, source, size_t(length) * sizeof(char16_t));
        m_unused += entry.length;
        entry.offset = quint32(offset);
        entry.length = quint32(length);
    }
    // Example: a buffer of 200,000 characters with 110,000 unused has 90,000 in use, so it is
    // rewritten. With 60,000 unused it is not, since that is under the floor.
    if (m_unused > CompactFloor && m_unused > qsizetype(m_chars.size()) - m_unused)
        compact();
}

int TextColumn::countNonEmptyRows(int first, int end) const
{
    int count = 0;
    m_entries.forEachSpan(size_t(std::max(first, 0)), size_t(std::max(end, 0)),
                          [&count](const Entry *entries, size_t n, size_t) {
        for (size_t i = 0; i < n; ++i)
            count += entries[i].length != 0;
    });
    return count;
}

void TextColumn::rotate(const int *rows, size_t count, bool backwards)
{
    m_entries.rotate(rows, count, backwards, [](Entry &to, const Entry &from) { to = from; });
}

void TextColumn::move(int from, int to)
{
    m_entries.moveElement(size_t(from), size_t(to));
}

void TextColumn::assignFrom(const TextColumn &other, int rows)
{
    // A column copying itself builds the copy apart, with the same limit, because clearing its own
    // buffer first would lose the texts it copies from.
    if (&other == this) {
        TextColumn copy(m_maxCharacters);
        copy.assignFrom(*this, rows);
        *this = std::move(copy);
        return;
    }
    const size_t count = size_t(std::clamp(rows, 0, other.size()));
    qsizetype used = 0;
    int nonEmpty = 0;
    other.m_entries.forEachSpan(0, count, [&](const Entry *entries, size_t n, size_t) {
        for (size_t i = 0; i < n; ++i) {
            used += entries[i].length;
            nonEmpty += int(entries[i].length != 0);
        }
    });
    // The room needed is summed before anything is cleared, so a copy that is too large throws
    // with this column unchanged.
    if (used > m_maxCharacters)
        throw std::length_error("The texts of the table are too long to hold.");
    m_entries = RowBlocks<Entry>(count);
    m_chars.clear();
    m_chars.reserve(size_t(used));
    for (size_t r = 0; r < count; ++r) {
        const Entry &source = other.m_entries[r];
        if (source.length == 0)
            continue;
        m_entries[r] = {quint32(m_chars.size()), source.length};
        m_chars.insert(m_chars.end(), other.m_chars.begin() + source.offset,
                       other.m_chars.begin() + source.offset + source.length);
    }
    m_unused = 0;
    m_nonEmpty = nonEmpty;
}

void TextColumn::compact()
{
    assignFrom(*this, size());
}

void TextColumn::makeRoom(qsizetype length)
{
    if (qsizetype(m_chars.size()) + length <= m_maxCharacters)
        return;
    // Example: limit 100, 90 characters held, 30 of them unused, 20 wanted. 110 passes the limit,
    // but 60 in use plus 20 fits, so the buffer is compacted.
    if (m_unused > 0 && qsizetype(m_chars.size()) - m_unused + length <= m_maxCharacters) {
        compact();
        return;
    }
    throw std::length_error("The texts of the table are too long to hold.");
}
