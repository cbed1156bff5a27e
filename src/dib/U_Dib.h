// Turning a DIB into something a window can show: its logical palette and a
// 32-bit device bitmap.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pelmora {

struct PaletteEntry {
    uint8_t peRed = 0;
    uint8_t peGreen = 0;
    uint8_t peBlue = 0;
    uint8_t peFlags = 0;
};

struct LogPalette {
    uint16_t palVersion = 0x300;
    uint16_t palNumEntries = 0;
    std::vector<PaletteEntry> palPalEntry;
};

// A top-down picture of opaque 0xFFRRGGBB pixels, width × height, no row padding.
struct DeviceBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// The palette of a DIB's colour table: biClrUsed entries when that is set, else
// 2^biBitCount (none for 24 bits); none when the count is below 1 or above 256.
// The colour table is read right behind the 40-byte header. Throws BadDibError
// when the header block is too short for its colour table.
std::optional<LogPalette> CreateDibPalette(std::span<const uint8_t> header);

// Fills `bitmap` with the DIB's pixels (1, 4 and 8 bits through the colour table,
// 24 bits directly, rows bottom-up or top-down as biHeight says) and `palette` with
// its palette. `bitmap` keeps its buffer between calls, so a caller that reuses it
// allocates nothing. Throws BadDibError for a header it cannot read or blocks that
// are too short for it.
void DibToBitmap(std::span<const uint8_t> header, std::span<const uint8_t> bits,
                 DeviceBitmap& bitmap, std::optional<LogPalette>& palette);

}  // namespace pelmora
