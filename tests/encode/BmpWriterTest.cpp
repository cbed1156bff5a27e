// BMP files as EncodeBmp makes and SaveBmp writes them, read back byte by byte and through the
// BMP reader.

#include <gtest/gtest.h>

#include "TestDib.h"
#include "base/Errors.h"
#include "encode/BmpReader.h"
#include "encode/U_Encode.h"

namespace pelmora::test {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(BmpWriter, UncompressedWorkDib) {
    TempDir dir;
    TestDib d = NoiseDib(64, 64, 8, 1);
    PutLe32(d.header, 20, 4096);  // a stated image size is written as 0
    const Bytes headerBefore = d.header;
    SaveBmp((dir / "a.bmp").string(), d.header, d.pixels);

    const Bytes f = ReadFile(dir / "a.bmp");
    ASSERT_EQ(f.size(), 14u + 1064u + 4096u);
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    EXPECT_EQ(GetLe32(f, 2), f.size());
    EXPECT_EQ(GetLe32(f, 6), 0u);
    EXPECT_EQ(GetLe32(f, 10), 1078u);
    EXPECT_EQ(GetLe32(f, 14 + 16), 0u);
    EXPECT_EQ(GetLe32(f, 14 + 20), 0u);
    Bytes expectedHeader = d.header;
    PutLe32(expectedHeader, 20, 0);
    EXPECT_TRUE(std::equal(expectedHeader.begin(), expectedHeader.end(), f.begin() + 14));
    EXPECT_TRUE(std::equal(d.pixels.begin(), d.pixels.end(), f.begin() + 1078));
    EXPECT_EQ(d.header, headerBefore);
    // The bytes in memory (the clipboard's BMP) are the file's.
    EXPECT_EQ(EncodeBmp(d.header, d.pixels), f);
}

TEST(BmpWriter, Rle8File) {
    TempDir dir;
    const TestDib d = PortraitDib(64, 48);
    Bytes header, pixels;
    ASSERT_EQ(Rle8Encode(d.header, d.pixels, header, pixels), 0);
    SaveBmp((dir / "r.bmp").string(), header, pixels);

    const Bytes f = ReadFile(dir / "r.bmp");
    EXPECT_EQ(GetLe32(f, 10), 1078u);
    EXPECT_EQ(GetLe32(f, 14 + 16), 1u);
    EXPECT_EQ(GetLe32(f, 14 + 20), f.size() - 1078);
    EXPECT_EQ(Bytes(f.begin() + 1078, f.end()), pixels);
}

TEST(BmpWriter, OtherDepthsReadBackThroughTheReader) {
    TempDir dir;
    for (int bits : {1, 4, 8, 24}) {
        for (int width : {1, 13, 64}) {
            const TestDib d = NoiseDib(width, 7, bits, static_cast<uint32_t>(width));
            const auto path = dir / ("d" + std::to_string(bits) + ".bmp");
            SaveBmp(path.string(), d.header, d.pixels);
            const size_t h = bits <= 8 ? 40 + (4u << bits) : 40;
            EXPECT_EQ(ReadFile(path).size(), 14 + h + d.stride * 7);
            const DibBlocks back = ReadBmpFile(path.string());
            EXPECT_EQ(back.header, d.header) << bits << " bits, width " << width;
            EXPECT_EQ(back.pixels, d.pixels) << bits << " bits, width " << width;
        }
    }
}

TEST(BmpWriter, RefusesHeadersItCannotWrite) {
    TempDir dir;
    const TestDib good = NoiseDib(8, 4, 8, 1);
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    };
    const Case cases[] = {
        {"bit fields", 16, 3},
        {"RLE4 on 8 bits", 16, 2},
        {"2 bits", 14, 2},
        {"12 bits", 14, 12},
        {"biSizeImage past block", 20, 33},
        {"biSizeImage short", 20, 31},
        {"height past block", 8, 5},
    };
    for (const Case& c : cases) {
        TestDib d = good;
        if (c.at == 14) {
            d.header[14] = static_cast<uint8_t>(c.value);
        } else {
            PutLe32(d.header, c.at, c.value);
        }
        EXPECT_THROW(SaveBmp((dir / "x.bmp").string(), d.header, d.pixels), BadDibError) << c.what;
    }
    EXPECT_THROW(SaveBmp((dir / "x.bmp").string(), std::span(good.header).first(1000), good.pixels),
                 BadDibError);
    EXPECT_TRUE(dir.Entries().empty());
}

}  // namespace
}  // namespace pelmora::test
