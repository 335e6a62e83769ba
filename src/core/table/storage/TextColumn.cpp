/*
 * Keeps a column's texts as entries (offset and length) in RowBlocks that point into one character
 * space: a base buffer that copies may share, then an added buffer. An offset at or past
 * m_baseSize addresses the added buffer at that offset less m_baseSize. m_nonEmpty counts rows
 * with a text and m_unused counts characters no entry uses. When too many characters go unused,
 * compact rewrites everything through assignFrom. makeRoom keeps the space within m_maxCharacters,
 * compacting it or throwing length_error.
 */
#include "TextColumn.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {
// Below this many unused characters the buffer is never rewritten, so that
// typing into a small grid does not rewrite it at every key; a buffer laid
// out of fewer characters grows like a vector.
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
            for (size_t i = from; i < to; ++i) {
                // The row is written on every pass, but kept only moves past a row with a text, so
                // the next row overwrites an empty one; rows 7 (text), 8 (empty), 9 (text) leave
                // found holding 7 and 9.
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
    // Rows past the new count are dropped: their characters become unused and they leave the
    // non-empty count before the resize cuts them.
    m_entries.forEachSpan(count, m_entries.size(), [this](const Entry *entries, size_t n, size_t) {
        for (size_t i = 0; i < n; ++i) {
            m_unused += entries[i].length;
            m_nonEmpty -= int(entries[i].length != 0);
        }
    });
    m_entries.resize(count);
    // With no rows left, no entry points into any buffer, so both buffers go and nothing is
    // unused.
    if (count == 0) {
        m_base.reset();
        m_baseData = nullptr;
        m_baseSize = 0;
        m_added = Buffer();
        m_unused = 0;
    }
}

void TextColumn::reserveCharacters(qsizetype characters)
{
    // The base is reserved in place only when nothing follows it and no copy shares it; otherwise
    // the room goes to the added buffer.
    if (m_added.empty() && (!m_base || m_base.use_count() == 1)) {
        if (!m_base)
            m_base = std::make_shared<Buffer>();
        m_base->reserve(size_t(m_baseSize + characters));
        m_baseData = m_base->data();
    } else {
        m_added.reserve(m_added.size() + size_t(characters));
    }
}

char16_t *TextColumn::extend(qsizetype length, qsizetype *offset)
{
    // A large buffer without the room is not grown: that would copy all of
    // it for one text.
    if (m_added.empty() && (!m_base || m_base.use_count() == 1)
        && (m_baseSize + length <= CompactFloor || qsizetype(m_base->capacity()) - m_baseSize >= length)) {
        if (!m_base)
            m_base = std::make_shared<Buffer>();
        *offset = m_baseSize;
        // The base grows in place while it stays within CompactFloor characters or already has the
        // capacity; m_baseData is refreshed because the resize may reallocate.
        m_baseSize += length;
        m_base->resize(size_t(m_baseSize));
        m_baseData = m_base->data();
        return m_base->data() + *offset;
    }
    *offset = bufferSize();
    m_added.resize(m_added.size() + size_t(length));
    return m_added.data() + (*offset - m_baseSize);
}

void TextColumn::trim(qsizetype end)
{
    if (m_added.empty()) {
        // A cut falls in the base only when nothing was added; otherwise end is an offset in the
        // whole space and must be at least m_baseSize.
        m_baseSize = end;
        if (m_base)
            m_base->resize(size_t(end));
    } else {
        m_added.resize(size_t(end - m_baseSize));
    }
}

bool TextColumn::holds(const char16_t *p) const
{
    const auto within = [p](const char16_t *data, qsizetype size) {
        // An empty range never holds p, which keeps a null base from matching.
        return size > 0 && p >= data && p < data + size;
    };
    return within(m_baseData, m_baseSize) || within(m_added.data(), qsizetype(m_added.size()));
}

void TextColumn::setText(int row, QStringView text)
{
    const qsizetype length = text.size();
    // An empty row stays as it is, and a block shared with a copy stays
    // shared.
    if (length == 0 && isEmpty(row))
        return;
    Entry &entry = m_entries.edit(size_t(row));
    m_nonEmpty += int(length != 0) - int(entry.length != 0);
    // A text no longer than the old one is written over it where writableAt allows; shrinking five
    // characters to three writes three and leaves two unused.
    if (length <= entry.length && (length == 0 || writableAt(entry.offset))) {
        // Written over the old text; a view of this column's own buffer may
        // overlap it.
        if (length > 0) {
            std::memmove(const_cast<char16_t *>(characters(entry.offset)), text.utf16(),
                         size_t(length) * sizeof(char16_t));
        }
        m_unused += entry.length - length;
        entry.length = length;
        if (length == 0)
            entry.offset = 0;
    } else {
        // makeRoom may rewrite the buffer, so the text is copied first when it lies in this
        // column's own buffer.
        if (bufferSize() + length > m_maxCharacters || holds(text.utf16())) {
            // Rewriting the buffer, or growing it, would move a text this
            // column holds.
            const QString copy = text.toString();
            // The count change made above is undone, because the recursive call makes it again.
            m_nonEmpty -= int(length != 0) - int(entry.length != 0);
            makeRoom(length);
            setText(row, copy);
            return;
        }
        qsizetype offset = 0;
        std::memcpy(extend(length, &offset), text.utf16(), size_t(length) * sizeof(char16_t));
        // The old characters become unused, and the entry points to the new ones.
        m_unused += entry.length;
        entry.offset = quint32(offset);
        entry.length = quint32(length);
    }
    // Compaction needs more than CompactFloor characters unused, and more unused than used: with
    // 200000 held and 120000 unused, it runs.
    if (m_unused > CompactFloor && m_unused > bufferSize() - m_unused)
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
    // The copy is built separately because assignFrom reads the other column's buffers while it
    // replaces its own.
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
    // The throw comes before any member changes, so the column stays as it was.
    if (used > m_maxCharacters)
        throw std::length_error("The texts of the table are too long to hold.");
    RowBlocks<Entry> entries(count);
    auto base = std::make_shared<Buffer>();
    base->reserve(size_t(used));
    // Texts are laid out in row order with no gaps, so nothing is unused afterward.
    for (size_t r = 0; r < count; ++r) {
        const Entry &source = other.m_entries[r];
        if (source.length == 0)
            continue;
        entries.edit(r) = {quint32(base->size()), source.length};
        const char16_t *chars = other.characters(source.offset);
        base->insert(base->end(), chars, chars + source.length);
    }
    m_entries = std::move(entries);
    m_base = std::move(base);
    m_baseData = m_base->data();
    m_baseSize = qsizetype(m_base->size());
    m_added = Buffer();
    m_unused = 0;
    m_nonEmpty = nonEmpty;
}

bool TextColumn::sharesTextsWith(const TextColumn &other) const
{
    // Sharing is reported only when every entry block and the base are the same, the base sizes
    // are equal and neither column has added characters.
    return m_entries.sharesEveryBlockWith(other.m_entries) && m_base == other.m_base
            && m_baseSize == other.m_baseSize && m_added.empty() && other.m_added.empty();
}

void TextColumn::swap(TextColumn &other) noexcept
{
    m_entries.swap(other.m_entries);
    m_base.swap(other.m_base);
    std::swap(m_baseData, other.m_baseData);
    std::swap(m_baseSize, other.m_baseSize);
    m_added.swap(other.m_added);
    std::swap(m_unused, other.m_unused);
    std::swap(m_nonEmpty, other.m_nonEmpty);
    std::swap(m_room, other.m_room);
    std::swap(m_maxCharacters, other.m_maxCharacters);
}

void TextColumn::compact()
{
    // Rewriting the column onto itself keeps every row's text and drops its unused characters.
    assignFrom(*this, size());
}

void TextColumn::makeRoom(qsizetype length)
{
    if (bufferSize() + length <= m_maxCharacters)
        return;
    // With a limit of 1000, 950 held, 100 unused and a text of 100, the text cannot fit as things
    // are, but it fits after compaction, since 850 + 100 ≤ 1000.
    if (m_unused > 0 && bufferSize() - m_unused + length <= m_maxCharacters) {
        compact();
        return;
    }
    throw std::length_error("The texts of the table are too long to hold.");
}
