// Thumbnails' scaling: nearest neighbour, the palette kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "dib/Scale.h"

namespace {

// `pixels` lists the rows from the top without padding, w * h bytes in all; going through Row
// leaves the image's own row layout out of it. Colour 1 is set so that a lost palette shows.
pelmora::Image Indexed(int w, int h, const std::vector<uint8_t>& pixels) {
    pelmora::Image image(w, h, 8);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.Row(y)[x] = pixels[static_cast<size_t>(y * w + x)];
        }
    }
    image.Palette()[1] = {10, 20, 30};
    return image;
}

// Takes only Width bytes of each row, which leaves out padding and fits 8-bit pictures alone.
std::vector<uint8_t> PixelsOf(const pelmora::Image& image) {
    std::vector<uint8_t> out;
    for (int y = 0; y < image.Height(); ++y) {
        out.insert(out.end(), image.Row(y), image.Row(y) + image.Width());
    }
    return out;
}

}  // namespace

// With long side 2, each pixel stands for a 2 x 2 block and takes column 1 or 3 of row 1, hence 6
// and 8. With 1, the height would be 2 * 1 / 4 = 0 and is raised to 1.
TEST(Scale, ScalesTheLongerSideByNearestNeighbour) {
    const pelmora::Image wide = Indexed(4, 2, {1, 2, 3, 4, 5, 6, 7, 8});
    struct Case {
        int longSide;
        int w, h;
        std::vector<uint8_t> pixels;
    } cases[] = {
        {4, 4, 2, {1, 2, 3, 4, 5, 6, 7, 8}},
        {8, 8, 4, {1, 1, 2, 2, 3, 3, 4, 4, 1, 1, 2, 2, 3, 3, 4, 4,
                   5, 5, 6, 6, 7, 7, 8, 8, 5, 5, 6, 6, 7, 7, 8, 8}},
        {2, 2, 1, {6, 8}},  // each pixel from the middle of its block
        {1, 1, 1, {7}},     // the shorter side never below 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.longSide);
        const pelmora::Image got = pelmora::ScaleToLongSide(wide, c.longSide);
        EXPECT_EQ(got.Width(), c.w);
        EXPECT_EQ(got.Height(), c.h);
        EXPECT_EQ(got.BitCount(), 8);
        EXPECT_EQ(PixelsOf(got), c.pixels);
        EXPECT_EQ(got.Palette()[1], (pelmora::Rgb{10, 20, 30}));
    }
    // A tall picture scales by its height.
    const pelmora::Image tall =
        pelmora::ScaleToLongSide(Indexed(2, 4, {1, 2, 3, 4, 5, 6, 7, 8}), 8);
    EXPECT_EQ(tall.Width(), 4);
    EXPECT_EQ(tall.Height(), 8);
}
