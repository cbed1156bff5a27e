/*
 * Keeps a picture's rows behind a pointer to row 0 and a signed step, so Row() reads top-down and
 * bottom-up storage alike. Building from dimensions runs Shape first, for the checks, stride and
 * palette; then Own allocates a block, or OverDibRows points into memory held by the keeper.
 * Copying a picture that is not empty gives it a top-down block of its own, which the non-const
 * Pixels() uses to straighten bottom-up rows. The free functions at the end check depths and
 * unpack pixel indexes.
 */
#include "dib/Image.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "base/Errors.h"
#include "base/Prefault.h"
#include "dib/DibErrors.h"

namespace pelmora {

void Image::Shape(int width, int height, int bitCount) {
    if (width < 1 || width > kMaxImageSide || height < 1 || height > kMaxImageSide) {
        throw dibtext::BadSize(width, height);
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24) {
        throw dibtext::BadBitCount(bitCount);
    }
    width_ = width;
    height_ = height;
    bitCount_ = bitCount;
    // Rounds the row's bits up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31)
    // / 32 = 4 words, so 16 bytes with one of padding.
    stride_ = (static_cast<size_t>(width) * static_cast<size_t>(bitCount) + 31) / 32 * 4;
    palette_.assign(bitCount <= 8 ? size_t{1} << bitCount : 0, Rgb{});
}

// Needs stride_ and height_ set beforehand, since they give the block's size.
void Image::Own(bool zero) {
    const size_t bytes = PixelBytes();
    uint8_t* p = zero ? new uint8_t[bytes]() : new uint8_t[bytes];
    if (!zero) {
        Prefault(p, bytes);  // about to be written whole
    }
    owned_.reset(p);
    keeper_.reset();
    top_ = p;
    step_ = static_cast<ptrdiff_t>(stride_);
}

Image::Image(int width, int height, int bitCount) {
    Shape(width, height, bitCount);
    Own(true);
}

Image::Image(int width, int height, int bitCount, UnsetPixels) {
    Shape(width, height, bitCount);
    Own(false);
}

Image Image::OverDibRows(int width, int height, int bitCount, uint8_t* bottomRow,
                         std::shared_ptr<void> keeper) {
    Image image;
    image.Shape(width, height, bitCount);
    image.keeper_ = std::move(keeper);
    image.step_ = -static_cast<ptrdiff_t>(image.stride_);
    // The top row lies last in memory: with height 3 and stride 16 it starts at byte 32, and two
    // steps of -16 lead back to bottomRow.
    image.top_ = bottomRow + image.stride_ * static_cast<size_t>(height - 1);
    return image;
}

Image::Image(const Image& other)
    : width_(other.width_),
      height_(other.height_),
      bitCount_(other.bitCount_),
      stride_(other.stride_),
      palette_(other.palette_),
      extras_(other.extras_) {
    // step_ is not copied, because Own sets it for the new layout; an empty source leaves the null
    // defaults.
    if (!other.Empty()) {
        Own(false);
        for (int y = 0; y < height_; ++y) {
            std::copy_n(other.Row(y), stride_, Row(y));
        }
    }
}

Image::Image(Image&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      bitCount_(std::exchange(other.bitCount_, 0)),
      stride_(std::exchange(other.stride_, 0)),
      top_(std::exchange(other.top_, nullptr)),
      step_(std::exchange(other.step_, 0)),
      owned_(std::move(other.owned_)),
      keeper_(std::move(other.keeper_)),
      palette_(std::move(other.palette_)),
      extras_(std::move(other.extras_)) {}

// The copy is complete before the move, so a failed allocation leaves this picture unchanged.
Image& Image::operator=(const Image& other) {
    if (this != &other) {
        *this = Image(other);
    }
    return *this;
}

Image& Image::operator=(Image&& other) noexcept {
    // Without this test a self-move would zero the picture's own size and row pointer.
    if (this != &other) {
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        bitCount_ = std::exchange(other.bitCount_, 0);
        stride_ = std::exchange(other.stride_, 0);
        top_ = std::exchange(other.top_, nullptr);
        step_ = std::exchange(other.step_, 0);
        owned_ = std::move(other.owned_);
        keeper_ = std::move(other.keeper_);
        palette_ = std::move(other.palette_);
        extras_ = std::move(other.extras_);
    }
    return *this;
}

std::span<uint8_t> Image::Pixels() {
    if (!TopDown()) {
        // Row pointers taken earlier must not be used after this, as the rows now lie in another
        // block.
        Image copy(*this);
        *this = std::move(copy);
    }
    return {top_, PixelBytes()};
}

std::span<const uint8_t> Image::Pixels() const {
    if (!TopDown()) {
        throw std::logic_error("Image: the rows lie bottom-up; read them with Row()");
    }
    return {top_, PixelBytes()};
}

bool Image::operator==(const Image& other) const {
    if (width_ != other.width_ || height_ != other.height_ || bitCount_ != other.bitCount_ ||
        palette_ != other.palette_ || extras_ != other.extras_) {
        return false;
    }
    for (int y = 0; y < height_; ++y) {
        // Going through Row() makes pictures equal whichever way their rows are stored.
        if (!std::equal(Row(y), Row(y) + stride_, other.Row(y))) {
            return false;
        }
    }
    return true;
}

void RequireDepth(const Image& image, std::span<const int> depths, std::string_view key) {
    if (image.Empty()) {
        throw dibtext::BadSize(0, 0);
    }
    if (std::find(depths.begin(), depths.end(), image.BitCount()) == depths.end()) {
        throw dibtext::BadBitCount(image.BitCount(), key);
    }
}

// The result points into the picture or into `scratch`, so reusing `scratch` for another row
// overwrites it. Depths other than 8 and 4 are unpacked as 1 bit, so callers must keep 24-bit
// pictures out.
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
            // Even x takes the high half: byte 0xA3 gives 10, then 3.
            dst[x] = (x & 1) ? (b & 0x0F) : (b >> 4);
        }
    } else {
        for (size_t x = 0; x < width; ++x) {
            // The leftmost pixel is the high bit: x = 10 reads byte 1 shifted right by 5.
            dst[x] = (src[x >> 3] >> (7 - (x & 7))) & 1;
        }
    }
    return dst;
}

}  // namespace pelmora
