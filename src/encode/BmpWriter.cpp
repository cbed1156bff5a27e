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

// The bytes of a BMP file before its pixels: the file header, then the header
// block as it goes into the file, where an uncompressed DIB gets biSizeImage 0.
std::vector<uint8_t> BmpHead(std::span<const uint8_t> headerBlock, size_t imageBytes) {
    std::vector<uint8_t> head(kFileHeaderSize + headerBlock.size());
    uint8_t* f = head.data();
    f[0] = 'B';
    f[1] = 'M';
    byteio::PutU32(f + kOffFileSize, static_cast<uint32_t>(head.size() + imageBytes));
    byteio::PutU32(f + kOffPixelOffset, static_cast<uint32_t>(head.size()));
    std::copy(headerBlock.begin(), headerBlock.end(), f + kFileHeaderSize);
    if (byteio::GetU32(f + kFileHeaderSize + kOffCompression) == kBiRgb) {
        byteio::PutU32(f + kFileHeaderSize + kOffSizeImage, 0);
    }
    return head;
}

// The header block and the image of a DIB as they go into its BMP file.
struct BmpPieces {
    std::span<const uint8_t> headerBlock;
    std::span<const uint8_t> image;
};

BmpPieces PiecesOf(std::span<const uint8_t> header, std::span<const uint8_t> pixels) {
    const DibInfo d = CheckForBmp(header, pixels);
    return {header.first(static_cast<size_t>(kInfoHeaderSize + 4 * d.colorCount)),
            pixels.first(static_cast<size_t>(d.imageSize))};
}

}  // namespace

std::vector<uint8_t> EncodeBmp(std::span<const uint8_t> header, std::span<const uint8_t> pixels) {
    const BmpPieces p = PiecesOf(header, pixels);
    std::vector<uint8_t> out = BmpHead(p.headerBlock, p.image.size());
    out.insert(out.end(), p.image.begin(), p.image.end());
    return out;
}

void WriteBmpFile(const std::string& fileName, std::span<const uint8_t> headerBlock,
                  std::span<const uint8_t> image) {
    // The pixels go to the file straight from the caller's block.
    SafeFile file(fileName);
    file.Write(BmpHead(headerBlock, image.size()));
    file.Write(image);
    file.Commit();
}

void SaveBmp(const std::string& fileName, std::span<const uint8_t> header,
             std::span<const uint8_t> pixels) {
    const BmpPieces p = PiecesOf(header, pixels);
    WriteBmpFile(fileName, p.headerBlock, p.image);
}

}  // namespace pelmora
