#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

// An allocator for the columns of a large table. A block of several
// megabytes is mapped on its own, its start on a 2 MB boundary, and the
// kernel is asked to back it with huge pages: a 100,000-word table then
// takes a few dozen page faults instead of tens of thousands, which on a
// freshly started editor cost more than reading the words. The mapping
// ends where the block does, so the last, partial 2 MB stays in small
// pages and nothing is held beyond what is asked for. Smaller blocks come
// from the ordinary heap.
namespace LargeBlocks {

constexpr std::size_t HugePage = std::size_t(2) << 20;
// Below this a block comes from the heap.
constexpr std::size_t Threshold = HugePage;

// Blocks start at one of several offsets past their 2 MB boundary, so that
// the columns a scan reads side by side do not compete for the same cache
// sets.
inline std::size_t nextColour()
{
    static std::atomic<unsigned> counter{0};
    return std::size_t(counter.fetch_add(1, std::memory_order_relaxed) % 16) * 576;
}

inline std::size_t pageRounded(std::size_t bytes)
{
#ifdef __linux__
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
#else
    return bytes;
#endif
}

inline void *allocate(std::size_t bytes)
{
#ifdef __linux__
    const std::size_t colour = nextColour();
    const std::size_t length = pageRounded(colour + bytes);
    void *mapped = mmap(nullptr, length + HugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto *start = static_cast<char *>(mapped);
    auto *aligned = reinterpret_cast<char *>(
            (reinterpret_cast<std::uintptr_t>(start) + HugePage - 1) & ~(HugePage - 1));
    // The slack before and after the aligned block goes back.
    if (aligned > start)
        munmap(start, std::size_t(aligned - start));
    const std::size_t after = std::size_t(start + HugePage - aligned);
    if (after > 0)
        munmap(aligned + length, after);
    madvise(aligned, length, MADV_HUGEPAGE);
    return aligned + colour;
#else
    return ::operator new(bytes);
#endif
}

inline void release(void *block, std::size_t bytes)
{
#ifdef __linux__
    // The block lies less than a page past its mapping's 2 MB boundary.
    auto *base = reinterpret_cast<char *>(reinterpret_cast<std::uintptr_t>(block) & ~(HugePage - 1));
    munmap(base, pageRounded(std::size_t(static_cast<char *>(block) - base) + bytes));
#else
    ::operator delete(block);
    (void)bytes;
#endif
}

} // namespace LargeBlocks

template<typename T>
class LargeAllocator
{
public:
    using value_type = T;

    LargeAllocator() noexcept = default;
    template<typename U>
    LargeAllocator(const LargeAllocator<U> &) noexcept
    {
    }

    T *allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < LargeBlocks::Threshold)
            return std::allocator<T>().allocate(n);
        return static_cast<T *>(LargeBlocks::allocate(bytes));
    }
    void deallocate(T *p, std::size_t n) noexcept
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < LargeBlocks::Threshold)
            std::allocator<T>().deallocate(p, n);
        else
            LargeBlocks::release(p, bytes);
    }

    template<typename U>
    bool operator==(const LargeAllocator<U> &) const noexcept
    {
        return true;
    }
    template<typename U>
    bool operator!=(const LargeAllocator<U> &) const noexcept
    {
        return false;
    }
};
