// A picture as the blocks of a DIB, and back: the header block (a 40-byte
// BITMAPINFOHEADER followed, up to 8 bits per pixel, by a colour table of
// 2^b blue, green, red, reserved entries) and the pixel block (rows bottom-up,
// 24-bit pixels blue, green, red, each row padded to a multiple of 4 bytes).
// Only the formats that are DIBs use these: BMP files, RLE, the clipboard.
#pragma once

#include <cstdint>
#include <memory>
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
// (Writers go row by row: DibRow.)
std::vector<uint8_t> DibPixelBlock(const Image& image);

// The picture of an uncompressed DIB of 1, 4, 8 or 24 bits per pixel whose
// colour table follows the 40-byte header. BadDibError (UnsupportedDepthError
// for the depth) for a header it does not take or blocks too short for it.
Image ImageFromDib(std::span<const uint8_t> header, std::span<const uint8_t> pixels);

// The same picture over the pixel block where it lies (Image::OverDibRows),
// without copying it: `keeper` holds the block, whose 24-bit pixels are turned
// into red, green, blue in place. Checks as ImageFromDib.
Image ImageOverDib(std::span<const uint8_t> header, std::span<uint8_t> pixels,
                   std::shared_ptr<void> keeper);

// The picture of a DIB header as ImageFromDib takes it, its pixels unset: for
// a reader that puts the rows in place itself. `pixelBytes` is how many bytes
// of rows there are to read (BadDibError when they are fewer than it needs).
Image ImageForDibHeader(std::span<const uint8_t> header, uint64_t pixelBytes);

// Turns `pixels` 24-bit pixels from blue, green, red into red, green, blue,
// or back.
void SwapRedBlue(uint8_t* row, size_t pixels);

}  // namespace pelmora
