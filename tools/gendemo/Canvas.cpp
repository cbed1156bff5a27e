/*
 * Geometry behind the shape painters: boxes bound the pixels worth testing, and distance tests
 * decide which of them are painted. DrawStroke joins the two through FillShape, which clips to the
 * canvas.
 */
#include "Canvas.h"

namespace gendemo {

namespace {

// Rounds towards minus infinity, where plain division would round towards zero: -1 gives -1 and -9
// gives -2.
int FloorDiv8(int v) {
    return v >= 0 ? v / 8 : -((-v + 7) / 8);
}

}  // namespace

Box Box::TileAligned() const {
    // Rounding an empty box could give it area: {3, 3, 3, 3} would become {0, 0, 8, 8}.
    if (Empty())
        return *this;
    return {FloorDiv8(x0) * 8, FloorDiv8(y0) * 8, FloorDiv8(x1 + 7) * 8, FloorDiv8(y1 + 7) * 8};
}

Box BoxAround(double cx, double cy, double rx, double ry) {
    return {static_cast<int>(std::floor(cx - rx)) - 1, static_cast<int>(std::floor(cy - ry)) - 1,
            static_cast<int>(std::ceil(cx + rx)) + 1, static_cast<int>(std::ceil(cy + ry)) + 1};
}

int Bayer4(int x, int y) {
    static constexpr int kMatrix[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return kMatrix[y & 3][x & 3];
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    // A segment of no length keeps t at 0, avoiding a division by zero, and measures to the point
    // (ax, ay).
    double t = len2 > 0.0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0;
    t = Clamp01(t);
    const double qx = ax + t * dx - px, qy = ay + t * dy - py;
    return std::sqrt(qx * qx + qy * qy);
}

void DrawStroke(Canvas& canvas, double ax, double ay, double bx, double by, double radius,
                int colour) {
    const Box bounds{static_cast<int>(std::floor(std::min(ax, bx) - radius)) - 1,
                     static_cast<int>(std::floor(std::min(ay, by) - radius)) - 1,
                     static_cast<int>(std::ceil(std::max(ax, bx) + radius)) + 1,
                     static_cast<int>(std::ceil(std::max(ay, by) + radius)) + 1};
    FillShape(
        canvas, bounds,
        [&](double px, double py) { return SegmentDistance(px, py, ax, ay, bx, by) <= radius; },
        Solid(colour));
}

}  // namespace gendemo
