// The packed DIB block for the clipboard.

#include <gtest/gtest.h>

#include "TestDib.h"
#include "base/Errors.h"
#include "encode/ClipboardBlock.h"

namespace pelmora::test {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Concat(std::span<const uint8_t> a, std::span<const uint8_t> b) {
    Bytes out(a.begin(), a.end());
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// Header, colour table (none from 24 bits on) and bottom-up rows, pad bytes
// included, back to back.
TEST(ClipboardBlock, HeaderTableAndPixelsBackToBack) {
    for (int bits : {1, 4, 8, 24}) {
        const TestDib d = NoiseDib(13, 5, bits, 3);
        const Bytes block = MakeClipboardBlock(d.ToImage());
        ASSERT_EQ(block.size(), 40 + (bits < 24 ? 4u << bits : 0) + d.stride * 5) << bits;
        EXPECT_EQ(block, Concat(d.header, d.pixels)) << bits;
    }
}

TEST(ClipboardBlock, RefusesAnEmptyPicture) {
    EXPECT_THROW(MakeClipboardBlock(Image()), BadDibError);
}

}  // namespace
}  // namespace pelmora::test
