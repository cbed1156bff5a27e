// Headers with random fields and blocks of random lengths: every routine
// either does its work or refuses with BadDibError (or ReadError for a cut
// BMP file). What a routine takes, it must turn into output that a decoder
// reads back to the pixels the header describes; what it refuses leaves no
// file behind. Under the sanitizers the same runs also show that nothing is
// read or written outside its blocks.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>

#include "LzwReference.h"
#include "RleDecode.h"
#include "TestDib.h"
#include "base/Errors.h"
#include "encode/BmpReader.h"
#include "encode/U_Encode.h"

namespace pelmora::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Runs f; true when it returned, false when it refused with one of the errors
// a bad input may give.
template <typename F>
bool TakesOrRefuses(F&& f) {
    try {
        f();
        return true;
    } catch (const BadDibError&) {
    } catch (const ReadError&) {
    }
    return false;
}

// The picture a header block describes, read from the pixel block with the
// plainest arithmetic: one index per pixel, top row first.
struct Described {
    int width, height, bits;
    uint64_t stride;
    Bytes topDown;
};

Described Describe(const Bytes& header, const Bytes& pixels) {
    Described d{static_cast<int>(GetLe32(header, 4)),
                static_cast<int>(GetLe32(header, 8)),
                header[14] | header[15] << 8,
                0,
                {}};
    d.stride = (static_cast<uint64_t>(d.width) * d.bits + 31) / 32 * 4;
    for (int y = 0; y < d.height; ++y) {
        const uint64_t row = d.stride * static_cast<uint64_t>(d.height - 1 - y);
        for (int x = 0; x < d.width; ++x) {
            const uint64_t bit = static_cast<uint64_t>(x) * d.bits;
            const uint8_t byte = pixels.at(row + bit / 8);
            d.topDown.push_back(static_cast<uint8_t>(
                d.bits >= 8 ? byte : (byte >> (8 - d.bits - bit % 8)) & ((1 << d.bits) - 1)));
        }
    }
    return d;
}

// Rows in the order an interlaced GIF stores them.
Bytes Interlaced(const Described& d) {
    Bytes out;
    const int starts[] = {0, 4, 2, 1};
    const int steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = starts[pass]; y < d.height; y += steps[pass]) {
            const auto row = d.topDown.begin() + static_cast<ptrdiff_t>(y) * d.width;
            out.insert(out.end(), row, row + d.width);
        }
    }
    return out;
}

int MinCodeSize(int bits) {
    return bits == 1 ? 2 : bits;
}

void ExpectRleDecodes(const Bytes& header, const Bytes& pixels, const Bytes& rleHeader,
                      const Bytes& rle) {
    const Described d = Describe(header, pixels);
    EXPECT_EQ(GetLe32(rleHeader, 16), d.bits == 8 ? 1u : 2u);
    EXPECT_EQ(GetLe32(rleHeader, 20), rle.size());
    const auto rows = DecodeRle(rle, d.bits);
    ASSERT_EQ(rows.size(), static_cast<size_t>(d.height));
    for (int y = 0; y < d.height; ++y) {
        const Bytes& row = rows[static_cast<size_t>(d.height - 1 - y)];
        ASSERT_GE(row.size(), static_cast<size_t>(d.width));
        const auto want = d.topDown.begin() + static_cast<ptrdiff_t>(y) * d.width;
        ASSERT_TRUE(std::equal(want, want + d.width, row.begin())) << "row " << y;
    }
}

void ExpectGifDecodes(const Bytes& header, const Bytes& pixels, const Bytes& gif, bool interlaced) {
    const Described d = Describe(header, pixels);
    const size_t image = 13 + 3 * (size_t{1} << d.bits);
    ASSERT_GT(gif.size(), image + 12);
    ASSERT_EQ(gif[image], 0x2C);
    EXPECT_EQ((gif[image + 9] & 0x40) != 0, interlaced);
    ASSERT_EQ(gif[image + 10], MinCodeSize(d.bits));
    ASSERT_EQ(gif.back(), 0x3B);
    const std::span<const uint8_t> data(gif.data() + image + 11, gif.size() - image - 12);
    const LzwTrace t = ReadLzwStrict(data, MinCodeSize(d.bits), d.topDown.size());
    ASSERT_EQ(t.error, "");
    EXPECT_EQ(t.pixels, interlaced ? Interlaced(d) : d.topDown);
}

void ExpectClipboardBlock(const Bytes& header, const Bytes& pixels, const Bytes& block) {
    const Described d = Describe(header, pixels);
    const uint64_t a = GetLe32(header, 0) + (d.bits < 24 ? 4ull << d.bits : 0);
    const uint64_t sizeImage = GetLe32(header, 20);
    const uint64_t s = sizeImage > 0 ? sizeImage : d.stride * static_cast<uint64_t>(d.height);
    Bytes want(header.begin(), header.begin() + static_cast<ptrdiff_t>(a));
    want.insert(want.end(), pixels.begin(), pixels.begin() + static_cast<ptrdiff_t>(s));
    EXPECT_EQ(block, want);
}

TEST(Robustness, RandomHeadersAreTakenOrRefused) {
    std::mt19937 rng(2024);
    const int depths[] = {0, 1, 2, 3, 4, 8, 16, 24, 32, 255};
    auto r32 = [&] { return static_cast<uint32_t>(rng()); };
    auto pick = [&](std::initializer_list<uint32_t> values) {
        return *(values.begin() + rng() % values.size());
    };
    TempDir dir;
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

        SCOPED_TRACE("case " + std::to_string(i));

        Bytes h2, p2;
        int status = 0;
        if (TakesOrRefuses([&] { status = Rle8Encode(d.header, d.pixels, h2, p2); })) {
            if (status == 0) {
                ExpectRleDecodes(d.header, d.pixels, h2, p2);
            } else {
                EXPECT_TRUE(h2.empty() && p2.empty());
            }
        }
        const bool interlaced = rng() % 2;
        std::optional<Bytes> gif;
        if (TakesOrRefuses([&] { gif = EncodeGif(interlaced, -1, d.header, d.pixels); }) && gif) {
            ExpectGifDecodes(d.header, d.pixels, *gif, interlaced);
        }
        Bytes block;
        if (TakesOrRefuses([&] { block = MakeClipboardBlock(d.header, d.pixels); })) {
            ExpectClipboardBlock(d.header, d.pixels, block);
        }
        Bytes lzw;
        if (TakesOrRefuses([&] { lzw = LzwEncode(d.header, d.pixels, 0); })) {
            const Described dd = Describe(d.header, d.pixels);
            const LzwTrace t = ReadLzwStrict(lzw, MinCodeSize(dd.bits), dd.topDown.size());
            EXPECT_EQ(t.error, "");
            EXPECT_EQ(t.pixels, dd.topDown);
        }
        if (i % 16 == 0) {
            // A file is written whole from what the encoder gives, or not at all.
            const auto target = dir / "s.bmp";
            std::filesystem::remove(target);
            Bytes bmp;
            const bool encoded = TakesOrRefuses([&] { bmp = EncodeBmp(d.header, d.pixels); });
            EXPECT_EQ(TakesOrRefuses([&] { SaveBmp(target.string(), d.header, d.pixels); }),
                      encoded);
            if (encoded) {
                EXPECT_EQ(ReadFile(target), bmp);
            } else {
                EXPECT_TRUE(dir.Entries().empty());
            }
        }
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
        DibBlocks dib;
        if (!TakesOrRefuses([&] { dib = ParseBmp(f); })) {
            continue;
        }
        // What the reader takes is the picture the file holds at its pixel
        // offset, and it survives being written and read again.
        SCOPED_TRACE("case " + std::to_string(i));
        const Described d = Describe(dib.header, dib.pixels);
        const uint32_t offBits = GetLe32(f, 10);
        ASSERT_EQ(Bytes(f.begin() + offBits, f.begin() + offBits + dib.pixels.size()), dib.pixels);
        EXPECT_EQ(d.stride * static_cast<uint64_t>(d.height), dib.pixels.size());
        const DibBlocks again = ParseBmp(EncodeBmp(dib.header, dib.pixels));
        EXPECT_EQ(again.header, dib.header);
        EXPECT_EQ(again.pixels, dib.pixels);
    }
}

}  // namespace
}  // namespace pelmora::test
