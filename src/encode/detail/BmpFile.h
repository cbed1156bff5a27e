// The steps under SaveBmp and the run-length save: the file is written piece
// by piece, without first joining the pieces in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "dib/Image.h"

namespace pelmora {

// The 14-byte file header and the header block as they go into a BMP file of
// `imageBytes` pixel bytes.
std::vector<uint8_t> BmpHead(std::span<const uint8_t> headerBlock, size_t imageBytes);

// Writes a BMP file through the safe write: BmpHead, then `image`.
void WriteBmpFile(const std::string& fileName, std::span<const uint8_t> headerBlock,
                  std::span<const uint8_t> image);

// A run-length compressed DIB as Rle8Encode makes it, the image in a buffer
// of `imageBytes` used bytes.
struct RleImage {
    std::vector<uint8_t> header;
    std::unique_ptr<uint8_t[]> image;
    size_t imageBytes = 0;
};
RleImage RleCompress(const Image& image);

}  // namespace pelmora
