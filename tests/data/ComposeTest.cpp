#include <gtest/gtest.h>

#include "Fixture.h"
#include "data/Compose.h"
#include "data/PortraitReader.h"

using namespace pelmora;
using fixture::Face;
using fixture::LayoutPlan;

namespace {

// A 4 x 3 tile picture of value 1 with two slots whose overlays overlap.
// Eye frames: frame k is value 10 + k with a transparent left half on frame 1.
// Mouth frames: value 20 + k, frame 1 one tile taller than frame 0.
class Composer : public ::testing::Test {
  protected:
    void SetUp() override {
        const Face slot0{2, 1, 0, 0, 3, 2, 1, 1, {{1, 1}, {1, 2}}};
        const Face slot0Face1{1, 1, 3, 2, 1, 0, 0, 0, {}};
        const Face slot1{1, 1, 1, 0, 1, 1, 0, 2, {{4, 1}}};
        plan_ = {4, 3, 2, 0, {{slot0, slot0Face1}, {slot1}}, {}};
        auto frame = [](int s, int, char kind, int k, int x, int) -> uint8_t {
            if (kind == 'e') {
                return (s == 0 && k == 1 && x < 8) ? 0 : static_cast<uint8_t>(10 + k + 30 * s);
            }
            return static_cast<uint8_t>(20 + k + 30 * s);
        };
        fixture::WriteFile(dir_.path() / "Pelmora.dat",
                           fixture::CatalogBytes({{"Nc10.bin", "n", fixture::LayoutBytes(plan_)}}));
        fixture::WriteFile(dir_.path() / "Nc10.bin",
                           fixture::CharFileBytes(
                               plan_, {}, [](int, int) { return 1; }, frame));
        catalog_ = std::make_unique<Catalog>(Catalog::Open(dir_.path() / "Pelmora.dat"));
        portrait_ = ReadPortrait(*catalog_, 0, dir_.path());
    }

    void ComposeImage(const Choice& choice) { pelmora::Compose(portrait_, choice, picture_); }
    void ComposeEyes(int slot, int face, int frame) {
        DrawEyes(picture_, portrait_, slot, face, frame);
    }
    // Pixel at x, y counted from the picture's top-left.
    int At(int x, int y) const { return picture_.Row(y)[x]; }

    fixture::TempDir dir_;
    LayoutPlan plan_;
    std::unique_ptr<Catalog> catalog_;
    Portrait portrait_;
    Image picture_;
};

}  // namespace

TEST_F(Composer, DrawsEyesThenMouthPerSlotWithLaterOverlaysWinning) {
    ComposeImage({});
    EXPECT_EQ(At(0, 0), 10);  // slot 0 eye frame 0 at the top row
    EXPECT_EQ(At(7, 7), 10);
    EXPECT_EQ(At(8, 8), 20);   // slot 0 mouth 0 at tile (1, 1)
    EXPECT_EQ(At(8, 16), 50);  // slot 1 mouth covers the bottom row, over everything
    EXPECT_EQ(At(31, 23), 50);
    EXPECT_EQ(At(8, 0), 40);  // slot 1 eye over slot 0 eye
    EXPECT_EQ(At(16, 8), 1);  // base shows elsewhere

    ComposeImage({SlotChoice{0, 1, 1}, SlotChoice{}});
    EXPECT_EQ(At(0, 0), 1);  // transparent half of eye frame 1 leaves the base
    EXPECT_EQ(At(8, 0), 40);
    EXPECT_EQ(At(8, 15), 21);  // the taller mouth reaches down from the same top edge
    EXPECT_EQ(At(8, 16), 50);
}

TEST_F(Composer, ComposeEyesDrawsOverWhatIsThereAndEndsLikeAFullCompose) {
    ComposeImage({});
    const Image full = picture_;
    ComposeEyes(0, 0, 2);
    EXPECT_EQ(At(0, 0), 12);
    ComposeEyes(0, 0, 1);
    EXPECT_EQ(At(0, 0), 12);  // frame 1 is transparent there: frame 2 stays
    ComposeEyes(0, 0, 0);
    ComposeEyes(1, 0, 0);
    EXPECT_EQ(picture_, full);
}

TEST_F(Composer, ChoicesOutsideTheCountsDrawNothing) {
    ComposeImage({SlotChoice{5, 9, 9}, SlotChoice{0, 3, -1}, SlotChoice{0, 0, 0}});
    EXPECT_EQ(At(0, 0), 1);
    EXPECT_EQ(At(8, 0), 1);
    EXPECT_EQ(At(8, 16), 1);
    ComposeEyes(2, 0, 0);  // a slot the entry lacks
    ComposeEyes(0, 1, 5);
    EXPECT_EQ(At(24, 16), 1);
}

// A picture composed into is the same as a fresh one whatever it held, and
// eyes are drawn only on a picture of the portrait's size.
TEST_F(Composer, APictureComposedIntoComesOutAsAFreshOne) {
    const Image fresh = pelmora::Compose(portrait_, {});
    Image sameSize(32, 24, 8);
    sameSize.Palette()[0] = {1, 2, 3};
    sameSize.Extras().clrUsed = 7;
    Image other(8, 8, 4);
    for (Image* picture : {&sameSize, &other}) {
        pelmora::Compose(portrait_, {}, *picture);
        EXPECT_EQ(*picture, fresh);
    }
    pelmora::Compose(Portrait{}, {}, sameSize);
    EXPECT_TRUE(sameSize.Empty()) << "a portrait that holds no entry composes nothing";

    Image small(8, 8, 8);
    DrawEyes(small, portrait_, 0, 0, 0);
    EXPECT_EQ(small, Image(8, 8, 8));
}
