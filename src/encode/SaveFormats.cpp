#include "encode/SaveFormats.h"

#include <vector>

#include "base/Errors.h"
#include "encode/BmpWriter.h"
#include "encode/GifWriter.h"
#include "encode/PngWriter.h"

namespace pelmora {

const std::array<SaveFormat, 8> kSaveFormats = {{
    {1, "bmp", "Windows BMP(非圧縮)", ".bmp", false, false, 0, -1},
    {2, "bmp-rle8", "Windows BMP(RLE圧縮)", ".bmp", false, true, 0, -1},
    {3, "gif87a", "GIF87a(Non-Interlaced)", ".gif", true, false, 0, -1},
    {4, "gif87a-interlaced", "GIF87a(Interlaced)", ".gif", true, false, 1, -1},
    {5, "gif89a-transparent", "透明化GIF(89a, Ni)", ".gif", true, false, 0, 0},
    {6, "gif89a-transparent-interlaced", "透明化GIF(89a, i)", ".gif", true, false, 1, 0},
    {7, "png", "PNG ﾌｧｲﾙ(*.png)", ".png", false, false, 0, -1, true},
    {8, "png-transparent", "透過PNG ﾌｧｲﾙ(*.png)", ".png", false, false, 0, 0, true},
}};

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
        SaveRle8Bmp(fileName, image);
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
