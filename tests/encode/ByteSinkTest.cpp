// The byte sinks under every writer and the one safe write: output passed on
// in chunks must be the output made whole, and a write that fails part-way
// leaves the old file as it was.

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>

#include "TestDib.h"
#include "base/Errors.h"
#include "dib/BmpReader.h"
#include "encode/BmpWriter.h"
#include "encode/ByteSink.h"
#include "encode/GifWriter.h"
#include "encode/PngWriter.h"
#include "encode/SaveFormats.h"

namespace pelmora::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Keeps each piece it is given.
struct Pieces final : ByteSink {
    void Write(std::span<const uint8_t> bytes) override {
        pieces.emplace_back(bytes.begin(), bytes.end());
    }
    Bytes Joined() const {
        Bytes all;
        for (const Bytes& p : pieces) {
            all.insert(all.end(), p.begin(), p.end());
        }
        return all;
    }
    std::vector<Bytes> pieces;
};

TEST(ChunkedSink, PassesOnWholeChunksAndTheRestOnFlush) {
    const size_t k = kChunkBytes;
    const std::vector<std::vector<size_t>> cases = {
        {1}, {k - 1, 1}, {k}, {3, k, 2 * k + 5, 1}, {k / 2, k / 2, k / 2}, {0, 7 * k + 3},
    };
    for (const auto& sizes : cases) {
        Bytes input(std::accumulate(sizes.begin(), sizes.end(), size_t{0}));
        for (size_t i = 0; i < input.size(); ++i) {
            input[i] = static_cast<uint8_t>(i * 7 + i / 251);
        }
        Pieces under;
        ChunkedSink chunks(under);
        size_t at = 0;
        for (size_t n : sizes) {
            chunks.Write(std::span<const uint8_t>(input).subspan(at, n));
            at += n;
        }
        for (const Bytes& p : under.pieces) {
            EXPECT_EQ(p.size() % k, 0u);  // nothing but whole chunks before the flush
        }
        EXPECT_EQ(under.Joined().size(), input.size() / k * k);
        chunks.Flush();
        chunks.Flush();  // nothing more to pass on
        EXPECT_EQ(under.Joined(), input);
        EXPECT_TRUE(under.pieces.empty() || !under.pieces.back().empty());
    }
}

// Every save format, on pictures of each depth (the 8-bit noise takes several
// chunks in every format): the file is byte for byte what the writer makes in
// memory, whether the picture was composed or read from a BMP file in place.
TEST(SaveAtomically, FilesAreTheWritersBytesInEveryFormat) {
    TempDir dir;
    for (const TestDib& d :
         {NoiseDib(400, 300, 8, 1), PortraitDib(333, 250), NoiseDib(301, 200, 4, 2),
          NoiseDib(513, 100, 1, 3), NoiseDib(200, 150, 24, 4)}) {
        const Image composed = d.ToImage();
        SaveBmp((dir / "in.bmp").string(), composed);
        const Image read = ReadBmpFile((dir / "in.bmp").string());
        ASSERT_EQ(read, composed);
        for (const SaveFormat& format : kSaveFormats) {
            SCOPED_TRACE(std::to_string(d.bits) + " bits, " + format.name);
            Bytes whole;
            try {
                if (format.kind == FileKind::Png) {
                    whole = EncodePng(composed, {format.options.transparent});
                } else if (format.kind == FileKind::Gif) {
                    whole = EncodeGif(composed,
                                      {format.options.interlaced,
                                       static_cast<int16_t>(format.options.transparent ? 0 : -1)});
                } else if (format.kind == FileKind::RunLengthBmp) {
                    const DibBlocks rle = RunLengthDib(composed);
                    Pieces file;
                    WriteRunLengthBmp(composed, file);
                    whole = file.Joined();
                    ASSERT_EQ(
                        Bytes(whole.end() - static_cast<ptrdiff_t>(rle.pixels.size()), whole.end()),
                        rle.pixels);
                } else {
                    whole = EncodeBmp(composed);
                }
            } catch (const UnsupportedDepthError&) {
                EXPECT_THROW(SavePicture((dir / "out").string(), format, read, true),
                             UnsupportedDepthError);
                continue;
            }
            for (const Image* picture : {&composed, &read}) {
                SavePicture((dir / "out").string(), format, *picture, true);
                EXPECT_EQ(ReadFile(dir / "out"), whole);
            }
        }
    }
}

TEST(SaveAtomically, AWriterThatFailsLeavesTheOldFileWhole) {
    TempDir dir;
    const auto target = dir / "t.bin";
    const Bytes old(5000, 0x42);
    WriteFile(target, old);
    // Past several chunks, so that some of the new bytes have reached the disk.
    EXPECT_THROW(SaveAtomically(target.string(),
                                [](ByteSink& sink) {
                                    sink.Write(Bytes(3 * kChunkBytes + 17, 1));
                                    throw std::runtime_error("stop");
                                }),
                 std::runtime_error);
    EXPECT_EQ(ReadFile(target), old);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"t.bin"});

    SaveAtomically(target.string(), [](ByteSink& sink) {
        sink.WriteByte(7);
        sink.Write(Bytes(kChunkBytes, 8));
    });
    Bytes expected(kChunkBytes + 1, 8);
    expected[0] = 7;
    EXPECT_EQ(ReadFile(target), expected);
}

// A picture that a format refuses leaves no trace, not even for a moment: the
// refusal comes before the file is made.
TEST(SaveAtomically, RefusedPicturesTouchNoFile) {
    TempDir dir;
    const Image rgb = NoiseDib(8, 8, 24, 1).ToImage();
    const Image mono = NoiseDib(8, 8, 1, 1).ToImage();
    const std::string missing = (dir / "no-such-folder" / "x").string();
    EXPECT_THROW(SaveGif(missing, rgb, {}), UnsupportedDepthError);
    EXPECT_THROW(SaveRunLengthBmp(missing, mono), UnsupportedDepthError);
    EXPECT_THROW(SavePng(missing, rgb, {true}), UnsupportedDepthError);
    EXPECT_THROW(SaveBmp(missing, Image()), BadDibError);
    EXPECT_TRUE(dir.Entries().empty());
}

}  // namespace
}  // namespace pelmora::test
