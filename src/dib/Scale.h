// Pictures made smaller (or larger) for thumbnails.
#pragma once

#include "dib/Image.h"

namespace pelmora {

// `image` (1, 4 or 8 bits per pixel, palette kept) scaled by nearest neighbour
// so that its longer side is `longSide` pixels; the shorter side is rounded
// and never below 1. Each pixel is taken from the middle of its block.
Image ScaleToLongSide(const Image& image, int longSide);

}  // namespace pelmora
