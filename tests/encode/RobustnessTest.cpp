// Headers with random fields and blocks of random lengths: every routine
// either does its work or refuses with BadDibError (or ReadError for a cut
// BMP file); none may read or write outside its blocks (run under the
// sanitizers to see that).

#include <gtest/gtest.h>

#include <random>

#include "TestDib.h"
#include "base/Errors.h"
#include "encode/BmpReader.h"
#include "encode/U_Encode.h"

namespace pelmora::test {
namespace {

using Bytes = std::vector<uint8_t>;

template <typename F>
void TakesOrRefuses(F&& f) {
    try {
        f();
    } catch (const BadDibError&) {
    } catch (const ReadError&) {
    }
}

TEST(Robustness, RandomHeadersAreTakenOrRefused) {
    std::mt19937 rng(2024);
    const int depths[] = {0, 1, 2, 3, 4, 8, 16, 24, 32, 255};
    auto r32 = [&] { return static_cast<uint32_t>(rng()); };
    auto pick = [&](std::initializer_list<uint32_t> values) {
        return *(values.begin() + rng() % values.size());
    };
    for (int i = 0; i < 4000; ++i) {
        const int bits = depths[rng() % std::size(depths)];
        const int w = static_cast<int>(rng() % 40) + 1;
        const int h = static_cast<int>(rng() % 20) + 1;
        TestDib d = MakeDib(w, h, bits >= 1 && bits <= 32 && 32 % bits == 0 ? bits : 8,
                            [&](int, int) { return static_cast<int>(rng() % 4); });
        d.header[14] = static_cast<uint8_t>(bits);
        switch (rng() % 6) {
            case 0:
                PutLe32(d.header, 4, pick({0, 1, 0x7FFFFFFF, 0x80000000, 32767, 32768, r32()}));
                break;
            case 1:
                PutLe32(d.header, 8, pick({0, 1, 0xFFFFFFFF, 32767, 32768, r32()}));
                break;
            case 2:
                PutLe32(d.header, 20, pick({1, 0x7FFFFFFF, 0xFFFFFFFF, r32() % 4096}));
                break;
            case 3:
                PutLe32(d.header, 0, pick({0, 12, 39, 41, 124, 0xFFFFFFFF, r32() % 2048}));
                break;
            case 4:
                PutLe32(d.header, 16, pick({0, 1, 2, 3, r32()}));
                break;
            default:
                break;
        }
        d.header.resize(rng() % 3 == 0 ? rng() % (d.header.size() + 8) : d.header.size());
        d.pixels.resize(rng() % 3 == 0 ? rng() % (d.pixels.size() + 8) : d.pixels.size());

        Bytes h2, p2;
        TakesOrRefuses([&] { Rle8Encode(d.header, d.pixels, h2, p2); });
        TakesOrRefuses([&] { EncodeGif(rng() % 2, -1, d.header, d.pixels); });
        TakesOrRefuses([&] { MakeClipboardBlock(d.header, d.pixels); });
        TakesOrRefuses([&] { LzwEncode(d.header, d.pixels, 0); });
    }
}

TEST(Robustness, RandomBmpFilesAreTakenOrRefused) {
    std::mt19937 rng(7);
    const Bytes good = [] {
        const TestDib d = NoiseDib(9, 4, 4, 1);
        Bytes f(14, 0);
        f[0] = 'B';
        f[1] = 'M';
        PutLe32(f, 10, static_cast<uint32_t>(14 + d.header.size()));
        f.insert(f.end(), d.header.begin(), d.header.end());
        f.insert(f.end(), d.pixels.begin(), d.pixels.end());
        PutLe32(f, 2, static_cast<uint32_t>(f.size()));
        return f;
    }();
    for (int i = 0; i < 20000; ++i) {
        Bytes f = good;
        for (int k = static_cast<int>(rng() % 4); k >= 0; --k) {
            f[rng() % 60] = static_cast<uint8_t>(rng());
        }
        f.resize(rng() % 4 == 0 ? rng() % f.size() : f.size());
        TakesOrRefuses([&] { ParseBmp(f); });
    }
}

}  // namespace
}  // namespace pelmora::test
