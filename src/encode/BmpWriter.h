// BMP files: uncompressed, or run-length compressed (RLE8 for 8-bit
// pictures, RLE4 for 4-bit ones).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dib/DibImage.h"
#include "dib/Image.h"
#include "encode/ByteSink.h"

namespace pelmora {

// An uncompressed BMP file into `sink`: the 14-byte file header, the 40-byte
// info header (biSizeImage 0), the colour table of 2^b entries below 24 bits,
// the rows bottom-up. BadDibError for an empty picture, before anything is
// written.
void WriteBmp(const Image& image, ByteSink& sink);

// The bytes WriteBmp gives.
std::vector<uint8_t> EncodeBmp(const Image& image);

// WriteBmp to a file through SaveAtomically (errors as SaveGif).
void SaveBmp(const std::string& fileName, const Image& image);

// UnsupportedDepthError unless the picture has 4 or 8 bits per pixel.
void RequireRunLengthDepth(const Image& image);

// A run-length compressed BMP file into `sink`: biCompression 2 (RLE4) for a
// 4-bit picture, 1 (RLE8) for an 8-bit one, biSizeImage the compressed size.
// Errors as RequireRunLengthDepth, before anything is written.
void WriteRunLengthBmp(const Image& image, ByteSink& sink);

// The run-length compressed DIB that WriteRunLengthBmp puts in the file.
DibBlocks RunLengthDib(const Image& image);

// WriteRunLengthBmp to a file through SaveAtomically (errors as
// RequireRunLengthDepth and SaveGif; no file is touched when the depth is
// refused).
void SaveRunLengthBmp(const std::string& fileName, const Image& image);

}  // namespace pelmora
