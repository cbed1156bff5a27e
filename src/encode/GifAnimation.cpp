// GifAnimation: a looping GIF89a whose later frames hold only what changed.
//
// File layout: head (signature, logical screen, global colour table), the
// loop extension, then per frame a graphic control extension (delay,
// disposal "leave in place"), an image descriptor at the changed rectangle,
// the LZW minimum code size and the image data; the trailer 0x3B at the end.

#include "encode/GifAnimation.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "base/Errors.h"
#include "dib/DibErrors.h"
#include "encode/detail/GifBlocks.h"
#include "encode/detail/LzwCoder.h"

namespace pelmora {

namespace {

constexpr std::string_view kNotAnimated = "depth.no-animated-gif";

using Rect = LzwEncoder::Region;

// The smallest rectangle holding every pixel where the two pictures differ;
// width 0 when none does.
Rect Changed(const Image& before, const Image& after) {
    const size_t width = static_cast<size_t>(after.Width());
    const int height = after.Height();
    const auto same = [&](int y) {
        return std::equal(before.Row(y), before.Row(y) + width, after.Row(y));
    };
    int top = 0;
    while (top < height && same(top)) {
        ++top;
    }
    if (top == height) {
        return {};
    }
    int bottom = height - 1;
    while (same(bottom)) {
        --bottom;
    }
    int left = after.Width();
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const uint8_t* b = before.Row(y);
        const uint8_t* a = after.Row(y);
        int x = 0;
        while (x < left && b[x] == a[x]) {
            ++x;
        }
        left = std::min(left, x);
        int r = after.Width() - 1;
        while (r > right && b[r] == a[r]) {
            --r;
        }
        right = std::max(right, r);
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

GifAnimation::GifAnimation(const Image& first) : tables_(std::make_unique<LzwTableCache>()) {
    static constexpr int kDepths[] = {8};
    RequireDepth(first, kDepths, kNotAnimated);
    width_ = first.Width();
    height_ = first.Height();
    gif::PutScreen(out_, true, width_, height_, first.BitCount(), first.Palette());
    gif::PutLoop(out_, gif::kLoopForever);
}

GifAnimation::~GifAnimation() = default;

void GifAnimation::AddFrame(const Image& picture, int delay) {
    if (finished_) {
        throw std::logic_error("GifAnimation: frame after Finish");
    }
    if (delay < 0 || delay > 0xFFFF) {
        throw std::invalid_argument("GifAnimation: delay out of range");
    }
    static constexpr int kDepths[] = {8};
    RequireDepth(picture, kDepths, kNotAnimated);
    if (picture.Width() != width_ || picture.Height() != height_) {
        throw dibtext::BadSize(picture.Width(), picture.Height());
    }
    Rect r{0, 0, width_, height_};
    if (frames_ > 0) {
        r = Changed(previous_, picture);
        if (r.width == 0) {
            r = {0, 0, 1, 1};  // nothing changed: the frame still takes its time
        }
    }
    LzwEncoder encoder(picture, r, {}, tables_.get());
    gif::PutGraphicControl(out_, gif::kDisposalLeaveInPlace, delay, -1);
    gif::PutImageDescriptor(out_, r.left, r.top, r.width, r.height, false);
    out_.push_back(static_cast<uint8_t>(encoder.MinCodeSize()));
    VectorSink sink;  // the image data go on where the file has got to
    sink.bytes = std::move(out_);
    encoder.LzwEncode(0, sink);
    out_ = std::move(sink.bytes);
    previous_ = picture;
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
