// The talking loop and the expression sheet as pelmora-cli writes them, read
// back with giflib and libpng and held against what `export --pose` writes for
// each pose they show.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>

#include <memory>
#include <set>

#include "Fixture.h"
#include "GifMemoryReader.h"
#include "RunCli.h"
#include "base/Utf8Path.h"
#include "dib/BmpReader.h"

using fixture::Face;
namespace fs = std::filesystem;
using namespace clitest;

namespace {

using Bytes = std::vector<uint8_t>;

// Entry 0: 3 x 3 tiles, two characters. Slot 0 has three faces; face 0 has
// four mouth frames of four sizes, the others two. Slot 1 has one face with
// three mouth frames. Every frame has a pixel value of its own.
class TalkSheet : public ::testing::Test {
  protected:
    void SetUp() override {
        // In each face the sixth number equals the length of the closing list of mouth sizes: 4, 2
        // and 3. Change them together.
        const Face talker{1, 1, 0, 0, 2, 4, 0, 1, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}};
        const Face plain{1, 1, 0, 0, 2, 2, 0, 1, {{1, 1}, {2, 1}}};
        const Face other{1, 1, 2, 0, 1, 3, 2, 1, {{1, 1}, {1, 1}, {1, 1}}};
        const fixture::LayoutPlan plan{3, 3, 2, 0, {{talker, plain, plain}, {other}}, {}};
        fixture::WriteFile(Cat(),
                           fixture::CatalogBytes({{"Nc10.bin", "n", fixture::LayoutBytes(plan)}}));
        std::vector<uint16_t> palette;
        for (int i = 0; i < 256; ++i) {
            // The largest value is 255 * 97 = 24735, so nothing wraps and all 256 entries differ.
            palette.push_back(static_cast<uint16_t>(i * 97));
        }
        // The picture's own pixels run from 1 to 3 in blocks of 4 x 4. They never use 0, the
        // colour expected in the sheet's gutters, nor a value of the eye and mouth frames.
        fixture::WriteFile(
            dir_.path() / "Nc10.bin",
            fixture::CharFileBytes(
                plan, palette, [](int x, int y) { return 1 + (x / 4 + y / 4) % 3; },
                [](int s, int f, char kind, int k, int, int) {
                    // Eyes start at 10 and mouths at 100, plus 60 per slot, 10 per face and 1 per
                    // frame: mouth 3 of slot 0, face 0 is 103, mouth 2 of slot 1 is 162. More
                    // slots, faces or frames may make values meet, and then two poses could look
                    // alike.
                    return static_cast<uint8_t>((kind == 'e' ? 10 : 100) + 60 * s + 10 * f + k);
                }));
    }
    fs::path Cat() const { return dir_.path() / "Pelmora.dat"; }
    std::string Common() const { return "--catalog " + Q(Cat()) + " --dir " + Q(dir_.path()); }

    // The picture `export` writes for the poses given, as 8-bit BMP.
    pelmora::Image Exported(const std::string& poses) {
        // Every call writes the same file, so the picture is read back before the next export
        // replaces it.
        const fs::path out = dir_.path() / "pose.bmp";
        const Result r = RunCli("export 0 -o " + Q(out) + " " + Common() + " " + poses);
        EXPECT_EQ(r.status, 0) << r.out;
        return pelmora::ReadBmpFile(pelmora::PathToUtf8(out));
    }

    fixture::TempDir dir_;
};

// Copies Width bytes of each row, top row first and without padding, which is the layout Played
// builds. Pictures are thus compared by palette index, not by colour.
Bytes Indices(const pelmora::Image& picture) {
    Bytes pixels;
    for (int y = 0; y < picture.Height(); ++y) {
        pixels.insert(pixels.end(), picture.Row(y), picture.Row(y) + picture.Width());
    }
    return pixels;
}

// The pictures of a GIF animation as giflib lays each frame over the ones before.
std::vector<Bytes> Played(const Bytes& file) {
    // Declared before the handle that reads through it, so it is destroyed after the handle is
    // closed.
    GifMemoryReader source{&file};
    int error = 0;
    // The deleter closes the file on every way out, the failed read included; it is not called for
    // a null handle.
    std::unique_ptr<GifFileType, void (*)(GifFileType*)> gif(
        source.Open(&error), [](GifFileType* g) { DGifCloseFile(g, nullptr); });
    if (!gif || DGifSlurp(gif.get()) != GIF_OK) {
        ADD_FAILURE() << "giflib cannot read the file";
        return {};
    }
    std::vector<Bytes> pictures;
    // The canvas is not cleared between frames, so a frame smaller than the screen changes only
    // its own rectangle. With a screen 24 wide, pixel (1, 2) of a frame at left 4, top 8 lands at
    // (8 + 2) * 24 + 4 + 1 = 245. Every pixel is copied as opaque.
    Bytes canvas(static_cast<size_t>(gif->SWidth * gif->SHeight), 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& d = image.ImageDesc;
        for (int y = 0; y < d.Height; ++y) {
            for (int x = 0; x < d.Width; ++x) {
                canvas[static_cast<size_t>((d.Top + y) * gif->SWidth + d.Left + x)] =
                    image.RasterBits[y * d.Width + x];
            }
        }
        pictures.push_back(canvas);
    }
    return pictures;
}

}  // namespace

TEST_F(TalkSheet, EveryFrameOfATalkingLoopIsAnExportedPoseAndTheMouthsMove) {
    // Each pose the loop may show: slot 0 at face 0, eye 0 with any of its
    // mouths, slot 1 with any of its.
    std::vector<std::pair<Bytes, std::pair<int, int>>> poses;
    // Four mouths by three make twelve exports, all with eye 0.
    for (int m0 = 0; m0 < 4; ++m0) {
        for (int m1 = 0; m1 < 3; ++m1) {
            poses.emplace_back(Indices(Exported("--pose 0:0,0," + std::to_string(m0) +
                                                " --pose 1:0,0," + std::to_string(m1))),
                               std::pair{m0, m1});
        }
    }
    // The mouths a picture shows; (-1, -1) for a picture export does not write.
    const auto mouthsOf = [&poses](const Bytes& picture) {
        // The first match wins, so the answer is clear only while the twelve pictures differ,
        // which the fixture's pixel values provide.
        for (const auto& [pixels, mouths] : poses) {
            if (pixels == picture) {
                return mouths;
            }
        }
        return std::pair{-1, -1};
    };

    const fs::path out = dir_.path() / "talk.gif";
    const Result r =
        RunCli("animate 0 --talk -o " + Q(out) + " " + Common() + " --pose 0:0,0,2 --seconds 6");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<Bytes> pictures = Played(fixture::ReadFile(out));
    // Fatal, since front() and back() below need at least one picture.
    ASSERT_GT(pictures.size(), 20u);
    std::set<int> mouths0, mouths1;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto [m0, m1] = mouthsOf(pictures[i]);
        ASSERT_GE(m0, 0) << "frame " << i << " is no exported pose";
        mouths0.insert(m0);
        mouths1.insert(m1);
    }
    // The indices can only be 0 to 3 and 0 to 2, so these sizes mean that every mouth of both
    // characters was shown.
    EXPECT_EQ(mouths0.size(), 4u);
    EXPECT_EQ(mouths1.size(), 3u);
    // Mouth 2 comes from the --pose given; slot 1 got none and is expected at mouth 0.
    EXPECT_EQ(mouthsOf(pictures.front()), (std::pair{2, 0})) << "the loop starts on the pose";
    EXPECT_EQ(mouthsOf(pictures.back()), (std::pair{2, 0})) << "and ends on it";

    // Both: the eyes blink too, still only in poses export writes.
    const Result both = RunCli("animate 0 --talk --blink -o " + Q(out) + " " + Common() +
                               " --pose 0:0,0,2 --seconds 6");
    // The output replaces the first loop's file, whose pictures are already in memory.
    ASSERT_EQ(both.status, 0) << both.out;
    const std::vector<Bytes> blinking = Played(fixture::ReadFile(out));
    EXPECT_GT(blinking.size(), pictures.size());
    size_t eyes = 0;
    for (const Bytes& picture : blinking) {
        // The table holds eye 0 only, so a picture with another eye frame gives -1 and adds one
        // here.
        eyes += mouthsOf(picture).first < 0;
    }
    EXPECT_GT(eyes, 0u) << "eye frames other than the posed one show";
}

TEST_F(TalkSheet, TheSheetHoldsEachFaceAsExportedInRowsWithGuttersOfColourZero) {
    const fs::path out = dir_.path() / "faces";
    Result r = RunCli("sheet 0 -o " + Q(out) + " " + Common() + " --columns 2 --pose 1:0,0,2");
    ASSERT_EQ(r.status, 0) << r.out;
    // The name was given without an extension; the program adds ".png" and prints the result.
    EXPECT_EQ(r.out, (dir_.path() / "faces.png").string() + "\n");
    const Bytes file = fixture::ReadFile(dir_.path() / "faces.png");
    ASSERT_GT(file.size(), 26u);
    // A PNG has 8 bytes of signature, 8 of chunk length and type, then width and height of 4 each,
    // so the bit depth is at 24 and the colour type at 25.
    EXPECT_EQ(file[24], 8) << "8 bits";
    EXPECT_EQ(file[25], 3) << "with a palette";

    png_image image{};
    // libpng wants the structure zeroed and its version set before reading begins.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_memory(&image, file.data(), file.size()), 0);
    // Set before PNG_IMAGE_SIZE, which works out the buffer size from the format: here 3 bytes a
    // pixel.
    image.format = PNG_FORMAT_RGB;
    const int gutter = 4;
    // Two cells of 24 and one gutter make 52. Three faces in two columns need two rows, so the
    // height is the same.
    ASSERT_EQ(image.width, 2u * 24 + gutter);
    ASSERT_EQ(image.height, 2u * 24 + gutter);
    Bytes rgb(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0);

    std::vector<pelmora::Image> faces;
    for (int f = 0; f < 3; ++f) {
        // Slot 1 takes the pose the sheet was given, or its mouth would differ in every cell.
        faces.push_back(Exported("--pose 0:" + std::to_string(f) + ",0,0 --pose 1:0,0,2"));
    }
    const auto colour = [](const pelmora::Image& picture, int index) {
        const pelmora::Rgb& c = picture.Palette()[static_cast<size_t>(index)];
        return Bytes{c.red, c.green, c.blue};
    };
    for (int y = 0; y < static_cast<int>(image.height); ++y) {
        for (int x = 0; x < static_cast<int>(image.width); ++x) {
            // For x = 30, y = 5 this gives cell 1 at (2, 5); x = 25 falls in the gutter; x = 30, y
            // = 30 gives cell 3, which has no face and must be colour zero too.
            const int cx = x % (24 + gutter);
            const int cy = y % (24 + gutter);
            const int face = y / (24 + gutter) * 2 + x / (24 + gutter);
            const bool inCell = cx < 24 && cy < 24 && face < 3;
            // Outside a face the index falls back to 0, as cell 3 would be past the end of the
            // list.
            const pelmora::Image& picture = faces[inCell ? static_cast<size_t>(face) : 0];
            const Bytes expected = colour(picture, inCell ? picture.Row(cy)[cx] : 0);
            const size_t at = 3 * static_cast<size_t>(y * static_cast<int>(image.width) + x);
            ASSERT_EQ(Bytes(rgb.begin() + static_cast<ptrdiff_t>(at),
                            rgb.begin() + static_cast<ptrdiff_t>(at) + 3),
                      expected)
                << x << "," << y;
        }
    }

    for (const char* bad :
         {"--slot 2", "--slot x", "--columns 0", "--columns 17", "--pose 0:3,0,0", "--talk"}) {
        // The slots are 0 and 1 and the faces 0 to 2, so "--slot 2" and face 3 are each one past
        // the end.
        r = RunCli("sheet 0 -o " + Q(out) + " " + Common() + " " + bad);
        EXPECT_EQ(r.status, 2) << bad << "\n" << r.out;
    }
    EXPECT_EQ(RunCli("sheet 0 " + Common()).status, 2) << "-o is required";
}
