#pragma once

#include <cstddef>
#include <cstdint>

// Runs one text through the review side file's reader, as Open Edit reads
// the file beside a language, and what it takes in back through the
// writer and the reader again, checking that the marks come back as they
// were read and that a damaged file names its damage. Returns nullptr when
// all held, otherwise a short description of the one that broke.
//
// Shared by the libFuzzer target and the corpus replay test.
const char *checkReviewInput(const uint8_t *data, size_t size);
