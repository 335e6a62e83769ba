#pragma once

#include <cstddef>
#include <cstdint>

// Runs one text through lexigrid-tool's pack and, when it packs, the file
// it gives back through the loader (check and dump) and pack again,
// checking the invariants that tie them together. Returns nullptr when all
// held, otherwise a short description of the one that broke.
//
// Shared by the libFuzzer target and the corpus replay test.
const char *checkPackInput(const uint8_t *data, size_t size);
