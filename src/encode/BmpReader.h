// Reads uncompressed BMP files into the two blocks the DIB routines take.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pelmora {

struct DibBlocks {
    // 40-byte BITMAPINFOHEADER (biSize 40, biSizeImage 0) followed, for 1, 4
    // and 8 bits per pixel, by a colour table of 2^b entries.
    std::vector<uint8_t> header;
    // stride x height bytes, rows bottom-up.
    std::vector<uint8_t> pixels;
};

// Parses a whole BMP file held in memory: BITMAPFILEHEADER, an info header of
// 40 bytes or more, 1, 4, 8 or 24 bits per pixel, biCompression 0, bottom-up
// rows. The colour table takes biClrUsed entries from the file (2^b when it
// is 0) and is filled up to 2^b with zero entries. A file that ends before
// its pixel rows gives ReadError; any other header that the reader does not
// take, or that contradicts the file, gives BadDibError.
DibBlocks ParseBmp(std::span<const uint8_t> file);

// Reads and parses a BMP file: FileOpenError when it cannot be opened,
// ReadError when reading fails, else as ParseBmp.
DibBlocks ReadBmpFile(const std::string& fileName);

}  // namespace pelmora
