// The LZW image data of a GIF file.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "dib/Image.h"

namespace pelmora {

// Called after each encoded row with the rows done so far over all passes and
// the picture's height.
using ProgressFn = std::function<void(int rowsDone, int totalRows)>;

// LZW image data of a picture of 1, 4 or 8 bits per pixel, as they follow the
// minimum code size byte in a GIF file: sub-blocks of 1 to 255 bytes behind
// their length bytes, then the zero terminator. Rows go top to bottom, or in
// the four interlace passes. UnsupportedDepthError for other depths.
std::vector<uint8_t> LzwEncode(const Image& image, bool interlaced,
                               const ProgressFn& progress = {});

}  // namespace pelmora
