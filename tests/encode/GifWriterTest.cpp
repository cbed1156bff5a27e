// GIF files: exact bytes of small files, and round trips through giflib's
// decoder for every depth, size and mode.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "GifMemoryReader.h"
#include "TestDib.h"
#include "base/Errors.h"
#include "encode/GifWriter.h"

namespace pelmora::test {
namespace {

using Bytes = std::vector<uint8_t>;

// A transparent index of -1 asks for no transparency, and then the file has no control block.
Bytes Gif(const TestDib& d, bool interlaced, int16_t transparent) {
    return EncodeGif(d.ToImage(), {interlaced, transparent});
}

// The DIB table starts after the 40-byte header with four bytes an entry: blue, green, red and one
// unused. GIF wants red, green, blue, so the order is turned round and the fourth byte dropped;
// 256 entries become 768 bytes.
Bytes ColourTableOf(const TestDib& d) {
    Bytes t;
    for (size_t i = 40; i < d.header.size(); i += 4) {
        t.insert(t.end(), {d.header[i + 2], d.header[i + 1], d.header[i]});
    }
    return t;
}

// The size adds up as 13 bytes of head, 768 of colours, 11 of descriptor and code size, 17 of LZW
// data and 1 trailer, 810 in all. Transparency adds a control block of 8 bytes, which makes 818,
// and moves the signature on to GIF89a. Interlacing costs no bytes, just the 0x40 bit in the
// descriptor.
TEST(GifWriter, AllZero8x8Files) {
    const TestDib d = MakeDib(8, 8, 8, [](int, int) { return 0; });
    const Bytes& data = kAllZero8x8Lzw;
    auto file = [&](const char* sig, const Bytes& ctl, uint8_t descFlags) {
        Bytes f(sig, sig + 6);
        f.insert(f.end(), {0x08, 0x00, 0x08, 0x00, 0xF7, 0x00, 0x00});
        const Bytes table = ColourTableOf(d);
        f.insert(f.end(), table.begin(), table.end());
        f.insert(f.end(), ctl.begin(), ctl.end());
        f.insert(f.end(), {0x2C, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x08, 0x00, descFlags, 0x08});
        f.insert(f.end(), data.begin(), data.end());
        f.push_back(0x3B);
        return f;
    };
    const Bytes plain = Gif(d, false, -1);
    EXPECT_EQ(plain.size(), 810u);
    EXPECT_EQ(plain, file("GIF87a", {}, 0x00));

    const Bytes fancy = Gif(d, true, 0);
    EXPECT_EQ(fancy.size(), 818u);
    EXPECT_EQ(fancy, file("GIF89a", {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00}, 0x40));
}

// The packed byte is 0xF0 plus the depth less one, so 4 bits give 0xF3. The image separator
// follows the 13 head bytes and the table, at 13 + 48 = 61 for 4 bits, and the code size stands 10
// bytes on. One bit still has code size 2, the smallest GIF allows.
TEST(GifWriter, HeadFollowsTheDepth) {
    struct Case {
        int bits;
        uint8_t packed;
        size_t tableBytes;
        uint8_t minCodeSize;
    };
    for (const Case& c : {Case{1, 0xF0, 6, 2}, Case{4, 0xF3, 48, 4}, Case{8, 0xF7, 768, 8}}) {
        TestDib d = NoiseDib(9, 3, c.bits, 1);
        d.header[40] = 0x10;  // entry 0: blue, green, red
        d.header[41] = 0x20;
        d.header[42] = 0x30;
        const Bytes f = Gif(d, false, -1);
        // Guards the fixed offsets read below.
        ASSERT_GT(f.size(), 13 + c.tableBytes + 11);
        EXPECT_EQ(f[10], c.packed);
        EXPECT_EQ(Bytes(f.begin() + 13, f.begin() + 16), (Bytes{0x30, 0x20, 0x10}));
        EXPECT_EQ(f[13 + c.tableBytes], 0x2C);
        EXPECT_EQ(f[13 + c.tableBytes + 10], c.minCodeSize);
    }
    // The transparent index goes in as its low 8 bits.
    const TestDib d = NoiseDib(4, 4, 8, 1);
    // The control block starts right after the table, and its index byte is the seventh: 300 goes
    // in as 44.
    EXPECT_EQ(Gif(d, false, 300)[13 + 768 + 6], 300 % 256);
}

// The picture has to be refused before the target is opened: the old file must keep its three
// bytes, and no new.gif or temporary file may be left in the folder.
TEST(GifWriter, RefusesOtherDepthsAndTouchesNothing) {
    TempDir dir;
    const auto target = dir / "old.gif";
    WriteFile(target, Bytes{1, 2, 3});
    const Image rgb = NoiseDib(4, 4, 24, 1).ToImage();
    EXPECT_THROW(EncodeGif(rgb, {}), UnsupportedDepthError);
    EXPECT_THROW(SaveGif(target.string(), rgb, {}), UnsupportedDepthError);
    EXPECT_THROW(SaveGif((dir / "new.gif").string(), rgb, {true, 0}), UnsupportedDepthError);
    EXPECT_THROW(SaveGif((dir / "new.gif").string(), Image(), {}), BadDibError);
    // Other depths do not even make a picture.
    for (int bits : {2, 16, 32}) {
        EXPECT_THROW(Image(4, 4, bits), UnsupportedDepthError) << bits;
    }
    EXPECT_EQ(ReadFile(target), (Bytes{1, 2, 3}));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"old.gif"});
}

// Each case spoils one 32-bit header field of a picture that is otherwise good. Rows of 6 pixels
// are padded to 8 bytes, so 5 rows make 40: a biSizeImage of 41 is one byte too many, and a width
// of 64 would need 320.
TEST(GifWriter, LyingHeadersMakeNoPicture) {
    const TestDib good = NoiseDib(6, 5, 8, 1);
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    };
    const Case cases[] = {
        {"width 0", 4, 0},         {"negative width", 4, 0xFFFFFFFF},
        {"height 0", 8, 0},        {"top-down", 8, static_cast<uint32_t>(-5)},
        {"width 40000", 4, 40000}, {"width beyond the pixels", 4, 64},
        {"compressed", 16, 1},     {"biSizeImage past the block", 20, 41},
    };
    for (const Case& c : cases) {
        TestDib d = good;
        PutLe32(d.header, c.at, c.value);
        EXPECT_THROW(ImageFromDib(d.header, d.pixels), BadDibError) << c.what;
    }
    // One byte short each time: of the 40-byte header, of the 1064 bytes with the colour table,
    // and of the 40 bytes of pixels.
    EXPECT_THROW(ImageFromDib(std::span(good.header).first(39), good.pixels), BadDibError);
    EXPECT_THROW(ImageFromDib(std::span(good.header).first(1063), good.pixels), BadDibError);
    EXPECT_THROW(ImageFromDib(good.header, std::span(good.pixels).first(39)), BadDibError);
}

// Returns void because ASSERT macros can only leave a void function, and they leave just this
// helper, not the test that called it. The transparent index must fit a byte, as it is compared
// with the one stored in the file.
void ExpectGiflibReads(const TestDib& d, bool interlaced, int16_t transparent) {
    const Bytes file = Gif(d, interlaced, transparent);
    // giflib keeps a pointer to the reader, so it has to live until the file is closed.
    GifMemoryReader reader{&file};
    int err = 0;
    GifFileType* gif = reader.Open(&err);
    ASSERT_NE(gif, nullptr) << GifErrorString(err);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    ASSERT_EQ(gif->ImageCount, 1);
    EXPECT_EQ(gif->SWidth, d.width);
    EXPECT_EQ(gif->SHeight, d.height);
    ASSERT_NE(gif->SColorMap, nullptr);
    ASSERT_EQ(gif->SColorMap->ColorCount, 1 << d.bits);
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
        const GifColorType& c = gif->SColorMap->Colors[i];
        ASSERT_EQ(c.Red, d.header[40 + 4 * i + 2]);
        ASSERT_EQ(c.Green, d.header[40 + 4 * i + 1]);
        ASSERT_EQ(c.Blue, d.header[40 + 4 * i]);
    }
    const SavedImage& img = gif->SavedImages[0];
    EXPECT_EQ(img.ImageDesc.Interlace, interlaced);
    GraphicsControlBlock gcb{};
    if (transparent >= 0) {
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, 0, &gcb), GIF_OK);
        EXPECT_EQ(gcb.TransparentColor, transparent);
    } else {
        EXPECT_EQ(img.ExtensionBlockCount, 0);
    }
    const Bytes expected = d.TopDown();
    // DGifSlurp puts interlaced rows back in order, so both modes are held against the same
    // top-down pixels.
    ASSERT_TRUE(std::equal(expected.begin(), expected.end(), img.RasterBits));
    DGifCloseFile(gif, &err);
}

TEST(GifWriter, GiflibDecodesEveryKind) {
    for (int bits : {1, 4, 8}) {
        // Widths 7 and 33 end a row inside a byte at 1 and 4 bits, and a height of 1 leaves the
        // later interlace passes without rows. The 1016 x 1016 noise fills the code table again
        // and again.
        for (auto [w, h] : {std::pair{1, 1}, std::pair{8, 1}, std::pair{1, 8}, std::pair{7, 5},
                            std::pair{33, 17}, std::pair{1016, 1016}}) {
            for (bool interlaced : {false, true}) {
                SCOPED_TRACE(std::to_string(bits) + " bits " + std::to_string(w) + "x" +
                             std::to_string(h) + (interlaced ? " interlaced" : ""));
                ExpectGiflibReads(NoiseDib(w, h, bits, static_cast<uint32_t>(w * h + bits)),
                                  interlaced, interlaced ? 0 : -1);
            }
        }
    }
    ExpectGiflibReads(PortraitDib(1016, 1016), true, 5);
    // The two endings where the end code keeps the narrower width.
    for (int modulo : {254, 256}) {
        ExpectGiflibReads(MakeDib(16, 16, 8, [&](int x, int y) { return (y * 16 + x) % modulo; }),
                          false, -1);
    }
}

// The old file is far longer than the new one, so writing over it without cutting it off would
// leave a tail of 0xEE. The folder listing shows that no temporary file stays behind.
TEST(GifWriter, SaveReplacesAnExistingFileWhole) {
    TempDir dir;
    const auto target = dir / "pic.gif";
    WriteFile(target, Bytes(5000, 0xEE));
    const TestDib d = NoiseDib(8, 8, 8, 3);
    SaveGif(target.string(), d.ToImage(), {true, 0});
    EXPECT_EQ(ReadFile(target), Gif(d, true, 0));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"pic.gif"});
}

}  // namespace
}  // namespace pelmora::test
