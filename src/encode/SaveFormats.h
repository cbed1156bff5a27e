// The save formats and the file-name rule that goes with them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dib/Image.h"

namespace pelmora {

struct SaveFormat {
    int filter;               // 1-8, the save dialog's filter index
    const char* name;         // the command-line name
    const char* description;  // the save dialog's description in Japanese (the source)
    const char* extension;    // forced on the file name
    bool gif;
    bool rle;          // BMP only
    int interlace;     // GIF only: 1 - (filter mod 2)
    int transparent;   // GIF and PNG: 0 for filters 5, 6 and 8, else -1
    bool png = false;  // indexed PNG (truecolour for a 24-bit picture)
};

// Filters 1-6: BMP and GIF; 7 and 8: PNG, plain and with index 0 transparent.
extern const std::array<SaveFormat, 8> kSaveFormats;

// The save dialog's description of a format in the current language
// (base/I18n.h), from the message "format.<name>".
std::string SaveFormatDescription(const SaveFormat& format);

// A format by its filter number ("1"-"8") or its name; nullptr when there is none.
const SaveFormat* FindSaveFormat(std::string_view nameOrNumber);

// Replaces the extension of a file name, or appends one where it has none. The
// extension is the part from the last "." that follows the last folder separator.
// UTF-8 names with "/" as the separator (POSIX):
std::string ForceExtensionUtf8(std::string_view fileName, std::string_view extension);
// UTF-8 names with "/", "\" and ":" as separators (Windows):
std::string ForceExtensionWindows(std::string_view fileName, std::string_view extension);
// The rule of the system the program runs on.
std::string ForceExtension(std::string_view fileName, std::string_view extension);

enum class SaveResult {
    Written,              // in the chosen format
    WrittenUncompressed,  // RLE was refused for the bit depth: written uncompressed
};

// Writes a picture in a save format: BMP uncompressed or run-length compressed, GIF
// or PNG. A run-length save of a depth the encoder refuses falls back to an
// uncompressed file unless `strict`. UnsupportedDepthError, with nothing written,
// when the format does not take the picture's depth; other errors of the writers
// (FileCreateError, WriteError, BadDibError) pass through, and an existing file is
// then left whole.
SaveResult SavePicture(const std::string& fileName, const SaveFormat& format, const Image& image,
                       bool strict = false);

}  // namespace pelmora
