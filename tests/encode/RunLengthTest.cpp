// The run-length encoder: exact codes for small rows, equality with a
// byte-by-byte model of the same rules, and decoding back to the pixels.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "RleDecode.h"
#include "TestDib.h"
#include "base/Errors.h"
#include "encode/BmpWriter.h"
#include "encode/detail/RunLength.h"

namespace pelmora::test {
namespace {

using Bytes = std::vector<uint8_t>;

// The encoder's rules with the plainest loops; the last byte of the picture
// counts as differing from its (missing) successor.
Bytes ModelRle(const TestDib& d) {
    // The model works in whole bytes and multiplies by perByte when it writes a count, because RLE
    // counts are in pixels: 1 per byte at 8 bits, 2 at 4 bits.
    const int perByte = 8 / d.bits;
    // Bytes that hold pixels, without the padding up to the stride. A 4-bit row of 7 pixels has 4.
    const int rowBytes = (d.width * d.bits + 7) / 8;
    const uint8_t* end = d.pixels.data() + d.stride * d.height;
    Bytes out;
    for (int r = 0; r < d.height; ++r) {
        const uint8_t* cur = d.pixels.data() + d.stride * r;
        for (int pos = 0; pos < rowBytes;) {
            // The division also applies near the end of a row, so a 4-bit piece covers at most
            // half of the bytes left. With one byte left n is 0, and the run branch below still
            // takes that byte because k starts at 1.
            const int n = std::min(rowBytes - pos, 255) / perByte;
            int lit = 0;
            // The successor is read even when it lies behind the row's last pixel byte, in the
            // padding or the next row. Just the end of the whole pixel block stops the look-ahead.
            while (lit < n && (cur + lit + 1 == end || cur[lit] != cur[lit + 1])) {
                ++lit;
            }
            int k;
            // An absolute code needs at least 3 pixels, since 0, 1 and 2 after a zero byte mean
            // end of row, end of bitmap and delta. At 4 bits two literal bytes are already 4
            // pixels and qualify.
            if (lit * perByte < 3) {
                k = 1;
                while (k < n && cur[k] == cur[0]) {
                    ++k;
                }
                out.push_back(static_cast<uint8_t>(k * perByte));
                out.push_back(cur[0]);
            } else {
                k = lit;
                out.push_back(0);
                out.push_back(static_cast<uint8_t>(k * perByte));
                out.insert(out.end(), cur, cur + k);
                // Absolute data must fill an even number of bytes. The pad byte is not part of the
                // count.
                if (k % 2) {
                    out.push_back(0);
                }
            }
            pos += k;
            cur += k;
        }
        out.push_back(0);
        // Rows end with 0 0, except the last, which ends with 0 1 alone.
        out.push_back(r + 1 < d.height ? 0 : 1);
    }
    return out;
}

Bytes Encode(const TestDib& d) {
    return RunLengthDib(d.ToImage()).pixels;
}

// Builds an 8-bit picture from rows in storage order. MakeDib asks by y from the top, hence the
// flip. The rows must share one length, as the width is taken from the first.
TestDib Rows8(const std::vector<Bytes>& rowsBottomUp) {
    const int width = static_cast<int>(rowsBottomUp[0].size());
    const int height = static_cast<int>(rowsBottomUp.size());
    return MakeDib(width, height, 8, [&](int x, int y) { return rowsBottomUp[height - 1 - y][x]; });
}

TEST(RunLength, SmallRowsGiveTheirExactCodes) {
    struct Case {
        const char* what;
        std::vector<Bytes> rows;  // bottom row first
        Bytes expected;
    };
    // The widths are multiples of 4, so no padding separates the rows and a literal scan at a
    // row's end meets the next row's first byte. In the early-ending case the 8 equals that byte,
    // so the literal stops at 7 pixels and the 8 becomes a run of 1. The 304 equal pixels split
    // into 255 and 49, or 0x31.
    const Case cases[] = {
        {"one run", {{5, 5, 5, 5, 5, 5, 5, 5}}, {0x08, 0x05, 0x00, 0x01}},
        {"absolute run of 3 then a run",
         {{1, 2, 3, 4, 4, 4, 4, 4}},
         {0x00, 0x03, 0x01, 0x02, 0x03, 0x00, 0x05, 0x04, 0x00, 0x01}},
        {"two differing pixels become runs of 1",
         {{1, 2, 3, 3, 3, 3, 3, 3}},
         {0x01, 0x01, 0x01, 0x02, 0x06, 0x03, 0x00, 0x01}},
        {"two rows",
         {{7, 7, 7, 7, 7, 7, 7, 7}, {9, 9, 9, 9, 9, 9, 9, 9}},
         {0x08, 0x07, 0x00, 0x00, 0x08, 0x09, 0x00, 0x01}},
        {"absolute run of 8, next row starts with 0",
         {{1, 2, 3, 4, 5, 6, 7, 8}, {0, 0, 0, 0, 0, 0, 0, 0}},
         {0x00, 0x08, 1, 2, 3, 4, 5, 6, 7, 8, 0x00, 0x00, 0x08, 0x00, 0x00, 0x01}},
        {"next row's first byte ends the absolute run early",
         {{1, 2, 3, 4, 5, 6, 7, 8}, {8, 8, 8, 8, 8, 8, 8, 8}},
         {0x00, 0x07, 1, 2, 3, 4, 5, 6, 7, 0x00, 0x01, 0x08, 0x00, 0x00, 0x08, 0x08, 0x00, 0x01}},
        {"304 equal pixels", {Bytes(304, 3)}, {0xFF, 0x03, 0x31, 0x03, 0x00, 0x01}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Encode(Rows8(c.rows)), c.expected) << c.what;
    }
}

TEST(RunLength, FourBitRowsHalveTheirPieces) {
    // The row is 100 bytes of 0x12. Each piece takes half of the bytes left, rounded down but at
    // least one: 50, 25, 12, 6, 3, 2, 1, 1. Doubled into pixels these are the counts 0x64, 0x32,
    // 0x18 and so on.
    const TestDib d = MakeDib(200, 1, 4, [](int x, int) { return x % 2 == 0 ? 1 : 2; });
    EXPECT_EQ(Encode(d), (Bytes{0x64, 0x12, 0x32, 0x12, 0x18, 0x12, 0x0C, 0x12, 0x06, 0x12, 0x04,
                                0x12, 0x02, 0x12, 0x02, 0x12, 0x00, 0x01}));

    // Odd width: the last byte of each row gives two pixels.
    const TestDib odd = NoiseDib(7, 3, 4, 9);
    for (const Bytes& row : DecodeRle(Encode(odd), 4)) {
        EXPECT_EQ(row.size(), 8u);
    }
}

TEST(RunLength, HeaderCopyAndRefusals) {
    TestDib d = NoiseDib(10, 4, 8, 1);
    auto [header, pixels] = RunLengthDib(d.ToImage());
    // 40 bytes of header and 256 colours of 4 bytes.
    ASSERT_EQ(header.size(), 1064u);
    // Offset 16 holds the compression, 1 for RLE8 and 2 for RLE4, and offset 20 the size of the
    // compressed data.
    EXPECT_EQ(GetLe32(header, 16), 1u);
    EXPECT_EQ(GetLe32(header, 20), pixels.size());
    EXPECT_TRUE(std::equal(header.begin() + 40, header.end(), d.header.begin() + 40));

    const TestDib d4 = NoiseDib(10, 4, 4, 1);
    header = RunLengthDib(d4.ToImage()).header;
    EXPECT_EQ(header.size(), 40u + 64u);
    EXPECT_EQ(GetLe32(header, 16), 2u);

    for (int bits : {1, 24}) {
        // Caught by hand because the depth carried by the error is checked too.
        try {
            RunLengthDib(NoiseDib(10, 4, bits, 1).ToImage());
            ADD_FAILURE() << bits << " bits taken";
        } catch (const UnsupportedDepthError& e) {
            EXPECT_EQ(e.Bits(), bits);
        }
    }

    // A compressed DIB or blocks too short for their header make no picture.
    PutLe32(d.header, 16, 1);
    EXPECT_THROW(ImageFromDib(d.header, d.pixels), BadDibError);
    // A fresh picture, as the compression field of the old one was just changed and would cause
    // the refusal by itself.
    d = NoiseDib(10, 4, 8, 1);
    // Rows of 10 bytes are padded to 12, so four rows need 48 bytes and 47 is one short. The
    // header in the next check is cut below its 1064 bytes.
    EXPECT_THROW(ImageFromDib(d.header, std::span(d.pixels).first(47)), BadDibError);
    EXPECT_THROW(ImageFromDib(std::span(d.header).first(1000), d.pixels), BadDibError);
}

TEST(RunLength, MatchesModelAndDecodesBack) {
    std::mt19937 rng(42);
    // Run lengths drawn from a mix of short and long, so that the word scans
    // meet every alignment and every boundary (8, 255, row ends).
    auto runs = [&](int width, int height, int bits, int maxRun) {
        int left = 0, value = 0;
        return MakeDib(width, height, bits, [&, maxRun](int, int) {
            // A new value is drawn once the counter is used up. It serves this call and the next
            // `left` ones, so runs last from 1 to maxRun calls.
            if (left-- <= 0) {
                left = static_cast<int>(rng() % maxRun);
                value = static_cast<int>(rng());
            }
            return value;
        });
    };
    std::vector<TestDib> pictures;
    for (int bits : {4, 8}) {
        for (int width : {1, 2, 3, 7, 8, 9, 255, 256, 509, 1016}) {
            pictures.push_back(NoiseDib(width, 5, bits, width));
            pictures.push_back(runs(width, 9, bits, 3));
            pictures.push_back(runs(width, 9, bits, 40));
            pictures.push_back(runs(width, 9, bits, 600));
        }
    }
    pictures.push_back(PortraitDib(1016, 1016));
    for (const TestDib& d : pictures) {
        SCOPED_TRACE(std::to_string(d.width) + "x" + std::to_string(d.height) + " " +
                     std::to_string(d.bits) + " bits");
        const Bytes data = Encode(d);
        // Equality with the model pins down which codes are chosen. Decoding afterwards catches a
        // mistake that the encoder and the model might share.
        ASSERT_EQ(data, ModelRle(d));
        const auto rows = DecodeRle(data, d.bits);
        ASSERT_EQ(rows.size(), static_cast<size_t>(d.height));
        for (int r = 0; r < d.height; ++r) {
            const int y = d.height - 1 - r;
            // A 4-bit row of odd width decodes to one pixel more than the picture has, so longer
            // rows are accepted.
            ASSERT_GE(rows[r].size(), static_cast<size_t>(d.width));
            for (int x = 0; x < d.width; ++x) {
                ASSERT_EQ(rows[r][x], d.Pixel(x, y)) << "x " << x << " y " << y;
            }
        }
    }
}

TEST(RunAndLiteralLength, StopAtTheFirstOtherByteAndTheFirstRepeat) {
    const Bytes b = {4, 4, 4, 5, 6, 7, 7, 1};
    EXPECT_EQ(RunLength(b, 8), 3);
    EXPECT_EQ(RunLength(b, 2), 2);
    EXPECT_EQ(RunLength(b, 1), 1);
    // A limit of 0 still gives 1, which keeps the encoder moving when halving the last byte of a
    // 4-bit row leaves 0. LiteralLength gives 0 for the same limit.
    EXPECT_EQ(RunLength(b, 0), 1);
    EXPECT_EQ(RunLength(std::span(b).subspan(3), 5), 1);
    EXPECT_EQ(LiteralLength(b, 8), 0);
    EXPECT_EQ(LiteralLength(b, 0), 0);
    EXPECT_EQ(LiteralLength(std::span(b).subspan(2), 6), 3);     // 4 5 6 | 7 7
    EXPECT_EQ(LiteralLength(std::span(b).subspan(2), 2), 2);     // successor 6 differs
    // The limit does not hide the byte behind it: the second 7 is still compared, so the first one
    // is not literal. In the next check the span itself ends there, and both bytes count.
    EXPECT_EQ(LiteralLength(std::span(b).subspan(4), 2), 1);     // 6 7 | the 7 that follows
    EXPECT_EQ(LiteralLength(std::span(b).subspan(4, 2), 2), 2);  // 6 7 | nothing follows
    EXPECT_EQ(LiteralLength(std::span(b).subspan(5), 2), 0);
    EXPECT_EQ(LiteralLength(std::span(b).subspan(7), 1), 1);  // no successor: differs
    // Long stretches cross the word-sized steps of the scans.
    Bytes ramp(40);
    for (size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = static_cast<uint8_t>(i);
    }
    // Bytes 29 and 30 are now equal, so the literal stretch is bytes 0 to 28, 29 in all.
    ramp[30] = ramp[29];
    EXPECT_EQ(LiteralLength(ramp, 40), 29);
    EXPECT_EQ(RunLength(Bytes(40, 9), 37), 37);
}

}  // namespace
}  // namespace pelmora::test
