// A DIB made of any header fields and blocks becomes a picture or is refused,
// and the encoders take any picture or refuse its depth.
// Layout: 1 byte bit depth, 2 bytes width, 2 bytes height, 4 bytes biSizeImage,
// 2 bytes biClrUsed, 2 bytes header block length, 1 byte flags, then the header's
// colour table and the pixel block.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Errors.h"
#include "dib/DeviceBitmap.h"
#include "dib/DibImage.h"
#include "encode/BmpWriter.h"
#include "encode/ClipboardBlock.h"
#include "encode/GifWriter.h"
#include "encode/LzwEncoder.h"

namespace {

void Put32(std::vector<uint8_t>& h, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        h[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 14) {
        return 0;
    }
    const int bits = data[0];
    const uint32_t width = (data[1] | (data[2] << 8)) % 512;
    const uint32_t height = (data[3] | (data[4] << 8)) % 512;
    if (uint64_t{width} * height > 1 << 16) {
        return 0;  // keep runs fast
    }
    const uint32_t sizeImage =
        data[5] | (data[6] << 8) | (data[7] << 16) | (uint32_t{data[8]} << 24);
    const uint32_t clrUsed = data[9] | (data[10] << 8);
    const size_t headerSize = std::min<size_t>(data[11] | (data[12] << 8), 40 + 1024);
    const uint8_t flags = data[13];
    const uint8_t* rest = data + 14;
    const size_t restSize = size - 14;

    std::vector<uint8_t> header(std::max<size_t>(headerSize, 40), 0);
    Put32(header, 0, 40);
    Put32(header, 4, width);
    Put32(header, 8, (flags & 1) ? static_cast<uint32_t>(-static_cast<int32_t>(height)) : height);
    header[12] = 1;
    header[14] = static_cast<uint8_t>(bits);
    Put32(header, 20, sizeImage);
    Put32(header, 32, clrUsed);
    header.resize(headerSize < 40 ? headerSize : header.size());
    const size_t table = std::min(restSize, header.size() > 40 ? header.size() - 40 : 0);
    std::copy_n(rest, table,
                header.begin() + static_cast<long>(std::min<size_t>(40, header.size())));
    const std::vector<uint8_t> pixels(rest + table, rest + restSize);

    pelmora::Image picture;
    try {
        picture = pelmora::ImageFromDib(header, pixels);
    } catch (const pelmora::Error&) {
        return 0;
    }
    auto attempt = [](auto&& fn) {
        try {
            fn();
        } catch (const pelmora::UnsupportedDepthError&) {
        }
    };
    attempt([&] { (void)pelmora::RunLengthDib(picture); });
    attempt([&] { (void)pelmora::LzwEncode(picture, (flags & 2) != 0); });
    attempt([&] {
        (void)pelmora::EncodeGif(picture,
                                 {(flags & 4) != 0, static_cast<int16_t>((flags & 8) ? 0 : -1)});
    });
    (void)pelmora::MakeClipboardBlock(picture);
    (void)pelmora::EncodeBmp(picture);
    pelmora::DeviceBitmap bitmap;
    pelmora::ToDeviceBitmap(picture, bitmap);
    return 0;
}
