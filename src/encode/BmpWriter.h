// BMP files: uncompressed, or run-length compressed (RLE8, and RLE4 for 4-bit
// pictures).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dib/DibImage.h"
#include "dib/Image.h"

namespace pelmora {

// The bytes of an uncompressed BMP file: the 14-byte file header, the 40-byte
// info header (biSizeImage 0), the colour table of 2^b entries below 24 bits,
// the rows bottom-up. BadDibError for an empty picture.
std::vector<uint8_t> EncodeBmp(const Image& image);

// Writes what EncodeBmp gives beside the target and renames it over it
// (errors as SaveGif).
void SaveBmp(const std::string& fileName, const Image& image);

// A run-length compressed DIB of a picture of 4 or 8 bits per pixel
// (biCompression 2 = RLE4 or 1 = RLE8, biSizeImage = the compressed size).
// UnsupportedDepthError for other depths.
DibBlocks Rle8Encode(const Image& image);

// Writes a BMP file of what Rle8Encode gives (errors as Rle8Encode and SaveGif;
// no file is touched when the depth is refused).
void SaveRle8Bmp(const std::string& fileName, const Image& image);

}  // namespace pelmora
