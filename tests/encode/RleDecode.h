// A plain decoder of RLE8 and RLE4 data, the judge of the run-length encoder.
#pragma once

#include <cstdint>
#include <vector>

namespace pelmora::test {

// Decodes RLE8/RLE4 data into one byte per pixel, rows bottom-up, each row
// as long as its codes make it (4-bit rows of odd width come out one longer).
// Malformed data are reported as test failures.
std::vector<std::vector<uint8_t>> DecodeRle(const std::vector<uint8_t>& data, int bits);

}  // namespace pelmora::test
