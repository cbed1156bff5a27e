// PNG files, written with libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dib/Image.h"

namespace pelmora {

struct PngOptions {
    bool transparentIndex0 = false;  // palette index 0 fully transparent (tRNS)
};

// 1, 4 and 8 bits per pixel give an indexed PNG of the same depth whose
// palette is the picture's (2^b colours); 24 bits give a truecolour PNG.
// UnsupportedDepthError for 24 bits with transparentIndex0 (there is no
// index 0 to make transparent).
std::vector<uint8_t> EncodePng(const Image& image, const PngOptions& options = {});

// Writes what EncodePng gives beside the target and renames it over it
// (errors as SaveGif).
void SavePng(const std::string& fileName, const Image& image, const PngOptions& options = {});

}  // namespace pelmora
