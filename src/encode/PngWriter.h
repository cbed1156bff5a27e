// PNG files, written with libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dib/Image.h"
#include "encode/ByteSink.h"

namespace pelmora {

struct PngOptions {
    bool transparentIndex0 = false;  // palette index 0 fully transparent (tRNS)
};

// UnsupportedDepthError for 24 bits with transparentIndex0 (there is no
// index 0 to make transparent) and for depths other than 1, 4, 8 and 24.
void RequirePngDepth(const Image& image, const PngOptions& options);

// A PNG file into `sink`: 1, 4 and 8 bits per pixel give an indexed PNG of
// the same depth whose palette is the picture's (2^b colours); 24 bits give a
// truecolour PNG. Errors as RequirePngDepth, before anything is written;
// BadDibError when libpng fails; what the sink throws passes through.
void WritePng(const Image& image, const PngOptions& options, ByteSink& sink);

// The bytes WritePng gives.
std::vector<uint8_t> EncodePng(const Image& image, const PngOptions& options = {});

// WritePng to a file through SaveAtomically (errors as SaveGif).
void SavePng(const std::string& fileName, const Image& image, const PngOptions& options = {});

}  // namespace pelmora
