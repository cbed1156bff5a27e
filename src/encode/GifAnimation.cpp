// GifAnimation: a looping GIF89a whose later frames hold only what changed.
//
// File layout: head (signature, logical screen, global colour table), the
// loop extension, then per frame a graphic control extension (delay,
// disposal "leave in place"), an image descriptor at the changed rectangle,
// the LZW minimum code size and the image data; the trailer 0x3B at the end.

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "base/ByteIo.h"
#include "base/Errors.h"
#include "dib/DibErrors.h"
#include "dib/DibInfo.h"
#include "encode/U_Encode.h"
#include "encode/detail/GifBlocks.h"
#include "encode/detail/LzwEncoder.h"

namespace pelmora {

namespace {

DibInfo CheckForAnimation(std::span<const uint8_t> header) {
    const DibInfo d = ReadDibHeader(header);
    if (d.bitCount != 8) {
        throw dibtext::BadBitCount(d.bitCount, "ｱﾆﾒｰｼｮﾝ GIF にできません");
    }
    if (d.compression != kBiRgb) {
        throw dibtext::BadCompression(d.compression, "ｱﾆﾒｰｼｮﾝ GIF にできません");
    }
    RequireHeaderBytes(header, kInfoHeaderSize + 4 * d.colorCount);
    return d;
}

// Rows and columns counted from the picture's top-left.
struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
};

// The smallest rectangle holding every pixel where the two pictures differ;
// width 0 when none does.
Rect Changed(const DibInfo& d, const uint8_t* before, const uint8_t* after) {
    const auto row = [&](const uint8_t* bits, int y) {
        return bits + static_cast<size_t>(d.height - 1 - y) * d.stride;
    };
    const size_t width = static_cast<size_t>(d.width);
    int top = 0;
    while (top < d.height &&
           std::equal(row(before, top), row(before, top) + width, row(after, top))) {
        ++top;
    }
    if (top == d.height) {
        return {};
    }
    int bottom = d.height - 1;
    while (std::equal(row(before, bottom), row(before, bottom) + width, row(after, bottom))) {
        --bottom;
    }
    int left = d.width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const uint8_t* b = row(before, y);
        const uint8_t* a = row(after, y);
        int x = 0;
        while (x < left && b[x] == a[x]) {
            ++x;
        }
        left = std::min(left, x);
        int r = d.width - 1;
        while (r > right && b[r] == a[r]) {
            --r;
        }
        right = std::max(right, r);
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

// The LZW image data of one rectangle of an 8-bit picture, encoded as a DIB
// of its own.
std::vector<uint8_t> EncodeRect(const DibInfo& d, std::span<const uint8_t> pixels, const Rect& r,
                                int& minCodeSize) {
    uint8_t header[kInfoHeaderSize] = {};
    byteio::PutU32(header + kOffSize, kInfoHeaderSize);
    byteio::PutU32(header + kOffWidth, static_cast<uint32_t>(r.width));
    byteio::PutU32(header + kOffHeight, static_cast<uint32_t>(r.height));
    byteio::PutU16(header + kOffPlanes, 1);
    byteio::PutU16(header + kOffBitCount, 8);
    const DibInfo sub = ReadDibHeader(header);
    if (r.left == 0 && r.top == 0 && r.width == d.width && r.height == d.height) {
        LzwEncoder encoder(sub, pixels, {});
        minCodeSize = encoder.MinCodeSize();
        return encoder.LzwEncode(0);
    }
    std::vector<uint8_t> bits(static_cast<size_t>(sub.fullSize));
    for (int y = 0; y < r.height; ++y) {
        const uint8_t* from = pixels.data() +
                              static_cast<size_t>(d.height - 1 - (r.top + y)) * d.stride +
                              static_cast<size_t>(r.left);
        std::copy_n(from, r.width,
                    bits.data() + static_cast<size_t>(r.height - 1 - y) * sub.stride);
    }
    LzwEncoder encoder(sub, bits, {});
    minCodeSize = encoder.MinCodeSize();
    return encoder.LzwEncode(0);
}

}  // namespace

GifAnimation::GifAnimation(std::span<const uint8_t> header) {
    const DibInfo d = CheckForAnimation(header);
    header_.assign(header.begin(), header.begin() + kInfoHeaderSize + 4 * d.colorCount);
    gif::PutScreen(out_, true, d.width, d.height, d.bitCount, header.subspan(kInfoHeaderSize),
                   d.colorCount);
    gif::PutLoop(out_, gif::kLoopForever);
}

void GifAnimation::AddFrame(std::span<const uint8_t> pixels, int delay) {
    if (finished_) {
        throw std::logic_error("GifAnimation: frame after Finish");
    }
    if (delay < 0 || delay > 0xFFFF) {
        throw std::invalid_argument("GifAnimation: delay out of range");
    }
    const DibInfo d = ReadDibHeader(header_);
    RequirePixelBytes(d, pixels, true);
    Rect r{0, 0, d.width, d.height};
    if (frames_ > 0) {
        r = Changed(d, previous_.data(), pixels.data());
        if (r.width == 0) {
            r = {0, 0, 1, 1};  // nothing changed: the frame still takes its time
        }
    }
    int minCodeSize = 0;
    const std::vector<uint8_t> data = EncodeRect(d, pixels, r, minCodeSize);
    gif::PutGraphicControl(out_, gif::kDisposalLeaveInPlace, delay, -1);
    gif::PutImageDescriptor(out_, r.left, r.top, r.width, r.height, false);
    out_.push_back(static_cast<uint8_t>(minCodeSize));
    out_.insert(out_.end(), data.begin(), data.end());
    previous_.assign(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(d.fullSize));
    ++frames_;
}

std::vector<uint8_t> GifAnimation::Finish() {
    if (finished_) {
        throw std::logic_error("GifAnimation: finished twice");
    }
    if (frames_ == 0) {
        throw std::logic_error("GifAnimation: no frame");
    }
    finished_ = true;
    out_.push_back(gif::kTrailer);
    previous_ = {};
    return std::move(out_);
}

}  // namespace pelmora
