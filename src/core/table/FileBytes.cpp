/*
 * Keeps one load's file bytes in a vector whose allocator gives its block back afterwards: resize
 * sizes it and returns where to write, zero frees it, and view shows the bytes.
 */
#include "FileBytes.h"

#include "storage/LargeAllocator.h"

#include <vector>

struct FileBytes::Block
{
    std::vector<char, LargeAllocator<char, LargeBlocks::Afterwards::GiveBack>> bytes;
};

FileBytes::FileBytes()
    : m_block(std::make_unique<Block>())
{
}

FileBytes::~FileBytes() = default;

char *FileBytes::resize(qsizetype size)
{
    // Swapping with an empty vector releases its capacity, which clear() or resize(0) would keep.
    if (size == 0) {
        // A failed read lets go of the block at once.
        decltype(m_block->bytes)().swap(m_block->bytes);
        return nullptr;
    }
    m_block->bytes.resize(size_t(size));
    return m_block->bytes.data();
}

QByteArrayView FileBytes::view() const
{
    return QByteArrayView(m_block->bytes.data(), qsizetype(m_block->bytes.size()));
}
