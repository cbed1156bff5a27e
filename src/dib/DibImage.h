// A picture as the blocks of a DIB, and back: the header block (a 40-byte
// BITMAPINFOHEADER followed, up to 8 bits per pixel, by a colour table of
// 2^b blue, green, red, reserved entries) and the pixel block (rows bottom-up,
// 24-bit pixels blue, green, red, each row padded to a multiple of 4 bytes).
// Only the formats that are DIBs use these: BMP files, RLE, the clipboard.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "dib/Image.h"

namespace pelmora {

// The two blocks of a DIB.
struct DibBlocks {
    std::vector<uint8_t> header;
    std::vector<uint8_t> pixels;
};

// The header block of an uncompressed DIB of the picture (biSizeImage 0).
std::vector<uint8_t> DibHeaderBlock(const Image& image);

// The pixel block of the picture, stride x height bytes.
std::vector<uint8_t> DibPixelBlock(const Image& image);

// The picture of an uncompressed DIB of 1, 4, 8 or 24 bits per pixel whose
// colour table follows the 40-byte header. BadDibError (UnsupportedDepthError
// for the depth) for a header it does not take or blocks too short for it.
Image ImageFromDib(std::span<const uint8_t> header, std::span<const uint8_t> pixels);

// Turns `pixels` 24-bit pixels from blue, green, red into red, green, blue,
// or back.
void SwapRedBlue(uint8_t* row, size_t pixels);

}  // namespace pelmora
