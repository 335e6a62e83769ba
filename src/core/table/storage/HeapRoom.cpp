#include "HeapRoom.h"

#include "LargeAllocator.h"

#include <cstdlib>
#include <cstring>

namespace HeapRoom {

#if defined(__GLIBC__)

namespace {

// The room for a table of 'rows' rows: each grid's vertical header keeps
// 8 bytes a row; the word facts and states keep under 2 MB for the tables
// that come this way.
std::size_t forRows(int rows)
{
    return std::size_t(rows) * 16 + (std::size_t(2) << 20);
}

// A block given back unwritten, which the compiler must not leave out.
void allocateAndFree(std::size_t bytes)
{
    void *block = std::malloc(bytes);
    asm volatile("" : : "r"(block) : "memory");
    std::free(block);
}

} // namespace

void prepareForRows(int rows)
{
    const std::size_t bytes = forRows(rows);
    if (rows < LeastRows || bytes > LargestBlock)
        return;
    // The C library maps a block this large on its own, and once it is
    // given back, serves blocks up to its size from the heap and keeps room
    // up to twice its size there (glibc's dynamic threshold; blocks of
    // LargestBlock and over are always mapped on their own). Nothing of it
    // is written.
    allocateAndFree(bytes + (std::size_t(1) << 20));
    void *room = std::malloc(bytes);
    if (!room)
        return;
    LargeBlocks::adviseHuge(room, bytes);
    // Written through a call the compiler keeps: a plain memset of a block
    // about to be freed may be left out.
    explicit_bzero(room, bytes);
    std::free(room);
}

#else

void prepareForRows(int)
{
}

#endif

} // namespace HeapRoom
