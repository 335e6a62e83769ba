#include "LargeAllocator.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace LargeBlocks {

#ifdef __linux__

namespace {

// Blocks given back and kept for reuse hold at most this much.
constexpr std::size_t KeptLimit = std::size_t(64) << 20;

struct Mapping
{
    char *base = nullptr;     // on a 2 MB boundary
    std::size_t length = 0;   // mapped from base
    std::size_t colour = 0;   // where the block starts past base

    std::size_t room() const { return length - colour; }
};

struct Blocks
{
    std::mutex mutex;
    std::unordered_map<void *, Mapping> live;
    std::vector<Mapping> kept;
    std::size_t keptBytes = 0;
    unsigned mapped = 0;
};

Blocks &blocks()
{
    // Never destroyed: columns of static tables may be given back at exit.
    static Blocks *const all = new Blocks;
    return *all;
}

std::size_t hugeRounded(std::size_t bytes)
{
    return (bytes + HugePage - 1) / HugePage * HugePage;
}

Mapping map(std::size_t bytes, unsigned serial)
{
    // Blocks start at one of several offsets past their 2 MB boundary, so
    // that the columns a scan reads side by side do not compete for the
    // same cache sets.
    Mapping mapping;
    mapping.colour = std::size_t(serial % 16) * 576;
    mapping.length = hugeRounded(mapping.colour + bytes);
    void *mapped = mmap(nullptr, mapping.length + HugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto *start = static_cast<char *>(mapped);
    mapping.base = reinterpret_cast<char *>(
            (reinterpret_cast<std::uintptr_t>(start) + HugePage - 1) & ~(HugePage - 1));
    // The slack before and after the aligned whole huge pages goes back.
    if (mapping.base > start)
        munmap(start, std::size_t(mapping.base - start));
    const std::size_t after = std::size_t(start + HugePage - mapping.base);
    if (after > 0)
        munmap(mapping.base + mapping.length, after);
    madvise(mapping.base, mapping.length, MADV_HUGEPAGE);
    return mapping;
}

} // namespace

void *allocate(std::size_t bytes)
{
    Blocks &all = blocks();
    std::lock_guard<std::mutex> lock(all.mutex);
    // The smallest kept block that fits and is not much larger, counted in
    // the whole huge pages a mapping of its own would take.
    const std::size_t most = hugeRounded(bytes + bytes / 2);
    auto best = all.kept.end();
    for (auto it = all.kept.begin(); it != all.kept.end(); ++it) {
        if (it->room() >= bytes && it->length <= most
            && (best == all.kept.end() || it->room() < best->room()))
            best = it;
    }
    Mapping mapping;
    if (best != all.kept.end()) {
        mapping = *best;
        all.keptBytes -= mapping.length;
        all.kept.erase(best);
    } else {
        mapping = map(bytes, all.mapped++);
    }
    void *block = mapping.base + mapping.colour;
    all.live.emplace(block, mapping);
    return block;
}

void release(void *block, Afterwards afterwards)
{
    Blocks &all = blocks();
    std::lock_guard<std::mutex> lock(all.mutex);
    const auto found = all.live.find(block);
    if (found == all.live.end())
        return;
    const Mapping mapping = found->second;
    all.live.erase(found);
    if (afterwards == Afterwards::GiveBack) {
        munmap(mapping.base, mapping.length);
        return;
    }
    // The oldest kept blocks go first when there is no room for this one.
    while (!all.kept.empty() && all.keptBytes + mapping.length > KeptLimit) {
        munmap(all.kept.front().base, all.kept.front().length);
        all.keptBytes -= all.kept.front().length;
        all.kept.erase(all.kept.begin());
    }
    if (mapping.length <= KeptLimit) {
        all.kept.push_back(mapping);
        all.keptBytes += mapping.length;
    } else {
        munmap(mapping.base, mapping.length);
    }
}

std::size_t keptBytes()
{
    Blocks &all = blocks();
    std::lock_guard<std::mutex> lock(all.mutex);
    return all.keptBytes;
}

void adviseHuge(void *block, std::size_t bytes)
{
    if (bytes < 2 * HugePage)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t end = (start + bytes) & ~(HugePage - 1);
    if (end > first)
        madvise(reinterpret_cast<void *>(first), std::size_t(end - first), MADV_HUGEPAGE);
}

#else

void adviseHuge(void *, std::size_t)
{
}

void *allocate(std::size_t bytes)
{
    return ::operator new(bytes);
}

void release(void *block, Afterwards afterwards)
{
    ::operator delete(block);
}

#endif

} // namespace LargeBlocks
