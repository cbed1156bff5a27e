// The run and literal counting under the run-length encoder.
#pragma once

#include <cstdint>
#include <span>

namespace pelmora {

// The length of the run of bytes equal to the first, counted from the start:
// at most n (and at most bytes.size()), never less than 1.
int RunLength(std::span<const uint8_t> bytes, int n);

// The number of leading positions i < n at which byte i differs from byte
// i + 1. `bytes` runs from the first byte to the end of what may be read, so
// that the successor of position n - 1 is bytes[n]; where the span ends first,
// the last byte counts as differing. 0 when n <= 0.
int LiteralLength(std::span<const uint8_t> bytes, int n);

}  // namespace pelmora
