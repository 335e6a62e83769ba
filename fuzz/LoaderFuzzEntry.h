#pragma once

#include <cstddef>
#include <cstdint>

// Runs one file image through the loader path (file check, every word's
// decoding and grid rows) and back through the saver's encoding, checking
// the invariants that tie them together. Returns nullptr when all held,
// otherwise a short description of the one that broke.
//
// Shared by the libFuzzer target and the corpus replay test.
const char *checkLoaderInput(const uint8_t *data, size_t size);
