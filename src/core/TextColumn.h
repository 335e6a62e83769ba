#pragma once

#include "LargeAllocator.h"
#include "RowBlocks.h"

#include <QString>
#include <QStringView>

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

    int size() const { return int(m_entries.size()); }
    // New rows are empty; rows cut off are forgotten.
    void resize(int rows);

    QStringView text(int row) const
    {
        const Entry &e = m_entries[size_t(row)];
        return e.length ? QStringView(m_chars.data() + e.offset, e.length) : QStringView();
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
    void swap(int rowA, int rowB) { std::swap(m_entries[size_t(rowA)], m_entries[size_t(rowB)]); }
    // Moves row 'from' to 'to', the rows between shifting by one.
    void move(int from, int to);
    // Gives each of 'rows' (count of them, in any order) the text of the
    // next one in the list, and the last the text the first had; with
    // 'backwards' each takes the text of the one before, the first the
    // last's.
    void rotate(const int *rows, size_t count, bool backwards);

    // Room for 'characters' more characters, made at once.
    void reserveCharacters(qsizetype characters)
    {
        m_chars.reserve(m_chars.size() + size_t(characters));
    }
    // Room for a text of at most 'length' characters at the end of the
    // buffer; commitText then gives it to row 'row' (which holds no text)
    // with the 'length' characters written there.
    char16_t *appendRoom(qsizetype length)
    {
        makeRoom(length);
        m_room = qsizetype(m_chars.size());
        m_chars.resize(size_t(m_room + length));
        return m_chars.data() + m_room;
    }
    void commitText(int row, qsizetype length)
    {
        Entry &entry = m_entries[size_t(row)];
        m_unused += entry.length;
        m_nonEmpty += int(length != 0) - int(entry.length != 0);
        m_chars.resize(size_t(m_room + length));
        entry = {length ? quint32(m_room) : 0u, quint32(length)};
    }

    // Becomes a copy of the first 'rows' rows of 'other', its texts laid
    // out afresh in row order.
    void assignFrom(const TextColumn &other, int rows);

    // Characters held, in use or not (for tests of the layout).
    qsizetype bufferSize() const { return qsizetype(m_chars.size()); }

private:
    struct Entry
    {
        quint32 offset = 0;
        quint32 length = 0;
    };

    void compact();
    // Makes sure 'length' more characters fit under the limit, rewriting
    // the buffer first when that makes them fit; throws when nothing does.
    void makeRoom(qsizetype length);

    RowBlocks<Entry> m_entries;
    std::vector<char16_t, LargeAllocator<char16_t>> m_chars;
    // Characters of the buffer no entry uses.
    qsizetype m_unused = 0;
    int m_nonEmpty = 0;
    // Where appendRoom made room.
    qsizetype m_room = 0;
    qsizetype m_maxCharacters = MaxCharacters;
};
