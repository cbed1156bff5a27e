// An 8-bit indexed pixel buffer over one rectangle of a picture, and the
// shape-filling primitives that the painters use.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace gendemo {

// Half-open pixel rectangle [x0, x1) × [y0, y1).
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    Box Intersect(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    // Smallest box holding both; an empty box adds nothing.
    Box Unite(const Box& o) const {
        if (Empty())
            return o;
        if (o.Empty())
            return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    Box Grown(int by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    // Grown outwards to whole 8×8 tiles.
    Box TileAligned() const;
};

// Pixels whose centres can lie within rx, ry of (cx, cy).
Box BoxAround(double cx, double cy, double rx, double ry);

// Pixels of a picture area. Coordinates are those of the whole picture and
// writes outside the area are dropped, so painting a whole scene into a small
// canvas gives exactly the pixels that painting it into a full one gives there.
class Canvas {
  public:
    explicit Canvas(const Box& area, std::uint8_t fill = 0)
        : area_(area),
          pixels_(static_cast<std::size_t>(std::max(0, area.Width())) *
                      static_cast<std::size_t>(std::max(0, area.Height())),
                  fill) {}

    const Box& Area() const { return area_; }

    void Set(int x, int y, int colour) {
        if (area_.Contains(x, y)) {
            pixels_[Index(x, y)] = static_cast<std::uint8_t>(colour);
        }
    }
    int At(int x, int y) const { return pixels_[Index(x, y)]; }
    // Rows top first, Area().Width() bytes each.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y - area_.y0) * static_cast<std::size_t>(area_.Width()) +
               static_cast<std::size_t>(x - area_.x0);
    }

    Box area_;
    std::vector<std::uint8_t> pixels_;
};

// 4×4 ordered-dither threshold, 0..15.
int Bayer4(int x, int y);

// Rounds a fractional level up or down by the ordered-dither pattern, so an
// area of level 2.25 shows a quarter of its pixels at 3.
inline int DitherLevel(double level, int x, int y) {
    const double whole = std::floor(level);
    const int up = (level - whole) * 16.0 > Bayer4(x, y) + 0.5 ? 1 : 0;
    return static_cast<int>(whole) + up;
}

inline double Clamp01(double v) {
    return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

inline bool InEllipse(double px, double py, double cx, double cy, double rx, double ry) {
    const double dx = (px - cx) / rx, dy = (py - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// Normalised distance from the ellipse centre: 1 on its edge.
inline double EllipseRadius(double px, double py, double cx, double cy, double rx, double ry) {
    const double dx = (px - cx) / rx, dy = (py - cy) / ry;
    return std::sqrt(dx * dx + dy * dy);
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by);

// Paints every pixel of `bounds` whose centre `inside(px, py)` accepts with
// the colour `paint(x, y, px, py)` gives; a negative colour leaves the pixel.
template <class Inside, class Paint>
void FillShape(Canvas& canvas, const Box& bounds, Inside inside, Paint paint) {
    const Box b = bounds.Intersect(canvas.Area());
    for (int y = b.y0; y < b.y1; ++y) {
        for (int x = b.x0; x < b.x1; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            if (inside(px, py)) {
                const int colour = paint(x, y, px, py);
                if (colour >= 0) {
                    canvas.Set(x, y, colour);
                }
            }
        }
    }
}

// FillShape with a one-pixel `outline` line along the inside of the edge.
// The shape is tested once per pixel, including the ring of neighbours
// around `bounds`, so the edge does not depend on the canvas area.
template <class Inside, class Paint>
void FillOutlined(Canvas& canvas, const Box& bounds, Inside inside, Paint paint, int outline) {
    const Box b = bounds.Intersect(canvas.Area());
    if (b.Empty())
        return;
    const Box m = b.Grown(1);
    const int mw = m.Width();
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(mw) *
                                   static_cast<std::size_t>(m.Height()));
    for (int y = m.y0; y < m.y1; ++y) {
        for (int x = m.x0; x < m.x1; ++x) {
            mask[static_cast<std::size_t>((y - m.y0) * mw + (x - m.x0))] =
                inside(x + 0.5, y + 0.5) ? 1 : 0;
        }
    }
    auto in = [&](int x, int y) {
        return mask[static_cast<std::size_t>((y - m.y0) * mw + (x - m.x0))] != 0;
    };
    for (int y = b.y0; y < b.y1; ++y) {
        for (int x = b.x0; x < b.x1; ++x) {
            if (!in(x, y))
                continue;
            const bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
            const int colour = edge ? outline : paint(x, y, x + 0.5, y + 0.5);
            if (colour >= 0)
                canvas.Set(x, y, colour);
        }
    }
}

inline auto Solid(int colour) {
    return [colour](int, int, double, double) { return colour; };
}

// A round-ended stroke from (ax, ay) to (bx, by), `radius` pixels either side.
void DrawStroke(Canvas& canvas, double ax, double ay, double bx, double by, double radius,
                int colour);

// A stroke along y = f(x) for x in [xa, xb], `thickness` pixels thick
// measured across the curve.
template <class Curve>
void DrawCurve(Canvas& canvas, double xa, double xb, Curve f, double thickness, int colour) {
    double lo = f(xa), hi = lo;
    for (int i = 1; i <= 16; ++i) {
        const double v = f(xa + (xb - xa) * i / 16.0);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    const double half = thickness / 2.0;
    const Box bounds{
        static_cast<int>(std::floor(xa - half)), static_cast<int>(std::floor(lo - half - 1)),
        static_cast<int>(std::ceil(xb + half)), static_cast<int>(std::ceil(hi + half + 1))};
    FillShape(
        canvas, bounds,
        [&](double px, double py) {
            if (px < xa || px > xb)
                return false;
            const double slope = (f(px + 0.25) - f(px - 0.25)) * 2.0;
            const double dist = std::fabs(py - f(px)) / std::sqrt(1.0 + slope * slope);
            return dist <= half;
        },
        Solid(colour));
}

}  // namespace gendemo
