// Painters of the head, hair, body and accessories of a character.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Character.h"
#include "Palette.h"

namespace gendemo {

// The range test comes first so that the root is not taken of a negative number. Below the centre
// the ellipse is pinched: at dy = 0.5 the half-width is 0.866 rx times 0.93, about 0.81 rx. The
// factor is 1 at dy = 0, so both halves meet without a step.
bool InHead(const Look& look, double px, double py) {
    const double dy = (py - look.cy) / look.ry;
    if (dy < -1.0 || dy > 1.0)
        return false;
    double half = look.rx * std::sqrt(1.0 - dy * dy);
    if (dy > 0.0) {
        half *= 1.0 - 0.28 * dy * dy;  // narrower towards the chin
    }
    return std::fabs(px - look.cx) <= half;
}

// Gives the y of the fringe's lower edge at px. Five locks sit 0.42 rx apart and reach 0.27 rx to
// either side, so neighbours overlap and the deeper one wins. d runs from 0 at a lock's side to 1
// at its tip; half of d + d * d is only 0.375 at d = 0.5, which makes the tip slimmer than a plain
// triangle.
double BangLine(const Look& look, double px) {
    static constexpr double kDepth[5] = {0.7, 1.0, 0.8, 1.0, 0.65};
    const double shift = look.mirrored ? -0.14 : 0.14;
    double deepest = 0.0;
    for (int i = 0; i < 5; ++i) {
        const double xi = look.cx + (i - 2 + shift) * 0.42 * look.rx;
        const double d = 1.0 - std::fabs(px - xi) / (0.27 * look.rx);
        if (d > 0.0) {
            deepest = std::max(deepest, kDepth[i] * 0.5 * (d + d * d));
        }
    }
    // The fringe starts at 0.7 head radii above the centre; its locks hang 0.3 deeper.
    return look.cy - 0.70 * look.rx + 0.30 * look.rx * deepest;
}

namespace {

// BangLine at the pixel centres of the columns a head can cover; the fills
// ask for it at every pixel.
class Fringe {
  public:
    // Samples the look once, so later changes to it are not followed. For cx = 50 and rx = 20, x0_
    // is 20 and the 62 entries cover columns 20 to 81; the two extra entries absorb the rounding
    // at the ends.
    explicit Fringe(const Look& look)
        : x0_(static_cast<int>(std::floor(look.cx - 1.5 * look.rx))),
          line_(static_cast<std::size_t>(std::ceil(3.0 * look.rx)) + 2) {
        for (std::size_t i = 0; i < line_.size(); ++i) {
            line_[i] = BangLine(look, x0_ + static_cast<int>(i) + 0.5);
        }
    }
    // `px` is a pixel centre.
    double At(double px) const {
        const long i = static_cast<long>(std::floor(px)) - x0_;
        // The value returned here lies far above the picture, so a test of the form py < At(px)
        // fails and the callers see no fringe.
        if (i < 0 || i >= static_cast<long>(line_.size()))
            return -1e9;  // beyond the head
        return line_[static_cast<std::size_t>(i)];
    }

  private:
    int x0_;
    std::vector<double> line_;
};

// Puts a broken ring of gloss on the crown, using the same ellipse as the cap in DrawFrontHair,
// and leaves out one strip in three. Adding 64 keeps the strip number positive, because a negative
// remainder left of the centre would upset the pattern. The right side drops one shade even when
// the look is mirrored. Base 4 thus yields shades 3 to 6.
int HairShade(const Look& look, double px, double py, int base) {
    const double r =
        EllipseRadius(px, py, look.cx, look.cy - 0.14 * look.ry, look.rx * 1.12, look.ry);
    if (py < look.cy - 0.25 * look.ry && r > 0.58 && r < 0.72) {
        const int band = static_cast<int>(std::floor((px - look.cx) / (look.rx * 0.16) + 64.0));
        if (band % 3 != 1)
            return pal::Hair(look.hair, r < 0.68 ? base + 2 : base + 1);
    }
    if (px - look.cx > 0.5 * look.rx)
        return pal::Hair(look.hair, base - 1);
    return pal::Hair(look.hair, base);
}

void FillHair(Canvas& canvas, const Look& look, const Box& bounds, auto inside, int base) {
    FillOutlined(
        canvas, bounds, inside,
        [&](int, int, double px, double py) { return HairShade(look, px, py, base); },
        pal::Hair(look.hair, 0));
}

// A lock of hair hanging from (x, top) to a point at `bottom`, widest a
// third of the way down.
void DrawLock(Canvas& canvas, const Look& look, double x, double top, double bottom, double width,
              double drift, int base) {
    auto inside = [=](double px, double py) {
        if (py < top || py > bottom)
            return false;
        const double t = (py - top) / (bottom - top);
        const double centre = x + drift * t;
        // sqrt(t) * (1 - t) peaks at t = 1/3 with about 0.385, and 2.6 brings that to 1, so
        // `width` is the largest half-width. It is zero at both ends. The test above keeps t from
        // going negative under the root.
        return std::fabs(px - centre) < width * 2.6 * std::sqrt(t) * (1.0 - t);
    };
    FillHair(canvas, look,
             BoxAround(x + drift / 2, (top + bottom) / 2, width + std::fabs(drift),
                       (bottom - top) / 2 + 1),
             inside, base);
}

}  // namespace

// Fills the hair solid, also where face and neck belong, so it has to run before DrawBody and
// DrawHead. Its base shade 3 is one below the 4 used for hair in front.
void DrawBackHair(Canvas& canvas, const Look& look) {
    const double cx = look.cx, cy = look.cy, rx = look.rx, ry = look.ry;
    switch (look.hairStyle) {
        case HairStyle::Bob:
            FillHair(
                canvas, look, BoxAround(cx, cy, rx * 1.3, ry * 1.2),
                [=](double px, double py) {
                    // The ellipse alone would reach cy + 1.15 ry; cutting it at 0.85 ry makes the
                    // straight hem.
                    return py < cy + 0.85 * ry &&
                           InEllipse(px, py, cx, cy + 0.05 * ry, 1.24 * rx, 1.1 * ry);
                },
                3);
            break;
        case HairStyle::Long: {
            const double bottom = cy + 2.4 * ry;
            FillHair(
                canvas, look,
                Box{static_cast<int>(cx - 1.3 * rx), static_cast<int>(cy - 1.2 * ry),
                    static_cast<int>(cx + 1.3 * rx) + 1, static_cast<int>(bottom) + 1},
                [=](double px, double py) {
                    if (InEllipse(px, py, cx, cy - 0.05 * ry, 1.2 * rx, 1.05 * ry))
                        return true;
                    const double t = (py - cy) / ry;
                    // A zigzag between 0 and 0.2 ry that repeats every 0.6 rx. At px = cx the
                    // remainder is 0, so the hem is notched by the full 0.2 ry; 0.3 rx to either
                    // side it is 1 and the hair reaches `bottom`. Adding 64 keeps the fmod
                    // argument positive.
                    const double teeth =
                        0.2 * ry * std::fabs(std::fmod((px - cx) / (0.3 * rx) + 64.0, 2.0) - 1.0);
                    return t >= 0 && py < bottom - teeth &&
                           std::fabs(px - cx) < rx * (1.2 - 0.05 * t);
                },
                3);
            break;
        }
        // Both styles share this cap. The ponytail hangs behind the body and is added here; the
        // twin tails come later, in DrawHairOverBody.
        case HairStyle::TwinTails:
        case HairStyle::Ponytail:
            FillHair(
                canvas, look, BoxAround(cx, cy, rx * 1.2, ry * 1.1),
                [=](double px, double py) {
                    return InEllipse(px, py, cx, cy - 0.05 * ry, 1.16 * rx, 1.04 * ry);
                },
                3);
            if (look.hairStyle == HairStyle::Ponytail) {
                const double side = look.mirrored ? -1.0 : 1.0;
                DrawLock(canvas, look, cx + side * 1.0 * rx, cy - 0.6 * ry, cy + 1.6 * ry,
                         0.36 * rx, side * 0.35 * rx, 3);
            }
            break;
        case HairStyle::Short:
            FillHair(
                canvas, look, BoxAround(cx, cy, rx * 1.2, ry * 1.1),
                [=](double px, double py) {
                    return InEllipse(px, py, cx, cy - 0.08 * ry, 1.14 * rx, 0.98 * ry);
                },
                3);
            break;
    }
}

// Paints skin, then cloth, then the scarf knot. `opening` decides both where skin shows and where
// the torso is left out, so a neckline changed there stays consistent in both fills. The neck
// starts at cy + 0.6 ry, above the chin, and relies on DrawHead running afterwards to cover its
// top.
void DrawBody(Canvas& canvas, const Look& look) {
    const double cx = look.cx, cy = look.cy, rx = look.rx, ry = look.ry;
    const double sy = cy + 1.30 * ry;  // where the shoulders start
    const double vTop = sy + 0.02 * ry;
    auto halfWidth = [=](double py) {
        // Sloping shoulders, then arms that widen a little further down.
        const double t = Clamp01((py - sy) / (0.9 * ry));
        const double below = Clamp01((py - sy - 0.9 * ry) / (2.0 * ry));
        // In units of rx the half-width is 0.42 at the shoulder line, 1.32 after 0.45 ry, 1.62
        // after 0.9 ry, and 1.72 from 2.9 ry on, which stays within the 1.8 rx of the fill's box.
        return rx * (0.42 + 1.2 * (1.0 - (1.0 - t) * (1.0 - t)) + 0.1 * below);
    };
    // Skin showing at the neckline.
    auto opening = [=](double px, double py) {
        const double dx = std::fabs(px - cx);
        switch (look.collar) {
            case Collar::Sailor:
                return py < sy + 0.7 * ry && dx < (py - vTop) * 0.5;
            case Collar::Blazer:
                return py < sy + 0.22 * ry && dx < (py - vTop) * 0.42;
            case Collar::RoundNeck:
                return InEllipse(px, py, cx, sy - 0.02 * ry, 0.36 * rx, 0.26 * ry);
            case Collar::Turtleneck:
                return false;
        }
        return false;
    };
    const int skin = look.skin;
    FillShape(
        canvas, BoxAround(cx, sy, rx * 0.6, ry * 0.9),
        [=](double px, double py) {
            const bool neck =
                std::fabs(px - cx) <= 0.25 * rx && py >= cy + 0.6 * ry && py < sy + 0.1 * ry;
            return neck || opening(px, py);
        },
        [=](int, int, double, double py) {
            // Darkest just under the chin, then lighter in two steps towards the chest.
            return pal::Skin(skin, py < cy + 1.08 * ry ? 1 : (py < sy + 0.12 * ry ? 2 : 3));
        });

    const int c = look.cloth, accent = look.accent;
    auto inTorso = [=](double px, double py) {
        const double dx = std::fabs(px - cx);
        if (look.collar == Collar::Turtleneck && dx < 0.3 * rx && py >= cy + 1.02 * ry &&
            py < sy + 0.3 * ry) {
            return true;
        }
        return py >= sy && dx <= halfWidth(py) && !opening(px, py);
    };
    // The torso has no lower edge of its own; the box ends it at the bottom of the canvas area.
    FillOutlined(
        canvas,
        Box{static_cast<int>(cx - 1.8 * rx), static_cast<int>(cy + ry),
            static_cast<int>(cx + 1.8 * rx) + 1, canvas.Area().y1},
        inTorso,
        [=](int x, int, double px, double py) {
            const double dx = px - cx, adx = std::fabs(dx);
            switch (look.collar) {
                case Collar::Sailor: {
                    // Same slope as the sailor neckline, so the collar follows the V. `out` is the
                    // distance from that edge: a darker fold first, then a stripe in the accent
                    // colour. With rx = 20 the stripe runs from 3.6 to 4.6, about one pixel wide.
                    // Pixels outside the collar break out to the general shading below.
                    const double edge = (py - vTop) * 0.5;
                    if (py < sy + 0.95 * ry && adx < edge + 0.3 * rx) {
                        const double out = adx - edge;
                        if (out > 0.18 * rx && out < 0.23 * rx)
                            return pal::Cloth(accent, 2);
                        return out < 0.05 * rx ? pal::kGrey + 4 : pal::kGrey + 6;
                    }
                    break;
                }
                case Collar::Blazer: {
                    // Continues the neckline's slope. Skin stops at 0.22 ry below the shoulder
                    // line, so from there down the V shows shirt with a slowly widening tie, and a
                    // lapel 0.2 rx wide runs along its outside.
                    const double edge = (py - vTop) * 0.42;
                    if (adx < edge) {
                        if (py > sy + 0.16 * ry && adx < 0.06 * rx + (py - sy) * 0.06) {
                            return pal::Cloth(accent, py < sy + 0.26 * ry ? 2 : 3);
                        }
                        return pal::kGrey + 6;
                    }
                    if (adx < edge + 0.2 * rx && py < sy + 1.2 * ry)
                        return pal::Cloth(c, 2);
                    break;
                }
                case Collar::RoundNeck:
                    if (InEllipse(px, py, cx, sy - 0.02 * ry, 0.46 * rx, 0.36 * ry))
                        return pal::Cloth(c, 4);
                    break;
                case Collar::Turtleneck:
                    if (py < sy + 0.3 * ry && adx < 0.42 * rx) {
                        return pal::Cloth(c, (x % 3 == 0) ? 3 : 4);
                    }
                    break;
            }
            const double hw = halfWidth(py);
            if (py > sy + 0.5 * ry && std::fabs(adx - 0.72 * hw) < 0.6) {
                return pal::Cloth(c, 1);  // where the arm meets the chest
            }
            const double rel = dx / hw;
            // Light comes from the left, as in HairShade and DrawHead: the right side turns darker
            // from 0.55 of the half-width, while only the outer left edge turns lighter.
            if (rel > 0.55)
                return pal::Cloth(c, 2);
            if (rel < -0.72)
                return pal::Cloth(c, 4);
            return pal::Cloth(c, 3);
        },
        pal::Cloth(c, 0));

    if (look.collar == Collar::Sailor) {
        // Scarf knot at the tip of the collar.
        const double kx = cx, ky = sy + 0.72 * ry, k = 0.14 * rx;
        FillOutlined(
            canvas, BoxAround(kx, ky + k, k * 2.2, k * 2.2),
            [=](double px, double py) {
                const double dx = std::fabs(px - kx), dy = py - ky;
                const bool knot = InEllipse(px, py, kx, ky, k * 0.7, k * 0.6);
                // The tails spread as they fall, from 0.5 k to 1.85 k on either side at 3 k down.
                // The box is centred k below the knot to hold both parts.
                const bool tails = dy > 0 && dy < k * 3.0 && dx < k * 0.5 + dy * 0.45;
                return knot || tails;
            },
            Solid(pal::Cloth(accent, 3)), pal::Cloth(accent, 0));
    }
}

// Must follow DrawBody: the tails end at cy + 2.1 ry, well below the shoulder line at 1.3 ry, and
// lie over the cloth. The tie is painted after its lock to cover the root. Styles other than these
// two draw nothing here.
void DrawHairOverBody(Canvas& canvas, const Look& look) {
    const double cx = look.cx, cy = look.cy, rx = look.rx, ry = look.ry;
    if (look.hairStyle == HairStyle::TwinTails) {
        for (int side = -1; side <= 1; side += 2) {
            DrawLock(canvas, look, cx + side * 1.15 * rx, cy - 0.25 * ry, cy + 2.1 * ry, 0.42 * rx,
                     side * 0.35 * rx, 4);
            const double tx = cx + side * 1.1 * rx, ty = cy - 0.2 * ry,
                         tr = std::max(1.5, 0.13 * rx);
            FillOutlined(
                canvas, BoxAround(tx, ty, tr, tr),
                [=](double px, double py) { return InEllipse(px, py, tx, ty, tr, tr); },
                Solid(pal::Cloth(look.accent, 3)), pal::Cloth(look.accent, 0));
        }
    } else if (look.hairStyle == HairStyle::Long) {
        for (int side = -1; side <= 1; side += 2) {
            DrawLock(canvas, look, cx + side * 0.98 * rx, cy + 0.2 * ry, cy + 2.0 * ry, 0.2 * rx,
                     side * 0.18 * rx, 4);
        }
    }
}

// The fringe shadow tests a fixed height before the table lookup. Locks end at 0.4 rx above the
// centre and the shadow reaches 0.09 rx further, to 0.31, so the limit of 0.3 cuts none of it off.
void DrawHead(Canvas& canvas, const Look& look) {
    const Fringe fringe(look);
    const int skin = look.skin;
    FillOutlined(
        canvas, BoxAround(look.cx, look.cy, look.rx, look.ry),
        [&](double px, double py) { return InHead(look, px, py); },
        [&](int, int, double px, double py) {
            // Shadow under the fringe, whose lowest locks end 0.4 radii above the centre.
            if (py < look.cy - 0.3 * look.rx && py < fringe.At(px) + 0.09 * look.rx) {
                return pal::Skin(skin, 2);
            }
            const double dy = (py - look.cy) / look.ry;
            // This is the plain ellipse without the pinch of InHead. The shaded strip on the right
            // therefore thins out towards the chin, where the head is only 0.72 as wide and the
            // strip starts at 0.7.
            const double half = look.rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
            if (px - look.cx > 0.7 * half)
                return pal::Skin(skin, 2);
            return pal::Skin(skin, 3);
        },
        pal::Skin(skin, 0));
}

// Goes over the head from DrawHead and takes its edge from the same BangLine, so hair and fringe
// shadow stay aligned.
void DrawFrontHair(Canvas& canvas, const Look& look) {
    const Fringe fringe(look);
    const double cx = look.cx, cy = look.cy, rx = look.rx, ry = look.ry;
    // Lowest at 0.96 rx, midway between the side lock's limits of 0.82 and 1.1 rx, and two pixels
    // higher for each pixel aside, which makes the point.
    auto lockBottom = [=](double adx) { return cy + 0.62 * ry - 2.0 * std::fabs(adx - 0.96 * rx); };
    FillHair(
        canvas, look, BoxAround(cx, cy, rx * 1.2, ry * 1.2),
        [&](double px, double py) {
            const bool inCap = InEllipse(px, py, cx, cy - 0.14 * ry, rx * 1.12, ry);
            if (inCap && py < fringe.At(px)) {
                return true;
            }
            // Side locks: up top they follow the cap's outline, then hang to a point.
            const double adx = std::fabs(px - cx);
            return adx >= 0.82 * rx && adx <= 1.1 * rx && (inCap || py > cy - 0.3 * ry) &&
                   py < lockBottom(adx);
        },
        4);
}

// Positions are chosen to lie on the cap, so DrawFrontHair has to run first. `side` has the
// opposite sign to the one in DrawBackHair, which puts ribbon and hairpin across from the
// ponytail.
void DrawAccessory(Canvas& canvas, const Look& look) {
    const double cx = look.cx, cy = look.cy, rx = look.rx, ry = look.ry;
    const double side = look.mirrored ? 1.0 : -1.0;
    const int a = look.accent;
    switch (look.accessory) {
        case Accessory::None:
            break;
        case Accessory::Ribbon: {
            const double kx = cx + side * 0.6 * rx, ky = cy - 0.92 * ry, k = 0.2 * rx;
            FillOutlined(
                canvas, BoxAround(kx, ky, k * 2.2, k * 1.4),
                [=](double px, double py) {
                    const double dx = std::fabs(px - kx);
                    const bool knot = InEllipse(px, py, kx, ky, k * 0.35, k * 0.4);
                    // The wings grow taller outwards, from 0.25 k at the middle to 0.95 k at their
                    // ends.
                    const bool wing = dx < k * 2.0 && std::fabs(py - ky) < k * 0.25 + dx * 0.35;
                    return knot || wing;
                },
                [=](int, int, double px, double) {
                    return pal::Cloth(a, std::fabs(px - kx) < k * 0.4 ? 4 : 3);
                },
                pal::Cloth(a, 0));
            break;
        }
        case Accessory::Hairpin: {
            const double px0 = cx + side * 0.5 * rx, py0 = cy - 0.72 * ry;
            // The lower limit keeps the two strokes visible on small heads.
            const double r = std::max(0.7, 0.035 * rx);
            for (int i = 0; i < 2; ++i) {
                const double oy = i * 0.1 * rx;
                DrawStroke(canvas, px0 - 0.14 * rx, py0 + oy + 0.06 * rx, px0 + 0.14 * rx,
                           py0 + oy - 0.06 * rx, r, pal::Cloth(a, 4));
            }
            break;
        }
        case Accessory::Headband:
            FillShape(
                canvas, BoxAround(cx, cy - 0.14 * ry, rx * 1.12, ry),
                [=](double px, double py) {
                    const double r = EllipseRadius(px, py, cx, cy - 0.14 * ry, rx * 1.12, ry);
                    // Follows the cap's own ellipse slightly inside its edge, so hair still shows
                    // above the band; the height limit ends it before the sides of the face.
                    return r > 0.8 && r < 0.9 && py < cy - 0.45 * ry;
                },
                [=](int, int, double, double py) {
                    return pal::Cloth(a, py < cy - 0.9 * ry ? 4 : 3);
                });
            break;
    }
}

}  // namespace gendemo
