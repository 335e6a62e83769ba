/*
 * libFuzzer entry point; it prints the broken loader invariant and traps, so the input is kept as
 * a crash.
 */
#include "LoaderFuzzEntry.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const char *fault = checkLoaderInput(data, size)) {
        std::fprintf(stderr, "loader invariant broken: %s\n", fault);
        __builtin_trap();
    }
    return 0;
}
