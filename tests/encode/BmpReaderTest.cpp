// The BMP reader on well-formed files of every depth it takes, and on files
// whose headers contradict themselves or the file.

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "TestDib.h"
#include "base/Errors.h"
#include "dib/BmpReader.h"
#include "encode/BmpWriter.h"

namespace pelmora::test {
namespace {

using Bytes = std::vector<uint8_t>;

// A BMP file of the picture with an info header of `infoSize` bytes,
// `clrUsed` colour entries (all 2^b when 0) and `gap` bytes before the rows.
Bytes BuildBmp(const TestDib& d, uint32_t infoSize = 40, uint32_t clrUsed = 0, uint32_t gap = 0) {
    const size_t entries = d.bits > 8 ? 0 : (clrUsed ? clrUsed : (1u << d.bits));
    const size_t offBits = 14 + infoSize + 4 * entries + gap;
    Bytes f(offBits, 0);
    f[0] = 'B';
    f[1] = 'M';
    PutLe32(f, 10, static_cast<uint32_t>(offBits));
    std::copy_n(d.header.begin(), 40, f.begin() + 14);
    PutLe32(f, 14, infoSize);
    PutLe32(f, 14 + 32, clrUsed);
    std::copy_n(d.header.begin() + 40, 4 * entries, f.begin() + 14 + infoSize);
    f.insert(f.end(), d.pixels.begin(), d.pixels.end());
    PutLe32(f, 2, static_cast<uint32_t>(f.size()));
    return f;
}

// The picture as the two DIB blocks, to compare with the file's.
DibBlocks Blocks(const Image& picture) {
    return {DibHeaderBlock(picture), DibPixelBlock(picture)};
}

TEST(BmpReader, ReadsEveryDepth) {
    for (int bits : {1, 4, 8, 24}) {
        for (int width : {1, 3, 8, 31}) {
            const TestDib d = NoiseDib(width, 5, bits, static_cast<uint32_t>(width * bits));
            const DibBlocks b = Blocks(ParseBmp(BuildBmp(d)));
            EXPECT_EQ(b.header, d.header) << bits << " bits, width " << width;
            EXPECT_EQ(b.pixels, d.pixels) << bits << " bits, width " << width;
        }
    }
}

TEST(BmpReader, LargerHeadersShortTablesAndGaps) {
    const TestDib d = NoiseDib(10, 3, 8, 4);
    for (uint32_t infoSize : {40u, 108u, 124u}) {
        const DibBlocks b = Blocks(ParseBmp(BuildBmp(d, infoSize, 3, 6)));
        ASSERT_EQ(b.header.size(), 1064u);
        EXPECT_EQ(GetLe32(b.header, 0), 40u);
        EXPECT_EQ(GetLe32(b.header, 32), 3u);
        EXPECT_TRUE(
            std::equal(b.header.begin() + 40, b.header.begin() + 52, d.header.begin() + 40));
        EXPECT_TRUE(
            std::all_of(b.header.begin() + 52, b.header.end(), [](uint8_t v) { return v == 0; }));
        EXPECT_EQ(b.pixels, d.pixels);
    }
}

TEST(BmpReader, RefusesFilesThatLie) {
    const TestDib d8 = NoiseDib(10, 3, 8, 4);
    const TestDib d1 = NoiseDib(10, 3, 1, 4);
    struct Case {
        const char* what;
        const TestDib* dib;
        size_t at;  // field to overwrite
        uint32_t value;
        int width;  // bytes of the field: 2 or 4
    };
    const Case cases[] = {
        {"no BM", &d8, 0, 0x4142, 2},
        {"core header", &d8, 14, 12, 4},
        {"info header past the end", &d8, 14, 5000, 4},
        {"bfSize past the end", &d8, 2, 5000, 4},
        {"16 bits", &d8, 28, 16, 2},
        {"2 bits", &d8, 28, 2, 2},
        {"32 bits", &d8, 28, 32, 2},
        {"two planes", &d8, 26, 2, 2},
        {"RLE8", &d8, 30, 1, 4},
        {"width 0", &d8, 18, 0, 4},
        {"width 40000", &d8, 18, 40000, 4},
        {"height 0", &d8, 22, 0, 4},
        {"top-down", &d8, 22, static_cast<uint32_t>(-3), 4},
        {"257 colours of 8 bits", &d8, 46, 257, 4},
        {"3 colours of 1 bit", &d1, 46, 3, 4},
        {"rows inside the colour table", &d8, 10, 60, 4},
        {"rows past the end", &d8, 10, 5000, 4},
        {"biSizeImage below the rows", &d8, 34, 10, 4},
    };
    for (const Case& c : cases) {
        Bytes f = BuildBmp(*c.dib);
        if (c.width == 2) {
            f[c.at] = static_cast<uint8_t>(c.value);
            f[c.at + 1] = static_cast<uint8_t>(c.value >> 8);
        } else {
            PutLe32(f, c.at, c.value);
        }
        EXPECT_THROW(ParseBmp(f), BadDibError) << c.what;
    }
}

TEST(BmpReader, CutShortFiles) {
    const Bytes f = BuildBmp(NoiseDib(10, 3, 8, 4));
    EXPECT_THROW(ParseBmp(std::span(f).first(16)), ReadError);
    Bytes cut(f.begin(), f.end() - 1);
    PutLe32(cut, 2, static_cast<uint32_t>(cut.size()));
    EXPECT_THROW(ParseBmp(cut), ReadError);
    EXPECT_THROW(ParseBmp(Bytes{}), BadDibError);
}

// Resolution, colour counts and the reserved byte of each colour are no part
// of the picture, yet a file read and written again keeps them.
TEST(BmpReader, HeaderFieldsBesideThePictureSurviveARewrite) {
    TestDib d = NoiseDib(10, 3, 4, 4);
    PutLe32(d.header, 24, 2835);
    PutLe32(d.header, 28, 0xFFFFFFF0);
    PutLe32(d.header, 36, 7);
    d.header[40 + 4 * 2 + 3] = 0x5A;
    const Bytes file = BuildBmp(d);
    const Bytes again = EncodeBmp(ParseBmp(file));
    EXPECT_EQ(again, file);
}

TEST(BmpReader, ReadsFilesOnDiskAndNamesAMissingOne) {
    TempDir dir;
    const TestDib d = NoiseDib(9, 4, 4, 2);
    WriteFile(dir / "p.bmp", BuildBmp(d));
    EXPECT_EQ(Blocks(ReadBmpFile((dir / "p.bmp").string())).pixels, d.pixels);
    EXPECT_THROW(ReadBmpFile((dir / "missing.bmp").string()), FileOpenError);
    EXPECT_THROW(ReadBmpFile(dir.path().string()), FileOpenError);
    WriteFile(dir / "empty.bmp", Bytes{});
    EXPECT_THROW(ReadBmpFile((dir / "empty.bmp").string()), BadDibError);
    // A file shorter than its header says, and one whose header agrees but
    // whose rows stop short.
    Bytes cut = BuildBmp(d);
    cut.resize(cut.size() - 1);
    WriteFile(dir / "cut.bmp", cut);
    EXPECT_THROW(ReadBmpFile((dir / "cut.bmp").string()), BadDibError);
    PutLe32(cut, 2, static_cast<uint32_t>(cut.size()));
    WriteFile(dir / "rows.bmp", cut);
    EXPECT_THROW(ReadBmpFile((dir / "rows.bmp").string()), ReadError);
}

// A picture read from a file keeps its rows where the file has them; it must
// still be the same picture as one read from memory, and a value of its own.
TEST(BmpReader, APictureReadFromDiskIsAValue) {
    TempDir dir;
    for (const TestDib& d : {NoiseDib(9, 4, 1, 2), NoiseDib(7, 5, 4, 3), NoiseDib(13, 6, 8, 4),
                             NoiseDib(5, 3, 24, 5), NoiseDib(1, 1, 8, 6)}) {
        SCOPED_TRACE(std::to_string(d.bits) + " bits");
        const Bytes file = BuildBmp(d);
        WriteFile(dir / "p.bmp", file);
        Image read = ReadBmpFile((dir / "p.bmp").string());
        const Image parsed = ParseBmp(file);
        ASSERT_EQ(read, parsed);
        EXPECT_EQ(Blocks(read).pixels, d.pixels);

        const Image copy = read;
        read.Row(0)[0] ^= 0xFF;  // the file and the copy stay as they were
        EXPECT_NE(read, copy);
        EXPECT_EQ(copy, parsed);
        EXPECT_EQ(ReadFile(dir / "p.bmp"), file);

        const auto top = std::span<const uint8_t>(parsed.Row(0), parsed.Stride());
        if (!read.TopDown()) {
            EXPECT_THROW((void)std::as_const(read).Pixels(), std::logic_error);
        }
        const std::span<uint8_t> pixels = read.Pixels();  // moves the rows top-down
        EXPECT_TRUE(read.TopDown());
        EXPECT_EQ(pixels[0], top[0] ^ 0xFF);
        EXPECT_TRUE(std::equal(top.begin() + 1, top.end(), pixels.begin() + 1));
        Image moved = std::move(read);
        EXPECT_EQ(moved.Pixels().size(), parsed.PixelBytes());
    }
}

}  // namespace
}  // namespace pelmora::test
