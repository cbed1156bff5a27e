/*
 * Reads the fields of a DIB header into a DibInfo, derives the row and block sizes from them and
 * checks block lengths against those sizes. ReadDibHeader comes first; its `colorCount` and sizes
 * then supply what RequireHeaderBytes and RequirePixelBytes compare.
 */
#include "dib/DibInfo.h"

#include <algorithm>
#include <string>

#include "base/ByteIo.h"
#include "base/Errors.h"
#include "dib/DibErrors.h"

namespace pelmora {

namespace {

bool IsKnownBitCount(int b) {
    return b == 1 || b == 2 || b == 4 || b == 8 || b == 16 || b == 24 || b == 32;
}

}  // namespace

DibInfo ReadDibHeader(std::span<const uint8_t> header) {
    // The field reads below do no bounds checks, so this has to precede them.
    if (header.size() < kInfoHeaderSize) {
        throw dibtext::ShortHeader(header.size());
    }
    DibInfo d;
    const uint8_t* h = header.data();
    d.bitCount = byteio::GetU16(h + kOffBitCount);
    d.size = byteio::GetU32(h + kOffSize);
    d.width = byteio::GetI32(h + kOffWidth);
    d.height = byteio::GetI32(h + kOffHeight);
    d.compression = byteio::GetU32(h + kOffCompression);
    d.sizeImage = byteio::GetU32(h + kOffSizeImage);

    // Top-down DIBs (a negative height) are not handled either.
    if (d.width < 1 || d.width > kMaxDibSide || d.height < 1 || d.height > kMaxDibSide) {
        throw dibtext::BadSize(d.width, d.height);
    }
    if (!IsKnownBitCount(d.bitCount)) {
        throw dibtext::BadBitCount(d.bitCount);
    }
    if (d.sizeImage >= uint64_t{1} << kSizeImageBits) {
        throw dibtext::SizeImageTooLarge(d.sizeImage, kSizeImageBits);
    }

    // The sides are known to be positive by now, so the casts can't wrap. For 5 pixels of 24 bits,
    // `bits` is 120, the stride 16 and `rowBytes` 15, which leaves one pad byte.
    const uint64_t bits = static_cast<uint64_t>(d.width) * static_cast<uint64_t>(d.bitCount);
    d.stride = (bits + 31) / 32 * 4;
    d.rowBytes = (bits + 7) / 8;
    d.colorCount = d.bitCount <= 8 ? (uint64_t{1} << d.bitCount) : 0;
    d.fullSize = d.stride * static_cast<uint64_t>(d.height);
    d.imageSize = d.sizeImage != 0 ? d.sizeImage : d.fullSize;

    // Compressed DIBs are exempt, as their data may well be smaller than the full rows.
    if (d.compression == kBiRgb && d.sizeImage != 0 && d.sizeImage < d.fullSize) {
        throw dibtext::SizeImageTooSmall(d.sizeImage, d.fullSize);
    }
    return d;
}

void RequireHeaderBytes(std::span<const uint8_t> header, uint64_t need) {
    if (header.size() < need) {
        throw dibtext::ShortColourTable(need, header.size());
    }
}

void RequirePixelBytes(const DibInfo& info, std::span<const uint8_t> pixels, bool fullRows) {
    const uint64_t have = pixels.size();
    // Without `fullRows` the stored or derived image size is enough, which suits compressed data;
    // with it, stride x height must be there as well.
    const uint64_t need = std::max<uint64_t>(
        info.sizeImage, fullRows ? std::max(info.fullSize, info.imageSize) : info.imageSize);
    if (need > have) {
        throw dibtext::ShortPixels(need, have);
    }
}

}  // namespace pelmora
