#pragma once

#include "LargeAllocator.h"

#include <QtGlobal>

#include <algorithm>
#include <memory>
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
// A copy shares the blocks with its original; whichever of them writes to
// a block first takes a copy of that block alone, so that one letter typed
// into one of two grids holding the same table copies a block, not the
// column. Blocks made together (a table loaded) lie in one buffer from the
// huge-page allocator. A grid of less than a block holds just its rows: its
// one block grows like a vector. The last block, when not full, starts at
// its beginning.
template<typename T, int Shift = 12>
class RowBlocks
{
public:
    static constexpr size_t BlockSize = size_t(1) << Shift;
    using Buffer = std::vector<T, LargeAllocator<T>>;

    RowBlocks() = default;
    explicit RowBlocks(size_t count) { resize(count); }
    // Takes over the rows of 'rows' where they lie, its blocks sharing
    // that buffer: nothing is copied.
    explicit RowBlocks(Buffer &&rows)
    {
        if (rows.empty())
            return;
        const size_t count = rows.size();
        const size_t blocks = blocksOf(count);
        auto buffer = std::make_shared<Buffer>(std::move(rows));
        m_blocks.resize(blocks);
        m_data.resize(blocks);
        m_heads.assign(blocks, 0);
        for (size_t b = 0; b < blocks; ++b) {
            T *items = buffer->data() + (b << Shift);
            const size_t capacity = std::min(BlockSize, count - (b << Shift));
            setBlock(b, std::make_shared<Block>(Block{buffer, items, capacity}));
        }
        m_size = count;
    }
    RowBlocks(const RowBlocks &) = default;
    RowBlocks &operator=(const RowBlocks &) = default;
    RowBlocks(RowBlocks &&other) noexcept { swap(other); }
    RowBlocks &operator=(RowBlocks &&other) noexcept
    {
        RowBlocks gone;
        swap(gone);
        swap(other);
        return *this;
    }
    void swap(RowBlocks &other) noexcept
    {
        m_blocks.swap(other.m_blocks);
        m_data.swap(other.m_data);
        m_heads.swap(other.m_heads);
        std::swap(m_size, other.m_size);
    }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    const T &operator[](size_t i) const { return m_data[i >> Shift][offset(i)]; }
    // Row i for writing: its block is unshared first.
    T &edit(size_t i)
    {
        own(i >> Shift);
        return at(i);
    }

    // New rows hold T's default value; rows cut off are forgotten.
    void resize(size_t count)
    {
        if (count < m_size)
            shrink(count);
        else if (count > m_size)
            grow(count);
    }

    // Moves row 'from' to 'to', the rows between shifting by one.
    void moveElement(size_t from, size_t to)
    {
        if (from == to)
            return;
        T moving = std::move(edit(from));
        removeAt(from);
        insertAt(to, std::move(moving));
    }

    // Opens row 'position' (at most size()) holding 'item'.
    void insert(size_t position, T item) { insertAt(position, std::move(item)); }
    // Removes 'count' rows from 'position' on, the rows below moving up.
    void erase(size_t position, size_t count = 1)
    {
        count = std::min(count, size() - std::min(position, size()));
        if (count == 1) {
            removeAt(position);
        } else if (count > 1) {
            // Each row below moves once, as in a vector.
            const size_t end = size();
            if (position + count < end)
                ownBlocks(position >> Shift, (end - 1) >> Shift);
            for (size_t i = position; i + count < end; ++i)
                at(i) = std::move(at(i + count));
            shrink(end - count);
        }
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
            f(m_data[block] + start, count, i);
            i += count;
        }
    }

    // Calls f(i, row) for each of the rows listed (count of them), in the
    // list's order, each row's place worked out once.
    template<typename F>
    void forEachListed(const int *rows, size_t count, F f) const
    {
        T *const *data = m_data.data();
        const quint16 *heads = m_heads.data();
        for (size_t i = 0; i < count; ++i) {
            const size_t row = size_t(rows[i]);
            const size_t block = row >> Shift;
            f(i, static_cast<const T &>(data[block][(heads[block] + row) & Mask]));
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
        const auto [lowest, highest] = std::minmax_element(rows, rows + count);
        ownBlocks(size_t(*lowest) >> Shift, size_t(*highest) >> Shift);
        T *const *data = m_data.data();
        const quint16 *heads = m_heads.data();
        const auto slotOf = [data, heads](int row) -> T & {
            const size_t i = size_t(row);
            const size_t block = i >> Shift;
            return data[block][(heads[block] + i) & Mask];
        };
        const ptrdiff_t step = backwards ? -1 : 1;
        const int *next = backwards ? rows + count - 1 : rows;
        T *to = &slotOf(*next);
        T saved;
        take(saved, *to);
        for (size_t i = 1; i < count; ++i) {
            next += step;
            T *from = &slotOf(*next);
            take(*to, *from);
            to = from;
        }
        take(*to, saved);
    }

    // True when the two hold the same rows in the very same blocks, as a
    // copy does until either writes.
    bool sharesEveryBlockWith(const RowBlocks &other) const
    {
        return m_size == other.m_size && m_heads == other.m_heads && m_blocks == other.m_blocks;
    }

private:
    static constexpr size_t Mask = BlockSize - 1;
    static_assert(Shift > 0 && Shift <= 16, "a block's start is held in 16 bits");
    // The slots of one block, in a buffer that may hold other blocks too.
    // The copies that share the block share this.
    struct Block
    {
        std::shared_ptr<Buffer> buffer;
        T *items = nullptr;
        size_t capacity = 0;
    };

    static size_t blocksOf(size_t count) { return (count + Mask) >> Shift; }
    size_t offset(size_t i) const { return (m_heads[i >> Shift] + i) & Mask; }
    // Row i, its block owned already.
    T &at(size_t i) { return m_data[i >> Shift][offset(i)]; }
    // A full block's row 'offset', counted from its start.
    T &atIn(size_t block, size_t k) { return m_data[block][(m_heads[block] + k) & Mask]; }
    size_t rowsIn(size_t block) const { return std::min(BlockSize, m_size - (block << Shift)); }

    static std::shared_ptr<Block> makeBlock(size_t capacity)
    {
        auto buffer = std::make_shared<Buffer>(capacity);
        T *items = buffer->data();
        return std::make_shared<Block>(Block{std::move(buffer), items, capacity});
    }
    void setBlock(size_t block, std::shared_ptr<Block> made)
    {
        m_data[block] = made->items;
        m_blocks[block] = std::move(made);
    }
    // Takes a block of its own for 'block' when a copy shares it, with room
    // for 'capacity' slots at least (a block not full grows like a vector).
    void own(size_t block, size_t capacity = 0)
    {
        const bool shared = m_blocks[block].use_count() > 1;
        const size_t held = m_blocks[block]->capacity;
        if (!shared && held >= capacity)
            return;
        const size_t rows = rowsIn(block);
        const size_t room = held >= capacity ? held : std::min(BlockSize, std::max(capacity, 2 * held));
        std::shared_ptr<Block> made = makeBlock(room);
        // Slot for slot: a full block keeps its ring as it is, and one not
        // full starts at its beginning anyway.
        T *from = m_data[block];
        if (shared)
            std::copy(from, from + rows, made->items);
        else
            std::move(from, from + rows, made->items);
        setBlock(block, std::move(made));
    }
    void ownBlocks(size_t first, size_t last)
    {
        for (size_t b = first; b <= last; ++b)
            own(b);
    }
    // Turns a full block's ring back so that it starts at its beginning (a
    // block that is not full does already).
    void unturn(size_t block)
    {
        if (m_heads[block] == 0)
            return;
        own(block);
        T *items = m_data[block];
        std::rotate(items, items + m_heads[block], items + BlockSize);
        m_heads[block] = 0;
    }

    void shrink(size_t count)
    {
        const size_t blocks = blocksOf(count);
        const size_t rows = count & Mask;
        if (rows != 0) {
            const size_t last = count >> Shift;
            unturn(last);
            // Rows cut let go of what they hold now where no copy sees them;
            // elsewhere the slots are emptied when the rows come back.
            if (m_blocks[last].use_count() == 1) {
                const size_t held = rowsIn(last);
                std::fill(m_data[last] + rows, m_data[last] + held, T());
            }
        }
        m_blocks.resize(blocks);
        m_data.resize(blocks);
        m_heads.resize(blocks);
        m_size = count;
    }

    void grow(size_t count)
    {
        if ((m_size & Mask) != 0) {
            // The last block, not full, is filled up first, its slots past
            // the old end emptied: a row cut earlier may have left them.
            const size_t block = m_size >> Shift;
            const size_t end = std::min(count, (block + 1) << Shift);
            own(block, end - (block << Shift));
            std::fill(m_data[block] + (m_size & Mask), m_data[block] + (end - (block << Shift)), T());
            m_size = end;
        }
        if (count == m_size)
            return;
        const size_t first = m_size >> Shift;
        const size_t blocks = blocksOf(count);
        m_blocks.resize(blocks);
        m_data.resize(blocks);
        m_heads.resize(blocks, 0);
        if (blocks - first == 1) {
            // A first block holds just its rows; a later one is made whole,
            // as rows come one at a time.
            setBlock(first, makeBlock(first == 0 ? count : BlockSize));
        } else {
            // Blocks made together share one buffer.
            auto buffer = std::make_shared<Buffer>((blocks - first) << Shift);
            for (size_t b = first; b < blocks; ++b) {
                T *items = buffer->data() + ((b - first) << Shift);
                setBlock(b, std::make_shared<Block>(Block{buffer, items, BlockSize}));
            }
        }
        m_size = count;
    }

    // Removes row 'position': the rows after it shift up by one.
    void removeAt(size_t position)
    {
        const size_t last = size() - 1;
        const size_t block = position >> Shift;
        const size_t lastBlock = last >> Shift;
        ownBlocks(block, lastBlock);
        const size_t blockEnd = std::min(last, ((block + 1) << Shift) - 1);
        for (size_t i = position; i < blockEnd; ++i)
            at(i) = std::move(at(i + 1));
        // Each later full block gives its first row to the end of the block
        // before, and its ring turns so that the next row comes first.
        const bool lastFull = ((last + 1) & Mask) == 0;
        const size_t turnedEnd = lastFull ? lastBlock + 1 : lastBlock;
        for (size_t b = block + 1; b < turnedEnd; ++b) {
            atIn(b - 1, Mask) = std::move(atIn(b, 0));
            m_heads[b] = quint16((m_heads[b] + 1) & Mask);
        }
        if (lastFull) {
            // The last block holds one row less now: it goes back to starting
            // at its beginning, the slot given up at its end.
            unturn(lastBlock);
        } else if (lastBlock > block) {
            T *items = m_data[lastBlock];
            atIn(lastBlock - 1, Mask) = std::move(items[0]);
            std::move(items + 1, items + rowsIn(lastBlock), items);
        }
        m_data[lastBlock][last & Mask] = T();
        m_size = last;
        if ((last & Mask) == 0)
            shrink(last);
    }

    // Opens row 'position' (at most size()) holding 'item'.
    void insertAt(size_t position, T &&item)
    {
        // The last block, not full before, starts at its beginning.
        grow(m_size + 1);
        const size_t last = size() - 1;
        const size_t block = position >> Shift;
        const size_t lastBlock = last >> Shift;
        ownBlocks(block, lastBlock);
        if (lastBlock > block) {
            T *items = m_data[lastBlock];
            std::move_backward(items, items + (last & Mask), items + (last & Mask) + 1);
            items[0] = std::move(atIn(lastBlock - 1, Mask));
        }
        // From there up, each full block takes the last row of the block
        // before as its first, its ring turned back by one.
        for (size_t b = lastBlock - 1; b > block && b < lastBlock; --b) {
            m_heads[b] = quint16((m_heads[b] + Mask) & Mask);
            atIn(b, 0) = std::move(atIn(b - 1, Mask));
        }
        const size_t blockEnd = std::min(last, ((block + 1) << Shift) - 1);
        for (size_t i = blockEnd; i > position; --i)
            at(i) = std::move(at(i - 1));
        at(position) = std::move(item);
    }

    std::vector<std::shared_ptr<Block>> m_blocks;
    // Where each block's slots are, for reads without a look at the block.
    std::vector<T *> m_data;
    std::vector<quint16> m_heads;
    size_t m_size = 0;
};
