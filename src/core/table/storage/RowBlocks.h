#pragma once

#include "LargeAllocator.h"

#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// What a block's bias (RowBlocks::addFrom) adds to one of its rows: nothing
// unless a row type says otherwise by a specialization, with Used set.
template<typename T>
struct RowBias
{
    static constexpr bool Used = false;
    static void add(T &, qint32) {}
};

// The rows of a column, indexed like a vector but held in blocks of
// between half and twice BlockSize rows (the last may hold fewer). A row
// opened or removed anywhere shifts the rows of its own block only: the
// blocks after it keep their rows where they are, and only the table of
// where each block starts changes. A block grown past twice BlockSize
// splits in two; one shrunk below half of it takes rows from the next.
// A table of pages, each half a block long, keeps where each page's rows
// lie (in the block it starts in, then the next), so that a read takes
// one look-up before the row. Rows are counted in 32 bits there, as the
// grids count them in int.
//
// A copy shares the blocks with its original; whichever of them writes to
// a block first takes a copy of that block alone, so that one letter typed
// or one row opened in one of two grids holding the same table copies a
// block, not the column. Blocks made together (a table loaded) lie in one
// buffer from the huge-page allocator. A grid of less than a block holds
// just its rows: its one block grows like a vector.
//
// For a row type with a RowBias, each block also keeps a bias that its rows
// read as added to them (biasAt): adding to every row from one on then
// writes the rows of one block and the biases of the blocks after it.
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
        auto buffer = std::make_shared<Buffer>(std::move(rows));
        for (size_t start = 0; start < count; start += BlockSize) {
            const size_t n = std::min(BlockSize, count - start);
            appendBlock(std::make_shared<Block>(Block{buffer, buffer->data() + start, n}), n);
        }
        rebuildPages(0);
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
        m_starts.swap(other.m_starts);
        m_pages.swap(other.m_pages);
        m_bias.swap(other.m_bias);
    }

    size_t size() const { return m_starts.empty() ? 0 : m_starts.back(); }
    bool empty() const { return size() == 0; }

    const T &operator[](size_t i) const
    {
        const Page &page = m_pages[i >> PageShift];
        return i < page.split ? page.first[i - page.firstStart] : page.second[i - page.split];
    }
    // Row i for writing: its block is unshared first.
    T &edit(size_t i)
    {
        const size_t b = blockOf(i);
        if (own(b))
            refreshPagesOf(b);
        return m_data[b][i - m_starts[b]];
    }

    // New rows hold T's default value; rows cut off are forgotten.
    void resize(size_t count)
    {
        if (count < size())
            shrink(count);
        else if (count > size())
            grow(count);
    }

    // Moves row 'from' to 'to', the rows between shifting by one.
    void moveElement(size_t from, size_t to)
    {
        if (from == to)
            return;
        T moving = std::move(edit(from));
        RowBias<T>::add(moving, m_bias[blockOf(from)]);
        removeAt(from);
        insertAt(to, std::move(moving));
    }

    // Opens row 'position' (at most size()) holding 'item', biased as if
    // outside any block.
    void insert(size_t position, T item) { insertAt(position, std::move(item)); }
    // Removes 'count' rows from 'position' on, the rows below moving up.
    void erase(size_t position, size_t count = 1)
    {
        count = std::min(count, size() - std::min(position, size()));
        if (count == 1)
            removeAt(position);
        else if (count > 1)
            eraseRange(position, position + count);
    }

    // Calls f(items, count, first) for stretches of rows lying one after
    // the other in memory that make up rows first..end (exclusive), in
    // order: for scans that need no index arithmetic per row.
    template<typename F>
    void forEachSpan(size_t first, size_t end, F f) const
    {
        end = std::min(end, size());
        if (first >= end)
            return;
        for (size_t b = blockOf(first), i = first; i < end; ++b) {
            const size_t count = std::min(end, m_starts[b + 1]) - i;
            f(m_data[b] + (i - m_starts[b]), count, i);
            i += count;
        }
    }

    // Calls f(i, row, bias) for each of the rows listed (count of them),
    // in the list's order; fastest when they ascend.
    template<typename F>
    void forEachListed(const int *rows, size_t count, F f) const
    {
        Cursor cursor;
        for (size_t i = 0; i < count; ++i) {
            const T &item = slotOf(size_t(rows[i]), cursor);
            f(i, item, m_bias[cursor.block]);
        }
    }

    // Row i and the rows after it in its block, *count of them in all: for
    // walks over two columns at once.
    const T *spanAt(size_t i, size_t *count) const
    {
        const size_t b = blockOf(i);
        *count = m_starts[b + 1] - i;
        return m_data[b] + (i - m_starts[b]);
    }

    // The bias row i reads as added to it (0 without a RowBias).
    qint32 biasAt(size_t i) const { return m_bias[blockOf(i)]; }
    // Adds 'delta' to rows first..size()-1 (RowBias<T>::add), wrapping
    // round: the rows of first's block are written, the blocks after it
    // take it in their bias.
    void addFrom(size_t first, qint32 delta)
    {
        static_assert(RowBias<T>::Used, "a bias needs a row type that takes it");
        if (first >= size() || delta == 0)
            return;
        size_t b = blockOf(first);
        if (first != m_starts[b]) {
            if (own(b))
                refreshPagesOf(b);
            T *items = m_data[b];
            for (size_t i = first - m_starts[b], end = rowsIn(b); i < end; ++i)
                RowBias<T>::add(items[i], delta);
            ++b;
        }
        for (; b < blockCount(); ++b)
            m_bias[b] = wrapped(m_bias[b], delta);
    }

    // Gives each of the rows listed (count of them, in any order) what the
    // next one in the list holds, and the last what the first held; with
    // 'backwards' each takes what the one before holds, the first the
    // last's. 'take(to, from)' copies what is passed along, which may be
    // part of a row.
    template<typename Take>
    void rotate(const int *rows, size_t count, bool backwards, Take take)
    {
        if (count < 2)
            return;
        const auto [lowest, highest] = std::minmax_element(rows, rows + count);
        const size_t firstBlock = blockOf(size_t(*lowest));
        const size_t lastBlock = blockOf(size_t(*highest));
        ownRange(firstBlock, lastBlock);
        // What passes between blocks is taken without their biases.
        for (size_t b = firstBlock; b <= lastBlock; ++b)
            foldBias(b);
        Cursor cursor;
        const ptrdiff_t step = backwards ? -1 : 1;
        const int *next = backwards ? rows + count - 1 : rows;
        T *to = &slotOf(size_t(*next), cursor);
        T saved;
        take(saved, *to);
        for (size_t i = 1; i < count; ++i) {
            next += step;
            T *from = &slotOf(size_t(*next), cursor);
            take(*to, *from);
            to = from;
        }
        take(*to, saved);
    }

    // True when the two hold the same rows in the very same blocks, as a
    // copy does until either writes.
    bool sharesEveryBlockWith(const RowBlocks &other) const
    {
        return m_starts == other.m_starts && m_blocks == other.m_blocks && m_bias == other.m_bias;
    }

private:
    static constexpr size_t MinRows = BlockSize / 2;
    static constexpr size_t MaxRows = BlockSize * 2;
    // A page is as long as the shortest block but the last, so it starts in
    // one block and ends in that one or the next.
    static constexpr int PageShift = Shift - 1;
    static_assert(Shift > 0, "a page is half a block");
    // The slots of one block, in a buffer that may hold other blocks too.
    // The copies that share the block share this.
    struct Block
    {
        std::shared_ptr<Buffer> buffer;
        T *items = nullptr;
        size_t capacity = 0;
    };

    // Where the rows of a page lie: in the block it starts in, up to
    // 'split', then in the next. Kept beside the blocks so that a read
    // takes one look-up before the row itself.
    struct Page
    {
        T *first = nullptr;
        T *second = nullptr;
        quint32 firstStart = 0;
        quint32 split = 0;
        quint32 block = 0;
    };

    size_t blockOf(size_t i) const
    {
        const Page &page = m_pages[i >> PageShift];
        return page.block + (i >= page.split ? 1 : 0);
    }
    // The block a walk over listed rows was last in: rows that follow one
    // another closely are found without the page table.
    struct Cursor
    {
        size_t block = 0;
        size_t start = 0;
        size_t end = 0;
    };
    T &slotOf(size_t row, Cursor &cursor) const
    {
        if (row - cursor.start >= cursor.end - cursor.start) {
            cursor.block = blockOf(row);
            cursor.start = m_starts[cursor.block];
            cursor.end = m_starts[cursor.block + 1];
        }
        return m_data[cursor.block][row - cursor.start];
    }

    size_t blockCount() const { return m_blocks.size(); }

    static qint32 wrapped(qint32 value, qint32 delta) { return qint32(quint32(value) + quint32(delta)); }
    static qint32 difference(qint32 a, qint32 b) { return qint32(quint32(a) - quint32(b)); }
    // Adds block b's bias to its rows, which it then no longer has. The
    // block must be this one's own.
    void foldBias(size_t b)
    {
        if (m_bias[b] == 0)
            return;
        T *items = m_data[b];
        for (size_t i = 0, end = rowsIn(b); i < end; ++i)
            RowBias<T>::add(items[i], m_bias[b]);
        m_bias[b] = 0;
    }
    size_t rowsIn(size_t b) const { return m_starts[b + 1] - m_starts[b]; }

    static std::shared_ptr<Block> makeBlock(size_t capacity)
    {
        auto buffer = std::make_shared<Buffer>(capacity);
        T *items = buffer->data();
        return std::make_shared<Block>(Block{std::move(buffer), items, capacity});
    }
    void appendBlock(std::shared_ptr<Block> made, size_t rows)
    {
        if (m_starts.empty())
            m_starts.push_back(0);
        m_data.push_back(made->items);
        m_blocks.push_back(std::move(made));
        m_bias.push_back(0);
        m_starts.push_back(m_starts.back() + rows);
    }
    void setBlock(size_t b, std::shared_ptr<Block> made)
    {
        m_data[b] = made->items;
        m_blocks[b] = std::move(made);
    }
    // After block b took other slots outside a change of the blocks: the
    // pages that start in it or in the one before.
    void refreshPagesOf(size_t b)
    {
        const size_t first = b == 0 ? 0 : m_starts[b - 1] >> PageShift;
        const size_t end = ((m_starts[b + 1] - 1) >> PageShift) + 1;
        for (size_t p = first; p < end; ++p)
            setPage(p, m_pages[p].block);
    }
    void setPage(size_t p, size_t b)
    {
        Page &page = m_pages[p];
        page.block = quint32(b);
        page.first = m_data[b];
        page.firstStart = quint32(m_starts[b]);
        page.split = quint32(m_starts[b + 1]);
        page.second = b + 1 < blockCount() ? m_data[b + 1] : nullptr;
    }
    // Drops blocks first..last (exclusive): the block after them starts
    // where 'first' did, until the caller says otherwise.
    void eraseBlocks(size_t first, size_t last)
    {
        m_blocks.erase(m_blocks.begin() + ptrdiff_t(first), m_blocks.begin() + ptrdiff_t(last));
        m_data.erase(m_data.begin() + ptrdiff_t(first), m_data.begin() + ptrdiff_t(last));
        m_bias.erase(m_bias.begin() + ptrdiff_t(first), m_bias.begin() + ptrdiff_t(last));
        m_starts.erase(m_starts.begin() + ptrdiff_t(first + 1), m_starts.begin() + ptrdiff_t(last + 1));
    }
    // The blocks after b moved by 'delta' rows.
    void shiftStarts(size_t b, ptrdiff_t delta)
    {
        for (size_t k = b + 1; k < m_starts.size(); ++k)
            m_starts[k] = size_t(ptrdiff_t(m_starts[k]) + delta);
    }
    // The pages from the block before b on; the blocks before that are as
    // they were.
    void rebuildPages(size_t b)
    {
        const size_t total = size();
        constexpr size_t PageRows = size_t(1) << PageShift;
        m_pages.resize((total + PageRows - 1) >> PageShift);
        if (total == 0)
            return;
        b = std::min(b, blockCount() - 1);
        b = b == 0 ? 0 : b - 1;
        for (size_t p = (m_starts[b] + PageRows - 1) >> PageShift; p < m_pages.size(); ++p) {
            const size_t row = p << PageShift;
            while (row >= m_starts[b + 1])
                ++b;
            setPage(p, b);
        }
    }

    // Takes a block of its own for b when a copy shares it, with room for
    // 'capacity' slots at least (grown like a vector, up to MaxRows). True
    // when it took other slots: the pages then need telling, which a
    // change of the blocks does at its end.
    bool own(size_t b, size_t capacity = 0)
    {
        const bool shared = m_blocks[b].use_count() > 1;
        const size_t held = m_blocks[b]->capacity;
        if (!shared && held >= capacity)
            return false;
        const size_t rows = rowsIn(b);
        const size_t room = held >= capacity ? held : std::max(capacity, std::min(MaxRows, 2 * held));
        std::shared_ptr<Block> made = makeBlock(room);
        T *from = m_data[b];
        if (shared)
            std::copy(from, from + rows, made->items);
        else
            std::move(from, from + rows, made->items);
        setBlock(b, std::move(made));
        return true;
    }
    // Takes blocks of its own for blocks first..last: those a copy shares
    // are copied into one buffer, which for many blocks (a pass over the
    // rows below a change, the first after a copy) comes from the
    // huge-page allocator instead of a fresh heap block for each.
    void ownRange(size_t first, size_t last);
    // Lets go of what slots from..to of block b hold, when no copy sees
    // them; elsewhere they are emptied when rows come back.
    void release(size_t b, size_t from, size_t to)
    {
        if (m_blocks[b].use_count() == 1)
            std::fill(m_data[b] + from, m_data[b] + to, T());
    }

    void shrink(size_t count);

    void grow(size_t count);

    // Gives block b, short of MinRows and not the last, rows of the next:
    // all of them when they fit in one block, else enough to hold
    // BlockSize.
    void refill(size_t b);
    // Keeps every block but the last at MinRows or more, from b on.
    void refillFrom(size_t b);

    // Splits block b, holding MaxRows, in two of BlockSize each.
    void split(size_t b);

    // Removes row 'position': the rows after it in its block shift up.
    void removeAt(size_t position);

    // Rows first..end (exclusive), more than one, out.
    void eraseRange(size_t first, size_t end);

    // Opens row 'position' (at most size()) holding 'item'.
    void insertAt(size_t position, T &&item);

    std::vector<std::shared_ptr<Block>> m_blocks;
    // Where each block's slots are, for reads without a look at the block.
    std::vector<T *> m_data;
    // Row each block starts at, and the row count last.
    std::vector<size_t> m_starts;
    // Where each page of rows lies.
    std::vector<Page> m_pages;
    // What each block's rows read as added to them (RowBias).
    std::vector<qint32> m_bias;
};

#include "RowBlocksChanges.h"
