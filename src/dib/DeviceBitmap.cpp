/*
 * Turns a picture into 32-bit pixels row by row: 24-bit rows are packed directly, the others go
 * through palette indexes and a table of ready-made pixels built once per call.
 */
#include "dib/DeviceBitmap.h"

#include <array>

#include "base/Errors.h"
#include "base/Prefault.h"
#include "dib/DibErrors.h"

namespace pelmora {

namespace {

uint32_t Opaque(uint32_t red, uint32_t green, uint32_t blue) {
    // Each argument must be at most 255 or it spills into the next channel; 0x12, 0x34, 0x56 give
    // 0xFF123456.
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

}  // namespace

void ToDeviceBitmap(const Image& image, DeviceBitmap& bitmap) {
    if (image.Empty()) {
        throw dibtext::BadSize(0, 0);
    }
    std::array<uint32_t, 256> lut{};
    const std::span<const Rgb> palette = image.Palette();
    for (size_t i = 0; i < palette.size(); ++i) {
        lut[i] = Opaque(palette[i].red, palette[i].green, palette[i].blue);
    }

    bitmap.width = image.Width();
    bitmap.height = image.Height();
    const auto w = static_cast<size_t>(image.Width());
    const size_t had = bitmap.pixels.capacity();
    bitmap.pixels.resize(w * static_cast<size_t>(image.Height()));
    // The capacity changes only when resize took a new buffer, so a reused bitmap of the same or a
    // smaller size skips this.
    if (bitmap.pixels.capacity() != had) {
        Prefault(bitmap.pixels.data(), bitmap.pixels.size() * sizeof(uint32_t));
    }
    thread_local std::vector<uint8_t> scratch;  // rows of 1 and 4 bits, unpacked
    for (int y = 0; y < image.Height(); ++y) {
        uint32_t* dst = bitmap.pixels.data() + static_cast<size_t>(y) * w;
        if (image.BitCount() == 24) {
            const uint8_t* p = image.Row(y);
            for (size_t x = 0; x < w; ++x, p += 3) {
                dst[x] = Opaque(p[0], p[1], p[2]);
            }
            continue;
        }
        // The indexes may lie in scratch, which the next row overwrites, so they are used up
        // within this pass.
        const uint8_t* index = PixelIndexes(image, y, scratch);
        for (size_t x = 0; x < w; ++x) {
            dst[x] = lut[index[x]];
        }
    }
}

}  // namespace pelmora
