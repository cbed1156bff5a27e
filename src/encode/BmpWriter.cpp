// SaveBmp: a BMP file from a header block and a pixel block.

#include <algorithm>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "base/ByteIo.h"
#include "dib/DibInfo.h"
#include "encode/detail/SafeFile.h"
#include "encode/U_Encode.h"

namespace pelmora {

namespace {

constexpr size_t kFileHeaderSize = 14;

// Checks the header block for SaveBmp and returns its fields.
DibInfo CheckForBmp(std::span<const uint8_t> header, std::span<const uint8_t> pixels) {
    const DibInfo d = ReadDibHeader(header);
    if (d.bitCount == 2) {
        throw BadDibError("DIB: 2 bits per pixel is not written to BMP files");
    }
    const bool rle = (d.compression == kBiRle8 && d.bitCount == 8) ||
                     (d.compression == kBiRle4 && d.bitCount == 4);
    if (d.compression != kBiRgb && !rle) {
        throw BadDibError("DIB: biCompression " + std::to_string(d.compression) + " with " +
                          std::to_string(d.bitCount) + " bits per pixel is not written");
    }
    RequireHeaderBytes(header, kInfoHeaderSize + 4 * d.colorCount, "the colour table");
    RequirePixelBytes(d, pixels, false);
    if (kFileHeaderSize + kInfoHeaderSize + 4 * d.colorCount + d.imageSize > 0xFFFFFFFFu) {
        throw BadDibError("DIB: " + std::to_string(d.imageSize) +
                          " pixel bytes do not fit in a BMP file");
    }
    return d;
}

}  // namespace

void SaveBmp(const std::string& fileName, std::span<const uint8_t> header,
             std::span<const uint8_t> pixels) {
    const DibInfo d = CheckForBmp(header, pixels);
    const size_t headerBytes = kInfoHeaderSize + 4 * d.colorCount;  // H
    const size_t imageBytes = d.imageSize;                          // S

    // The header as it goes into the file: an uncompressed DIB gets biSizeImage 0.
    std::vector<uint8_t> head(kFileHeaderSize + headerBytes);
    uint8_t* f = head.data();
    f[0] = 'B';
    f[1] = 'M';
    byteio::PutU32(f + 2, static_cast<uint32_t>(kFileHeaderSize + headerBytes + imageBytes));
    byteio::PutU32(f + 10, static_cast<uint32_t>(kFileHeaderSize + headerBytes));
    std::copy_n(header.data(), headerBytes, f + kFileHeaderSize);
    if (d.compression == kBiRgb) {
        byteio::PutU32(f + kFileHeaderSize + kOffSizeImage, 0);
    }

    SafeFile file(fileName);
    file.Write(head);
    file.Write(pixels.first(imageBytes));
    file.Commit();
}

}  // namespace pelmora
