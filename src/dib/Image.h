// A picture as a value: its size, its bit depth, its rows top-down and, up to
// 8 bits per pixel, its palette.
//
// Rows are packed as a DIB packs them, so that a writer of any format takes
// them as they are: pixels of 1 and 4 bits fill a byte from its high bits,
// 24-bit pixels are red, green, blue, and every row is padded to a multiple
// of 4 bytes (the stride).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace pelmora {

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr int kMaxImageSide = 32767;  // widest and tallest picture taken

// Header fields of a BMP file that the picture itself does not need. A picture
// read from a BMP file keeps them, so that writing it back gives the header
// it came with; a composed picture has them all 0.
struct DibExtras {
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
    std::vector<uint8_t> paletteReserved;  // the fourth byte of each colour; empty: all 0
    bool operator==(const DibExtras&) const = default;
};

// Asks Image's constructor to leave the pixels unset, for a caller that
// writes every row (padding included) before it reads any.
struct UnsetPixels {};
inline constexpr UnsetPixels kUnsetPixels{};

class Image {
  public:
    // An empty picture, 0 x 0, which no writer takes.
    Image() = default;
    // A picture of zero pixels with a palette of 2^bitCount black entries (none
    // for 24 bits). BadDibError for a side outside 1 to kMaxImageSide,
    // UnsupportedDepthError for a depth other than 1, 4, 8 or 24.
    Image(int width, int height, int bitCount);
    // The same with the pixels unset.
    Image(int width, int height, int bitCount, UnsetPixels);

    // A picture whose rows lie where a DIB keeps them: bottom row first at
    // `bottomRow`, `Stride()` bytes apart, in memory that `keeper` holds (a
    // file mapped privately, say) and that goes with the picture. The rows are
    // the picture's own to change. Checks as the constructor.
    static Image OverDibRows(int width, int height, int bitCount, uint8_t* bottomRow,
                             std::shared_ptr<void> keeper);

    Image(const Image& other);
    Image(Image&& other) noexcept;
    Image& operator=(const Image& other);
    Image& operator=(Image&& other) noexcept;
    ~Image() = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitCount() const { return bitCount_; }
    bool Empty() const { return width_ == 0; }
    // Bytes per row, padding included, and the bytes of a row that hold pixels.
    size_t Stride() const { return stride_; }
    size_t RowBytes() const { return (static_cast<size_t>(width_) * bitCount_ + 7) / 8; }
    // Stride() x Height().
    size_t PixelBytes() const { return stride_ * static_cast<size_t>(height_); }

    // Row y, counted from the top, `Stride()` bytes.
    uint8_t* Row(int y) { return top_ + step_ * static_cast<ptrdiff_t>(y); }
    const uint8_t* Row(int y) const { return top_ + step_ * static_cast<ptrdiff_t>(y); }
    // Every row, top first, in one block. A picture over DIB rows first moves
    // them into a top-down block of its own; the const form takes only a
    // picture whose rows are top-down already (std::logic_error otherwise):
    // row by row, Row() reads any picture.
    std::span<uint8_t> Pixels();
    std::span<const uint8_t> Pixels() const;
    // Whether the rows lie top first in one block (always, but over DIB rows).
    bool TopDown() const { return step_ >= 0 || height_ <= 1; }

    // 2^bitCount entries up to 8 bits per pixel, none for 24.
    std::span<Rgb> Palette() { return palette_; }
    std::span<const Rgb> Palette() const { return palette_; }

    DibExtras& Extras() { return extras_; }
    const DibExtras& Extras() const { return extras_; }

    // Same size, depth, palette, extras and row bytes, padding included.
    bool operator==(const Image& other) const;

  private:
    void Shape(int width, int height, int bitCount);
    void Own(bool zero);  // a top-down block of its own, zeroed or unset

    int width_ = 0;
    int height_ = 0;
    int bitCount_ = 0;
    size_t stride_ = 0;
    uint8_t* top_ = nullptr;  // row 0
    ptrdiff_t step_ = 0;      // from a row to the one below: stride_ or -stride_
    std::unique_ptr<uint8_t[]> owned_;
    std::shared_ptr<void> keeper_;
    std::vector<Rgb> palette_;
    DibExtras extras_;
};

// UnsupportedDepthError with the sentence `key` (a "depth.*" key of
// base/MessageTable.h, e.g. "depth.no-gif") unless the picture's depth is one
// of `depths`; BadDibError for an empty picture.
void RequireDepth(const Image& image, std::span<const int> depths, std::string_view key);

// Row y of a picture of 1, 4 or 8 bits as one byte per pixel, `Width()` bytes.
// An 8-bit row is returned as it is; other rows are unpacked into `scratch`.
const uint8_t* PixelIndexes(const Image& image, int y, std::vector<uint8_t>& scratch);

}  // namespace pelmora
