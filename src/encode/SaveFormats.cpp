#include "encode/SaveFormats.h"

#include <vector>

#include "base/Errors.h"
#include "base/I18n.h"
#include "base/MessageTable.h"
#include "encode/BmpWriter.h"
#include "encode/GifWriter.h"
#include "encode/PngWriter.h"

namespace pelmora {

const std::array<SaveFormat, 8> kSaveFormats = {{
    {1, "bmp", SourceText("format.bmp"), ".bmp", false, false, 0, -1},
    {2, "bmp-rle8", SourceText("format.bmp-rle8"), ".bmp", false, true, 0, -1},
    {3, "gif87a", SourceText("format.gif87a"), ".gif", true, false, 0, -1},
    {4, "gif87a-interlaced", SourceText("format.gif87a-interlaced"), ".gif", true, false, 1, -1},
    {5, "gif89a-transparent", SourceText("format.gif89a-transparent"), ".gif", true, false, 0, 0},
    {6, "gif89a-transparent-interlaced", SourceText("format.gif89a-transparent-interlaced"), ".gif",
     true, false, 1, 0},
    {7, "png", SourceText("format.png"), ".png", false, false, 0, -1, true},
    {8, "png-transparent", SourceText("format.png-transparent"), ".png", false, false, 0, 0, true},
}};

std::string SaveFormatDescription(const SaveFormat& format) {
    return i18n::Text(Message(std::string("format.") + format.name));
}

const SaveFormat* FindSaveFormat(std::string_view nameOrNumber) {
    for (const SaveFormat& f : kSaveFormats) {
        if (nameOrNumber == f.name || nameOrNumber == std::to_string(f.filter)) {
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

SaveResult SavePicture(const std::string& fileName, const SaveFormat& format, const Image& image,
                       bool strict) {
    if (format.png) {
        SavePng(fileName, image, {format.transparent >= 0});
        return SaveResult::Written;
    }
    if (format.gif) {
        SaveGif(fileName, image, {format.interlace != 0, static_cast<int16_t>(format.transparent)});
        return SaveResult::Written;
    }
    if (!format.rle) {
        SaveBmp(fileName, image);
        return SaveResult::Written;
    }
    try {
        SaveRunLengthBmp(fileName, image);
        return SaveResult::Written;
    } catch (const UnsupportedDepthError&) {
        if (strict) {
            throw;
        }
    }
    SaveBmp(fileName, image);
    return SaveResult::WrittenUncompressed;
}

}  // namespace pelmora
