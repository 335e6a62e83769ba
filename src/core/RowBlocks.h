#pragma once

#include "LargeAllocator.h"

#include <QtGlobal>

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

// The rows of a column, indexed like a vector but held in blocks of a fixed
// size, each full block a ring with a start of its own. Moving one row from
// anywhere to anywhere (a row opened or removed at the top of a million)
// shifts the rows inside the blocks at its two ends and passes one row on
// across each full block between, turning that block's ring by one: a few
// thousand moves instead of the bytes of every row below.
//
// The blocks lie one after the other in one buffer that holds just the rows
// and grows like a vector's, so a small grid takes no more than its rows
// and a large one takes its memory in a few large blocks. The last block,
// when not full, starts at its beginning.
template<typename T, int Shift = 12>
class RowBlocks
{
public:
    static constexpr size_t BlockSize = size_t(1) << Shift;

    RowBlocks() = default;
    explicit RowBlocks(size_t count) { resize(count); }

    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }

    T &operator[](size_t i) { return m_items[slot(i)]; }
    const T &operator[](size_t i) const { return m_items[slot(i)]; }

    // New rows hold T's default value; rows cut off are forgotten.
    void resize(size_t count)
    {
        if (count < size() && (count & Mask) != 0)
            unturn(count >> Shift);
        m_items.resize(count);
        m_heads.resize(blocksOf(count), 0);
    }

    // Moves row 'from' to 'to', the rows between shifting by one.
    void moveElement(size_t from, size_t to)
    {
        if (from == to)
            return;
        T moving = std::move((*this)[from]);
        removeAt(from);
        insertAt(to, std::move(moving));
    }

    // Calls f(items, count, first) for stretches of rows lying one after
    // the other in memory that make up rows first..end (exclusive), in
    // order: for scans that need no index arithmetic per row.
    template<typename F>
    void forEachSpan(size_t first, size_t end, F f) const
    {
        end = std::min(end, size());
        for (size_t i = first; i < end;) {
            const size_t block = i >> Shift;
            const size_t start = (m_heads[block] + i) & Mask;
            const size_t count = std::min({end - i, BlockSize - (i & Mask), BlockSize - start});
            f(m_items.data() + (block << Shift) + start, count, i);
            i += count;
        }
    }

    // Calls f(i, row) for each of the rows listed (count of them), in the
    // list's order, each row's place worked out once.
    template<typename F>
    void forEachListed(const int *rows, size_t count, F f) const
    {
        const T *items = m_items.data();
        const quint16 *heads = m_heads.data();
        for (size_t i = 0; i < count; ++i) {
            const size_t row = size_t(rows[i]);
            const size_t block = row >> Shift;
            f(i, items[(block << Shift) | ((heads[block] + row) & Mask)]);
        }
    }

    // Gives each of the rows listed (count of them, in any order) what the
    // next one in the list holds, and the last what the first held; with
    // 'backwards' each takes what the one before holds, the first the
    // last's. 'take(to, from)' copies what is passed along, which may be
    // part of a row. Each row's place is worked out once.
    template<typename Take>
    void rotate(const int *rows, size_t count, bool backwards, Take take)
    {
        if (count < 2)
            return;
        T *items = m_items.data();
        const quint16 *heads = m_heads.data();
        const auto slotOf = [heads](int row) {
            const size_t i = size_t(row);
            const size_t block = i >> Shift;
            return (block << Shift) | ((heads[block] + i) & Mask);
        };
        const ptrdiff_t step = backwards ? -1 : 1;
        const int *next = backwards ? rows + count - 1 : rows;
        size_t to = slotOf(*next);
        T saved;
        take(saved, items[to]);
        for (size_t i = 1; i < count; ++i) {
            next += step;
            const size_t from = slotOf(*next);
            take(items[to], items[from]);
            to = from;
        }
        take(items[to], saved);
    }

private:
    static constexpr size_t Mask = BlockSize - 1;
    static_assert(Shift > 0 && Shift <= 16, "a block's start is held in 16 bits");

    static size_t blocksOf(size_t count) { return (count + Mask) >> Shift; }
    size_t slot(size_t i) const
    {
        const size_t block = i >> Shift;
        return (block << Shift) | ((m_heads[block] + i) & Mask);
    }
    // The slot of a full block's row 'offset', counted from its start.
    size_t slotIn(size_t block, size_t offset) const
    {
        return (block << Shift) | ((m_heads[block] + offset) & Mask);
    }
    // Turns a full block's ring back so that it starts at its beginning (a
    // block that is not full does already).
    void unturn(size_t block)
    {
        if (m_heads[block] == 0)
            return;
        const auto first = m_items.begin() + ptrdiff_t(block << Shift);
        std::rotate(first, first + m_heads[block], first + ptrdiff_t(BlockSize));
        m_heads[block] = 0;
    }

    // Removes row 'position': the rows after it shift up by one.
    void removeAt(size_t position)
    {
        const size_t last = size() - 1;
        const size_t block = position >> Shift;
        const size_t lastBlock = last >> Shift;
        const size_t blockEnd = std::min(last, ((block + 1) << Shift) - 1);
        for (size_t i = position; i < blockEnd; ++i)
            (*this)[i] = std::move((*this)[i + 1]);
        // Each later full block gives its first row to the end of the block
        // before, and its ring turns so that the next row comes first.
        const bool lastFull = ((last + 1) & Mask) == 0;
        const size_t turnedEnd = lastFull ? lastBlock + 1 : lastBlock;
        for (size_t b = block + 1; b < turnedEnd; ++b) {
            m_items[slotIn(b - 1, Mask)] = std::move(m_items[slotIn(b, 0)]);
            m_heads[b] = quint16((m_heads[b] + 1) & Mask);
        }
        if (lastFull) {
            // The last block holds one row less now: it goes back to starting
            // at its beginning, the slot given up at its end.
            unturn(lastBlock);
        } else if (lastBlock > block) {
            const size_t first = lastBlock << Shift;
            m_items[slotIn(lastBlock - 1, Mask)] = std::move(m_items[first]);
            std::move(m_items.begin() + ptrdiff_t(first + 1), m_items.end(),
                      m_items.begin() + ptrdiff_t(first));
        }
        m_items.pop_back();
        m_heads.resize(blocksOf(size()));
    }

    // Opens row 'position' (at most size()) holding 'item'.
    void insertAt(size_t position, T &&item)
    {
        // The last block, not full before, starts at its beginning.
        m_items.emplace_back();
        m_heads.resize(blocksOf(size()), 0);
        const size_t last = size() - 1;
        const size_t block = position >> Shift;
        const size_t lastBlock = last >> Shift;
        if (lastBlock > block) {
            const size_t first = lastBlock << Shift;
            std::move_backward(m_items.begin() + ptrdiff_t(first), m_items.end() - 1, m_items.end());
            m_items[first] = std::move(m_items[slotIn(lastBlock - 1, Mask)]);
        }
        // From there up, each full block takes the last row of the block
        // before as its first, its ring turned back by one.
        for (size_t b = lastBlock - 1; b > block && b < lastBlock; --b) {
            m_heads[b] = quint16((m_heads[b] + Mask) & Mask);
            m_items[slotIn(b, 0)] = std::move(m_items[slotIn(b - 1, Mask)]);
        }
        const size_t blockEnd = std::min(last, ((block + 1) << Shift) - 1);
        for (size_t i = blockEnd; i > position; --i)
            (*this)[i] = std::move((*this)[i - 1]);
        (*this)[position] = std::move(item);
    }

    std::vector<T, LargeAllocator<T>> m_items;
    std::vector<quint16> m_heads;
};
