// The animation encoder over any run of 8-bit pictures of one size; giflib
// reads the file back, and every frame laid over the ones before must give the
// picture it was made from.
// Layout: 1 byte width - 1, 1 byte height - 1, then for each frame 1 byte delay
// and 1 byte n followed by n changes of 3 bytes (x, y, value) made to the
// picture before, as far as the input reaches.
#include <gif_lib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "GifMemoryReader.h"
#include "dib/Image.h"
#include "encode/GifAnimation.h"

namespace {

// Each frame's picture as giflib composes it, one byte per pixel, top row first.
std::vector<std::vector<uint8_t>> Play(const std::vector<uint8_t>& file, int width, int height) {
    GifMemoryReader source{&file};
    int err = 0;
    GifFileType* gif = source.Open(&err);
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK || gif->SWidth != width ||
        gif->SHeight != height) {
        std::abort();
    }
    std::vector<std::vector<uint8_t>> pictures;
    std::vector<uint8_t> canvas(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int i = 0; i < gif->ImageCount; ++i) {
        const GifImageDesc& d = gif->SavedImages[i].ImageDesc;
        if (d.Left < 0 || d.Top < 0 || d.Left + d.Width > width || d.Top + d.Height > height) {
            std::abort();
        }
        for (int y = 0; y < d.Height; ++y) {
            for (int x = 0; x < d.Width; ++x) {
                canvas[static_cast<size_t>((d.Top + y) * width + d.Left + x)] =
                    gif->SavedImages[i].RasterBits[y * d.Width + x];
            }
        }
        pictures.push_back(canvas);
    }
    DGifCloseFile(gif, &err);
    return pictures;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const int width = data[0] % 64 + 1;
    const int height = data[1] % 64 + 1;
    pelmora::Image picture(width, height, 8);
    for (size_t i = 0; i < picture.Palette().size(); ++i) {
        const auto v = static_cast<uint8_t>(i);
        picture.Palette()[i] = {v, static_cast<uint8_t>(255 - v), static_cast<uint8_t>(v * 3)};
    }
    pelmora::GifAnimation gif(picture);
    std::vector<std::vector<uint8_t>> given;
    size_t at = 2;
    do {
        int delay = 0;
        if (at + 2 <= size) {
            delay = data[at];
            int n = data[at + 1];
            at += 2;
            for (; n > 0 && at + 3 <= size; --n, at += 3) {
                picture.Row(data[at + 1] % height)[data[at] % width] = data[at + 2];
            }
        }
        gif.AddFrame(picture, delay);
        std::vector<uint8_t> pixels;
        for (int y = 0; y < height; ++y) {
            pixels.insert(pixels.end(), picture.Row(y), picture.Row(y) + width);
        }
        given.push_back(std::move(pixels));
    } while (at + 2 <= size && given.size() < 64);
    if (gif.Frames() != static_cast<int>(given.size())) {
        std::abort();
    }
    const std::vector<uint8_t> file = gif.Finish();
    if (file.empty() || file.back() != 0x3B || Play(file, width, height) != given) {
        std::abort();
    }
    return 0;
}
