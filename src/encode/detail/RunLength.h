// The run and literal counting under the run-length and LZW encoders.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/ByteIo.h"

namespace pelmora {

// How many of the n bytes from p equal p[0] (n >= 1), one word at a time.
inline size_t RunAt(const uint8_t* p, size_t n) {
    const uint64_t pattern = p[0] * 0x0101010101010101ull;
    size_t i = 1;
    for (; i + 8 <= n; i += 8) {
        const uint64_t diff = byteio::Load64(p + i) ^ pattern;
        if (diff != 0) {
            return i + static_cast<size_t>(std::countr_zero(diff)) / 8;
        }
    }
    while (i < n && p[i] == p[0]) {
        ++i;
    }
    return i;
}

// The length of the run of bytes equal to the first, counted from the start:
// at most n (and at most bytes.size()), never less than 1.
int RunLength(std::span<const uint8_t> bytes, int n);

// The number of leading positions i < n at which byte i differs from byte
// i + 1. `bytes` runs from the first byte to the end of what may be read, so
// that the successor of position n - 1 is bytes[n]; where the span ends first,
// the last byte counts as differing. 0 when n <= 0.
int LiteralLength(std::span<const uint8_t> bytes, int n);

}  // namespace pelmora
