// Pictures for the encoder tests, built as the two DIB blocks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Fixture.h"
#include "dib/DibImage.h"
#include "dib/Image.h"

namespace pelmora::test {

struct TestDib {
    int width = 0;
    int height = 0;
    int bits = 0;
    size_t stride = 0;
    std::vector<uint8_t> header;  // 40 bytes + 2^b colour entries (none above 8 bits)
    std::vector<uint8_t> pixels;  // bottom-up, stride-padded

    // Pixel x of row y, y counted from the top; for 24 bits the blue byte.
    int Pixel(int x, int y) const;
    void SetPixel(int x, int y, int value);
    uint8_t* Row(int y) { return pixels.data() + stride * static_cast<size_t>(height - 1 - y); }
    const uint8_t* Row(int y) const {
        return pixels.data() + stride * static_cast<size_t>(height - 1 - y);
    }
    // One byte per pixel, top row first.
    std::vector<uint8_t> TopDown() const;
    // The picture these blocks hold (1, 4, 8 and 24 bits).
    Image ToImage() const { return ImageFromDib(header, pixels); }
};

// A picture whose pixel (x, y from the top) is fill(x, y) masked to the bit
// depth. Pad bytes and the unused bits of a row's last byte are set to
// `junk` so that readers of the rows cannot rely on them being 0.
TestDib MakeDib(int width, int height, int bits, const std::function<int(int, int)>& fill,
                uint8_t junk = 0xA5);

TestDib NoiseDib(int width, int height, int bits, uint32_t seed);

// Large flat areas with soft edges, like a painted portrait: a background
// gradient in bands, a face-like ellipse and a few flat shapes.
TestDib PortraitDib(int width, int height);

// The LZW image data of an 8 x 8 picture of 8 bits whose pixels are all 0, as a
// GIF file carries them behind the minimum code size 8.
inline const std::vector<uint8_t> kAllZero8x8Lzw = {0x0F, 0x00, 0x01, 0x08, 0x1C, 0x48,
                                                    0xB0, 0xA0, 0xC1, 0x83, 0x08, 0x13,
                                                    0x2A, 0x4C, 0x18, 0x10, 0x00};

void PutLe32(std::vector<uint8_t>& bytes, size_t at, uint32_t v);
uint32_t GetLe32(const std::vector<uint8_t>& bytes, size_t at);

using fixture::ReadFile;
using fixture::TempDir;
using fixture::WriteFile;

}  // namespace pelmora::test
