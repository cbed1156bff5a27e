// Writers for the composed picture: BMP files (uncompressed or run-length
// compressed), GIF files with their LZW image data, PNG files, and the packed
// DIB that goes to the clipboard.
//
// Every routine takes a DIB as two blocks: the header block (a 40-byte
// BITMAPINFOHEADER followed by the colour table of 4-byte blue, green, red, 0
// entries) and the pixel block (rows bottom-up, each padded to a multiple of 4
// bytes). Headers are checked against their blocks before anything is read;
// a header the routines cannot take raises BadDibError (base/Errors.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pelmora {

// Called after each encoded row with (rows done so far over all passes,
// picture height, 0).
using ProgressFn = std::function<void(int rowsDone, int totalRows, int reserved)>;

// ---- BMP -------------------------------------------------------------------

// Writes a BMP file: the 14-byte file header, 40 + 4 x 2^b bytes of the header
// block (40 alone from 16 bits per pixel up) and the image size's worth of the
// pixel block (biSizeImage when it is not 0, else stride x height). The
// header block is not changed: when biCompression is 0 the file gets
// biSizeImage 0 from a copy. Takes 1, 4, 8, 16, 24 and 32 bits uncompressed,
// and RLE8 (8 bits) and RLE4 (4 bits) data.
// The file is written beside the target and renamed over it once complete:
// FileCreateError (full path) when it cannot be created, WriteError when a
// write, the flush or the rename fails; an existing file is then left whole.
void SaveBmp(const std::string& fileName, std::span<const uint8_t> header,
             std::span<const uint8_t> pixels);

// The bytes SaveBmp writes (BadDibError for a header it does not take).
std::vector<uint8_t> EncodeBmp(std::span<const uint8_t> header, std::span<const uint8_t> pixels);

// Makes a run-length compressed copy of a DIB of 4 or 8 bits per pixel
// (biCompression 2 = RLE4 or 1 = RLE8, biSizeImage = the compressed size).
// Returns 0 when the copy was made; -1 for any other bit depth, leaving both
// outputs as they were. The source must be uncompressed.
int Rle8Encode(std::span<const uint8_t> header, std::span<const uint8_t> pixels,
               std::vector<uint8_t>& newHeader, std::vector<uint8_t>& newPixels);

// ---- GIF -------------------------------------------------------------------

// Writes a GIF file of one image covering the logical screen, with the DIB's
// colour table as the global colour table: GIF87a when transparentIndex is
// -1, otherwise GIF89a, with a graphic control extension making the low 8
// bits of transparentIndex transparent when it is 0 or more. Returns false,
// touching no file, unless the DIB has 1, 4 or 8 bits per pixel. The whole
// file is built in memory first; then it is written beside the target and
// renamed over it (errors as SaveBmp).
bool SaveGif(const std::string& fileName, bool interlaced, int16_t transparentIndex,
             std::span<const uint8_t> header, std::span<const uint8_t> pixels,
             const ProgressFn& progress = {});

// The bytes SaveGif writes, or nullopt where SaveGif returns false.
std::optional<std::vector<uint8_t>> EncodeGif(bool interlaced, int16_t transparentIndex,
                                              std::span<const uint8_t> header,
                                              std::span<const uint8_t> pixels,
                                              const ProgressFn& progress = {});

// LZW image data of a DIB of 1, 4 or 8 bits per pixel, as they follow the
// minimum code size byte in a GIF file: sub-blocks of 1 to 255 bytes behind
// their length bytes, then the zero terminator. firstPass 0 encodes the rows
// top to bottom; 4 encodes them in the four interlace passes. BadDibError for
// other bit depths, std::invalid_argument for a pass outside 0 to 4.
std::vector<uint8_t> LzwEncode(std::span<const uint8_t> header, std::span<const uint8_t> pixels,
                               int firstPass, const ProgressFn& progress = {});

// ---- Animated GIF ----------------------------------------------------------

// A GIF89a animation that loops forever, built one picture at a time from
// pictures of one 8-bit DIB: the DIB's colour table is the global colour
// table, the first frame is the whole picture, and every later frame holds
// only the smallest rectangle of pixels that differ from the picture before
// (disposal "leave in place"; a picture equal to the one before gives a frame
// of its top-left pixel). Every frame's image data comes from the LZW encoder.
class GifAnimation {
  public:
    // BadDibError unless the header block is a whole 8-bit uncompressed DIB
    // header with its colour table.
    explicit GifAnimation(std::span<const uint8_t> header);

    // Adds a picture (a pixel block for the header) that stays `delay`
    // hundredths of a second (0 to 65535). BadDibError for a short block.
    void AddFrame(std::span<const uint8_t> pixels, int delay);

    int Frames() const { return frames_; }

    // The whole file. Adding frames afterwards is an error.
    std::vector<uint8_t> Finish();

  private:
    std::vector<uint8_t> header_;
    std::vector<uint8_t> previous_;  // the picture as the last frame left it
    std::vector<uint8_t> out_;
    int frames_ = 0;
    bool finished_ = false;
};

// ---- PNG -------------------------------------------------------------------

// The bytes of a PNG file of a DIB, written with libpng: 1, 4 and 8 bits per
// pixel give an indexed PNG of the same depth whose palette is the DIB's
// colour table (2^b colours, as the GIF writer takes them), with palette
// index 0 fully transparent (tRNS) when `transparentIndex0`; 24 bits give a
// truecolour PNG. nullopt for other depths, and for 24 bits with
// `transparentIndex0` (there is no index 0 to make transparent).
std::optional<std::vector<uint8_t>> EncodePng(bool transparentIndex0,
                                              std::span<const uint8_t> header,
                                              std::span<const uint8_t> pixels);

// Writes what EncodePng gives beside the target and renames it over it
// (errors as SaveBmp); false, touching no file, where EncodePng gives nullopt.
bool SavePng(const std::string& fileName, bool transparentIndex0, std::span<const uint8_t> header,
             std::span<const uint8_t> pixels);

// ---- Clipboard -------------------------------------------------------------

// The packed DIB for the clipboard (CF_DIB): the first A bytes of the header
// block, A = biSize + 4 x 2^b below 24 bits per pixel, else biSize, followed
// by the image size's worth of the pixel block (biSizeImage when above 0,
// else stride x height).
std::vector<uint8_t> MakeClipboardBlock(std::span<const uint8_t> header,
                                        std::span<const uint8_t> pixels);

}  // namespace pelmora
