/*
 * Builds bitmap headers in memory and checks the palettes and pixels that CreateDibPalette and
 * DibToBitmap make from them. Entry i of the colour table is a simple function of i, so an
 * expected pixel follows from its index alone. The conversion test passes the same bitmap and
 * palette to call after call, so each call has to replace what the last one left.
 */
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "dib/U_Dib.h"

using namespace pelmora;

namespace {

// The colour table's length comes from `colours` alone, so a test can make it disagree with
// clrUsed or the bit depth.
std::vector<uint8_t> Header(int width, int height, int bits, uint32_t clrUsed, int colours) {
    std::vector<uint8_t> h(40 + 4 * static_cast<size_t>(colours), 0);
    // Low byte first, so 256 becomes 00 01 00 00.
    auto put32 = [&h](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            h[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, static_cast<uint32_t>(width));
    put32(8, static_cast<uint32_t>(height));
    h[12] = 1;
    h[14] = static_cast<uint8_t>(bits);
    put32(32, clrUsed);
    for (int i = 0; i < colours; ++i) {  // blue, green, red = i, 2i, 3i
        h[40 + 4 * static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        h[41 + 4 * static_cast<size_t>(i)] = static_cast<uint8_t>(2 * i);
        h[42 + 4 * static_cast<size_t>(i)] = static_cast<uint8_t>(3 * i);
    }
    return h;
}

}  // namespace

TEST(DibPalette, ColourCountFollowsClrUsedThenBitDepth) {
    struct Case {
        int bits;
        uint32_t clrUsed;
        int expected;  // 0: no palette
    } cases[] = {{8, 0, 256}, {8, 16, 16}, {1, 0, 2},  {4, 0, 16},
                 {24, 0, 0},  {16, 0, 0},  {8, 257, 0}};
    for (const Case& c : cases) {
        // The table holds 256 colours in each case, so only clrUsed and the bit depth decide the
        // count; 257 is more than 8 bits can index.
        const auto pal = CreateDibPalette(Header(8, 8, c.bits, c.clrUsed, 256));
        if (c.expected == 0) {
            EXPECT_FALSE(pal.has_value()) << c.bits << " " << c.clrUsed;
            continue;
        }
        ASSERT_TRUE(pal.has_value());
        EXPECT_EQ(pal->palNumEntries, c.expected);
        const PaletteEntry& e = pal->palPalEntry.back();
        const int i = c.expected - 1;
        // Header keeps one byte of each component, so the expectation wraps too: for i = 255, red
        // is 765 mod 256 = 253.
        EXPECT_EQ(e.peRed, static_cast<uint8_t>(3 * i));
        EXPECT_EQ(e.peGreen, static_cast<uint8_t>(2 * i));
        EXPECT_EQ(e.peBlue, static_cast<uint8_t>(i));
        EXPECT_EQ(e.peFlags, 0);
    }
}

TEST(DibToBitmap, ConvertsEveryDepthTopDown) {
    DeviceBitmap bmp;
    std::optional<LogPalette> pal;
    // 8 bits, 4 x 2, bottom row first in memory.
    DibToBitmap(Header(4, 2, 8, 0, 256), std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}, bmp, pal);
    EXPECT_EQ(bmp.width, 4);
    EXPECT_EQ(bmp.height, 2);
    EXPECT_EQ(bmp.pixels[0], 0xFF0F0A05u);  // colour 5: red 15, green 10, blue 5
    EXPECT_EQ(bmp.pixels[4], 0xFF030201u);
    ASSERT_TRUE(pal.has_value());
    // 4 bits, 3 pixels in a padded row; 1 bit, 10 pixels.
    DibToBitmap(Header(3, 1, 4, 0, 16), std::vector<uint8_t>{0x12, 0x30, 0, 0}, bmp, pal);
    EXPECT_EQ(bmp.pixels, (std::vector<uint32_t>{0xFF030201u, 0xFF060402u, 0xFF090603u}));
    // 0xA0 is 10100000 and 0x40 is 01000000, so pixels 0, 2 and 9 take colour 1.
    DibToBitmap(Header(10, 1, 1, 0, 2), std::vector<uint8_t>{0xA0, 0x40, 0, 0}, bmp, pal);
    EXPECT_EQ(bmp.pixels[0], 0xFF030201u);
    EXPECT_EQ(bmp.pixels[1], 0xFF000000u);
    EXPECT_EQ(bmp.pixels[9], 0xFF030201u);
    // 24 bits: no palette, colours taken directly.
    DibToBitmap(Header(1, 1, 24, 0, 0), std::vector<uint8_t>{0x10, 0x20, 0x30, 0}, bmp, pal);
    EXPECT_FALSE(pal.has_value());
    EXPECT_EQ(bmp.pixels[0], 0xFF302010u);
}

TEST(DibToBitmap, RefusesHeadersItCannotRead) {
    DeviceBitmap bmp;
    std::optional<LogPalette> pal;
    const std::vector<uint8_t> bits(64, 0);
    // 8 x 8 pixels of one byte need 64 bytes, one more than given.
    EXPECT_THROW(DibToBitmap(Header(8, 8, 8, 0, 256), std::vector<uint8_t>(63), bmp, pal),
                 BadDibError);
    EXPECT_THROW(DibToBitmap(Header(8, 8, 16, 0, 0), bits, bmp, pal), BadDibError);
    EXPECT_THROW(DibToBitmap(Header(0, 8, 8, 0, 256), bits, bmp, pal), BadDibError);
    EXPECT_THROW(DibToBitmap(std::vector<uint8_t>(39), bits, bmp, pal), BadDibError);
    EXPECT_THROW(CreateDibPalette(Header(8, 8, 8, 0, 10)), BadDibError);
}
