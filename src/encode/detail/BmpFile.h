// The steps under SaveBmp and the run-length save, for writers that hold the
// parts of a BMP file in separate blocks: the file is written piece by
// piece, without first joining the pieces in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace pelmora {

// Writes a BMP file through the safe write: the 14-byte file header, then
// `headerBlock` (biSizeImage set to 0 when it is uncompressed) and `image`.
void WriteBmpFile(const std::string& fileName, std::span<const uint8_t> headerBlock,
                  std::span<const uint8_t> image);

// A run-length compressed copy of a DIB as Rle8Encode makes it, the image
// in a buffer of `imageBytes` used bytes. `header` is empty where Rle8Encode
// returns -1.
struct RleImage {
    std::vector<uint8_t> header;
    std::unique_ptr<uint8_t[]> image;
    size_t imageBytes = 0;
};
RleImage RleCompress(std::span<const uint8_t> header, std::span<const uint8_t> pixels);

}  // namespace pelmora
