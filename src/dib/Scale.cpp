/*
 * Resamples a picture into a new 8-bit one, unpacking each source row with PixelIndexes and
 * picking pixels by index, so colours are never blended.
 */
#include "dib/Scale.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pelmora {

Image ScaleToLongSide(const Image& image, int longSide) {
    const int w = image.Width();
    const int h = image.Height();
    const int64_t longer = std::max(w, h);
    const auto scaled = [&](int side) {
        // Adding half of `longer` rounds to nearest: 300 x 200 to 100 gives 100 x 67.
        return static_cast<int>(
            std::max<int64_t>(1, (side * int64_t{longSide} + longer / 2) / longer));
    };
    Image out(scaled(w), scaled(h), 8);
    std::copy(image.Palette().begin(), image.Palette().end(), out.Palette().begin());
    std::vector<uint8_t> scratch;
    for (int y = 0; y < out.Height(); ++y) {
        // Shrinking 4 rows to 2 takes rows 1 and 3; the result stays below `h`.
        const int sy = static_cast<int>((2 * int64_t{y} + 1) * h / (2 * out.Height()));
        const uint8_t* src = PixelIndexes(image, sy, scratch);
        uint8_t* dst = out.Row(y);
        for (int x = 0; x < out.Width(); ++x) {
            dst[x] = src[(2 * int64_t{x} + 1) * w / (2 * out.Width())];
        }
    }
    return out;
}

}  // namespace pelmora
