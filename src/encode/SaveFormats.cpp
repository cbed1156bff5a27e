/*
 * Maps the save formats a user can pick to the writers that produce them. FindSaveFormat turns a
 * name or number into an entry of kSaveFormats, ForceExtension can fit the file name to it, and
 * SavePicture calls the writer for its kind with its options.
 */
#include "encode/SaveFormats.h"

#include <vector>

#include "base/Errors.h"
#include "base/I18n.h"
#include "encode/BmpWriter.h"
#include "encode/GifWriter.h"
#include "encode/PngWriter.h"

namespace pelmora {

// The order is part of the interface: an entry's position plus one is its number, so inserting or
// moving entries changes what a number selects.
const std::array<SaveFormat, 8> kSaveFormats = {{
    {"bmp", FileKind::Bmp, {}, ".bmp"},
    {"bmp-rle8", FileKind::RunLengthBmp, {}, ".bmp"},
    {"gif87a", FileKind::Gif, {}, ".gif"},
    {"gif87a-interlaced", FileKind::Gif, {.interlaced = true}, ".gif"},
    {"gif89a-transparent", FileKind::Gif, {.transparent = true}, ".gif"},
    {"gif89a-transparent-interlaced",
     FileKind::Gif,
     {.interlaced = true, .transparent = true},
     ".gif"},
    {"png", FileKind::Png, {}, ".png"},
    {"png-transparent", FileKind::Png, {.transparent = true}, ".png"},
}};

// Works by address, so the argument must be an element of kSaveFormats itself; a copy would make
// the subtraction meaningless.
int SaveFormatNumber(const SaveFormat& format) {
    return static_cast<int>(&format - kSaveFormats.data()) + 1;
}

std::string SaveFormatDescription(const SaveFormat& format) {
    return i18n::Text(Message(std::string("format.") + format.name));
}

// The match is exact: "3" and "gif87a" find the same entry, while "03" and "GIF87A" give nullptr.
const SaveFormat* FindSaveFormat(std::string_view nameOrNumber) {
    for (const SaveFormat& f : kSaveFormats) {
        if (nameOrNumber == f.name || nameOrNumber == std::to_string(SaveFormatNumber(f))) {
            return &f;
        }
    }
    return nullptr;
}

namespace {

// `dot` is the position of the extension's "." or npos.
std::string Replace(std::string_view name, size_t dot, std::string_view extension) {
    std::string out(name.substr(0, dot == std::string_view::npos ? name.size() : dot));
    out += extension;
    return out;
}

// UTF-8 names: the bytes of "/", "\\", ":" and "." never occur inside a longer
// character, so each byte that reads as one is one.
std::string ForceExtensionAfter(std::string_view fileName, std::string_view extension,
                                std::string_view separators) {
    size_t dot = std::string_view::npos;
    for (size_t i = 0; i < fileName.size(); ++i) {
        // A separator forgets earlier dots, as they belong to a folder: "a.b/c" becomes
        // "a.b/c.gif". In "c.old.bmp" the last dot wins, giving "c.old.gif".
        if (separators.find(fileName[i]) != std::string_view::npos) {
            dot = std::string_view::npos;
        } else if (fileName[i] == '.') {
            dot = i;
        }
    }
    return Replace(fileName, dot, extension);
}

}  // namespace

std::string ForceExtensionUtf8(std::string_view fileName, std::string_view extension) {
    return ForceExtensionAfter(fileName, extension, "/");
}

// Backslash and colon separate here too, so "a.b\c" becomes "a.b\c.gif", where ForceExtensionUtf8
// would give "a.gif".
std::string ForceExtensionWindows(std::string_view fileName, std::string_view extension) {
    return ForceExtensionAfter(fileName, extension, "/\\:");
}

std::string ForceExtension(std::string_view fileName, std::string_view extension) {
#ifdef _WIN32
    return ForceExtensionWindows(fileName, extension);
#else
    return ForceExtensionUtf8(fileName, extension);
#endif
}

// Three kinds write and return inside the switch; RunLengthBmp leaves it for the attempt below.
// Errors from the writers pass to the caller, except an unsupported depth for run-length output
// when strict is false.
SaveResult SavePicture(const std::string& fileName, const SaveFormat& format, const Image& image,
                       bool strict) {
    switch (format.kind) {
        case FileKind::Png:
            SavePng(fileName, image, {format.options.transparent});
            return SaveResult::Written;
        case FileKind::Gif:
            // A transparent format passes palette index 0, the others -1.
            SaveGif(fileName, image,
                    {format.options.interlaced,
                     static_cast<int16_t>(format.options.transparent ? 0 : -1)});
            return SaveResult::Written;
        case FileKind::Bmp:
            SaveBmp(fileName, image);
            return SaveResult::Written;
        case FileKind::RunLengthBmp:
            break;
    }
    try {
        SaveRunLengthBmp(fileName, image);
        return SaveResult::Written;
    } catch (const UnsupportedDepthError&) {
        if (strict) {
            throw;
        }
    }
    // Reached only when run-length coding does not support the depth and strict is false. The
    // return value tells the caller that the file was written without compression.
    SaveBmp(fileName, image);
    return SaveResult::WrittenUncompressed;
}

}  // namespace pelmora
