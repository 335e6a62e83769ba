#pragma once

#include "LargeAllocator.h"
#include "RowBlocks.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

// One column of texts, indexed by row, with the characters of all texts
// held in one buffer. A scan down the column then reads memory in order
// instead of visiting a heap block per row, and moving rows moves small
// fixed-size entries, held in blocks so that a row opened at the top of a
// large table does not move them all. Views handed out stay valid until the
// column next changes.
//
// Texts are written at the end of the buffer, or over the old text when the
// new one is no longer; the buffer is rewritten in row order once the space
// left behind outweighs the texts still in use.
//
// A copy of a column shares its entries (block by block, see RowBlocks) and
// the buffer as a load or a rewrite laid it out. Neither column writes to
// that buffer while the other holds it: texts written meanwhile go to a
// buffer of the writer's own after it, so the first letter typed into one
// of two grids holding the same table copies no column.
class TextColumn
{
public:
    // Entries hold 32-bit offsets, half the size of pointer-wide ones: a
    // table's columns then take less memory and a row inserted or removed
    // moves half as many bytes. No column of a file the editor opens (1 GB
    // at most, a "\x" code four characters a byte) passes this many
    // characters; a change that would is refused with std::length_error,
    // the column left as it was.
    static constexpr qsizetype MaxCharacters = qsizetype(0xFFFFFFFFu);

    TextColumn() = default;
    // A column holding fewer characters (for tests of the limit).
    explicit TextColumn(qsizetype maxCharacters) : m_maxCharacters(maxCharacters) {}
    // A copy shares what it can (see above); one moved from is left empty.
    TextColumn(const TextColumn &) = default;
    TextColumn &operator=(const TextColumn &) = default;
    TextColumn(TextColumn &&other) noexcept { swap(other); }
    TextColumn &operator=(TextColumn &&other) noexcept
    {
        TextColumn gone(other.m_maxCharacters);
        swap(gone);
        swap(other);
        return *this;
    }

    int size() const { return int(m_entries.size()); }
    // New rows are empty; rows cut off are forgotten.
    void resize(int rows);

    QStringView text(int row) const
    {
        const Entry &e = m_entries[size_t(row)];
        return e.length ? QStringView(characters(e.offset), e.length) : QStringView();
    }
    bool isEmpty(int row) const { return m_entries[size_t(row)].length == 0; }

    // Appends to 'rows' the rows from 'first' up to 'end' (exclusive)
    // that hold a text, in order.
    void appendNonEmptyRows(int first, int end, std::vector<int> *rows) const;
    // How many of those there are.
    int countNonEmptyRows(int first, int end) const;
    // How many rows hold a text, kept count of rather than counted.
    int nonEmptyRows() const { return m_nonEmpty; }

    void setText(int row, QStringView text);
    void clear(int row) { setText(row, QStringView()); }
    void swap(TextColumn &other) noexcept;
    void swap(int rowA, int rowB) { std::swap(m_entries.edit(size_t(rowA)), m_entries.edit(size_t(rowB))); }
    // Moves row 'from' to 'to', the rows between shifting by one.
    void move(int from, int to);
    // Gives each of 'rows' (count of them, in any order) the text of the
    // next one in the list, and the last the text the first had; with
    // 'backwards' each takes the text of the one before, the first the
    // last's.
    void rotate(const int *rows, size_t count, bool backwards);

    // Room for 'characters' more characters, made at once.
    void reserveCharacters(qsizetype characters);
    // Room for a text of at most 'length' characters at the end of the
    // buffer; commitText then gives it to row 'row' (which holds no text)
    // with the 'length' characters written there.
    char16_t *appendRoom(qsizetype length)
    {
        makeRoom(length);
        return extend(length, &m_room);
    }
    void commitText(int row, qsizetype length)
    {
        Entry &entry = m_entries.edit(size_t(row));
        m_unused += entry.length;
        m_nonEmpty += int(length != 0) - int(entry.length != 0);
        trim(m_room + length);
        entry = {length ? quint32(m_room) : 0u, quint32(length)};
    }

    // Becomes a copy of the first 'rows' rows of 'other', its texts laid
    // out afresh in row order.
    void assignFrom(const TextColumn &other, int rows);

    // Characters held, in use or not (for tests of the layout).
    qsizetype bufferSize() const { return m_baseSize + qsizetype(m_added.size()); }
    // True while the two columns share every block of entries and hold all
    // their characters in the one laid-out buffer, neither having written
    // since one was copied from the other. (Texts written after that buffer
    // are copied with a column, not shared.)
    bool sharesTextsWith(const TextColumn &other) const;

private:
    struct Entry
    {
        quint32 offset = 0;
        quint32 length = 0;
    };

    using Buffer = std::vector<char16_t, LargeAllocator<char16_t>>;

    const char16_t *characters(quint32 offset) const
    {
        return offset < m_baseSize ? m_baseData + offset
                                   : m_added.data() + (qsizetype(offset) - m_baseSize);
    }
    // Whether the text at 'offset' may be written over: not while a copy
    // shares the buffer it lies in.
    bool writableAt(quint32 offset) const { return offset >= m_baseSize || m_base.use_count() == 1; }
    // Room for 'length' characters at the end, its offset put in
    // 'offset': in the laid-out buffer while that is this column's alone
    // and has the room made already (a load), else after it.
    char16_t *extend(qsizetype length, qsizetype *offset);
    // Cuts the characters back to end at 'end', after an extend.
    void trim(qsizetype end);
    bool holds(const char16_t *p) const;
    void compact();
    // Makes sure 'length' more characters fit under the limit, rewriting
    // the buffer first when that makes them fit; throws when nothing does.
    void makeRoom(qsizetype length);

    RowBlocks<Entry> m_entries;
    // The characters as a load or a rewrite laid them out, then those
    // written since; offsets count through both.
    std::shared_ptr<Buffer> m_base;
    const char16_t *m_baseData = nullptr;
    qsizetype m_baseSize = 0;
    Buffer m_added;
    // Characters of the buffer no entry uses.
    qsizetype m_unused = 0;
    int m_nonEmpty = 0;
    // Where appendRoom made room.
    qsizetype m_room = 0;
    qsizetype m_maxCharacters = MaxCharacters;
};
