// The page faults of writing two blocks the size of the grids' headers for
// a table of 250,000 rows, in a process that has used its heap for nothing
// else (no Qt), with room made first ("--after-room") or not.
#include "storage/HeapRoom.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

namespace {

long pageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

} // namespace

int main(int argc, char *argv[])
{
    constexpr int Rows = 250000;
    constexpr std::size_t HeaderBytes = std::size_t(Rows) * 8;
    if (argc == 2 && std::strcmp(argv[1], "--after-room") == 0)
        HeapRoom::prepareForRows(Rows);
    const long before = pageFaults();
    void *first = std::malloc(HeaderBytes);
    void *second = std::malloc(HeaderBytes);
    if (!first || !second)
        return 1;
    std::memset(first, 1, HeaderBytes);
    std::memset(second, 2, HeaderBytes);
    // The blocks are used as far as the compiler knows: a block written and
    // freed unread may be left out altogether.
    asm volatile("" : : "r"(first), "r"(second) : "memory");
    std::printf("%ld %ld\n", pageFaults() - before, long(2 * HeaderBytes / 4096));
    std::free(first);
    std::free(second);
    return 0;
}
