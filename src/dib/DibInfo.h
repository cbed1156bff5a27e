// The fields of a DIB header block and the sizes that follow from them, read
// and checked once so that no routine on DIBs reads or writes out of bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "dib/Image.h"

namespace pelmora {

inline constexpr size_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER
inline constexpr int32_t kMaxDibSide = kMaxImageSide;
inline constexpr int kSizeImageBits = 31;  // biSizeImage stays below 2^31

inline constexpr uint32_t kBiRgb = 0;
inline constexpr uint32_t kBiRle8 = 1;
inline constexpr uint32_t kBiRle4 = 2;

// Field offsets inside a BITMAPINFOHEADER.
inline constexpr size_t kOffSize = 0;
inline constexpr size_t kOffWidth = 4;
inline constexpr size_t kOffHeight = 8;
inline constexpr size_t kOffPlanes = 12;
inline constexpr size_t kOffBitCount = 14;
inline constexpr size_t kOffCompression = 16;
inline constexpr size_t kOffSizeImage = 20;
inline constexpr size_t kOffXPelsPerMeter = 24;
inline constexpr size_t kOffYPelsPerMeter = 28;
inline constexpr size_t kOffClrUsed = 32;
inline constexpr size_t kOffClrImportant = 36;

// BITMAPFILEHEADER: "BM", the file size, two reserved words, the offset of
// the pixel bytes.
inline constexpr size_t kFileHeaderSize = 14;
inline constexpr size_t kOffFileSize = 2;
inline constexpr size_t kOffPixelOffset = 10;

struct DibInfo {
    uint32_t size = 0;  // biSize as stored
    int32_t width = 0;
    int32_t height = 0;
    int bitCount = 0;
    uint32_t compression = 0;
    uint32_t sizeImage = 0;   // biSizeImage as stored
    uint64_t stride = 0;      // bytes per row of the pixel block, a multiple of 4
    uint64_t rowBytes = 0;    // bytes of a row that hold pixels; the rest are pad bytes
    uint64_t colorCount = 0;  // colour table entries: 2^b up to 8 bits, else 0
    uint64_t fullSize = 0;    // stride × height
    uint64_t imageSize = 0;   // biSizeImage when it is not 0, else stride × height
};

// Reads the 40-byte header at the start of the block and checks it: width
// and height 1 to 32767 (bottom-up rows only), 1, 2, 4, 8, 16, 24 or 32 bits
// per pixel, biSizeImage below 2^31 and, for an uncompressed DIB, either 0 or
// at least stride × height. Throws BadDibError naming the first fault.
DibInfo ReadDibHeader(std::span<const uint8_t> header);

// BadDibError unless the header block holds at least `need` bytes (the header
// and its colour table).
void RequireHeaderBytes(std::span<const uint8_t> header, uint64_t need);

// BadDibError unless the pixel block holds biSizeImage and the image size,
// and, with `fullRows`, every row (stride × height bytes).
void RequirePixelBytes(const DibInfo& info, std::span<const uint8_t> pixels, bool fullRows);

}  // namespace pelmora
