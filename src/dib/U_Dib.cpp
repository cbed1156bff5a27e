/*
 * Prepares a DIB for display straight from its raw header bytes. DibToBitmap checks the header and
 * the pixel block, gets the logical palette from CreateDibPalette, then builds a table of 32-bit
 * colours and writes the rows top-down through it. The logical palette is only handed back to the
 * caller; the pixels are drawn from the table.
 */
#include "dib/U_Dib.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/ByteIo.h"
#include "base/Errors.h"
#include "dib/DibErrors.h"
#include "dib/DibInfo.h"

namespace pelmora {

namespace {

using byteio::GetI32;
using byteio::GetU16;
using byteio::GetU32;

// The header must already be known to hold 40 bytes. A stored count wins over the depth, and -1
// marks one too large for a palette, which the caller turns into no palette instead of an error.
// With no stored count, 4 bits give 16.
int ColourCount(std::span<const uint8_t> header) {
    const auto used = GetU32(&header[kOffClrUsed]);
    const int bits = GetU16(&header[kOffBitCount]);
    if (used != 0) {
        return used > 256 ? -1 : static_cast<int>(used);
    }
    if (bits == 24 || bits > 8) {
        return 0;  // none, or far more than a palette holds
    }
    return 1 << bits;
}

}  // namespace

std::optional<LogPalette> CreateDibPalette(std::span<const uint8_t> header) {
    if (header.size() < kInfoHeaderSize) {
        throw dibtext::ShortHeader(header.size());
    }
    const int n = ColourCount(header);
    if (n < 1 || n > 256) {
        return std::nullopt;
    }
    if (header.size() < kInfoHeaderSize + 4 * static_cast<size_t>(n)) {
        throw dibtext::ShortColourTable(kInfoHeaderSize + 4 * static_cast<size_t>(n),
                                        header.size());
    }
    LogPalette pal;
    pal.palNumEntries = static_cast<uint16_t>(n);
    pal.palPalEntry.resize(static_cast<size_t>(n));
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
        const uint8_t* q = &header[kInfoHeaderSize + 4 * i];
        // The table stores blue, green, red and a reserved byte; that last one is dropped and the
        // flags are set to 0.
        pal.palPalEntry[i] = {q[2], q[1], q[0], 0};
    }
    return pal;
}

void DibToBitmap(std::span<const uint8_t> header, std::span<const uint8_t> bits,
                 DeviceBitmap& bitmap, std::optional<LogPalette>& palette) {
    if (header.size() < kInfoHeaderSize) {
        throw dibtext::ShortHeader(header.size());
    }
    // Read into 64 bits so that negating the lowest 32-bit height can't overflow.
    const int64_t width = GetI32(&header[kOffWidth]);
    const int64_t rawHeight = GetI32(&header[kOffHeight]);
    const int bitCount = GetU16(&header[kOffBitCount]);
    const int64_t height = rawHeight < 0 ? -rawHeight : rawHeight;
    if (width <= 0 || height <= 0 || width > kMaxDibSide || height > kMaxDibSide) {
        throw dibtext::BadSize(width, rawHeight);
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24) {
        throw dibtext::BadBitCount(bitCount, "表示できません");
    }
    const size_t stride = static_cast<size_t>((width * bitCount + 31) / 32 * 4);
    // This bounds each row read below: a 24-bit row of 3 pixels takes 12 bytes, so 2 rows need 24.
    if (bits.size() < stride * static_cast<size_t>(height)) {
        throw dibtext::ShortPixels(stride * static_cast<size_t>(height), bits.size());
    }
    // Can still throw for a short colour table, so it runs before `bitmap` is touched.
    palette = CreateDibPalette(header);

    // Opaque colours of the colour table; entries the table lacks stay black.
    std::array<uint32_t, 256> lut{};
    // All 256 entries are filled, so no 8-bit index can fall outside the table or give a
    // transparent pixel.
    lut.fill(0xFF000000u);
    if (bitCount <= 8) {
        // Limited by the bytes present, not by biClrUsed: an 8-bit DIB with 16 colours and a
        // 104-byte header fills 16 entries and leaves 240 black.
        const size_t entries =
            std::min<size_t>(size_t{1} << bitCount, (header.size() - kInfoHeaderSize) / 4);
        for (size_t i = 0; i < entries; ++i) {
            const uint8_t* q = &header[kInfoHeaderSize + 4 * i];
            lut[i] = 0xFF000000u | (uint32_t{q[2]} << 16) | (uint32_t{q[1]} << 8) | q[0];
        }
    }

    bitmap.width = static_cast<int>(width);
    bitmap.height = static_cast<int>(height);
    // Pixels left from an earlier call need no clearing, because the loop writes every one.
    bitmap.pixels.resize(static_cast<size_t>(width * height));
    const auto w = static_cast<size_t>(width);
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        // Bottom-up DIBs keep the picture's top row last.
        const size_t srcRow = rawHeight > 0 ? static_cast<size_t>(height) - 1 - y : y;
        // With 3 rows, output row 0 comes from stored row 2 when the height is positive and from
        // stored row 0 when it is negative.
        const uint8_t* src = bits.data() + srcRow * stride;
        uint32_t* dst = bitmap.pixels.data() + y * w;
        switch (bitCount) {
            case 8:
                for (size_t x = 0; x < w; ++x) {
                    dst[x] = lut[src[x]];
                }
                break;
            case 4:
                for (size_t x = 0; x < w; ++x) {
                    const uint8_t b = src[x / 2];
                    // The high half of a byte is the left pixel: pixel 4 is the high half of byte
                    // 2 and pixel 5 the low half.
                    dst[x] = lut[(x & 1) ? (b & 0x0F) : (b >> 4)];
                }
                break;
            case 1:
                for (size_t x = 0; x < w; ++x) {
                    dst[x] = lut[(src[x / 8] >> (7 - (x & 7))) & 1];
                }
                break;
            // Only 24 bits gets here, as other depths were refused above. The table is not used.
            default:  // 24 bits: blue, green, red
                for (size_t x = 0; x < w; ++x) {
                    const uint8_t* p = src + 3 * x;
                    dst[x] = 0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
                }
                break;
        }
    }
}

}  // namespace pelmora
