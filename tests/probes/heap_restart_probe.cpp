// Starts as the editor does and prints, a line each, the GLIBC_TUNABLES it
// runs with and the arguments it was given.
#include "HeapHugePages.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    HeapHugePages::restartIfUseful(argv);
    const char *tunables = std::getenv("GLIBC_TUNABLES");
    std::printf("%s\n", tunables ? tunables : "(unset)");
    for (int i = 1; i < argc; ++i)
        std::printf("%s\n", argv[i]);
    return 0;
}
