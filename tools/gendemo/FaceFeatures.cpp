// Face styles, feature geometry, and the painters of eyes, brows, blush,
// tears, nose and mouth.
#include <algorithm>
#include <cmath>

#include "Character.h"
#include "Palette.h"

namespace gendemo {

// Looks up the mood row for a face number and copies it into a FaceStyle. Faces 0 to 7 use the
// rows as they stand, and from 8 on the same rows come back with changed eyes and cheeks. The face
// must not be negative, since % would then give a negative index.
FaceStyle FaceStyleOf(int face) {
    struct Row {
        // Both are fractions of the head's rx. DrawBrows adds tilt to the y of the inner brow end,
        // so a positive tilt pulls it down, and subtracts lift, so a positive lift raises the
        // whole brow.
        double tilt, lift;
        int blush;
        bool tear, sparkle;
        double iris;
        MouthShape mouth;
    };
    static constexpr Row kRows[8] = {
        {0.00, 0.00, 0, false, false, 1.00, MouthShape::Smile},    // calm
        {-0.03, 0.05, 1, false, true, 1.00, MouthShape::Grin},     // happy
        {0.12, -0.03, 0, false, false, 0.90, MouthShape::Frown},   // cross
        {-0.10, 0.02, 0, true, false, 1.00, MouthShape::Frown},    // sad
        {0.00, 0.09, 0, false, false, 0.70, MouthShape::Round},    // surprised
        {-0.06, 0.02, 2, false, false, 1.00, MouthShape::Wavy},    // flustered
        {0.08, 0.00, 1, false, false, 1.00, MouthShape::Pout},     // sulky
        {0.03, -0.01, 0, false, true, 1.06, MouthShape::Neutral},  // serious
    };
    const Row& r = kRows[face % 8];
    FaceStyle s;
    s.browTilt = r.tilt;
    s.browLift = r.lift;
    s.blush = r.blush;
    s.tear = r.tear;
    s.sparkle = r.sparkle;
    s.irisScale = r.iris;
    s.mouth = r.mouth;
    if (face >= 8) {
        // The second eight: the same moods with other eyes and other cheeks.
        s.altIris = true;
        // Wraps within the three blush levels: happy goes from 1 to 2 as face 9, while flustered
        // drops from 2 to 0 as face 13.
        s.blush = (s.blush + 1) % 3;
        s.sparkle = !s.sparkle;
    }
    return s;
}

// Eye frames run from open to closed: three frames give 1.0, 0.5 and 0.0. The last one comes out
// as exactly 0, which DrawEye needs to pick its closed drawing. A single frame stays open.
double EyeOpenness(int frame, int count) {
    return count <= 1 ? 1.0 : 1.0 - static_cast<double>(frame) / (count - 1);
}

// Runs the other way round from the eyes: frame 0 is exactly 0.0, the closed mouth, and the last
// frame is 1.0. A single frame stays closed.
double MouthOpenness(int frame, int count) {
    return count <= 1 ? 0.0 : static_cast<double>(frame) / (count - 1);
}

// Derives all feature positions from the head ellipse, for the painters and the area boxes alike,
// so a change here moves both together. Heights on the face follow ry, but feature sizes, even
// eyeRy, follow rx. With rx 40, ry 50 and cy 100, eyeY is 110, eyeRy 14, browY 89.2 and mouthY
// 132.
FaceGeometry GeometryOf(const Look& look) {
    const double rx = look.rx, ry = look.ry, cy = look.cy;
    FaceGeometry g{};
    g.eyeDx = 0.42 * rx;
    g.eyeY = cy + 0.20 * ry;
    g.eyeRx = 0.29 * rx;
    g.eyeRy = 0.35 * rx;
    g.browY = g.eyeY - g.eyeRy - 0.17 * rx;
    g.noseY = cy + 0.45 * ry;
    g.mouthY = cy + 0.64 * ry;
    // The lower limits here and for the blush are in pixels and keep the features visible on small
    // heads. The mouth limit takes over below an rx of about 13.3.
    g.mouthRx = std::max(2.0, 0.15 * rx);
    g.blushDx = 0.56 * rx;
    g.blushY = g.eyeY + g.eyeRy + 0.11 * rx;
    g.blushRx = std::max(2.0, 0.17 * rx);
    g.blushRy = std::max(1.2, 0.07 * rx);
    return g;
}

// One box around both eyes together with brows and blush. The floor and ceil calls round outwards
// so that partly covered pixels stay inside.
Box EyeArea(const Look& look) {
    const FaceGeometry g = GeometryOf(look);
    // The lash flick ends 1.25 eye radii from the eye's centre, so 1.4 radii and 3 pixels leave
    // room for its thickness. A longer flick in DrawEye needs a larger factor here.
    const double halfW = g.eyeDx + g.eyeRx * 1.4 + 3;
    const double top = g.browY - 0.16 * look.rx - 3;
    const double bottom = std::max(g.blushY + g.blushRy, g.eyeY + g.eyeRy * 1.6) + 3;
    return {static_cast<int>(std::floor(look.cx - halfW)), static_cast<int>(std::floor(top)),
            static_cast<int>(std::ceil(look.cx + halfW)), static_cast<int>(std::ceil(bottom))};
}

// Just the two eye ellipses, rounded outwards, without the brows, flicks and margins that EyeArea
// adds.
Box EyesCore(const Look& look) {
    const FaceGeometry g = GeometryOf(look);
    const double halfW = g.eyeDx + g.eyeRx;
    return {static_cast<int>(std::floor(look.cx - halfW)),
            static_cast<int>(std::floor(g.eyeY - g.eyeRy)),
            static_cast<int>(std::ceil(look.cx + halfW)),
            static_cast<int>(std::ceil(g.eyeY + g.eyeRy))};
}

Box MouthArea(const Look& look) {
    const FaceGeometry g = GeometryOf(look);
    // The widest mouth is the fully open grin with 1.45 times mouthRx, which leaves the rest of
    // the 1.6 and the 3 pixels for its outline.
    const double halfW = g.mouthRx * 1.6 + 3;
    return {static_cast<int>(std::floor(look.cx - halfW)),
            static_cast<int>(std::floor(g.mouthY - 3)),
            static_cast<int>(std::ceil(look.cx + halfW)),
            static_cast<int>(std::ceil(g.mouthY + 0.30 * look.rx + 4))};
}

// A box of one by one at the middle of the mouth's upper edge: cx 50.7 and mouthY 132.4 give 50,
// 132, 51, 133.
Box MouthAnchor(const Look& look) {
    const FaceGeometry g = GeometryOf(look);
    const int x = static_cast<int>(std::floor(look.cx)), y = static_cast<int>(std::floor(g.mouthY));
    return {x, y, x + 1, y + 1};
}

namespace {

// Paints one eye, with side -1 for the left and 1 for the right of the picture. The iris stays in
// place while the lid comes down over it. Later calls paint over earlier ones, so the eyeball
// comes first and the lash line after it.
void DrawEye(Canvas& canvas, const Look& look, const FaceGeometry& g, const FaceStyle& style,
             int side, double open) {
    const double ex = look.cx + side * g.eyeDx, ey = g.eyeY, ew = g.eyeRx, eh = g.eyeRy;
    const double lidW = std::max(1.3, eh * 0.24);
    const double closedY = ey + 0.42 * eh;
    // Moves the middle of the lid linearly from the top of the eye at open 1 to closedY at open 0.
    // With ey 110 and eh 14 that is 96 when open, 105.94 at half and 115.88 when closed.
    const double lidTop = (ey - eh) + (1.0 - open) * (closedY - (ey - eh));
    auto u = [=](double px) { return (px - ex) / ew; };
    auto halfH = [=](double px) {
        const double v = u(px);
        // Beyond the eye corners 1 - v * v turns negative; the clamp makes the height 0 there
        // instead of a NaN.
        return eh * std::sqrt(std::max(0.0, 1.0 - v * v));
    };
    auto lid = [=](double px) {
        const double v = u(px);
        // The lid is a parabola that drops towards the corners, but never lies above the eye's own
        // upper edge. In a fully open eye the ellipse wins everywhere, so the lid then simply
        // follows the eye's outline.
        return std::max(lidTop + 0.28 * eh * v * v, ey - halfH(px));
    };
    const Box bounds = BoxAround(ex, ey, ew * 1.5, eh * 1.4);
    const double outerX = ex + side * ew * 0.9;
    const int lash = pal::kOutline;

    if (open <= 0.0) {
        // Closed: a lash line sagging in the middle, and the flick at the outer corner.
        auto line = [=](double px) {
            const double v = u(px);
            return closedY + 0.18 * eh * (1.0 - v * v) - 0.06 * eh;
        };
        DrawCurve(canvas, ex - ew, ex + ew, line, lidW * 0.8, lash);
        DrawStroke(canvas, outerX, line(outerX), ex + side * ew * 1.22, line(outerX) - 0.22 * eh,
                   lidW * 0.35, lash);
        return;
    }

    // Steps three colours on and wraps, so the result stays a valid ramp: iris 6 becomes 1.
    const int iris = style.altIris ? (look.iris + 3) % pal::kIrisColours : look.iris;
    const double ix = ex, iy = ey + 0.10 * eh;
    const double irw = ew * 0.70 * style.irisScale, irh = eh * 0.80 * style.irisScale;
    FillShape(
        canvas, bounds,
        [=](double px, double py) { return InEllipse(px, py, ex, ey, ew, eh) && py >= lid(px); },
        [=](int, int, double px, double py) {
            // The first match wins, so the highlights must be tested before the iris or its dark
            // parts would swallow them. Their offsets do not depend on side, which puts the glints
            // at the same place in both eyes.
            const double top = lid(px);
            if (InEllipse(px, py, ix - irw * 0.36, iy - irh * 0.38, std::max(0.9, irw * 0.27),
                          std::max(0.9, irh * 0.21))) {
                return pal::kWhite;
            }
            if (InEllipse(px, py, ix + irw * 0.34, iy + irh * 0.44, std::max(0.6, irw * 0.13),
                          std::max(0.6, irh * 0.1))) {
                return pal::kWhite;
            }
            if (style.sparkle && InEllipse(px, py, ix + irw * 0.42, iy - irh * 0.1,
                                           std::max(0.6, irw * 0.1), std::max(0.6, irh * 0.08))) {
                return pal::kWhite;
            }
            if (InEllipse(px, py, ix, iy, irw, irh)) {
                if (EllipseRadius(px, py, ix, iy, irw, irh) > 0.86)
                    return pal::Iris(iris, 0);
                if (InEllipse(px, py, ix, iy + irh * 0.05, irw * 0.42, irh * 0.5)) {
                    return pal::Iris(iris, 0);
                }
                // The lid's shadow on the iris. It is measured from the lid, so it moves down as
                // the eye closes.
                if (py < top + eh * 0.28)
                    return pal::Iris(iris, 0);
                // v runs from 0 at the top of the iris to 1 at its bottom, and the shades get
                // lighter downwards: v 0.3 takes shade 1, 0.5 shade 2 and 0.9 shade 3.
                const double v = (py - (iy - irh)) / (2 * irh);
                return pal::Iris(iris, v < 0.45 ? 1 : (v < 0.78 ? 2 : 3));
            }
            return py < top + eh * 0.22 ? pal::kEyeShadow : pal::kEyeWhite;
        });
    // Upper lid line along the edge of the opening, and its flick.
    FillShape(
        canvas, bounds,
        [=](double px, double py) {
            // The lid parabola goes on past the corners and the bounds reach 1.5 radii, so without
            // this cut the lash line would run out onto the cheek.
            if (std::fabs(u(px)) > 1.02)
                return false;
            const double top = lid(px);
            // In a nearly closed eye the lid falls below the lower edge of the eye close to the
            // corners. The line is left out there, as it has no opening to border.
            if (top > ey + halfH(px) + lidW * 0.5)
                return false;
            return py >= top - lidW && py < top + lidW * 0.25;
        },
        Solid(lash));
    DrawStroke(canvas, outerX, lid(outerX) - lidW * 0.4, ex + side * ew * 1.25,
               lid(outerX) - lidW * 0.4 - 0.2 * eh, lidW * 0.4, lash);
    // The lower lid line is left out when the eye is almost shut. Of six eye frames, the fifth has
    // an openness of 0.2 and already goes without it.
    if (open > 0.2) {
        DrawCurve(
            canvas, ex - ew * 0.7, ex + ew * 0.7, [=](double px) { return ey + halfH(px) - 0.3; },
            std::max(1.0, lidW * 0.4), pal::Skin(look.skin, 1));
    }
}

// Each brow is two strokes, from the inner end over a middle point to the outer end. Tilt acts in
// full on the inner end, by 0.3 on the middle and by -0.25 on the outer end, so the brow turns.
// For the cross face at rx 40 the inner end drops 4.8 pixels and the outer end gains 1.2.
void DrawBrows(Canvas& canvas, const Look& look, const FaceGeometry& g, const FaceStyle& style) {
    const double rx = look.rx;
    const double base = g.browY - style.browLift * rx;
    const double radius = std::max(0.7, 0.03 * rx);
    for (int side = -1; side <= 1; side += 2) {
        const double ex = look.cx + side * g.eyeDx, ew = g.eyeRx;
        const double ix = ex - side * ew * 0.75, iy = base + style.browTilt * rx;
        const double mx = ex + side * ew * 0.1, my = base - 0.035 * rx + style.browTilt * rx * 0.3;
        const double ox = ex + side * ew * 0.95, oy = base + 0.02 * rx - style.browTilt * rx * 0.25;
        DrawStroke(canvas, ix, iy, mx, my, radius, pal::Hair(look.hair, 1));
        DrawStroke(canvas, mx, my, ox, oy, radius, pal::Hair(look.hair, 1));
    }
}

void DrawBlush(Canvas& canvas, const Look& look, const FaceGeometry& g, int level) {
    if (level <= 0)
        return;
    for (int side = -1; side <= 1; side += 2) {
        const double bx = look.cx + side * g.blushDx, by = g.blushY;
        const double brx = g.blushRx, bry = g.blushRy;
        FillShape(
            canvas, BoxAround(bx, by, brx, bry),
            [=](double px, double py) { return InEllipse(px, py, bx, by, brx, bry); },
            [=](int x, int y, double px, double py) {
                if (EllipseRadius(px, py, bx, by, brx, bry) < 0.6) {
                    return pal::kBlush + (level >= 2 ? 2 : 1);
                }
                // The rim is a checkerboard that thins the blush out towards the skin. -1 is no
                // palette index and marks the gaps.
                return ((x + y) & 1) == 0 ? pal::kBlush : -1;
            });
        if (level >= 2) {
            // Strong blush also gets three slanted strokes per cheek in the deepest of the four
            // pinks.
            for (int i = -1; i <= 1; ++i) {
                const double hx = bx + i * brx * 0.5;
                DrawStroke(canvas, hx - brx * 0.12, by + bry * 0.7, hx + brx * 0.12, by - bry * 0.7,
                           0.55, pal::kBlush + 3);
            }
        }
    }
}

// A single tear under the outer part of one eye; a mirrored look has it on the other side.
void DrawTear(Canvas& canvas, const Look& look, const FaceGeometry& g) {
    const double tx = look.cx + (look.mirrored ? -1 : 1) * (g.eyeDx + g.eyeRx * 0.55);
    const double r = std::max(1.3, 0.07 * look.rx);
    const double ty = g.eyeY + g.eyeRy * 1.1 + r * 2;
    auto inside = [=](double px, double py) {
        if (InEllipse(px, py, tx, ty, r, r))
            return true;
        // Adds a tip to the round drop: the half width shrinks linearly from r at the centre's
        // height to 0 at 2.4 r above it. With r 2 the tip is 4.8 pixels up, and halfway there the
        // half width is 1.
        const double rise = ty - py;
        return rise > 0 && rise < r * 2.4 && std::fabs(px - tx) < r * (1.0 - rise / (r * 2.4));
    };
    FillOutlined(canvas, BoxAround(tx, ty - r, r + 1, r * 2.5), inside, Solid(pal::kTearLight),
                 pal::kTearDeep);
}

// An open mouth: a half ellipse hanging from its flat top edge, or the
// other way up for a frown.
void DrawOpenMouth(Canvas& canvas, double cx, double top, double hw, double depth, bool teeth,
                   bool upsideDown) {
    // The ellipse is centred on the flat edge and cut there, so just one half shows. Either way
    // up, the mouth fills the same rows from top to top + depth.
    const double ey = upsideDown ? top + depth : top;
    auto inside = [=](double px, double py) {
        if (upsideDown ? py > top + depth : py < top)
            return false;
        return InEllipse(px, py, cx, ey, hw, depth);
    };
    FillOutlined(
        canvas, BoxAround(cx, top + depth / 2, hw + 1, depth / 2 + 2), inside,
        [=](int, int, double px, double py) {
            if (teeth && py < top + depth * 0.34)
                return pal::kTeeth;
            // Centred on the lowest row of the mouth, so just the upper half of the tongue shows.
            // It starts at 0.55 of the depth, clear of the teeth, which end at 0.34.
            if (InEllipse(px, py, cx, top + depth, hw * 0.62, depth * 0.45)) {
                return pal::kTongue;
            }
            return pal::kMouthDark;
        },
        pal::kLip);
}

// The centre moves down with hh, so the upper edge stays at top while the mouth opens downwards.
void DrawRoundMouth(Canvas& canvas, double cx, double top, double hw, double hh) {
    const double cy = top + hh;
    FillOutlined(
        canvas, BoxAround(cx, cy, hw + 1, hh + 1),
        [=](double px, double py) { return InEllipse(px, py, cx, cy, hw, hh); },
        [=](int, int, double px, double py) {
            return InEllipse(px, py, cx, cy + hh * 0.6, hw * 0.6, hh * 0.45) ? pal::kTongue
                                                                             : pal::kMouthDark;
        },
        pal::kLip);
}

// Uses nothing of the style but its mouth shape. Most shapes switch from a curve to a filled mouth
// as soon as open exceeds 0; Grin and Round are filled even at 0.
void DrawMouth(Canvas& canvas, const Look& look, const FaceGeometry& g, const FaceStyle& style,
               double open) {
    const double cx = look.cx, top = g.mouthY, w = g.mouthRx, rx = look.rx;
    const double lineW = std::max(1.0, 0.035 * rx);
    const int line = pal::kLip;
    auto depth = [&](double closedPart, double openPart) {
        // Depth grows linearly with open and is at least 2 pixels. For the neutral mouth at rx 40
        // it is 5.6 at half open and 8.8 at fully open.
        return std::max(2.0, closedPart * rx + openPart * rx * open);
    };
    switch (style.mouth) {
        case MouthShape::Neutral:
            if (open <= 0.0) {
                DrawCurve(
                    canvas, cx - w * 0.75, cx + w * 0.75,
                    [=](double px) { return top + 0.012 * rx * ((px - cx) / w); }, lineW, line);
            } else {
                DrawOpenMouth(canvas, cx, top, w * (0.75 + 0.45 * open), depth(0.06, 0.16), false,
                              false);
            }
            break;
        case MouthShape::Smile:
            if (open <= 0.0) {
                DrawCurve(
                    canvas, cx - w, cx + w,
                    [=](double px) {
                        const double u = (px - cx) / w;
                        // u is -1 and 1 at the corners, so the corners stay at top and the middle
                        // sags by 0.07 rx. The frown below uses u * u instead, which lowers the
                        // corners.
                        return top + 0.07 * rx * (1.0 - u * u);
                    },
                    lineW, line);
            } else {
                DrawOpenMouth(canvas, cx, top, w * (1.0 + 0.35 * open), depth(0.07, 0.16), false,
                              false);
            }
            break;
        case MouthShape::Grin:
            // Shows teeth at any openness: at rx 40 the depth goes from 4 to 9.6 pixels.
            DrawOpenMouth(canvas, cx, top, w * (1.15 + 0.3 * open), depth(0.10, 0.14), true, false);
            break;
        case MouthShape::Frown:
            if (open <= 0.0) {
                DrawCurve(
                    canvas, cx - w * 0.9, cx + w * 0.9,
                    [=](double px) {
                        const double u = (px - cx) / (w * 0.9);
                        return top + 0.06 * rx * u * u;
                    },
                    lineW, line);
            } else {
                DrawOpenMouth(canvas, cx, top, w * (0.8 + 0.3 * open), depth(0.06, 0.15), false,
                              true);
            }
            break;
        case MouthShape::Round:
            DrawRoundMouth(canvas, cx, top, std::max(1.5, w * (0.45 + 0.4 * open)),
                           std::max(1.5, 0.06 * rx + 0.12 * rx * open));
            break;
        case MouthShape::Wavy:
            if (open <= 0.0) {
                DrawCurve(
                    canvas, cx - w * 1.1, cx + w * 1.1,
                    [=](double px) {
                        // t runs from 0 to 3 across the mouth and f restarts at each whole number,
                        // which gives three equal sags that meet in points at the height of top.
                        const double t = ((px - cx) / (w * 1.1) + 1.0) * 1.5;
                        const double f = t - std::floor(t);
                        return top + 0.045 * rx * (1.0 - (2 * f - 1) * (2 * f - 1));
                    },
                    lineW, line);
            } else {
                DrawRoundMouth(canvas, cx, top, std::max(1.5, w * (0.4 + 0.35 * open)),
                               std::max(1.5, 0.05 * rx + 0.1 * rx * open));
            }
            break;
        case MouthShape::Pout:
            if (open <= 0.0) {
                DrawCurve(
                    canvas, cx - w * 0.55, cx + w * 0.55,
                    [=](double px) {
                        const double u = (px - cx) / (w * 0.55);
                        return top + 0.04 * rx * u * u;
                    },
                    lineW, line);
            } else {
                DrawRoundMouth(canvas, cx, top, std::max(1.5, w * (0.35 + 0.3 * open)),
                               std::max(1.5, 0.05 * rx + 0.08 * rx * open));
            }
            break;
    }
}

}  // namespace

// Paints the features in a fixed order, blush first so that the eyes and the tear lie over it.
// Blush, eyes, brows and tear follow eyeFace and the mouth follows mouthFace. Changing the mouth
// pose therefore leaves the eye features alone, which lets eye and mouth frames be combined
// freely.
void DrawFace(Canvas& canvas, const Look& look, const Pose& pose) {
    const FaceGeometry g = GeometryOf(look);
    const FaceStyle eyeStyle = FaceStyleOf(pose.eyeFace);
    DrawBlush(canvas, look, g, eyeStyle.blush);
    DrawEye(canvas, look, g, eyeStyle, -1, pose.eyeOpen);
    DrawEye(canvas, look, g, eyeStyle, 1, pose.eyeOpen);
    DrawBrows(canvas, look, g, eyeStyle);
    if (eyeStyle.tear) {
        DrawTear(canvas, look, g);
    }
    // The nose is one short slanted stroke that does not depend on the pose, so it is the same in
    // every frame.
    const double nr = std::max(0.6, 0.025 * look.rx);
    DrawStroke(canvas, look.cx + 0.03 * look.rx, g.noseY - 0.03 * look.rx, look.cx + 0.01 * look.rx,
               g.noseY + 0.03 * look.rx, nr, pal::Skin(look.skin, 1));
    DrawMouth(canvas, look, g, FaceStyleOf(pose.mouthFace), pose.mouthOpen);
}

}  // namespace gendemo
