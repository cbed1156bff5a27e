/*
 * Checks the conversion of DIBs to 32-bit device pixels on tiny pictures built by hand. Header
 * bytes and pixel bytes go through ImageFromDib and then ToDeviceBitmap, and the tests compare the
 * result with colours worked out from a computed palette. Further tests cover reuse of a target
 * bitmap and the errors for bad input.
 */
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "dib/DeviceBitmap.h"
#include "dib/DibImage.h"

using namespace pelmora;

namespace {

// `colours` sets how many table entries are really present, independently of `clrUsed`, so a
// header can promise more than it holds. Fields not set here stay 0.
std::vector<uint8_t> Header(int width, int height, int bits, uint32_t clrUsed, int colours) {
    std::vector<uint8_t> h(40 + 4 * static_cast<size_t>(colours), 0);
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
        // Wraps modulo 256 from colour 86 on: 3 * 86 = 258 is stored as 2.
        h[42 + 4 * static_cast<size_t>(i)] = static_cast<uint8_t>(3 * i);
    }
    return h;
}

// The picture of a DIB as the screen shows it.
DeviceBitmap Screen(const std::vector<uint8_t>& header, const std::vector<uint8_t>& bits,
                    DeviceBitmap bmp = {}) {
    ToDeviceBitmap(ImageFromDib(header, bits), bmp);
    return bmp;
}

}  // namespace

TEST(DeviceBitmap, ConvertsEveryDepthTopDown) {
    // 8 bits, 4 x 2, bottom row first in memory.
    DeviceBitmap bmp = Screen(Header(4, 2, 8, 0, 256), {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(bmp.width, 4);
    EXPECT_EQ(bmp.height, 2);
    EXPECT_EQ(bmp.pixels[0], 0xFF0F0A05u);  // colour 5: red 15, green 10, blue 5
    EXPECT_EQ(bmp.pixels[4], 0xFF030201u);
    // 4 bits, 3 pixels in a padded row; 1 bit, 10 pixels.
    bmp = Screen(Header(3, 1, 4, 0, 16), {0x12, 0x30, 0, 0});
    EXPECT_EQ(bmp.pixels, (UnsetVector<uint32_t>{0xFF030201u, 0xFF060402u, 0xFF090603u}));
    // The leftmost pixel is the high bit: 0xA0 starts 1, 0, and pixel 9 is the second bit of 0x40.
    bmp = Screen(Header(10, 1, 1, 0, 2), {0xA0, 0x40, 0, 0});
    EXPECT_EQ(bmp.pixels[0], 0xFF030201u);
    EXPECT_EQ(bmp.pixels[1], 0xFF000000u);
    EXPECT_EQ(bmp.pixels[9], 0xFF030201u);
    // 24 bits: colours taken directly.
    bmp = Screen(Header(1, 1, 24, 0, 0), {0x10, 0x20, 0x30, 0});
    EXPECT_EQ(bmp.pixels[0], 0xFF302010u);
}

TEST(DeviceBitmap, ABitmapUsedAgainKeepsItsBuffer) {
    const Image picture =
        ImageFromDib(Header(4, 2, 8, 0, 256), std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8});
    DeviceBitmap bmp;
    ToDeviceBitmap(picture, bmp);
    const uint32_t* buffer = bmp.pixels.data();
    // Same size, so no reallocation; the zeros prove the second conversion writes the pixels
    // again.
    bmp.pixels.assign(8, 0);
    ToDeviceBitmap(picture, bmp);
    EXPECT_EQ(bmp.pixels.data(), buffer);
    EXPECT_EQ(bmp.pixels[0], 0xFF0F0A05u);
}

TEST(DeviceBitmap, RefusesAnEmptyPictureAndDibsThatAreNone) {
    DeviceBitmap bmp;
    EXPECT_THROW(ToDeviceBitmap(Image(), bmp), BadDibError);
    const std::vector<uint8_t> bits(64, 0);
    // 8 rows of 8 bytes need 64, one more than given.
    EXPECT_THROW(ImageFromDib(Header(8, 8, 8, 0, 256), std::vector<uint8_t>(63)), BadDibError);
    // 16 bits would need 128 bytes, so depth must be judged before length.
    EXPECT_THROW(ImageFromDib(Header(8, 8, 16, 0, 0), bits), UnsupportedDepthError);
    EXPECT_THROW(ImageFromDib(Header(0, 8, 8, 0, 256), bits), BadDibError);
    EXPECT_THROW(ImageFromDib(std::vector<uint8_t>(39), bits), BadDibError);
    // With `clrUsed` 0, 8 bits mean 256 colours, but only 10 follow.
    EXPECT_THROW(ImageFromDib(Header(8, 8, 8, 0, 10), bits), BadDibError);
}
