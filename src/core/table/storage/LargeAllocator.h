#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// An allocator for the columns of a large table. A block of 512 KB or more
// is mapped on its own, its start on a 2 MB boundary and its end rounded
// up to the next one, and the kernel is asked to back it with huge pages:
// a 100,000-word table then takes a few dozen page faults instead of tens
// of thousands, which on a freshly started editor cost more than reading
// the words. A huge page is only taken once a byte of it is written, so a
// block holds at most one partly used 2 MB page beyond its size. Smaller
// blocks come from the ordinary heap.
namespace LargeBlocks {

constexpr std::size_t HugePage = std::size_t(2) << 20;
// Below this a block comes from the heap: on a fresh page costing a fault
// every 4 KB, a quarter of a huge page or more is cheaper mapped as one.
constexpr std::size_t Threshold = HugePage / 4;

// What becomes of a block given back: kept for the next one of about its
// size, up to a few tables' worth (loading a table again then touches no
// fresh page at all), or returned to the system at once (a file's bytes,
// read for one load, would otherwise stay in memory beside its table).
enum class Afterwards { Keep, GiveBack };

// A block of at least 'bytes' (Threshold or more), and its return.
void *allocate(std::size_t bytes);
void release(void *block, Afterwards afterwards = Afterwards::Keep);

// The bytes of the blocks kept for reuse.
std::size_t keptBytes();
// Asks for huge pages for the whole 2 MB stretches of a block of 'bytes'
// not yet touched that came from elsewhere (a file's bytes read into a
// heap block): a hint, which the system may ignore.
void adviseHuge(void *block, std::size_t bytes);

} // namespace LargeBlocks

// Growing a vector of plain values (characters, numbers) leaves the new
// ones default-initialised, that is unset, instead of zeroing them: a
// loader that makes room and then writes it does not pass over it twice.
template<typename T, LargeBlocks::Afterwards Given = LargeBlocks::Afterwards::Keep>
class LargeAllocator
{
public:
    using value_type = T;
    template<typename U>
    struct rebind
    {
        using other = LargeAllocator<U, Given>;
    };

    LargeAllocator() noexcept = default;
    template<typename U>
    LargeAllocator(const LargeAllocator<U, Given> &) noexcept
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
            LargeBlocks::release(p, Given);
    }

    template<typename U>
    void construct(U *p) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void *>(p)) U;
    }
    template<typename U, typename... Args>
    void construct(U *p, Args &&...args)
    {
        ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }

    template<typename U>
    bool operator==(const LargeAllocator<U, Given> &) const noexcept
    {
        return true;
    }
    template<typename U>
    bool operator!=(const LargeAllocator<U, Given> &) const noexcept
    {
        return false;
    }
};
