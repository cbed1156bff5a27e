/*
 * Walks the data as pairs of bytes, where a non-zero first byte repeats the second and a zero one
 * introduces a row end, the bitmap end or literal pixels.
 */
#include "RleDecode.h"

#include <gtest/gtest.h>

namespace pelmora::test {

std::vector<std::vector<uint8_t>> DecodeRle(const std::vector<uint8_t>& data, int bits) {
    using Bytes = std::vector<uint8_t>;
    std::vector<Bytes> rows(1);
    size_t i = 0;
    // In 4-bit data even positions take the high nibble, so a run of 0x12 alternates 1, 2.
    auto nibbleOrByte = [&](uint8_t v, int k) {
        return bits == 8 ? v : (k % 2 == 0 ? v >> 4 : v & 0x0F);
    };
    while (i + 1 < data.size()) {
        const uint8_t a = data[i++];
        const uint8_t b = data[i++];
        if (a > 0) {
            for (int k = 0; k < a; ++k) {
                rows.back().push_back(static_cast<uint8_t>(nibbleOrByte(b, k)));
            }
        } else if (b == 0) {
            rows.emplace_back();
        } else if (b == 1) {
            EXPECT_EQ(i, data.size()) << "data after the end of the bitmap";
            return rows;
        } else {
            EXPECT_GE(b, 3) << "delta codes are never written";
            const int dataBytes = bits == 8 ? b : (b + 1) / 2;
            for (int k = 0; k < b; ++k) {
                rows.back().push_back(
                    static_cast<uint8_t>(nibbleOrByte(data[i + k / (8 / bits)], k)));
            }
            // Literal data are padded to an even length: 5 pixels at 4 bits fill 3 bytes and
            // occupy 4.
            i += dataBytes + dataBytes % 2;
        }
    }
    ADD_FAILURE() << "no end-of-bitmap code";
    return rows;
}

}  // namespace pelmora::test
