#pragma once

#include <cstddef>
#include <cstdint>

// Runs one text through the PO import, without a template (Latin-1) and
// with a small template (Windows-1251), and when a language file comes out,
// through the loader and a PO export and import again, checking the
// invariants that tie them together. Returns nullptr when all held,
// otherwise a short description of the one that broke.
//
// Shared by the libFuzzer target and the corpus replay test.
const char *checkPoInput(const uint8_t *data, size_t size);
