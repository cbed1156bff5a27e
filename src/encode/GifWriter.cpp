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
#include "base/ByteIo.h"
#include "dib/DibInfo.h"
#include "encode/detail/LzwEncoder.h"
#include "encode/detail/SafeFile.h"
#include "encode/U_Encode.h"

namespace pelmora {

namespace {

bool IsGifBitCount(int b) {
    return b == 1 || b == 4 || b == 8;
}

DibInfo CheckForGif(std::span<const uint8_t> header, std::span<const uint8_t> pixels) {
    const DibInfo d = ReadDibHeader(header);
    if (d.compression != kBiRgb) {
        throw BadDibError("DIB: a compressed DIB cannot be written as GIF");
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
    RequireHeaderBytes(header, kInfoHeaderSize + 4 * colors, "the colour table");

    LzwEncoder encoder(d, pixels, progress);
    const std::vector<uint8_t> data = encoder.LzwEncode(interlaced ? 4 : 0);

    const bool transparent = transparentIndex >= 0;
    const size_t headBytes = 13 + 3 * colors;
    std::vector<uint8_t> out(headBytes + (transparent ? 8 : 0) + 10 + 1);
    out.reserve(out.size() + data.size() + 1);
    uint8_t* h = out.data();

    std::copy_n(transparentIndex == -1 ? "GIF87a" : "GIF89a", 6, h);
    byteio::PutU16(h + 6, static_cast<uint32_t>(d.width));
    byteio::PutU16(h + 8, static_cast<uint32_t>(d.height));
    h[10] = static_cast<uint8_t>((d.bitCount - 1) | 0xF0);
    for (size_t i = 0; i < colors; ++i) {
        const uint8_t* bgr = header.data() + kInfoHeaderSize + 4 * i;
        h[13 + 3 * i] = bgr[2];
        h[13 + 3 * i + 1] = bgr[1];
        h[13 + 3 * i + 2] = bgr[0];
    }
    uint8_t* p = h + headBytes;
    if (transparent) {
        const uint8_t ctl[8] = {0x21, 0xF9, 4, 0x01, 0, 0, static_cast<uint8_t>(transparentIndex),
                                0};
        p = std::copy_n(ctl, 8, p);
    }
    p[0] = 0x2C;
    byteio::PutU16(p + 5, static_cast<uint32_t>(d.width));
    byteio::PutU16(p + 7, static_cast<uint32_t>(d.height));
    p[9] = interlaced ? 0x40 : 0;
    p[10] = static_cast<uint8_t>(encoder.MinCodeSize());

    out.insert(out.end(), data.begin(), data.end());
    out.push_back(0x3B);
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
