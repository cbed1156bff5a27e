// The six save formats and the file-name rule that goes with them.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pelmora {

struct SaveFormat {
    int filter;               // 1-6, the save dialog's filter index
    const char* name;         // the command-line name
    const char* description;  // the save dialog's description
    const char* extension;    // forced on the file name
    bool gif;
    bool rle;         // BMP only
    int interlace;    // GIF only: 1 - (filter mod 2)
    int transparent;  // GIF only: 0 for filters 5 and 6, else -1
};

extern const std::array<SaveFormat, 6> kSaveFormats;

// A format by its filter number ("1"-"6") or its name; nullptr when there is none.
const SaveFormat* FindSaveFormat(std::string_view nameOrNumber);

// Replaces the extension of a file name, or appends one where it has none. The
// extension is the part from the last "." that follows the last folder separator.
// UTF-8 names with "/" as the separator (POSIX):
std::string ForceExtensionUtf8(std::string_view fileName, std::string_view extension);
// Code page 932 names with "\" and ":" as separators, double-byte characters taken
// whole so that a trail byte is never taken for a separator (Windows):
std::string ForceExtensionSjis(std::string_view fileName, std::string_view extension);
// The rule of the system the program runs on.
std::string ForceExtension(std::string_view fileName, std::string_view extension);

}  // namespace pelmora
