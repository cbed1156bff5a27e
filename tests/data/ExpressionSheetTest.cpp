// The expression sheet: one cell per face of a slot, each exactly the composed
// picture, in reading order with gutters of index 0.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "data/ExpressionSheet.h"
#include "data/PortraitReader.h"

using namespace pelmora;
using fixture::Face;

namespace {

// A 3 x 2 tile picture of values 1-3; slot 0 has five faces whose eyes and
// mouths differ, the mouth of each face growing with the face, and slot 1 has
// one face whose mouth lies over slot 0's.
class Sheet : public ::testing::Test {
  protected:
    void SetUp() override {
        fixture::LayoutPlan plan{3, 2, 2, 0, {{}, {Face{1, 1, 2, 1, 2, 2, 0, 1, {{1, 1}, {2, 1}}}}},
                                 {}};
        for (int8_t f = 0; f < 5; ++f) {
            plan.slots[0].push_back(
                Face{1, 1, 0, 0, 2, 2, 0, 1, {{1, 1}, {static_cast<int8_t>(1 + f % 2), 1}}});
        }
        fixture::WriteFile(dir_.path() / "Pelmora.dat",
                           fixture::CatalogBytes({{"Nc10.bin", "n", fixture::LayoutBytes(plan)}}));
        fixture::WriteFile(
            dir_.path() / "Nc10.bin",
            fixture::CharFileBytes(
                plan, {0x1234, 0x7C00}, [](int x, int y) { return 1 + (x + y) % 3; },
                [](int s, int f, char kind, int k, int, int) {
                    return static_cast<uint8_t>((kind == 'e' ? 10 : 100) + 40 * s + 8 * f + k);
                }));
        catalog_ = std::make_unique<Catalog>(Catalog::Open(dir_.path() / "Pelmora.dat"));
        portrait_ = ReadPortrait(*catalog_, 0, dir_.path());
    }

    fixture::TempDir dir_;
    std::unique_ptr<Catalog> catalog_;
    Portrait portrait_;
};

}  // namespace

TEST_F(Sheet, EachCellIsTheComposedFaceInReadingOrderWithGuttersOfIndexZero) {
    const Choice pose{SlotChoice{3, 1, 1}, SlotChoice{0, 1, 1}, SlotChoice{}};
    const struct {
        int slot, columns, across, down;
    } cases[] = {
        {0, 4, 4, 2}, {0, 2, 2, 3}, {0, 9, 5, 1}, {0, 0, 1, 5}, {1, 4, 1, 1},
    };
    const int w = 24;
    const int h = 16;
    for (const auto& c : cases) {
        const Image sheet = ExpressionSheet(portrait_, pose, c.slot, c.columns);
        ASSERT_EQ(sheet.Width(), c.across * w + (c.across - 1) * kSheetGutter) << c.columns;
        ASSERT_EQ(sheet.Height(), c.down * h + (c.down - 1) * kSheetGutter) << c.columns;
        ASSERT_EQ(sheet.BitCount(), 8);
        EXPECT_TRUE(std::equal(portrait_.Palette().begin(), portrait_.Palette().end(),
                               sheet.Palette().begin()));
        // Every pixel belongs to a cell, which shows that face composed, or is 0.
        const int faces = portrait_.FaceCount(c.slot);
        for (int y = 0; y < sheet.Height(); ++y) {
            for (int x = 0; x < sheet.Width(); ++x) {
                const int cx = x % (w + kSheetGutter);
                const int cy = y % (h + kSheetGutter);
                const int face = y / (h + kSheetGutter) * c.across + x / (w + kSheetGutter);
                int expected = 0;
                if (cx < w && cy < h && face < faces) {
                    Choice cell = pose;
                    cell[static_cast<size_t>(c.slot)] = {face, 0, 0};
                    expected = Compose(portrait_, cell).Row(cy)[cx];
                }
                ASSERT_EQ(sheet.Row(y)[x], expected)
                    << "slot " << c.slot << " columns " << c.columns << " at " << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(ExpressionSheet(portrait_, pose, 2, 4).Empty()) << "no such slot";
    EXPECT_TRUE(ExpressionSheet(Portrait(), pose, 0, 4).Empty()) << "nothing loaded";
}
