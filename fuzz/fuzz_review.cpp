/*
 * libFuzzer entry point; it prints the broken side-file invariant and traps, so the input is kept
 * as a crash.
 */
#include "ReviewFuzzEntry.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const char *fault = checkReviewInput(data, size)) {
        std::fprintf(stderr, "Review side file invariant broken: %s\n", fault);
        __builtin_trap();
    }
    return 0;
}
