// Headers with random fields and blocks of random lengths: a DIB becomes a
// picture or is refused with BadDibError (ReadError for a cut BMP file), and
// every writer either does its work on the picture or refuses its depth with
// UnsupportedDepthError. What a routine takes, it must turn into output that a
// decoder reads back to the pixels the header describes; what it refuses
// leaves no file behind. Under the sanitizers the same runs also show that nothing is
// read or written outside its blocks.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>

#include "LzwReference.h"
#include "RleDecode.h"
#include "TestDib.h"
#include "base/Errors.h"
#include "dib/BmpReader.h"
#include "encode/BmpWriter.h"
#include "encode/ClipboardBlock.h"
#include "encode/GifWriter.h"
#include "encode/LzwEncoder.h"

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

// The block holds the DIB's colour table and every row as they were, behind a
// 40-byte header of the same picture.
void ExpectClipboardBlock(const Bytes& header, const Bytes& pixels, const Bytes& block) {
    const Described d = Describe(header, pixels);
    const size_t table = d.bits < 24 ? 4u << d.bits : 0;
    const size_t rows = static_cast<size_t>(d.stride * static_cast<uint64_t>(d.height));
    ASSERT_EQ(block.size(), 40 + table + rows);
    EXPECT_EQ(GetLe32(block, 0), 40u);
    EXPECT_TRUE(std::equal(block.begin() + 4, block.begin() + 16, header.begin() + 4));
    EXPECT_TRUE(std::equal(block.begin() + 40, block.begin() + 40 + static_cast<ptrdiff_t>(table),
                           header.begin() + 40));
    EXPECT_TRUE(std::equal(block.begin() + 40 + static_cast<ptrdiff_t>(table), block.end(),
                           pixels.begin()));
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

        Image picture;
        if (!TakesOrRefuses([&] { picture = ImageFromDib(d.header, d.pixels); })) {
            continue;
        }
        // Each writer takes the picture or refuses its depth.
        auto takes = [&](std::initializer_list<int> taken, auto&& f) {
            const bool writable =
                std::find(taken.begin(), taken.end(), picture.BitCount()) != taken.end();
            try {
                f();
            } catch (const UnsupportedDepthError& e) {
                EXPECT_FALSE(writable) << picture.BitCount() << " bits refused";
                EXPECT_EQ(e.Bits(), picture.BitCount());
                return false;
            }
            EXPECT_TRUE(writable) << picture.BitCount() << " bits taken";
            return true;
        };
        DibBlocks rle;
        if (takes({4, 8}, [&] { rle = RunLengthDib(picture); })) {
            ExpectRleDecodes(d.header, d.pixels, rle.header, rle.pixels);
        }
        const bool interlaced = rng() % 2;
        Bytes gif;
        if (takes({1, 4, 8}, [&] { gif = EncodeGif(picture, {interlaced, -1}); })) {
            ExpectGifDecodes(d.header, d.pixels, gif, interlaced);
        }
        Bytes block;
        if (takes({1, 4, 8, 24}, [&] { block = MakeClipboardBlock(picture); })) {
            ExpectClipboardBlock(d.header, d.pixels, block);
        }
        Bytes lzw;
        if (takes({1, 4, 8}, [&] { lzw = LzwEncode(picture, false); })) {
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
            bmp = EncodeBmp(picture);
            SaveBmp(target.string(), picture);
            EXPECT_EQ(ReadFile(target), bmp);
            const auto gifTarget = dir / "s.gif";
            std::filesystem::remove(gifTarget);
            if (!takes({1, 4, 8}, [&] { SaveGif(gifTarget.string(), picture, {}); })) {
                EXPECT_FALSE(std::filesystem::exists(gifTarget));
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
        Image picture;
        if (!TakesOrRefuses([&] { picture = ParseBmp(f); })) {
            continue;
        }
        const DibBlocks dib{DibHeaderBlock(picture), DibPixelBlock(picture)};
        // What the reader takes is the picture the file holds at its pixel
        // offset, and it survives being written and read again.
        SCOPED_TRACE("case " + std::to_string(i));
        const Described d = Describe(dib.header, dib.pixels);
        const uint32_t offBits = GetLe32(f, 10);
        ASSERT_EQ(Bytes(f.begin() + offBits, f.begin() + offBits + dib.pixels.size()), dib.pixels);
        EXPECT_EQ(d.stride * static_cast<uint64_t>(d.height), dib.pixels.size());
        EXPECT_EQ(ParseBmp(EncodeBmp(picture)), picture);
    }
}

}  // namespace
}  // namespace pelmora::test
