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

namespace {

// A GIF file in two pieces: everything up to the image data (head and
// minimum code size), and the image data; the trailer follows them.
struct GifPieces {
    std::vector<uint8_t> head;
    std::vector<uint8_t> data;
};

std::optional<GifPieces> BuildGif(bool interlaced, int16_t transparentIndex,
                                  std::span<const uint8_t> header, std::span<const uint8_t> pixels,
                                  const ProgressFn& progress) {
    if (!IsGifBitCount(PeekBitCount(header))) {
        return std::nullopt;
    }
    const DibInfo d = CheckForGif(header, pixels);
    const size_t colors = d.colorCount;
    RequireHeaderBytes(header, kInfoHeaderSize + 4 * colors);

    GifPieces gif;
    LzwEncoder encoder(d, pixels, progress);
    gif.data = encoder.LzwEncode(interlaced ? 4 : 0);
    gif.head.reserve(gif::kScreenSize + 3 * colors + gif::kControlSize + gif::kImageDescriptorSize +
                     1);
    gif::PutScreen(gif.head, transparentIndex != -1, d.width, d.height, d.bitCount,
                   header.subspan(kInfoHeaderSize), colors);
    if (transparentIndex >= 0) {
        gif::PutGraphicControl(gif.head, gif::kDisposalNone, 0, transparentIndex & 0xFF);
    }
    gif::PutImageDescriptor(gif.head, 0, 0, d.width, d.height, interlaced);
    gif.head.push_back(static_cast<uint8_t>(encoder.MinCodeSize()));
    return gif;
}

}  // namespace

std::optional<std::vector<uint8_t>> EncodeGif(bool interlaced, int16_t transparentIndex,
                                              std::span<const uint8_t> header,
                                              std::span<const uint8_t> pixels,
                                              const ProgressFn& progress) {
    auto gif = BuildGif(interlaced, transparentIndex, header, pixels, progress);
    if (!gif) {
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    out.reserve(gif->head.size() + gif->data.size() + 1);
    out.insert(out.end(), gif->head.begin(), gif->head.end());
    out.insert(out.end(), gif->data.begin(), gif->data.end());
    out.push_back(gif::kTrailer);
    return out;
}

bool SaveGif(const std::string& fileName, bool interlaced, int16_t transparentIndex,
             std::span<const uint8_t> header, std::span<const uint8_t> pixels,
             const ProgressFn& progress) {
    const auto gif = BuildGif(interlaced, transparentIndex, header, pixels, progress);
    if (!gif) {
        return false;
    }
    // The pieces go to the file as they are, without first being joined.
    SafeFile file(fileName);
    file.Write(gif->head);
    file.Write(gif->data);
    file.WriteByte(gif::kTrailer);
    file.Commit();
    return true;
}

}  // namespace pelmora
