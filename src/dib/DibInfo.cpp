#include "dib/DibInfo.h"

#include <algorithm>
#include <string>

#include "base/Errors.h"
#include "base/ByteIo.h"

namespace pelmora {

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw BadDibError("DIB: " + what);
}

bool IsKnownBitCount(int b) {
    return b == 1 || b == 2 || b == 4 || b == 8 || b == 16 || b == 24 || b == 32;
}

}  // namespace

int PeekBitCount(std::span<const uint8_t> header) {
    if (header.size() < kInfoHeaderSize) {
        Fail("header block of " + std::to_string(header.size()) +
             " bytes is shorter than a 40-byte BITMAPINFOHEADER");
    }
    return byteio::GetU16(header.data() + kOffBitCount);
}

DibInfo ReadDibHeader(std::span<const uint8_t> header) {
    DibInfo d;
    d.bitCount = PeekBitCount(header);
    const uint8_t* h = header.data();
    d.size = byteio::GetU32(h + kOffSize);
    d.width = byteio::GetI32(h + kOffWidth);
    d.height = byteio::GetI32(h + kOffHeight);
    d.compression = byteio::GetU32(h + kOffCompression);
    d.sizeImage = byteio::GetU32(h + kOffSizeImage);

    if (d.width < 1 || d.width > kMaxDibSide) {
        Fail("width " + std::to_string(d.width) + " is outside 1 to 32767");
    }
    if (d.height < 0) {
        Fail("height " + std::to_string(d.height) + ": top-down DIBs are not handled");
    }
    if (d.height < 1 || d.height > kMaxDibSide) {
        Fail("height " + std::to_string(d.height) + " is outside 1 to 32767");
    }
    if (!IsKnownBitCount(d.bitCount)) {
        Fail(std::to_string(d.bitCount) + " bits per pixel is not a DIB bit depth");
    }
    if (d.sizeImage > 0x7FFFFFFFu) {
        Fail("biSizeImage " + std::to_string(d.sizeImage) + " is not below 2^31");
    }

    const uint64_t bits = static_cast<uint64_t>(d.width) * static_cast<uint64_t>(d.bitCount);
    d.stride = (bits + 31) / 32 * 4;
    d.rowBytes = (bits + 7) / 8;
    d.colorCount = d.bitCount <= 8 ? (uint64_t{1} << d.bitCount) : 0;
    d.fullSize = d.stride * static_cast<uint64_t>(d.height);
    d.imageSize = d.sizeImage != 0 ? d.sizeImage : d.fullSize;

    if (d.compression == kBiRgb && d.sizeImage != 0 && d.sizeImage < d.fullSize) {
        Fail("biSizeImage " + std::to_string(d.sizeImage) + " of an uncompressed DIB is below " +
             "stride x height = " + std::to_string(d.fullSize));
    }
    return d;
}

void RequireHeaderBytes(std::span<const uint8_t> header, uint64_t need, const char* what) {
    if (header.size() < need) {
        Fail(std::string(what) + " needs a header block of " + std::to_string(need) +
             " bytes, the block has " + std::to_string(header.size()));
    }
}

void RequirePixelBytes(const DibInfo& info, std::span<const uint8_t> pixels, bool fullRows) {
    const uint64_t have = pixels.size();
    if (info.sizeImage > have) {
        Fail("biSizeImage " + std::to_string(info.sizeImage) + " is larger than the pixel block (" +
             std::to_string(have) + " bytes)");
    }
    const uint64_t need = fullRows ? std::max(info.fullSize, info.imageSize) : info.imageSize;
    if (need > have) {
        Fail("the pixel block holds " + std::to_string(have) + " bytes, " + std::to_string(need) +
             " are needed for " + std::to_string(info.width) + " x " + std::to_string(info.height) +
             " pixels of " + std::to_string(info.bitCount) + " bits");
    }
}

}  // namespace pelmora
