#include "encode/SaveFormats.h"

#include <vector>

#include "data/Sjis.h"
#include "encode/U_Encode.h"
#include "encode/detail/BmpFile.h"

namespace pelmora {

const std::array<SaveFormat, 8> kSaveFormats = {{
    {1, "bmp", "Windows BMP(非圧縮)", ".bmp", false, false, 0, -1},
    {2, "bmp-rle8", "Windows BMP(RLE圧縮)", ".bmp", false, true, 0, -1},
    {3, "gif87a", "GIF87a(Non-Interaced)", ".gif", true, false, 0, -1},
    {4, "gif87a-interlaced", "GIF87a(Interaced)", ".gif", true, false, 1, -1},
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

std::string ForceExtensionSjis(std::string_view fileName, std::string_view extension) {
    size_t dot = std::string_view::npos;
    for (size_t i = 0; i < fileName.size(); ++i) {
        const auto c = static_cast<unsigned char>(fileName[i]);
        if (IsSjisLeadByte(c) && i + 1 < fileName.size()) {
            ++i;  // the trail byte belongs to this character
        } else if (c == '\\' || c == ':') {
            dot = std::string_view::npos;
        } else if (c == '.') {
            dot = i;
        }
    }
    return Replace(fileName, dot, extension);
}

std::string ForceExtension(std::string_view fileName, std::string_view extension) {
#ifdef _WIN32
    return ForceExtensionWindows(fileName, extension);
#else
    return ForceExtensionUtf8(fileName, extension);
#endif
}

SaveResult SavePicture(const std::string& fileName, const SaveFormat& format,
                       std::span<const uint8_t> header, std::span<const uint8_t> bits,
                       bool strict) {
    if (format.png) {
        return SavePng(fileName, format.transparent >= 0, header, bits) ? SaveResult::Written
                                                                        : SaveResult::Refused;
    }
    if (format.gif) {
        return SaveGif(fileName, format.interlace != 0, static_cast<int16_t>(format.transparent),
                       header, bits)
                   ? SaveResult::Written
                   : SaveResult::Refused;
    }
    if (!format.rle) {
        SaveBmp(fileName, header, bits);
        return SaveResult::Written;
    }
    // The compressed rows go to the file from the encoder's own buffer.
    const RleImage rle = RleCompress(header, bits);
    if (!rle.header.empty()) {
        WriteBmpFile(fileName, rle.header,
                     std::span<const uint8_t>(rle.image.get(), rle.imageBytes));
        return SaveResult::Written;
    }
    if (strict) {
        return SaveResult::Refused;
    }
    SaveBmp(fileName, header, bits);
    return SaveResult::WrittenUncompressed;
}

}  // namespace pelmora
