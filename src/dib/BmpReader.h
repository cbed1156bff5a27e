// Reads uncompressed BMP files.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "dib/Image.h"

namespace pelmora {

// Parses a whole BMP file held in memory: BITMAPFILEHEADER, an info header of
// 40 bytes or more, 1, 4, 8 or 24 bits per pixel, biCompression 0, bottom-up
// rows. The palette takes biClrUsed entries from the file (2^b when it is 0)
// and is filled up to 2^b with black. The picture keeps the header's
// resolution, biClrUsed (not for 24 bits) and biClrImportant. A file that ends
// before its pixel rows gives ReadError; any other header that the reader does
// not take, or that contradicts the file, gives BadDibError.
Image ParseBmp(std::span<const uint8_t> file);

// Reads and parses a BMP file: FileOpenError when it cannot be opened,
// ReadError when reading fails, else as ParseBmp.
Image ReadBmpFile(const std::string& fileName);

}  // namespace pelmora
