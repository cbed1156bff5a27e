// BMP files as EncodeBmp makes and SaveBmp writes them, read back byte by byte and through the
// BMP reader.

#include <gtest/gtest.h>

#include "TestDib.h"
#include "base/Errors.h"
#include "dib/BmpReader.h"
#include "encode/BmpWriter.h"

namespace pelmora::test {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(BmpWriter, UncompressedWorkDib) {
    TempDir dir;
    TestDib d = NoiseDib(64, 64, 8, 1);
    PutLe32(d.header, 20, 4096);  // a stated image size is written as 0
    const Image picture = d.ToImage();
    SaveBmp((dir / "a.bmp").string(), picture);

    const Bytes f = ReadFile(dir / "a.bmp");
    // 14 bytes of file header, 40 + 256 * 4 = 1064 of info header and colours, and 64 * 64 = 4096
    // of pixels. The rows therefore start at 14 + 1064 = 1078.
    ASSERT_EQ(f.size(), 14u + 1064u + 4096u);
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    EXPECT_EQ(GetLe32(f, 2), f.size());
    EXPECT_EQ(GetLe32(f, 6), 0u);
    EXPECT_EQ(GetLe32(f, 10), 1078u);
    EXPECT_EQ(GetLe32(f, 14 + 16), 0u);
    EXPECT_EQ(GetLe32(f, 14 + 20), 0u);
    Bytes expectedHeader = d.header;
    // Apart from the image size, the header must reach the file unchanged.
    PutLe32(expectedHeader, 20, 0);
    EXPECT_TRUE(std::equal(expectedHeader.begin(), expectedHeader.end(), f.begin() + 14));
    EXPECT_TRUE(std::equal(d.pixels.begin(), d.pixels.end(), f.begin() + 1078));
    // The bytes in memory (the clipboard's BMP) are the file's.
    EXPECT_EQ(EncodeBmp(picture), f);
}

// RunLengthDib gives the header and the encoded rows as separate blocks; the file must be exactly
// these two behind its 14 bytes.
TEST(BmpWriter, RunLengthFileHoldsTheEncodedBlocksBehindTheFileHeader) {
    TempDir dir;
    const Image picture = PortraitDib(64, 48).ToImage();
    const DibBlocks rle = RunLengthDib(picture);
    SaveRunLengthBmp((dir / "r.bmp").string(), picture);

    const Bytes f = ReadFile(dir / "r.bmp");
    EXPECT_EQ(GetLe32(f, 2), f.size());
    EXPECT_EQ(GetLe32(f, 10), 1078u);
    EXPECT_EQ(GetLe32(f, 14 + 16), 1u);
    // Here the image size is stated, since the length of run-length rows does not follow from
    // width and height.
    EXPECT_EQ(GetLe32(f, 14 + 20), f.size() - 1078);
    EXPECT_EQ(Bytes(f.begin() + 14, f.begin() + 1078), rle.header);
    EXPECT_EQ(Bytes(f.begin() + 1078, f.end()), rle.pixels);
}

// At widths 1 and 13 the rows need padding at each of these depths, and `stride` counts it. The
// file is checked byte by byte first, so an error shared by writer and reader cannot cancel itself
// out.
TEST(BmpWriter, OtherDepthsReadBackThroughTheReader) {
    TempDir dir;
    for (int bits : {1, 4, 8, 24}) {
        for (int width : {1, 13, 64}) {
            const TestDib d = NoiseDib(width, 7, bits, static_cast<uint32_t>(width));
            const auto path = dir / ("d" + std::to_string(bits) + ".bmp");
            SaveBmp(path.string(), d.ToImage());
            // The colour table has 2^bits entries of 4 bytes: 48 bytes in all for 1 bit, 104 for 4
            // and 1064 for 8. At 24 bits there is none.
            const size_t h = bits <= 8 ? 40 + (4u << bits) : 40;
            const Bytes f = ReadFile(path);
            ASSERT_EQ(f.size(), 14 + h + d.stride * 7);
            EXPECT_TRUE(std::equal(d.header.begin(), d.header.end(), f.begin() + 14))
                << bits << " bits, width " << width;
            EXPECT_TRUE(std::equal(d.pixels.begin(), d.pixels.end(), f.begin() + 14 + h))
                << bits << " bits, width " << width;
            EXPECT_EQ(ReadBmpFile(path.string()), d.ToImage()) << bits << " bits, width " << width;
        }
    }
}

// A DIB becomes a picture only when its header describes one the writers take.
TEST(BmpWriter, DibsItCannotWriteDoNotBecomePictures) {
    TempDir dir;
    // 8 x 4 pixels of 8 bits make 32 bytes, so the stated sizes 33 and 31 miss by one either way,
    // and a height of 5 would need 40.
    const TestDib good = NoiseDib(8, 4, 8, 1);
    struct Case {
        const char* what;
        // Offset into the DIB header, without the 14 bytes that a file puts before it.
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
        // The depth is a two-byte field; PutLe32 would write on into the compression field at 16.
        if (c.at == 14) {
            d.header[14] = static_cast<uint8_t>(c.value);
        } else {
            PutLe32(d.header, c.at, c.value);
        }
        EXPECT_THROW(ImageFromDib(d.header, d.pixels), BadDibError) << c.what;
    }
    // The full header with its 256 colours takes 1064 bytes, so 1000 cut the table short.
    EXPECT_THROW(ImageFromDib(std::span(good.header).first(1000), good.pixels), BadDibError);
    EXPECT_THROW(SaveBmp((dir / "x.bmp").string(), Image()), BadDibError);
    EXPECT_THROW(SaveRunLengthBmp((dir / "x.bmp").string(), NoiseDib(8, 4, 1, 1).ToImage()),
                 UnsupportedDepthError);
    // The refused saves must not leave a file behind, not even an empty one.
    EXPECT_TRUE(dir.Entries().empty());
}

}  // namespace
}  // namespace pelmora::test
