// The packed DIB block for the clipboard.

#include <gtest/gtest.h>

#include "TestDib.h"
#include "base/Errors.h"
#include "encode/U_Encode.h"

namespace pelmora::test {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Concat(std::span<const uint8_t> a, std::span<const uint8_t> b) {
    Bytes out(a.begin(), a.end());
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

TEST(ClipboardBlock, HeaderTableAndPixelsBackToBack) {
    const TestDib d = NoiseDib(64, 64, 8, 1);
    const Bytes block = MakeClipboardBlock(d.header, d.pixels);
    ASSERT_EQ(block.size(), 40u + 1024u + 4096u);
    EXPECT_EQ(block, Concat(d.header, d.pixels));
}

TEST(ClipboardBlock, SizesFollowTheHeader) {
    // A longer info header counts in full; from 24 bits on there is no table.
    TestDib big = NoiseDib(5, 3, 4, 2);
    big.header.insert(big.header.begin() + 40, 68, 0x77);
    PutLe32(big.header, 0, 108);
    big.header.push_back(0xEE);  // not part of the block
    big.pixels.push_back(0xEE);
    EXPECT_EQ(MakeClipboardBlock(big.header, big.pixels),
              Concat(std::span(big.header).first(108 + 64), std::span(big.pixels).first(12)));

    const TestDib rgb = NoiseDib(5, 3, 24, 2);
    EXPECT_EQ(MakeClipboardBlock(rgb.header, rgb.pixels), Concat(rgb.header, rgb.pixels));

    // A stated image size (here compressed data) decides how many pixel bytes go.
    const TestDib d = PortraitDib(16, 16);
    Bytes header, pixels;
    ASSERT_EQ(Rle8Encode(d.header, d.pixels, header, pixels), 0);
    pixels.resize(pixels.size() + 9, 0xEE);
    EXPECT_EQ(MakeClipboardBlock(header, pixels),
              Concat(header, std::span(pixels).first(pixels.size() - 9)));
}

TEST(ClipboardBlock, RefusesShortBlocks) {
    const TestDib d = NoiseDib(8, 8, 8, 1);
    EXPECT_THROW(MakeClipboardBlock(std::span(d.header).first(1063), d.pixels), BadDibError);
    EXPECT_THROW(MakeClipboardBlock(d.header, std::span(d.pixels).first(63)), BadDibError);
    TestDib lie = d;
    PutLe32(lie.header, 0, 39);
    EXPECT_THROW(MakeClipboardBlock(lie.header, lie.pixels), BadDibError);
    lie = d;
    PutLe32(lie.header, 0, 0x7FFFFFFF);
    EXPECT_THROW(MakeClipboardBlock(lie.header, lie.pixels), BadDibError);
    lie = d;
    PutLe32(lie.header, 20, 65);
    EXPECT_THROW(MakeClipboardBlock(lie.header, lie.pixels), BadDibError);
}

}  // namespace
}  // namespace pelmora::test
