// GIF files of one image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dib/Image.h"
#include "encode/LzwEncoder.h"

namespace pelmora {

struct GifOptions {
    bool interlaced = false;
    // -1: GIF87a. Otherwise GIF89a, with a graphic control extension making
    // the low 8 bits of the index transparent when it is 0 or more.
    int16_t transparentIndex = -1;
};

// A GIF file of one image covering the logical screen, with the picture's
// palette as the global colour table. UnsupportedDepthError unless the picture
// has 1, 4 or 8 bits per pixel.
std::vector<uint8_t> EncodeGif(const Image& image, const GifOptions& options,
                               const ProgressFn& progress = {});

// Writes what EncodeGif gives beside the target and renames it over it: no
// file is touched when the picture is refused. FileCreateError (full path)
// when the file cannot be created, WriteError when a write, the flush or the
// rename fails; an existing file is then left whole.
void SaveGif(const std::string& fileName, const Image& image, const GifOptions& options,
             const ProgressFn& progress = {});

}  // namespace pelmora
