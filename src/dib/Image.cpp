#include "dib/Image.h"

#include <algorithm>

#include "base/Errors.h"
#include "dib/DibErrors.h"

namespace pelmora {

Image::Image(int width, int height, int bitCount) {
    if (width < 1 || width > kMaxImageSide || height < 1 || height > kMaxImageSide) {
        throw dibtext::BadSize(width, height);
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24) {
        throw dibtext::BadBitCount(bitCount);
    }
    width_ = width;
    height_ = height;
    bitCount_ = bitCount;
    stride_ = (static_cast<size_t>(width) * static_cast<size_t>(bitCount) + 31) / 32 * 4;
    pixels_.assign(stride_ * static_cast<size_t>(height), 0);
    palette_.assign(bitCount <= 8 ? size_t{1} << bitCount : 0, Rgb{});
}

void RequireDepth(const Image& image, std::span<const int> depths, std::string_view key) {
    if (image.Empty()) {
        throw dibtext::BadSize(0, 0);
    }
    if (std::find(depths.begin(), depths.end(), image.BitCount()) == depths.end()) {
        throw dibtext::BadBitCount(image.BitCount(), key);
    }
}

const uint8_t* PixelIndexes(const Image& image, int y, std::vector<uint8_t>& scratch) {
    const uint8_t* src = image.Row(y);
    const int bits = image.BitCount();
    if (bits == 8) {
        return src;
    }
    const auto width = static_cast<size_t>(image.Width());
    scratch.resize(width);
    uint8_t* dst = scratch.data();
    if (bits == 4) {
        for (size_t x = 0; x < width; ++x) {
            const uint8_t b = src[x >> 1];
            dst[x] = (x & 1) ? (b & 0x0F) : (b >> 4);
        }
    } else {
        for (size_t x = 0; x < width; ++x) {
            dst[x] = (src[x >> 3] >> (7 - (x & 7))) & 1;
        }
    }
    return dst;
}

}  // namespace pelmora
