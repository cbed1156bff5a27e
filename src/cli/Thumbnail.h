// The thumbnail verb's picture work, apart from the command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "dib/Image.h"

namespace pelmora::cli {

// `image` (1, 4 or 8 bits per pixel, palette kept) scaled by nearest neighbour
// so that its longer side is `longSide` pixels; the shorter side is rounded
// and never below 1.
Image ScaleToLongSide(const Image& image, int longSide);

// Writes `bytes` into `file` itself: truncated, then written. A thumbnail
// service creates the output file and reads back that same file, so the safe
// write of saves (a new file renamed over the target) would leave it reading
// its own empty one. FileCreateError or WriteError on failure, after which
// the file is left empty.
void WriteInPlace(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

}  // namespace pelmora::cli
