// GIF files of one image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dib/Image.h"
#include "encode/ByteSink.h"
#include "encode/LzwEncoder.h"

namespace pelmora {

struct GifOptions {
    bool interlaced = false;
    // -1: GIF87a. Otherwise GIF89a, with a graphic control extension making
    // the low 8 bits of the index transparent when it is 0 or more.
    int16_t transparentIndex = -1;
};

// UnsupportedDepthError unless the picture has 1, 4 or 8 bits per pixel.
void RequireGifDepth(const Image& image);

// A GIF file of one image covering the logical screen, with the picture's
// palette as the global colour table, into `sink` as it is encoded. Errors as
// RequireGifDepth, before anything is written.
void WriteGif(const Image& image, const GifOptions& options, ByteSink& sink,
              const ProgressFn& progress = {});

// The bytes WriteGif gives.
std::vector<uint8_t> EncodeGif(const Image& image, const GifOptions& options,
                               const ProgressFn& progress = {});

// WriteGif to a file through SaveAtomically: no file is touched when the
// picture is refused; errors as SaveAtomically.
void SaveGif(const std::string& fileName, const Image& image, const GifOptions& options,
             const ProgressFn& progress = {});

}  // namespace pelmora
