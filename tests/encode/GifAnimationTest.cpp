// Animated GIF files: decoded again with giflib, every frame composited over
// the ones before gives the picture it was made from.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Fixture.h"
#include "GifMemoryReader.h"
#include "TestDib.h"
#include "base/Errors.h"
#include "data/PortraitReader.h"
#include "encode/BlinkLoop.h"
#include "encode/GifAnimation.h"
#include "encode/GifWriter.h"

namespace pelmora::test {
namespace {

using Bytes = std::vector<uint8_t>;

// The rectangle of one image in the file, with its control block values. The delay counts
// hundredths of a second. Delay, disposal and transparent are all -1 when the image has no control
// block.
struct Frame {
    int left, top, width, height;
    int delay, disposal, transparent;
};

// A GIF file as giflib reads it: its frames, and each picture they make,
// top row first, when laid one over the other.
struct Played {
    std::string version;
    int width = 0, height = 0;
    Bytes colours;   // the global colour table, red, green, blue
    int loops = -1;  // from the NETSCAPE2.0 extension; -1 when there is none
    std::vector<Frame> frames;
    std::vector<Bytes> pictures;
};

// Decodes the whole file, then replays its frames onto one canvas. A file giflib cannot read
// counts as a failure but does not stop the test: the caller gets an empty Played, so it has to
// assert on the frame count before it indexes frames or pictures.
Played Play(const Bytes& file) {
    Played p;
    GifMemoryReader source{&file};
    int error = 0;
    std::unique_ptr<GifFileType, void (*)(GifFileType*)> gif(
        source.Open(&error), [](GifFileType* g) { DGifCloseFile(g, nullptr); });
    if (!gif || DGifSlurp(gif.get()) != GIF_OK) {
        ADD_FAILURE() << "giflib cannot read the file";
        return p;
    }
    p.version.assign(reinterpret_cast<const char*>(file.data()), 6);
    p.width = gif->SWidth;
    p.height = gif->SHeight;
    if (gif->SColorMap != nullptr) {
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType& c = gif->SColorMap->Colors[i];
            p.colours.insert(p.colours.end(), {c.Red, c.Green, c.Blue});
        }
    }
    // Colour indices, one byte a pixel. The canvas is not cleared between frames, so whatever lies
    // outside a frame's rectangle stays from before. Indices are copied as they are, without a
    // look at the disposal or the transparent index.
    Bytes canvas(static_cast<size_t>(p.width * p.height), 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        // The loop count spans two neighbouring blocks, the application name and the data after
        // it, hence the bound e + 1.
        for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& b = image.ExtensionBlocks[e];
            const ExtensionBlock& next = image.ExtensionBlocks[e + 1];
            if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount == 3 &&
                next.Bytes[0] == 1) {
                // Low byte first: bytes 44 and 1 would give 44 + 256 = 300.
                p.loops = next.Bytes[1] | next.Bytes[2] << 8;
            }
        }
        GraphicsControlBlock gcb{};
        if (DGifSavedExtensionToGCB(gif.get(), i, &gcb) != GIF_OK) {
            gcb = {-1, false, -1, -1};
        }
        const GifImageDesc& d = image.ImageDesc;
        p.frames.push_back({d.Left, d.Top, d.Width, d.Height, gcb.DelayTime, gcb.DisposalMode,
                            gcb.TransparentColor});
        for (int y = 0; y < d.Height; ++y) {
            for (int x = 0; x < d.Width; ++x) {
                // RasterBits is packed at the frame's own width, the canvas at the picture's. The
                // first pixel of a frame at left 17, top 9 in a picture 40 wide goes to 9 * 40 +
                // 17 = 377.
                canvas[static_cast<size_t>((d.Top + y) * p.width + d.Left + x)] =
                    image.RasterBits[y * d.Width + x];
            }
        }
        p.pictures.push_back(canvas);
    }
    return p;
}

// Each picture after the first starts as a copy of the one before, so the changed rectangle can be
// worked out by hand. The corners (3, 28) and (36, 2) give left 3, top 2, width 36 - 3 + 1 = 34
// and height 28 - 2 + 1 = 27. A picture without a change still needs an image to carry its delay,
// and gets one pixel at the origin.
TEST(GifAnimation, LaterFramesHoldTheSmallestChangedRectangle) {
    const int w = 40, h = 30;
    std::vector<TestDib> pictures{NoiseDib(w, h, 8, 1)};
    auto next = [&](auto change) {
        TestDib d = pictures.back();
        change(d);
        pictures.push_back(d);
    };
    next([](TestDib& d) { d.SetPixel(17, 9, d.Pixel(17, 9) ^ 1); });  // one pixel
    next([](TestDib&) {});                                            // nothing
    next([&](TestDib& d) {                                            // two far corners
        d.SetPixel(3, 28, 200);
        d.SetPixel(36, 2, 201);
    });
    next([&](TestDib& d) { d.SetPixel(w - 1, h - 1, 7); });  // the last pixel
    next([&](TestDib& d) {                                   // everything
        d = NoiseDib(w, h, 8, 2);
    });
    const Frame expected[] = {
        {0, 0, w, h, 11, 1, -1},   {17, 9, 1, 1, 12, 1, -1},        {0, 0, 1, 1, 13, 1, -1},
        {3, 2, 34, 27, 14, 1, -1}, {w - 1, h - 1, 1, 1, 15, 1, -1}, {0, 0, w, h, 16, 1, -1},
    };

    // The first picture goes in twice, here and as a frame in the loop; the count of 6 shows that
    // the constructor adds no frame itself.
    GifAnimation anim(pictures[0].ToImage());
    for (size_t i = 0; i < pictures.size(); ++i) {
        anim.AddFrame(pictures[i].ToImage(), 11 + static_cast<int>(i));
    }
    EXPECT_EQ(anim.Frames(), 6);
    const Bytes file = anim.Finish();
    const Played p = Play(file);
    EXPECT_EQ(p.version, "GIF89a");
    EXPECT_EQ(p.loops, 0) << "loops forever";
    EXPECT_EQ(p.width, w);
    EXPECT_EQ(p.height, h);
    ASSERT_EQ(p.colours.size(), 768u);
    EXPECT_EQ(p.colours[3 * 5 + 1], 250) << "colour 5's green from the DIB table";
    ASSERT_EQ(p.frames.size(), pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Frame& f = p.frames[i];
        const Frame& e = expected[i];
        EXPECT_EQ(std::tie(f.left, f.top, f.width, f.height, f.delay, f.disposal, f.transparent),
                  std::tie(e.left, e.top, e.width, e.height, e.delay, e.disposal, e.transparent))
            << "frame " << i;
        EXPECT_EQ(p.pictures[i], pictures[i].TopDown()) << "picture " << i;
    }
    EXPECT_EQ(file.back(), 0x3B);
}

// The refused calls must leave the animation without an image: had one of them counted, Finish
// would not throw at the end. A delay of 70000 is out of range because the control block stores it
// in 16 bits, 65535 at most.
TEST(GifAnimation, TakesOnlyWholeEightBitPictures) {
    for (int bits : {1, 4, 24}) {
        const TestDib d = NoiseDib(8, 8, bits, 1);
        EXPECT_THROW(GifAnimation{d.ToImage()}, UnsupportedDepthError) << bits;
    }
    EXPECT_THROW(GifAnimation{Image()}, BadDibError);
    const TestDib d = NoiseDib(8, 8, 8, 1);
    GifAnimation anim(d.ToImage());
    EXPECT_THROW(anim.AddFrame(NoiseDib(8, 7, 8, 1).ToImage(), 3), BadDibError);
    EXPECT_THROW(anim.AddFrame(NoiseDib(7, 8, 8, 1).ToImage(), 3), BadDibError);
    EXPECT_THROW(anim.AddFrame(NoiseDib(8, 8, 4, 1).ToImage(), 3), UnsupportedDepthError);
    EXPECT_THROW(anim.AddFrame(d.ToImage(), 70000), std::invalid_argument);
    EXPECT_THROW(anim.Finish(), std::logic_error) << "a GIF needs an image";
}

// Three slots on a 6 x 4 tile picture: slot 0 has 6 eye frames, slot 1 has 3,
// slot 2 one. Eye frame 1 of slot 0 is transparent on its left half, so a frame
// drawn over the one before would show what was there.
class BlinkLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        using fixture::Face;
        const Face s0{2, 1, 0, 0, 6, 1, 0, 2, {{2, 1}}};
        const Face s1{2, 1, 3, 1, 3, 0, 0, 0, {}};
        const Face s2{1, 1, 5, 3, 1, 0, 0, 0, {}};
        const fixture::LayoutPlan plan{6, 4, 3, 0, {{s0}, {s1}, {s2}}, {}};
        // The index tells slot and frame apart: eye frame 2 of slot 1 is 10 + 2 + 30 = 42. Eye
        // frames take 10 to 15, 40 to 42 and 70, and the background 1 to 3, so a wrong frame shows
        // up in the pixels. Index 0 is left for the transparent half.
        auto frame = [](int s, int, char kind, int k, int x, int) -> uint8_t {
            if (kind == 'e' && s == 0 && k == 1 && x < 8) {
                return 0;
            }
            return static_cast<uint8_t>((kind == 'e' ? 10 : 100) + k + 30 * s);
        };
        // Both files have to be on disk before the catalogue is opened and the portrait is read
        // through it.
        fixture::WriteFile(dir_ / "Pelmora.dat",
                           fixture::CatalogBytes({{"Nc10.bin", "n", fixture::LayoutBytes(plan)}}));
        fixture::WriteFile(
            dir_ / "Nc10.bin",
            fixture::CharFileBytes(
                plan, {}, [](int x, int y) { return (x / 8 + y / 8) % 3 + 1; }, frame));
        catalog_ = std::make_unique<Catalog>(Catalog::Open(dir_ / "Pelmora.dat"));
        portrait_ = ReadPortrait(*catalog_, 0, dir_.path());
    }

    Bytes Composed(const Choice& choice) const {
        const Image picture = Compose(portrait_, choice);
        const auto pixels = picture.Pixels();
        return Bytes(pixels.begin(), pixels.end());
    }

    fixture::TempDir dir_;
    std::unique_ptr<Catalog> catalog_;
    Portrait portrait_;
};

// Plan and file come from separate calls, so PlanBlinkLoop has to give the same schedule for the
// same arguments.
TEST_F(BlinkLoopTest, PlaysBackAsTheComposerDrawsTheSchedule) {
    const Choice pose{SlotChoice{0, 1, 0}, SlotChoice{0, 2, 0}, SlotChoice{}};
    for (const int64_t length : {8000, 2500, 30000}) {
        const std::vector<blink::LoopFrame> plan = PlanBlinkLoop(portrait_, pose, length);
        const Bytes file = EncodeBlinkLoop(portrait_, pose, length);
        const Played p = Play(file);
        ASSERT_EQ(p.frames.size(), plan.size()) << length;
        EXPECT_EQ(p.loops, 0);
        int total = 0;
        for (size_t i = 0; i < plan.size(); ++i) {
            EXPECT_EQ(p.pictures[i], Composed(LoopFrameChoice(pose, plan[i])))
                << length << " ms, frame " << i;
            EXPECT_EQ(p.frames[i].delay, blink::LoopFrameDelay(plan, i, length)) << i;
            EXPECT_EQ(p.frames[i].disposal, DISPOSE_DO_NOT);
            total += p.frames[i].delay;
            for (int s = 0; s < 3; ++s) {
                const int eye = plan[i].eyes[static_cast<size_t>(s)];
                if (eye != pose[static_cast<size_t>(s)].eye) {
                    EXPECT_EQ(p.frames[i].delay, 3) << "a blink frame stays 30 ms";
                    EXPECT_NE(s, 2) << "one eye frame: no blink";
                }
            }
        }
        // Hundredths of a second against milliseconds: 2500 ms must add up to exactly 250.
        EXPECT_EQ(total, length / 10);
        EXPECT_EQ(p.pictures.front(), Composed(pose));
        EXPECT_EQ(p.pictures.back(), p.pictures.front()) << "the loop ends where it starts";
    }
    // Eight seconds see both blinking slots blink, with every frame in turn.
    const auto plan = PlanBlinkLoop(portrait_, pose, 8000);
    // Pairs of slot and eye frame. The sets must be equal, so frame 0 of slots 0 and 1 must not
    // turn up either.
    std::set<std::pair<int, int>> seen;
    for (const auto& f : plan) {
        for (int s = 0; s < 3; ++s) {
            seen.insert({s, f.eyes[static_cast<size_t>(s)]});
        }
    }
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{
                        {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 1}, {1, 2}, {2, 0}}));
}

// The 19 bytes are the loop extension: 3 of head, 11 of name, 5 of data and terminator. Of the 120
// bytes a frame, the control block takes 8 and the descriptor 10, which leaves 102 for the codes.
TEST_F(BlinkLoopTest, CostsLittleMoreThanTheStill) {
    const Choice pose{};
    const Bytes still = EncodeGif(Compose(portrait_, pose), {});
    const Bytes loop = EncodeBlinkLoop(portrait_, pose);
    const size_t frames = PlanBlinkLoop(portrait_, pose, kDefaultLoopMs).size();
    ASSERT_GT(frames, 10u);
    // Each later frame is a control block, a descriptor and a few codes of a
    // 16 x 8 eye area at most.
    EXPECT_LT(loop.size(), still.size() + 19 + frames * 120);
}

}  // namespace
}  // namespace pelmora::test
