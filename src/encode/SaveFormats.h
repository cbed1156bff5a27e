// The save formats and the file-name rule that goes with them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dib/Image.h"

namespace pelmora {

// The kinds of file a picture is saved as.
enum class FileKind {
    Bmp,           // uncompressed
    RunLengthBmp,  // RLE8 for 8 bits a pixel, RLE4 for 4
    Gif,           // GIF87a, or GIF89a with a transparent colour
    Png,           // indexed (truecolour for a 24-bit picture)
};

// What a kind of file may vary.
struct FileOptions {
    bool interlaced = false;   // GIF: the rows in four passes
    bool transparent = false;  // GIF and PNG: colour index 0 is transparent
    bool operator==(const FileOptions&) const = default;
};

// A save format: a kind of file with its options, under its command-line name.
// Its description is the message "format.<name>".
struct SaveFormat {
    const char* name;
    FileKind kind;
    FileOptions options;
    const char* extension;  // forced on the file name
};

// In the order the save dialog lists them; the command line also takes each by
// its number there, from 1.
extern const std::array<SaveFormat, 8> kSaveFormats;

// A format's number in kSaveFormats, from 1.
int SaveFormatNumber(const SaveFormat& format);

// The description of a format in the current language (base/I18n.h).
std::string SaveFormatDescription(const SaveFormat& format);

// A format by its number ("1"-"8") or its name; nullptr when there is none.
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
