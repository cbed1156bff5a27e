// DeviceBitmap: the picture as a window shows it, 32 bits a pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "base/UnsetVector.h"
#include "dib/Image.h"

namespace pelmora {

// A top-down picture of opaque 0xFFRRGGBB pixels, width × height, no row padding.
struct DeviceBitmap {
    int width = 0;
    int height = 0;
    UnsetVector<uint32_t> pixels;
};

// Fills `bitmap` with the picture's pixels (1, 4 and 8 bits through the
// palette, 24 bits directly). `bitmap` keeps its buffer between calls, so a
// caller that reuses it allocates nothing. BadDibError for an empty picture.
void ToDeviceBitmap(const Image& image, DeviceBitmap& bitmap);

}  // namespace pelmora
