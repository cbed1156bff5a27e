/*
 * Converts between an Image, whose rows count from the top in red, green, blue, and the blocks of
 * a DIB, whose rows run from the bottom in blue, green, red. Writing takes the header block and
 * the pixel block separately. Reading first passes CheckDib, then makes an Image of the checked
 * size, fills its palette and extras with TakeHeader and settles the rows. The later steps index
 * the blocks without checks of their own, so the size checks have to come first.
 */
#include "dib/DibImage.h"

#include <algorithm>
#include <utility>

#include "base/ByteIo.h"
#include "base/Errors.h"
#include "dib/DibErrors.h"
#include "dib/DibInfo.h"

namespace pelmora {

// The swap is its own inverse, so one routine serves both directions. It touches 3 * `pixels`
// bytes and leaves the row's padding alone.
void SwapRedBlue(uint8_t* row, size_t pixels) {
    for (size_t x = 0; x < pixels; ++x, row += 3) {
        std::swap(row[0], row[2]);
    }
}

std::vector<uint8_t> DibHeaderBlock(const Image& image) {
    const std::span<const Rgb> palette = image.Palette();
    // The block starts as zeros, and biCompression and biSizeImage are left that way: 0 is kBiRgb,
    // and ReadDibHeader takes a zero size as stride x height. A 4-bit picture gives 40 + 4 * 16 =
    // 104 bytes.
    std::vector<uint8_t> h(kInfoHeaderSize + 4 * palette.size(), 0);
    const DibExtras& extras = image.Extras();
    byteio::PutU32(&h[kOffSize], kInfoHeaderSize);
    byteio::PutU32(&h[kOffWidth], static_cast<uint32_t>(image.Width()));
    byteio::PutU32(&h[kOffHeight], static_cast<uint32_t>(image.Height()));
    byteio::PutU16(&h[kOffPlanes], 1);
    byteio::PutU16(&h[kOffBitCount], static_cast<uint32_t>(image.BitCount()));
    byteio::PutU32(&h[kOffXPelsPerMeter], static_cast<uint32_t>(extras.xPelsPerMeter));
    byteio::PutU32(&h[kOffYPelsPerMeter], static_cast<uint32_t>(extras.yPelsPerMeter));
    byteio::PutU32(&h[kOffClrUsed], extras.clrUsed);
    byteio::PutU32(&h[kOffClrImportant], extras.clrImportant);
    for (size_t i = 0; i < palette.size(); ++i) {
        uint8_t* q = &h[kInfoHeaderSize + 4 * i];
        q[0] = palette[i].blue;
        q[1] = palette[i].green;
        q[2] = palette[i].red;
        // `paletteReserved` is empty when no colour had a fourth byte, so its size is tested
        // before it is indexed.
        q[3] = i < extras.paletteReserved.size() ? extras.paletteReserved[i] : 0;
    }
    return h;
}

std::vector<uint8_t> DibPixelBlock(const Image& image) {
    std::vector<uint8_t> block(image.PixelBytes());
    const size_t stride = image.Stride();
    for (int y = 0; y < image.Height(); ++y) {
        // Image and DIB share the same stride, so a row moves as it is and only its place changes:
        // of 3 rows, row 0 goes to offset 2 * stride and row 2 to offset 0.
        uint8_t* to = block.data() + stride * static_cast<size_t>(image.Height() - 1 - y);
        std::copy_n(image.Row(y), stride, to);
        if (image.BitCount() == 24) {
            // Swapped in the copy, so the picture itself stays red, green, blue.
            SwapRedBlue(to, static_cast<size_t>(image.Width()));
        }
    }
    return block;
}

namespace {

// The checked header, as ImageFromDib takes it.
DibInfo CheckDib(std::span<const uint8_t> header) {
    // ReadDibHeader also lets 2, 16 and 32 bits and compressed DIBs through, which an Image can't
    // hold as they are; the tests below narrow that down.
    const DibInfo d = ReadDibHeader(header);
    if (d.bitCount != 1 && d.bitCount != 4 && d.bitCount != 8 && d.bitCount != 24) {
        throw dibtext::BadBitCount(d.bitCount);
    }
    if (d.compression != kBiRgb) {
        throw dibtext::BadCompression(d.compression);
    }
    // The whole colour table must be there, whatever biClrUsed says: 40 + 4 * 256 = 1064 bytes at
    // 8 bits. TakeHeader relies on this.
    RequireHeaderBytes(header, kInfoHeaderSize + 4 * d.colorCount);
    return d;
}

// Palette and extras from the header.
void TakeHeader(std::span<const uint8_t> header, Image& image) {
    DibExtras& extras = image.Extras();
    extras.xPelsPerMeter = byteio::GetI32(&header[kOffXPelsPerMeter]);
    extras.yPelsPerMeter = byteio::GetI32(&header[kOffYPelsPerMeter]);
    extras.clrUsed = byteio::GetU32(&header[kOffClrUsed]);
    extras.clrImportant = byteio::GetU32(&header[kOffClrImportant]);
    const std::span<Rgb> palette = image.Palette();
    for (size_t i = 0; i < palette.size(); ++i) {
        const uint8_t* q = &header[kInfoHeaderSize + 4 * i];
        palette[i] = {q[2], q[1], q[0]};
        if (q[3] != 0) {
            // The list is made at the first nonzero byte; later calls find it at full size and
            // change nothing, so values already stored survive.
            extras.paletteReserved.resize(palette.size(), 0);
            extras.paletteReserved[i] = q[3];
        }
    }
}

void ToRgb(Image& image) {
    if (image.BitCount() == 24) {
        for (int y = 0; y < image.Height(); ++y) {
            SwapRedBlue(image.Row(y), static_cast<size_t>(image.Width()));
        }
    }
}

}  // namespace

Image ImageForDibHeader(std::span<const uint8_t> header, uint64_t pixelBytes) {
    const DibInfo d = CheckDib(header);
    // Only the count is known here, as the rows have yet to be read. The reader also has to swap
    // 24-bit rows itself, because ToRgb is not run on this path.
    if (pixelBytes < d.fullSize) {
        throw dibtext::BadSize(d.width, d.height);
    }
    Image image(d.width, d.height, d.bitCount, kUnsetPixels);
    TakeHeader(header, image);
    return image;
}

Image ImageFromDib(std::span<const uint8_t> header, std::span<const uint8_t> pixels) {
    const DibInfo d = CheckDib(header);
    // Asks for full rows, so the copy below stays inside `pixels` even when biSizeImage is 0.
    RequirePixelBytes(d, pixels, true);
    // The pixels can stay unset because the loop overwrites each row, padding included.
    Image image(d.width, d.height, d.bitCount, kUnsetPixels);
    TakeHeader(header, image);
    const size_t stride = image.Stride();
    for (int y = 0; y < image.Height(); ++y) {
        const uint8_t* from = pixels.data() + stride * static_cast<size_t>(image.Height() - 1 - y);
        std::copy_n(from, stride, image.Row(y));
    }
    ToRgb(image);
    return image;
}

Image ImageOverDib(std::span<const uint8_t> header, std::span<uint8_t> pixels,
                   std::shared_ptr<void> keeper) {
    const DibInfo d = CheckDib(header);
    // Must come before ToRgb, which writes into the block. Once the call returns, a 24-bit block
    // holds red, green, blue and no longer reads as a DIB.
    RequirePixelBytes(d, pixels, true);
    Image image =
        Image::OverDibRows(d.width, d.height, d.bitCount, pixels.data(), std::move(keeper));
    TakeHeader(header, image);
    ToRgb(image);
    return image;
}

}  // namespace pelmora
