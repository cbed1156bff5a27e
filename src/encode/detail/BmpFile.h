// The pieces of a BMP file that the uncompressed and the run-length writer
// share.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "dib/Image.h"
#include "encode/ByteSink.h"

namespace pelmora {

// The 14-byte file header and the header block as they go into a BMP file of
// `imageBytes` pixel bytes.
std::vector<uint8_t> BmpHead(std::span<const uint8_t> headerBlock, size_t imageBytes);

// The run-length compressed rows of a picture of 4 or 8 bits per pixel
// (checked by the caller), bottom row first, as they follow the headers.
// Passes them to `sink` when it is given one, and returns their length.
size_t RunLengthRows(const Image& image, ByteSink* sink);

}  // namespace pelmora
