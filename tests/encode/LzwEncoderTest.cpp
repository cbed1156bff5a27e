// The LZW coder: exact code streams on small pictures, and equality with the
// key-list model on pictures large and noisy enough to fill the table many
// times over.

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

#include "LzwReference.h"
#include "TestDib.h"
#include "base/Errors.h"
#include "encode/LzwEncoder.h"
#include "encode/detail/LzwCoder.h"

namespace pelmora::test {
namespace {

// One-bit pictures use code size 2, so their clear code is 4 and not 2. The strict reader must be
// told the same size that the encoder used.
int MinCodeSizeOf(int bits) {
    return bits == 1 ? 2 : bits;
}

// Takes the pass number the model uses: 4 means interlaced, and 0 plain. The pixels in the trace
// stay in stream order, so for an interlaced picture they are not top-down. After an error the
// trace holds just what was read up to that point.
LzwTrace EncodeAndRead(const TestDib& d, int firstPass = 0) {
    const auto data = LzwEncode(d.ToImage(), firstPass == 4);
    LzwTrace t =
        ReadLzwStrict(data, MinCodeSizeOf(d.bits), static_cast<size_t>(d.width) * d.height);
    EXPECT_EQ(t.error, "");
    return t;
}

// Each new code stands for one zero more than the last: code 0 covers 1 pixel, 258 covers 2, and
// so on to 266 with 10, which makes 55. The 9 pixels left are code 265. With clear and end that is
// 13 codes of 9 bits.
TEST(LzwEncoder, AllZero8x8GivesTheKnownStream) {
    const TestDib d = MakeDib(8, 8, 8, [](int, int) { return 0; });
    EXPECT_EQ(LzwEncode(d.ToImage(), false), kAllZero8x8Lzw);

    const LzwTrace t = EncodeAndRead(d);
    std::vector<int> codes;
    for (const auto& c : t.codes) {
        EXPECT_EQ(c.width, 9);
        codes.push_back(c.code);
    }
    EXPECT_EQ(codes,
              (std::vector<int>{256, 0, 258, 259, 260, 261, 262, 263, 264, 265, 266, 265, 257}));
}

// The width only grows after a code is added, so the end code keeps the
// width of the code before it.
TEST(LzwEncoder, LastCodesKeepTheWidthInForce) {
    // With modulo 254, the pairs add 254 entries, 258 to 511, and the last two pixels, 0 and 1,
    // are found as code 258. Next is then 512, which 9 bits still allow. With modulo 256 there are
    // 255 pairs, next reaches 513 and the width goes to 10 before the last pixel is written.
    struct Case {
        int modulo;  // pixel i is i % modulo
        int nextCode;
        int lastCode;
        int width;
    };
    for (const Case& c : {Case{254, 512, 258, 9}, Case{256, 513, 255, 10}}) {
        const TestDib d = MakeDib(16, 16, 8, [&](int x, int y) { return (y * 16 + x) % c.modulo; });
        const LzwTrace t = EncodeAndRead(d);
        ASSERT_GE(t.codes.size(), 2u);
        EXPECT_EQ(t.nextCode, c.nextCode);
        // The end code is last, so the final picture code is the one before it.
        const LzwCode last = t.codes[t.codes.size() - 2];
        EXPECT_EQ(last.code, c.lastCode);
        EXPECT_EQ(last.width, c.width);
        EXPECT_EQ(t.codes.back().code, 257);
        EXPECT_EQ(t.codes.back().width, c.width);
    }
}

TEST(LzwEncoder, FullTableWritesCodeAndClearIn12BitsThenStartsOver) {
    const TestDib d = NoiseDib(200, 200, 8, 7);
    const LzwTrace t = EncodeAndRead(d);
    ASSERT_GE(t.clears, 2);
    // Starts at 1 to pass over the opening clear code, and stops one short so that both neighbours
    // exist.
    for (size_t i = 1; i + 1 < t.codes.size(); ++i) {
        if (t.codes[i].code == 256) {
            EXPECT_EQ(t.codes[i - 1].width, 12);
            EXPECT_EQ(t.codes[i].width, 12);
            EXPECT_EQ(t.codes[i + 1].width, 9);
            EXPECT_LT(t.codes[i + 1].code, 256);  // a single pixel starts the new string
        }
    }
    EXPECT_EQ(t.pixels, d.TopDown());
}

// A width of 37 ends each row inside a byte at both depths, so the leftover bits have to be
// skipped as well.
TEST(LzwEncoder, SmallDepthsUseTheirOwnCodes) {
    // 1 bit: clear 4, end 5, first codes of 3 bits; 4 bits: clear 16, 5 bits.
    for (const auto& [bits, clear, width] : {std::tuple{1, 4, 3}, std::tuple{4, 16, 5}}) {
        const TestDib d = NoiseDib(37, 9, bits, 3);
        const LzwTrace t = EncodeAndRead(d);
        ASSERT_FALSE(t.codes.empty());
        EXPECT_EQ(t.codes.front().code, clear);
        EXPECT_EQ(t.codes.front().width, width);
        EXPECT_EQ(t.codes.back().code, clear + 1);
        EXPECT_EQ(t.pixels, d.TopDown()) << bits << " bits";
    }
}

// Five pixels take two and a half bytes. Taking the spare nibble for a pixel would put a 5 into
// the stream and shift whatever follows.
TEST(LzwEncoder, OddWidthFourBitRowsSkipTheLastLowNibble) {
    // Junk 0xA5 sits in the unused low nibble of each row's last byte.
    const TestDib d = MakeDib(
        5, 3, 4, [](int x, int y) { return x + 3 * y; }, 0xA5);
    EXPECT_EQ(EncodeAndRead(d).pixels, d.TopDown());
}

// Each pixel holds its row number, so every third pixel of the stream names a row. For 5 rows the
// passes give 0, then 4, then 2, then 1 and 3.
TEST(LzwEncoder, InterlacedRowOrder) {
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        {8, {0, 4, 2, 6, 1, 3, 5, 7}}, {5, {0, 4, 2, 1, 3}}, {3, {0, 2, 1}}, {2, {0, 1}}, {1, {0}}};
    for (const auto& [height, order] : cases) {
        const TestDib d = MakeDib(3, height, 8, [](int, int y) { return y; });
        const LzwTrace t = EncodeAndRead(d, 4);
        std::vector<int> rows;
        for (size_t i = 0; i < t.pixels.size(); i += 3) {
            rows.push_back(t.pixels[i]);
        }
        EXPECT_EQ(rows, order) << height << " rows";
    }
}

// The first number counts finished rows and is not the row's position, so interlacing must not
// change the calls.
TEST(LzwEncoder, ProgressCountsRowsInEitherOrder) {
    const TestDib d = NoiseDib(4, 5, 8, 1);
    for (int pass : {0, 4}) {
        std::vector<std::pair<int, int>> calls;
        LzwEncode(d.ToImage(), pass == 4, [&](int a, int b) { calls.emplace_back(a, b); });
        EXPECT_EQ(calls,
                  (std::vector<std::pair<int, int>>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
    }
}

// Passes run from 0 to 4, so 5 is the first number out of range.
TEST(LzwEncoder, RefusesWhatItCannotEncode) {
    EXPECT_THROW(LzwEncode(MakeDib(4, 4, 24, [](int, int) { return 0; }).ToImage(), false),
                 UnsupportedDepthError);
    EXPECT_THROW(LzwEncode(Image(), false), BadDibError);
    const Image picture = NoiseDib(4, 4, 8, 1).ToImage();
    LzwEncoder encoder(picture, {});
    VectorSink sink;
    EXPECT_THROW(encoder.LzwEncode(5, sink), std::invalid_argument);
}

// The direct lookup table must give exactly what the key lists give.
struct Picture {
    const char* name;
    TestDib dib;
};

class LzwMatchesKeyLists : public ::testing::TestWithParam<int> {
  protected:
    // The pictures pull in different directions: noise fills the table, while the flat picture
    // grows very long strings. Its 63511 pixels reach a string of 355, since 1 + 2 + ... + 355 =
    // 63190.
    static std::vector<Picture> Pictures(int bits) {
        std::vector<Picture> p;
        p.push_back({"noise 1016", NoiseDib(1016, 1016, bits, 11u + bits)});
        p.push_back({"noise odd", NoiseDib(333, 97, bits, 5)});
        p.push_back({"1x1", NoiseDib(1, 1, bits, 2)});
        p.push_back({"8x1", NoiseDib(8, 1, bits, 3)});
        p.push_back({"1x9", NoiseDib(1, 9, bits, 4)});
        p.push_back({"flat", MakeDib(301, 211, bits, [](int, int) { return 1; })});
        p.push_back(
            {"stripes", MakeDib(257, 300, bits, [](int x, int y) { return (x / 3 + y / 5) % 7; })});
        if (bits == 8) {
            p.push_back({"portrait", PortraitDib(1016, 1016)});
        }
        return p;
    }
};

// Compares the bytes first, then asks both coders for the same strings in the tables they ended
// with. At 1 and 4 bits this takes in the clear and end codes, which must have no extension.
TEST_P(LzwMatchesKeyLists, SameBytesAndSameTable) {
    const int bits = GetParam();
    for (const Picture& pic : Pictures(bits)) {
        const TestDib& d = pic.dib;
        for (int pass : {0, 4}) {
            SCOPED_TRACE(std::string(pic.name) + (pass ? " interlaced" : " plain"));
            KeyListLzw reference(d);
            const auto expected = reference.Encode(pass);

            const Image picture = d.ToImage();
            LzwEncoder encoder(picture, {});
            VectorSink actual;
            encoder.LzwEncode(pass, actual);
            ASSERT_EQ(actual.bytes, expected);

            const int pixelValues = 1 << bits;
            // At 8 bits a full table has about a million pairs of code and pixel, so just every
            // seventh code is asked for. FAIL leaves at the first difference instead of printing
            // one line for each.
            for (int c = 0; c < reference.NextCode(); c += (bits == 8 ? 7 : 1)) {
                for (int p = 0; p < pixelValues; ++p) {
                    if (encoder.FindString(c, p) != reference.FindString(c, p)) {
                        FAIL() << "FindString(" << c << ", " << p << ")";
                    }
                }
            }
        }
        // Made a std::string because comparing two char pointers would compare addresses.
        if (pic.name == std::string("noise 1016")) {
            const LzwTrace t = ReadLzwStrict(LzwEncode(d.ToImage(), true), MinCodeSizeOf(bits),
                                             static_cast<size_t>(d.width) * d.height);
            EXPECT_EQ(t.error, "");
            EXPECT_GE(t.clears, 3) << "the noise picture should fill the table several times";
        }
    }
}

// Coders that share a cache hand their tables on: whatever ran before, and
// with another coder of the cache alive beside it, each writes what the model
// writes.
TEST(LzwEncoder, ACoderAfterOthersOfAnyDepthWritesWhatAFreshOneWrites) {
    const TestDib runs = MakeDib(301, 211, 8, [](int x, int y) { return (x / 40 + y) % 3; });
    const TestDib noise = NoiseDib(333, 97, 8, 5);
    const std::vector<TestDib> order = {
        noise, runs, NoiseDib(64, 64, 1, 2), noise, runs, NoiseDib(65, 9, 4, 3), runs};
    // Declared outside the loop so that the tables pass from one round to the next, and before the
    // coders, so that it outlives them.
    LzwTableCache cache;
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        const Image picture = order[i].ToImage();
        const Image other = noise.ToImage();
        const LzwEncoder::Region whole{0, 0, other.Width(), other.Height()};
        // The outer coder is made first but encodes last, after the inner one has come and gone.
        // Tables shared between two living coders would spoil its output. It also runs interlaced,
        // so both row orders are covered.
        LzwEncoder outer(other, whole, {}, &cache);  // alive while the next one runs
        {
            LzwEncoder encoder(picture, {0, 0, picture.Width(), picture.Height()}, {}, &cache);
            VectorSink actual;
            encoder.LzwEncode(0, actual);
            EXPECT_EQ(actual.bytes, KeyListLzw(order[i]).Encode(0));
        }
        VectorSink actual;
        outer.LzwEncode(4, actual);
        EXPECT_EQ(actual.bytes, KeyListLzw(noise).Encode(4));
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, LzwMatchesKeyLists, ::testing::Values(1, 4, 8),
                         [](const auto& param) { return std::to_string(param.param) + "bit"; });

}  // namespace
}  // namespace pelmora::test
