#pragma once

// How the blocks of a RowBlocks change shape as rows come and go: blocks
// owned before a write, grown and shrunk, refilled from the next one below
// half a block, split at twice one, rows opened, removed and erased in
// ranges. Included at the end of RowBlocks.h, whose class declares them;
// inline as they were in the class.

template<typename T, int Shift>
inline void RowBlocks<T, Shift>::ownRange(size_t first, size_t last)
{
    size_t rows = 0;
    size_t shared = 0;
    for (size_t b = first; b <= last; ++b) {
        if (m_blocks[b].use_count() > 1) {
            rows += rowsIn(b);
            ++shared;
        }
    }
    if (shared < 2) {
        for (size_t b = first; b <= last; ++b) {
            if (own(b))
                refreshPagesOf(b);
        }
        return;
    }
    auto buffer = std::make_shared<Buffer>(rows);
    T *items = buffer->data();
    for (size_t b = first; b <= last; ++b) {
        if (m_blocks[b].use_count() == 1)
            continue;
        const size_t n = rowsIn(b);
        std::copy(m_data[b], m_data[b] + n, items);
        setBlock(b, std::make_shared<Block>(Block{buffer, items, n}));
        items += n;
    }
    rebuildPages(first);
}

template<typename T, int Shift>
inline void RowBlocks<T, Shift>::shrink(size_t count)
{
    if (count == 0) {
        *this = RowBlocks();
        return;
    }
    const size_t last = blockOf(count - 1);
    release(last, count - m_starts[last], rowsIn(last));
    eraseBlocks(last + 1, blockCount());
    m_starts.back() = count;
    rebuildPages(last);
}

template<typename T, int Shift>
inline void RowBlocks<T, Shift>::grow(size_t count)
{
    const size_t old = size();
    size_t from = 0;
    if (old != 0) {
        // The last block is filled up to a block's size first, its slots
        // past the old end emptied: a row cut earlier may have left them.
        const size_t last = blockCount() - 1;
        const size_t rows = rowsIn(last);
        if (rows < BlockSize) {
            const size_t end = std::min(count - m_starts[last], BlockSize);
            own(last, end);
            std::fill(m_data[last] + rows, m_data[last] + end, T());
            m_starts.back() = m_starts[last] + end;
        }
        from = last;
    }
    const size_t filled = size();
    if (count > filled) {
        const size_t rows = count - filled;
        const size_t blocks = (rows + BlockSize - 1) / BlockSize;
        if (blocks == 1) {
            // A first block holds just its rows; a later one is made
            // whole, as rows come one at a time.
            appendBlock(makeBlock(filled == 0 ? rows : BlockSize), rows);
        } else {
            // Blocks made together share one buffer.
            auto buffer = std::make_shared<Buffer>(blocks * BlockSize);
            for (size_t k = 0; k < blocks; ++k) {
                T *items = buffer->data() + k * BlockSize;
                appendBlock(std::make_shared<Block>(Block{buffer, items, BlockSize}),
                            std::min(BlockSize, rows - k * BlockSize));
            }
        }
    }
    rebuildPages(from);
}

template<typename T, int Shift>
inline void RowBlocks<T, Shift>::refill(size_t b)
{
    const size_t rows = rowsIn(b);
    const size_t next = rowsIn(b + 1);
    const size_t taken = rows + next <= MaxRows ? next : BlockSize - rows;
    own(b, rows + taken);
    const bool shared = m_blocks[b + 1].use_count() > 1;
    T *source = m_data[b + 1];
    if (shared)
        std::copy(source, source + taken, m_data[b] + rows);
    else
        std::move(source, source + taken, m_data[b] + rows);
    if (m_bias[b + 1] != m_bias[b]) {
        const qint32 delta = difference(m_bias[b + 1], m_bias[b]);
        for (T *item = m_data[b] + rows, *end = item + taken; item != end; ++item)
            RowBias<T>::add(*item, delta);
    }
    if (taken == next) {
        eraseBlocks(b + 1, b + 2);
    } else {
        own(b + 1);
        source = m_data[b + 1];
        std::move(source + taken, source + next, source);
        release(b + 1, next - taken, next);
    }
    m_starts[b + 1] = m_starts[b] + rows + taken;
}

template<typename T, int Shift>
inline void RowBlocks<T, Shift>::refillFrom(size_t b)
{
    while (b + 1 < blockCount() && rowsIn(b) < MinRows)
        refill(b);
}

template<typename T, int Shift>
inline void RowBlocks<T, Shift>::split(size_t b)
{
    own(b);
    std::shared_ptr<Block> made = makeBlock(MaxRows);
    T *items = m_data[b];
    std::move(items + BlockSize, items + MaxRows, made->items);
    m_blocks.insert(m_blocks.begin() + ptrdiff_t(b + 1), std::move(made));
    m_data.insert(m_data.begin() + ptrdiff_t(b + 1), m_blocks[b + 1]->items);
    m_bias.insert(m_bias.begin() + ptrdiff_t(b + 1), m_bias[b]);
    m_starts.insert(m_starts.begin() + ptrdiff_t(b + 1), m_starts[b] + BlockSize);
}

template<typename T, int Shift>
inline void RowBlocks<T, Shift>::removeAt(size_t position)
{
    const size_t b = blockOf(position);
    own(b);
    T *items = m_data[b];
    const size_t rows = rowsIn(b);
    const size_t k = position - m_starts[b];
    std::move(items + k + 1, items + rows, items + k);
    items[rows - 1] = T();
    shiftStarts(b, -1);
    if (rows == 1) {
        eraseBlocks(b, b + 1);
        if (blockCount() == 0) {
            *this = RowBlocks();
            return;
        }
    } else {
        refillFrom(b);
    }
    rebuildPages(b);
}

template<typename T, int Shift>
inline void RowBlocks<T, Shift>::eraseRange(size_t first, size_t end)
{
    const size_t firstBlock = blockOf(first);
    const size_t lastBlock = blockOf(end - 1);
    // The block the range starts in keeps its rows before it, the one
    // it ends in those after it (moved to its front); the blocks
    // between go whole.
    const size_t keptBefore = first - m_starts[firstBlock];
    const size_t keptAfter = m_starts[lastBlock + 1] - end;
    if (keptAfter != 0) {
        own(lastBlock);
        T *items = m_data[lastBlock];
        const size_t rows = rowsIn(lastBlock);
        const size_t at = firstBlock == lastBlock ? keptBefore : 0;
        std::move(items + (rows - keptAfter), items + rows, items + at);
        std::fill(items + at + keptAfter, items + rows, T());
    } else {
        release(lastBlock, lastBlock == firstBlock ? keptBefore : 0, rowsIn(lastBlock));
    }
    if (firstBlock != lastBlock)
        release(firstBlock, keptBefore, rowsIn(firstBlock));
    // The rows each block keeps, from the first on; blocks left empty go.
    std::vector<size_t> rows;
    for (size_t b = firstBlock; b < blockCount(); ++b)
        rows.push_back(rowsIn(b));
    rows[0] = keptBefore;
    for (size_t b = firstBlock + 1; b < lastBlock; ++b)
        rows[b - firstBlock] = 0;
    rows[lastBlock - firstBlock] = firstBlock == lastBlock ? keptBefore + keptAfter : keptAfter;
    size_t kept = firstBlock;
    for (size_t b = firstBlock; b < blockCount(); ++b) {
        if (rows[b - firstBlock] == 0)
            continue;
        m_blocks[kept] = std::move(m_blocks[b]);
        m_data[kept] = m_data[b];
        m_bias[kept] = m_bias[b];
        m_starts[kept + 1] = m_starts[kept] + rows[b - firstBlock];
        ++kept;
    }
    m_blocks.resize(kept);
    m_data.resize(kept);
    m_bias.resize(kept);
    m_starts.resize(kept + 1);
    if (kept == 0) {
        *this = RowBlocks();
        return;
    }
    // The two blocks that kept rows at the range's ends may be short now.
    refillFrom(firstBlock);
    refillFrom(firstBlock + 1);
    rebuildPages(firstBlock);
}

template<typename T, int Shift>
inline void RowBlocks<T, Shift>::insertAt(size_t position, T &&item)
{
    if (blockCount() == 0) {
        appendBlock(makeBlock(1), 1);
        m_data[0][0] = std::move(item);
        rebuildPages(0);
        return;
    }
    size_t b = position == size() ? blockCount() - 1 : blockOf(position);
    if (rowsIn(b) == MaxRows) {
        split(b);
        if (position >= m_starts[b + 1])
            ++b;
    }
    const size_t rows = rowsIn(b);
    own(b, rows + 1);
    T *items = m_data[b];
    const size_t k = position - m_starts[b];
    std::move_backward(items + k, items + rows, items + rows + 1);
    items[k] = std::move(item);
    RowBias<T>::add(items[k], difference(0, m_bias[b]));
    shiftStarts(b, 1);
    rebuildPages(b);
}
