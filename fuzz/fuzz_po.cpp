/*
 * libFuzzer entry point; it prints the broken PO invariant and traps, so the input is kept as a
 * crash.
 */
#include "PoFuzzEntry.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const char *fault = checkPoInput(data, size)) {
        std::fprintf(stderr, "PO invariant broken: %s\n", fault);
        __builtin_trap();
    }
    return 0;
}
