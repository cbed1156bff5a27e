// The BadDibError of every routine on DIBs and BMP files, made here so that a
// fault reads the same wherever it is found. The sentences are in
// base/MessageTable.h under the keys named.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/Errors.h"

namespace pelmora::dibtext {

// "dib.short-header": the header has `have` bytes.
BadDibError ShortHeader(uint64_t have);
// "dib.bad-size"
BadDibError BadSize(int64_t width, int64_t height);
// A depth the routine does not take: `key` is a "depth.*" sentence
// ("depth.unsupported", "depth.no-gif" ...) whose %1 is the bits per pixel.
UnsupportedDepthError BadBitCount(int bits, std::string_view key = "depth.unsupported");
// "dib.short-colour-table"
BadDibError ShortColourTable(uint64_t need, uint64_t have);
// "dib.short-pixels"
BadDibError ShortPixels(uint64_t need, uint64_t have);
// "dib.size-image-too-large": biSizeImage reaches 2^`bits`.
BadDibError SizeImageTooLarge(uint64_t sizeImage, int bits);
// "dib.size-image-too-small": biSizeImage is below the uncompressed pixels' size.
BadDibError SizeImageTooSmall(uint64_t sizeImage, uint64_t fullSize);
// "dib.compression"
BadDibError BadCompression(uint64_t compression);
// "bmp.bad" with the reason, a "bmp.*" message.
BadDibError BadBmpFile(Message reason);

}  // namespace pelmora::dibtext
