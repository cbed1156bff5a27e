// SaveGif: a GIF file of one image from a DIB of 1, 4 or 8 bits per pixel.
//
// File layout: head (signature, logical screen, global colour table), the
// graphic control extension when a colour is transparent, the image
// descriptor, the LZW minimum code size, the image data, the trailer 0x3B.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "dib/DibErrors.h"
#include "dib/DibInfo.h"
#include "encode/U_Encode.h"
#include "encode/detail/GifBlocks.h"
#include "encode/detail/LzwEncoder.h"
#include "encode/detail/SafeFile.h"

namespace pelmora {

namespace {

bool IsGifBitCount(int b) {
    return b == 1 || b == 4 || b == 8;
}

DibInfo CheckForGif(std::span<const uint8_t> header, std::span<const uint8_t> pixels) {
    const DibInfo d = ReadDibHeader(header);
    if (d.compression != kBiRgb) {
        throw dibtext::BadCompression(d.compression, "GIF にできません");
    }
    RequirePixelBytes(d, pixels, true);
    return d;
}

}  // namespace

std::vector<uint8_t> LzwEncode(std::span<const uint8_t> header, std::span<const uint8_t> pixels,
                               int firstPass, const ProgressFn& progress) {
    const DibInfo d = CheckForGif(header, pixels);
    LzwEncoder encoder(d, pixels, progress);
    return encoder.LzwEncode(firstPass);
}

std::optional<std::vector<uint8_t>> EncodeGif(bool interlaced, int16_t transparentIndex,
                                              std::span<const uint8_t> header,
                                              std::span<const uint8_t> pixels,
                                              const ProgressFn& progress) {
    if (!IsGifBitCount(PeekBitCount(header))) {
        return std::nullopt;
    }
    const DibInfo d = CheckForGif(header, pixels);
    const size_t colors = d.colorCount;
    RequireHeaderBytes(header, kInfoHeaderSize + 4 * colors);

    LzwEncoder encoder(d, pixels, progress);
    const std::vector<uint8_t> data = encoder.LzwEncode(interlaced ? 4 : 0);

    std::vector<uint8_t> out;
    out.reserve(gif::kScreenSize + 3 * colors + gif::kControlSize + gif::kImageDescriptorSize + 1 +
                data.size() + 1);
    gif::PutScreen(out, transparentIndex != -1, d.width, d.height, d.bitCount,
                   header.subspan(kInfoHeaderSize), colors);
    if (transparentIndex >= 0) {
        gif::PutGraphicControl(out, gif::kDisposalNone, 0, transparentIndex & 0xFF);
    }
    gif::PutImageDescriptor(out, 0, 0, d.width, d.height, interlaced);
    out.push_back(static_cast<uint8_t>(encoder.MinCodeSize()));
    out.insert(out.end(), data.begin(), data.end());
    out.push_back(gif::kTrailer);
    return out;
}

bool SaveGif(const std::string& fileName, bool interlaced, int16_t transparentIndex,
             std::span<const uint8_t> header, std::span<const uint8_t> pixels,
             const ProgressFn& progress) {
    const auto bytes = EncodeGif(interlaced, transparentIndex, header, pixels, progress);
    if (!bytes) {
        return false;
    }
    SafeFile file(fileName);
    file.Write(*bytes);
    file.Commit();
    return true;
}

}  // namespace pelmora
