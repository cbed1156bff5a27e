// The PNG writer over any picture; libpng reads the file back, and every pixel
// must have the colour (and, with index 0 transparent, the alpha) it was given.
// Layout: 1 byte depth (its value mod 4 picks 1, 4, 8 or 24 bits), 1 byte
// width - 1, 1 byte height - 1, 1 byte flags (bit 0: index 0 transparent),
// then palette entries (red, green, blue) and the pixel bytes, row by row,
// as far as the input reaches.
#include <png.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/Errors.h"
#include "dib/Image.h"
#include "encode/PngWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) {
        return 0;
    }
    static constexpr int kDepths[] = {1, 4, 8, 24};
    pelmora::Image picture(data[1] + 1, data[2] + 1, kDepths[data[0] % 4]);
    const bool transparent = (data[3] & 1) != 0;
    const uint8_t* p = data + 4;
    const uint8_t* const end = data + size;
    for (pelmora::Rgb& c : picture.Palette()) {
        if (end - p < 3) {
            break;
        }
        c = {p[0], p[1], p[2]};
        p += 3;
    }
    const std::span<uint8_t> pixels = picture.Pixels();
    std::copy_n(p, std::min<size_t>(static_cast<size_t>(end - p), pixels.size()), pixels.begin());

    std::vector<uint8_t> png;
    try {
        png = pelmora::EncodePng(picture, {transparent});
    } catch (const pelmora::UnsupportedDepthError&) {
        if (!(transparent && picture.BitCount() == 24)) {
            std::abort();  // every other picture is one PNG holds
        }
        return 0;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        std::abort();
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) ||
        static_cast<int>(image.width) != picture.Width() ||
        static_cast<int>(image.height) != picture.Height()) {
        std::abort();
    }
    std::vector<uint8_t> indexes;
    for (int y = 0; y < picture.Height(); ++y) {
        const uint8_t* row =
            picture.BitCount() == 24 ? picture.Row(y) : pelmora::PixelIndexes(picture, y, indexes);
        for (int x = 0; x < picture.Width(); ++x) {
            pelmora::Rgb want;
            uint8_t alpha = 255;
            if (picture.BitCount() == 24) {
                want = {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
            } else {
                want = picture.Palette()[row[x]];
                alpha = transparent && row[x] == 0 ? 0 : 255;
            }
            const uint8_t* got = &rgba[4 * (static_cast<size_t>(y) * image.width + x)];
            if (got[3] != alpha ||
                (alpha != 0 && !(pelmora::Rgb{got[0], got[1], got[2]} == want))) {
                std::abort();
            }
        }
    }
    return 0;
}
