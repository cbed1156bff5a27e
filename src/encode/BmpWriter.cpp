// EncodeBmp and SaveBmp: a BMP file from a header block and a pixel block.

#include <algorithm>
#include <string>
#include <vector>

#include "base/ByteIo.h"
#include "base/Errors.h"
#include "dib/DibErrors.h"
#include "dib/DibInfo.h"
#include "encode/U_Encode.h"
#include "encode/detail/BmpFile.h"
#include "encode/detail/SafeFile.h"

namespace pelmora {

namespace {

// BITMAPFILEHEADER: "BM", the file size, two reserved words, the offset of
// the pixel bytes.
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kOffFileSize = 2;
constexpr size_t kOffPixelOffset = 10;

// Checks the header block for SaveBmp and returns its fields.
DibInfo CheckForBmp(std::span<const uint8_t> header, std::span<const uint8_t> pixels) {
    const DibInfo d = ReadDibHeader(header);
    if (d.bitCount == 2) {
        throw dibtext::BadBitCount(d.bitCount, "BMP ﾌｧｲﾙにできません");
    }
    const bool rle = (d.compression == kBiRle8 && d.bitCount == 8) ||
                     (d.compression == kBiRle4 && d.bitCount == 4);
    if (d.compression != kBiRgb && !rle) {
        throw dibtext::BadCompression(d.compression, "BMP ﾌｧｲﾙにできません");
    }
    RequireHeaderBytes(header, kInfoHeaderSize + 4 * d.colorCount);
    RequirePixelBytes(d, pixels, false);
    if (kFileHeaderSize + kInfoHeaderSize + 4 * d.colorCount + d.imageSize > 0xFFFFFFFFu) {
        throw BadDibError("画素 " + std::to_string(d.imageSize) + " ﾊﾞｲﾄは BMP ﾌｧｲﾙに収まりません");
    }
    return d;
}

void PutFileHeader(uint8_t* f, size_t headerBytes, size_t imageBytes) {
    f[0] = 'B';
    f[1] = 'M';
    byteio::PutU32(f + kOffFileSize,
                   static_cast<uint32_t>(kFileHeaderSize + headerBytes + imageBytes));
    byteio::PutU32(f + kOffPixelOffset, static_cast<uint32_t>(kFileHeaderSize + headerBytes));
}

}  // namespace

std::vector<uint8_t> EncodeBmp(std::span<const uint8_t> header, std::span<const uint8_t> pixels) {
    const DibInfo d = CheckForBmp(header, pixels);
    const size_t headerBytes = kInfoHeaderSize + 4 * d.colorCount;  // H
    const size_t imageBytes = d.imageSize;                          // S

    // The header as it goes into the file: an uncompressed DIB gets biSizeImage 0.
    std::vector<uint8_t> out(kFileHeaderSize + headerBytes + imageBytes);
    uint8_t* f = out.data();
    PutFileHeader(f, headerBytes, imageBytes);
    std::copy_n(header.data(), headerBytes, f + kFileHeaderSize);
    if (d.compression == kBiRgb) {
        byteio::PutU32(f + kFileHeaderSize + kOffSizeImage, 0);
    }

    std::copy_n(pixels.data(), imageBytes, f + kFileHeaderSize + headerBytes);
    return out;
}

void WriteBmpFile(const std::string& fileName, std::span<const uint8_t> headerBlock,
                  std::span<const uint8_t> image) {
    uint8_t fileHeader[kFileHeaderSize] = {};
    PutFileHeader(fileHeader, headerBlock.size(), image.size());
    SafeFile file(fileName);
    file.Write(fileHeader);
    file.Write(headerBlock);
    file.Write(image);
    file.Commit();
}

void SaveBmp(const std::string& fileName, std::span<const uint8_t> header,
             std::span<const uint8_t> pixels) {
    // The pixels go to the file straight from the caller's block.
    const DibInfo d = CheckForBmp(header, pixels);
    std::vector<uint8_t> head(
        header.begin(),
        header.begin() + static_cast<ptrdiff_t>(kInfoHeaderSize + 4 * d.colorCount));
    if (d.compression == kBiRgb) {
        byteio::PutU32(head.data() + kOffSizeImage, 0);
    }
    WriteBmpFile(fileName, head, pixels.first(static_cast<size_t>(d.imageSize)));
}

}  // namespace pelmora
