/*
 * Paints the about-box picture on a 16-colour canvas and serialises it as a 4-bit Windows bitmap.
 * AboutBitmap calls PaintAbout, which works from back to front: dithered sky, frame, title and
 * divider, then faces and stars, so later shapes overwrite earlier ones. Canvas pixels hold Colour
 * values, and the same numbers index the colour table written into the bitmap, which ties the
 * enum, the table and the pixel packing together.
 */
#include "AboutArt.h"

#include <array>
#include <cmath>
#include <string_view>

#include "BitmapFont.h"
#include "ByteWriter.h"
#include "Canvas.h"

namespace gendemo {

namespace {

// A value is the pixel's index into kColours, so both lists must keep the same order, and no value
// may exceed 15 because a pixel gets four bits. kSky0 to kSky3 must stay consecutive: PaintAbout
// adds 0 to 3 to kSky0.
enum Colour {
    kBlack,
    kNavy,
    kDeepBlue,
    kSky0,
    kSky1,
    kSky2,
    kSky3,
    kWhite,
    kGold,
    kPaleGold,
    kPink,
    kRose,
    kSkinTone,
    kBrown,
    kGrey,
    kShadowBlue
};

struct Bgr {
    std::uint8_t b, g, r;
};

constexpr std::array<Bgr, 16> kColours = {{
    {0, 0, 0},
    {96, 40, 36},
    {168, 84, 52},
    {246, 214, 200},
    {250, 226, 218},
    {252, 238, 236},
    {252, 246, 250},
    {255, 255, 255},
    {40, 170, 226},
    {150, 226, 250},
    {206, 176, 250},
    {150, 110, 226},
    {196, 222, 252},
    {60, 90, 150},
    {170, 170, 170},
    {220, 170, 140},
}};

// Joins two thin rhombi, one lying flat and one upright. With size 4, (4, 0) and (1, 1) pass
// because 4 and 1 + 3 just reach the limit, while (2, 1) gives 5 and 7 and stays out.
void FourPointStar(Canvas& c, int x, int y, int size, int colour) {
    for (int dy = -size; dy <= size; ++dy) {
        for (int dx = -size; dx <= size; ++dx) {
            const int ax = std::abs(dx), ay = std::abs(dy);
            if (ax + 3 * ay <= size || 3 * ax + ay <= size)
                c.Set(x + dx, y + dy, colour);
        }
    }
}

void Diamond(Canvas& c, int x, int y, int r, int colour) {
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            if (std::abs(dx) + std::abs(dy) <= r)
                c.Set(x + dx, y + dy, colour);
        }
    }
}

// A tiny portrait: round face, hair cap, two eyes and pink cheeks.
void LittleFace(Canvas& c, double cx, double cy, double r, bool ribbon) {
    FillOutlined(
        c, BoxAround(cx, cy, r * 1.25, r * 1.25),
        [=](double px, double py) {
            return InEllipse(px, py, cx, cy - r * 0.12, r * 1.18, r * 1.1);
        },
        Solid(kBrown), kNavy);
    // The face goes over the brown hair but stops at a line that drops 0.18 pixels for each pixel
    // away from the centre; the hair left above it reads as a fringe.
    FillOutlined(
        c, BoxAround(cx, cy, r, r),
        [=](double px, double py) {
            return InEllipse(px, py, cx, cy + r * 0.1, r * 0.92, r * 0.88) &&
                   py > cy - r * 0.25 + 0.18 * std::fabs(px - cx);
        },
        Solid(kSkinTone), kBrown);
    for (int side = -1; side <= 1; side += 2) {
        const double ex = cx + side * r * 0.38, ey = cy + r * 0.18;
        FillShape(
            c, BoxAround(ex, ey, 2, 3),
            [=](double px, double py) { return InEllipse(px, py, ex, ey, 1.3, 2.2); },
            Solid(kNavy));
        // The highlight sits up and left in both eyes rather than mirrored, as if lit from one
        // side.
        c.Set(static_cast<int>(ex) - 1, static_cast<int>(ey) - 1, kWhite);
        FillShape(
            c, BoxAround(ex + side * r * 0.2, ey + r * 0.38, 2, 1),
            [=](double px, double py) {
                return InEllipse(px, py, ex + side * r * 0.2, ey + r * 0.38, 1.8, 0.9);
            },
            Solid(kPink));
    }
    c.Set(static_cast<int>(cx), static_cast<int>(cy + r * 0.62), kRose);
    c.Set(static_cast<int>(cx) - 1, static_cast<int>(cy + r * 0.58), kRose);
    c.Set(static_cast<int>(cx) + 1, static_cast<int>(cy + r * 0.58), kRose);
    if (ribbon) {
        const double bx = cx + r * 0.7, by = cy - r * 0.8;
        FillOutlined(
            c, BoxAround(bx, by, r * 0.6, r * 0.4),
            [=](double px, double py) {
                return std::fabs(py - by) < 1.2 + std::fabs(px - bx) * 0.55 &&
                       std::fabs(px - bx) < r * 0.55;
            },
            Solid(kRose), kNavy);
    }
}

// A negative `shadow` means none. Otherwise the shadow goes down first, one pixel right and below,
// so that the text covers it.
void CentredText(Canvas& c, std::string_view text, int y, int scale, int colour, int shadow) {
    const int x = (kAboutWidth - TextWidth(text, scale)) / 2;
    if (shadow >= 0)
        DrawText(c, text, x + 1, y + 1, scale, shadow);
    DrawText(c, text, x, y, scale, colour);
}

Canvas PaintAbout() {
    Canvas c(Box{0, 0, kAboutWidth, kAboutHeight});
    for (int y = 0; y < kAboutHeight; ++y) {
        for (int x = 0; x < kAboutWidth; ++x) {
            // The level reaches 3.2 on the bottom row, so the result is held at 3: kSky0 + 4 would
            // be kWhite.
            c.Set(x, y, kSky0 + std::min(3, DitherLevel(3.2 * y / (kAboutHeight - 1), x, y)));
        }
    }
    // Rounded double frame.
    const Box outer{3, 3, kAboutWidth - 3, kAboutHeight - 3};
    // qx and qy tell how far the point lies outside the box shrunk by r; both are zero in the
    // middle. For `outer` and r = 8, the point (4.5, 4.5) gives 6.5 twice, and 84.5 > 64 cuts the
    // corner.
    auto inRounded = [](const Box& b, double px, double py, double r) {
        const double qx = std::max({b.x0 + r - px, 0.0, px - (b.x1 - r)});
        const double qy = std::max({b.y0 + r - py, 0.0, py - (b.y1 - r)});
        return qx * qx + qy * qy <= r * r;
    };
    FillShape(
        c, outer,
        [&](double px, double py) {
            // The radius shrinks by the same 2 pixels as the box, so both arcs share a centre and
            // the band keeps its width around the corners.
            return inRounded(outer, px, py, 8) && !inRounded(outer.Grown(-2), px, py, 6);
        },
        Solid(kNavy));
    const Box inner = outer.Grown(-5);
    FillShape(
        c, inner,
        [&](double px, double py) {
            return inRounded(inner, px, py, 5) && !inRounded(inner.Grown(-1), px, py, 4);
        },
        Solid(kGold));
    for (const auto& [x, y] :
         {std::pair{12, 12}, std::pair{243, 12}, std::pair{12, 115}, std::pair{243, 115}}) {
        Diamond(c, x, y, 3, kGold);
        Diamond(c, x, y, 1, kPaleGold);
    }

    CentredText(c, "Pelmora (Type C)", 16, 2, kNavy, kShadowBlue);
    // Divider with a jewel in the middle.
    for (int x = 44; x < 212; ++x) {
        c.Set(x, 41, kGold);
        if ((x & 3) == 0)
            c.Set(x, 42, kPaleGold);
    }
    Diamond(c, 128, 41, 4, kGold);
    Diamond(c, 128, 41, 2, kRose);
    Diamond(c, 44, 41, 2, kGold);
    Diamond(c, 211, 41, 2, kGold);

    CentredText(c, "Version " PELMORA_VERSION, 58, 1, kDeepBlue, -1);
    LittleFace(c, 58, 80, 11, false);
    LittleFace(c, 198, 80, 11, true);
    for (int i = 0; i < 5; ++i) {
        Diamond(c, 104 + i * 12, 80, 1, i == 2 ? kRose : kPink);
    }
    CentredText(c, "(C) 2026 Pelmora developers", 100, 1, kNavy, -1);

    FourPointStar(c, 26, 26, 4, kGold);
    FourPointStar(c, 231, 30, 5, kGold);
    FourPointStar(c, 240, 58, 3, kPaleGold);
    FourPointStar(c, 18, 64, 3, kPaleGold);
    FourPointStar(c, 30, 104, 3, kGold);
    FourPointStar(c, 226, 106, 4, kGold);
    return c;
}

}  // namespace

std::vector<std::uint8_t> AboutBitmap() {
    const Canvas c = PaintAbout();
    // Bitmap rows are padded to whole 4-byte units: 256 pixels are 1024 bits, which gives 128
    // bytes.
    constexpr int kStride = ((kAboutWidth * 4 + 31) / 32) * 4;
    constexpr std::uint32_t kPixelOffset = 14 + 40 + 16 * 4;
    constexpr std::uint32_t kImageSize = kStride * kAboutHeight;
    ByteWriter out;
    out.U8('B');
    out.U8('M');
    out.Le32(kPixelOffset + kImageSize);
    out.Le32(0);
    out.Le32(kPixelOffset);
    out.Le32(40);
    out.Le32(kAboutWidth);
    out.Le32(kAboutHeight);  // positive: rows bottom-up
    out.Le16(1);
    out.Le16(4);
    out.Le32(0);  // no compression
    out.Le32(kImageSize);
    out.Le32(5669);  // 144 pixels per inch
    out.Le32(5669);
    out.Le32(16);
    out.Le32(0);
    for (const Bgr& col : kColours) {
        out.U8(col.b);
        out.U8(col.g);
        out.U8(col.r);
        out.U8(0);
    }
    for (int y = kAboutHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kAboutWidth; x += 2) {
            // The left pixel of a pair goes into the high four bits. Reading x + 1 needs an even
            // width.
            out.U8((c.At(x, y) << 4) | c.At(x + 1, y));
        }
        out.Fill(static_cast<std::size_t>(kStride - kAboutWidth / 2), 0);
    }
    return out.Data();
}

}  // namespace gendemo
