/*
 * libFuzzer entry point; it prints the broken pack invariant and traps, so the input is kept as a
 * crash.
 */
#include "PackFuzzEntry.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const char *fault = checkPackInput(data, size)) {
        std::fprintf(stderr, "pack invariant broken: %s\n", fault);
        __builtin_trap();
    }
    return 0;
}
