// Throughput of the encoders on a 1016 x 1016 8-bit picture: a smooth,
// portrait-like one with large flat areas, and uniform noise. Our LZW coder
// runs against giflib's on the same pixels; RLE8 runs on its own.

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstdint>
#include <random>
#include <vector>

#include "BenchPictures.h"
#include "dib/DibImage.h"
#include "encode/BmpWriter.h"
#include "encode/GifWriter.h"
#include "encode/LzwEncoder.h"

namespace {

// Runs the encoders in memory, with no file written. Portrait and Noise are each built on first
// use and then shared read-only by the benchmarks, which pick one by their argument through
// ByIndex. MakePicture keeps the same pixels in both row orders and as an Image, so that no
// encoder's input is converted inside the timed loop. Label comes after the loop, when the
// iteration count is final.
constexpr int kSide = 1016;

struct Picture {
    std::vector<uint8_t> header;   // 40-byte header + 256 colours
    // DIB rows are padded to 4 bytes; 1016 is a multiple of 4, so none is needed here. A side that
    // is not would need a padded stride.
    std::vector<uint8_t> pixels;   // bottom-up; stride = width
    std::vector<uint8_t> topDown;  // the same rows, top first, for giflib
    pelmora::Image image;          // the same picture for our encoders
};

// Lowest byte first: 1016 (0x3F8) is stored as F8 03 00 00. The vector must already reach at + 4
// bytes.
void PutLe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

// Calls fill once per pixel, rows top first, an order that a stateful fill such as the noise
// depends on.
template <typename Fill>
Picture MakePicture(Fill fill) {
    Picture p;
    // The zeros matter: they mean no compression and a full palette of 256, and supply the high
    // bytes of the 16-bit fields set below.
    p.header.assign(40 + 1024, 0);
    PutLe32(p.header, 0, 40);
    PutLe32(p.header, 4, kSide);
    PutLe32(p.header, 8, kSide);
    p.header[12] = 1;
    p.header[14] = 8;
    for (int i = 0; i < 256; ++i) {
        pelmora::bench::PaletteEntry(i, &p.header[40 + 4 * static_cast<size_t>(i)]);
    }
    p.topDown.resize(static_cast<size_t>(kSide) * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            p.topDown[static_cast<size_t>(y) * kSide + x] = static_cast<uint8_t>(fill(x, y));
        }
    }
    p.pixels.resize(p.topDown.size());
    for (int y = 0; y < kSide; ++y) {
        // Flips the picture: row 0 lands in row 1015.
        std::copy_n(p.topDown.begin() + static_cast<ptrdiff_t>(y) * kSide, kSide,
                    p.pixels.begin() + static_cast<ptrdiff_t>(kSide - 1 - y) * kSide);
    }
    p.image = pelmora::ImageFromDib(p.header, p.pixels);
    return p;
}

const Picture& Portrait() {
    static const Picture p =
        MakePicture([](int x, int y) { return pelmora::bench::PortraitPixel(x, y, kSide); });
    return p;
}

// The generator starts afresh from its fixed seed, so every run of the program gets the same
// noise.
const Picture& Noise() {
    static const Picture p = [] {
        pelmora::bench::NoisePixels noise;
        return MakePicture([&](int, int) { return noise.Next(); });
    }();
    return p;
}

const Picture& ByIndex(int64_t i) {
    return i == 0 ? Portrait() : Noise();
}

// Throughput counts input pixels at one byte each, 1,032,256 per iteration, so it compares across
// encoders whatever their output size.
void Label(benchmark::State& state) {
    state.SetLabel(state.range(0) == 0 ? "portrait" : "noise");
    state.SetBytesProcessed(state.iterations() * int64_t{kSide} * kSide);
}

void BM_OurLzw(benchmark::State& state) {
    const Picture& p = ByIndex(state.range(0));
    size_t out = 0;
    for (auto _ : state) {
        auto data = pelmora::LzwEncode(p.image, false);
        out = data.size();
        benchmark::DoNotOptimize(data.data());
    }
    state.counters["out_bytes"] = static_cast<double>(out);
    Label(state);
}

// giflib's write callback. UserData is the vector given to EGifOpen; returning n reports that all
// bytes were taken, and any other count would be a write error.
int AppendToVector(GifFileType* gif, const GifByteType* bytes, int n) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + n);
    return n;
}

void BM_GiflibLzw(benchmark::State& state) {
    const Picture& p = ByIndex(state.range(0));
    std::vector<GifColorType> colors(256);
    for (int i = 0; i < 256; ++i) {
        // The header holds blue, green, red and giflib wants red first: colour 1 is read from
        // bytes 46, 45, 44.
        colors[i] = {p.header[42 + 4 * i], p.header[41 + 4 * i], p.header[40 + 4 * i]};
    }
    std::vector<uint8_t> out;
    for (auto _ : state) {
        // A fresh output buffer each time, as our encoder makes one per call.
        out = std::vector<uint8_t>();
        // Enough to avoid regrowth: a code has at most 12 bits and covers at least one pixel, so
        // even noise needs little over 1.5 bytes per pixel.
        out.reserve(2 * p.pixels.size());
        int err = 0;
        GifFileType* gif = EGifOpen(&out, AppendToVector, &err);
        ColorMapObject* map = GifMakeMapObject(256, colors.data());
        bool ok = gif != nullptr && EGifPutScreenDesc(gif, kSide, kSide, 8, 0, map) == GIF_OK &&
                  EGifPutImageDesc(gif, 0, 0, kSide, kSide, false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < kSide; ++y) {
            ok = EGifPutLine(gif,
                             const_cast<GifPixelType*>(p.topDown.data()) +
                                 static_cast<ptrdiff_t>(y) * kSide,
                             kSide) == GIF_OK;
        }
        // The close comes first in the condition so that it runs even after a failed line; it also
        // writes the end of the file into out.
        ok = EGifCloseFile(gif, &err) == GIF_OK && ok;
        GifFreeMapObject(map);
        if (!ok) {
            state.SkipWithError("giflib failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    // This size includes the GIF headers and the 768-byte colour table.
    state.counters["out_bytes"] = static_cast<double>(out.size());
    Label(state);
}

void BM_OurRle8(benchmark::State& state) {
    const Picture& p = ByIndex(state.range(0));
    size_t out = 0;
    for (auto _ : state) {
        const pelmora::DibBlocks rle = pelmora::RunLengthDib(p.image);
        // Counts the compressed pixels alone, without header or palette.
        out = rle.pixels.size();
        benchmark::DoNotOptimize(rle.pixels.data());
    }
    state.counters["out_bytes"] = static_cast<double>(out);
    Label(state);
}

void BM_OurGifFile(benchmark::State& state) {
    const Picture& p = ByIndex(state.range(0));
    for (auto _ : state) {
        auto file = pelmora::EncodeGif(p.image, {});
        benchmark::DoNotOptimize(file.data());
    }
    Label(state);
}

BENCHMARK(BM_OurLzw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GiflibLzw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurGifFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurRle8)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
