/*
 * Computes each backdrop pixel on its own from its picture coordinates, the picture size and the
 * backdrop's settings. DrawBackdrop walks the canvas area, BackdropPixel picks the pattern, and
 * Ramp turns a fractional level into a dithered shade. Nothing is stored between pixels: Sparkle
 * and Bokeh rebuild their shape every time from a hash of the seed and the grid cell, so
 * neighbouring pixels agree on it, and a canvas covering part of the picture gets the same colours
 * there as a full one.
 */
#include <algorithm>
#include <cmath>

#include "Background.h"
#include "Palette.h"

namespace gendemo {

namespace {

// Packs a and b into separate halves before mixing; the cast to 32 bits stops a negative b from
// spreading its sign bits over a. The mixing is the 64-bit finaliser of MurmurHash3, whose steps
// are reversible, so different cells under one seed get different hashes.
std::uint64_t CellHash(std::uint64_t seed, int a, int b) {
    std::uint64_t z = seed ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) ^
                      static_cast<std::uint32_t>(b);
    z = (z ^ (z >> 33)) * 0xFF51AFD7ED558CCDull;
    z = (z ^ (z >> 33)) * 0xC4CEB9FE1A85EC53ull;
    return z ^ (z >> 33);
}

// Rounds towards minus infinity, for positive d. FloorDiv(-1, 16) is -1 where plain division gives
// 0, which would make the cell at zero almost twice as wide.
int FloorDiv(int v, int d) {
    return v >= 0 ? v / d : -((-v + d - 1) / d);
}

int Ramp(int ramp, double level, int x, int y) {
    return pal::Back(ramp, std::clamp(DitherLevel(level, x, y), 0, pal::kBackShades - 1));
}

// A four-pointed star in some cells of a grid, or −1.
int Sparkle(std::uint64_t seed, int x, int y, int cell, int colour) {
    const int cx = FloorDiv(x, cell), cy = FloorDiv(y, cell);
    const std::uint64_t h = CellHash(seed, cx, cy);
    if (h % 5 != 0)
        return -1;
    const int size = 2 + static_cast<int>((h >> 20) % 3);
    // The margin keeps the arms inside the cell, so a pixel need only look at its own cell. With
    // cell 16 and size 4 the margin is 5 and the span 6: the centre lies at 5 to 10 and the arms
    // reach 1 to 14.
    const int margin = size + 1;
    const int span = std::max(1, cell - 2 * margin);
    const int sx =
        cx * cell + margin + static_cast<int>((h >> 8) % static_cast<std::uint64_t>(span));
    const int sy =
        cy * cell + margin + static_cast<int>((h >> 40) % static_cast<std::uint64_t>(span));
    const int dx = std::abs(x - sx), dy = std::abs(y - sy);
    if (dx + 3 * dy <= size || 3 * dx + dy <= size)
        return colour;
    return -1;
}

// A soft round light in some cells of a grid: 0 none, 1 inside, 2 its rim.
int Bokeh(std::uint64_t seed, int x, int y, int cell) {
    const int cx = FloorDiv(x, cell), cy = FloorDiv(y, cell);
    const std::uint64_t h = CellHash(seed, cx, cy);
    if (h % 3 != 0)
        return 0;
    // For cell 24 the radius is 4 to 10. At 10 the span is 2, the centre falls at 11 or 12, and
    // the circle still fits its cell.
    const int r = std::max(
        3, cell / 6 + static_cast<int>((h >> 12) % static_cast<std::uint64_t>(cell / 4 + 1)));
    const int span = std::max(1, cell - 2 * r - 2);
    const double ox =
        cx * cell + r + 1 + static_cast<int>((h >> 24) % static_cast<std::uint64_t>(span));
    const double oy =
        cy * cell + r + 1 + static_cast<int>((h >> 44) % static_cast<std::uint64_t>(span));
    const double d = EllipseRadius(x + 0.5, y + 0.5, ox, oy, r, r);
    if (d > 1.0)
        return 0;
    return d > 0.8 ? 2 : 1;
}

int RoomPixel(const Backdrop& b, int w, int h, int x, int y) {
    const double fy = (y + 0.5) / h;
    // Window in an upper corner.
    const int wx0 = b.mirrored ? w * 55 / 100 : w * 8 / 100;
    const int wx1 = wx0 + w * 37 / 100;
    const int wy0 = h * 8 / 100, wy1 = h * 52 / 100;
    const int frame = std::max(2, w / 90);
    if (x >= wx0 && x < wx1 && y >= wy0 && y < wy1) {
        const int midX = (wx0 + wx1) / 2, midY = (wy0 + wy1) / 2;
        if (x < wx0 + frame || x >= wx1 - frame || y < wy0 + frame || y >= wy1 - frame ||
            std::abs(x - midX) < frame / 2 + 1 || std::abs(y - midY) < frame / 2 + 1) {
            return y < wy0 + frame ? pal::kGrey + 5 : pal::kGrey + 6;
        }
        const double cw = (wx1 - wx0) * 0.16, ch = (wy1 - wy0) * 0.07;
        const double cloudX = wx0 + (wx1 - wx0) * 0.3, cloudY = wy0 + (wy1 - wy0) * 0.3;
        if (InEllipse(x + 0.5, y + 0.5, cloudX, cloudY, cw, ch) ||
            InEllipse(x + 0.5, y + 0.5, cloudX + cw * 0.7, cloudY - ch * 0.6, cw * 0.6, ch * 0.9)) {
            return pal::kWhite;
        }
        return Ramp(0, 9.0 + 6.0 * (y - wy0) / std::max(1, wy1 - wy0), x, y);
    }
    if (fy > 0.8) {
        const int board = std::max(6, h / 30);
        // A dark joint on the first floor row and then one per board: for h = 180 at rows 144,
        // 150, 156.
        if ((y - h * 8 / 10) % board == 0)
            return pal::Back(3, 8);
        return Ramp(3, 10.0 + 2.0 * (1.0 - fy) * 5.0, x, y);
    }
    const int stripe = std::max(6, w / 24);
    return Ramp(1, 10.5 + 2.5 * fy - ((x / stripe) % 2 == 0 ? 0.6 : 0.0), x, y);
}

int BackdropPixel(const Backdrop& b, int w, int h, int x, int y) {
    const double fx = (x + 0.5) / w, fy = (y + 0.5) / h;
    switch (b.kind) {
        case BackdropKind::Sky: {
            const int star = Sparkle(b.seed, x, y, std::max(16, w / 10), pal::kWhite);
            if (star >= 0 && fy < 0.7)
                return star;
            return Ramp(0, 3.0 + 11.5 * fy, x, y);
        }
        case BackdropKind::Stripes: {
            const int band = std::max(8, w / 12);
            // x - y goes negative in the mirrored case; FloorDiv keeps the bands equally wide
            // there.
            const int ramp = (FloorDiv(x + (b.mirrored ? -y : y), band) & 1) ? 1 : 0;
            return Ramp(ramp, 13.0 - 6.0 * fy, x, y);
        }
        case BackdropKind::Dots: {
            const int s = std::max(12, w / 9);
            const int row = FloorDiv(y, s);
            const int shift = (row & 1) ? s / 2 : 0;
            // Odd rows move by half a cell. With s = 12, pixel 0 belongs to a dot centred at 6 in
            // an even row and at 0 in an odd one.
            const double ox = FloorDiv(x + shift, s) * s - shift + s / 2.0;
            const double oy = row * s + s / 2.0;
            if (InEllipse(x + 0.5, y + 0.5, ox, oy, s * 0.2, s * 0.2)) {
                return pal::Back(2, 13);
            }
            return Ramp(1, 8.0 + 6.0 * fy, x, y);
        }
        case BackdropKind::Glow: {
            const double d = EllipseRadius(fx, fy, b.mirrored ? 0.65 : 0.35, 0.3, 0.9, 0.9);
            const int bokeh = Bokeh(b.seed, x, y, std::max(24, w / 7));
            const double level = 14.5 - 11.0 * std::min(1.0, d);
            if (bokeh == 2)
                return Ramp(3, std::min(15.0, level + 2.5), x, y);
            if (bokeh == 1)
                return Ramp(3, std::min(15.0, level + 1.5), x, y);
            return Ramp(0, level, x, y);
        }
        case BackdropKind::Room:
            return RoomPixel(b, w, h, x, y);
        case BackdropKind::Diamonds: {
            const int s = std::max(10, w / 14);
            const int u = FloorDiv(x + y, s), v = FloorDiv(x - y, s);
            const int ramp = ((u + v) & 1) ? 2 : 3;
            // The star takes shade 15 of this pixel's own ramp, so one that crosses a tile border
            // changes colour there.
            const int star = Sparkle(b.seed, x, y, std::max(20, w / 8), pal::Back(ramp, 15));
            if (star >= 0)
                return star;
            return Ramp(ramp, 12.5 - 4.0 * fy, x, y);
        }
    }
    // Reached only when `kind` holds none of the enumerators.
    return pal::Back(0, 8);
}

}  // namespace

void DrawBackdrop(Canvas& canvas, const Backdrop& backdrop, int width, int height) {
    const Box& a = canvas.Area();
    for (int y = a.y0; y < a.y1; ++y) {
        for (int x = a.x0; x < a.x1; ++x) {
            canvas.Set(x, y, BackdropPixel(backdrop, width, height, x, y));
        }
    }
}

}  // namespace gendemo
