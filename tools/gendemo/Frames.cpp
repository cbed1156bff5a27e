/*
 * Finds overlay frames by painting poses and comparing them with a base picture, rather than by
 * working out shapes. For each slot, the layers below the face are painted once per feature
 * region; each pose is then finished on a copy, compared pixel by pixel, and cut to a tile
 * rectangle. The poses of one face and feature share a mask of changed pixels, so all of them must
 * be rendered before the first is cut.
 */
#include "Frames.h"

#include <algorithm>
#include <stdexcept>

#include "Palette.h"

namespace gendemo {

namespace {

// One painted pose, kept until the mask of its whole set is complete and it can be cut.
struct Render {
    Canvas canvas;
    Box changed;  // pixels that differ from the base picture
};

// A feature region of one slot, with what lies below the slot's face
// painted once for all its poses.
struct Region {
    Box box;
    Canvas below;
};

// The extra 8 pixels on each side give RequireInside room to tell a change that fits from one that
// was cut off. Clipping to the picture comes last, so growth and alignment can't leave the region
// outside it.
Region MakeRegion(const Scene& scene, std::size_t slot, const Box& area, const Box& picture) {
    const Box box = area.Grown(8).TileAligned().Intersect(picture);
    Region r{box, Canvas(box)};
    RenderBelowFace(r.below, scene, slot);
    return r;
}

// Paints the region with slot `slot` in `pose` and the others as in the base
// picture, and marks in `mask` where that differs from the base picture.
Render RenderPose(const Scene& scene, const Canvas& base, const Region& reg, std::size_t slot,
                  const Pose& pose, std::vector<std::uint8_t>& mask) {
    const Box& region = reg.box;
    // Starting from a copy keeps reg.below unpainted for the next pose. Those layers plus the face
    // and what lies above must give the same pixels as RenderScene for a resting pose, otherwise
    // differences unrelated to the pose would be marked.
    Render r{reg.below, Box{}};
    RenderFaceAndAbove(r.canvas, scene, slot, pose);
    for (int y = region.y0; y < region.y1; ++y) {
        for (int x = region.x0; x < region.x1; ++x) {
            if (r.canvas.At(x, y) != base.At(x, y)) {
                r.changed = r.changed.Unite(Box{x, y, x + 1, y + 1});
                // The mask is row by row and relative to the region: with a corner at (16, 8) and
                // a width of 40, pixel (18, 10) is entry 2 * 40 + 2 = 82. Entries are only ever
                // set here, so marks from earlier poses stay.
                mask[static_cast<std::size_t>((y - region.y0) * region.Width() + (x - region.x0))] =
                    1;
            }
        }
    }
    return r;
}

// The feature regions are generous guesses; a change that reaches their
// edge (where that is not the picture's edge) means the guess was wrong.
void RequireInside(const Box& changed, const Box& region, const Box& picture, const char* what) {
    if (changed.Empty())
        return;
    // If the region starts at x 16 inside the picture, a change starting at 17 passes and one at
    // 16 throws, since it may continue unseen to the left. At the picture's own edge there is
    // nothing further to miss.
    const bool ok = (changed.x0 > region.x0 || region.x0 == picture.x0) &&
                    (changed.y0 > region.y0 || region.y0 == picture.y0) &&
                    (changed.x1 < region.x1 || region.x1 == picture.x1) &&
                    (changed.y1 < region.y1 || region.y1 == picture.y1);
    if (!ok) {
        throw std::logic_error(std::string(what) + " changes reach the edge of their region");
    }
}

// Pixels marked by any pose of the set are written even where this pose equals the base, so a
// frame also replaces what another frame left at those places within its rectangle. Unmarked
// pixels get the transparent index.
std::vector<std::uint8_t> Cut(const Render& r, const std::vector<std::uint8_t>& mask,
                              const Box& region, const Box& rect) {
    // The mask and canvas cover just the region, so a rectangle reaching beyond it would be read
    // out of bounds.
    if (rect.Intersect(region).Width() != rect.Width() ||
        rect.Intersect(region).Height() != rect.Height()) {
        throw std::logic_error("frame rectangle outside its region");
    }
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(rect.Width() * rect.Height()));
    for (int y = rect.y0; y < rect.y1; ++y) {
        for (int x = rect.x0; x < rect.x1; ++x) {
            const bool on = mask[static_cast<std::size_t>((y - region.y0) * region.Width() +
                                                          (x - region.x0))] != 0;
            const int v = on ? r.canvas.At(x, y) : pal::kReserved;
            if (on && v == pal::kReserved) {
                throw std::logic_error("a painter used the transparent index");
            }
            out.push_back(static_cast<std::uint8_t>(v));
        }
    }
    return out;
}

FaceFrames CutFace(const Scene& scene, const Canvas& base, std::size_t slot, int face,
                   const FacePlan& plan, const Region& eyeReg, const Region& mouthReg) {
    const Look& look = scene.cast[slot];
    const Box picture = base.Area();
    FaceFrames ff;

    // Eyes: one rectangle around everything any eye frame of the face changes.
    const Box& eyeRegion = eyeReg.box;
    std::vector<std::uint8_t> eyeMask(
        static_cast<std::size_t>(eyeRegion.Width() * eyeRegion.Height()), 0);
    std::vector<Render> eyes;
    Box eyeChanged;
    for (int k = 0; k < plan.eyes; ++k) {
        // Only the eye fields are set; the mouth keeps the defaults also used for the base
        // picture, so it adds no changes of its own.
        Pose pose;
        pose.eyeFace = face;
        pose.eyeOpen = EyeOpenness(k, plan.eyes);
        eyes.push_back(RenderPose(scene, base, eyeReg, slot, pose, eyeMask));
        eyeChanged = eyeChanged.Unite(eyes.back().changed);
    }
    RequireInside(eyeChanged, eyeRegion, picture, "eye");
    // With no eye frames, or none that differ from the base, there is no changed box, and the
    // eyes' core area supplies a position and size instead.
    const Box eyeRect = eyeChanged.Empty() ? EyesCore(look).Intersect(picture).TileAligned()
                                           : eyeChanged.TileAligned();
    ff.eyeX = eyeRect.x0 / 8;
    ff.eyeY = eyeRect.y0 / 8;
    ff.eyeW = eyeRect.Width() / 8;
    ff.eyeH = eyeRect.Height() / 8;
    for (const Render& r : eyes) {
        ff.eyeFrames.push_back(Cut(r, eyeMask, eyeRegion, eyeRect));
    }

    // Mouths: a shared top-left corner, and each frame just as big as its own changes.
    const Box& mouthRegion = mouthReg.box;
    std::vector<std::uint8_t> mouthMask(
        static_cast<std::size_t>(mouthRegion.Width() * mouthRegion.Height()), 0);
    std::vector<Render> mouths;
    std::vector<Box> extents;
    // This value survives only when the plan has no mouth frames; otherwise the first extent
    // replaces it, so the anchor doesn't widen the shared corner needlessly.
    Box corner = MouthAnchor(look).Intersect(picture).TileAligned();
    for (int k = 0; k < plan.mouths; ++k) {
        Pose pose;
        pose.mouthFace = face;
        pose.mouthOpen = MouthOpenness(k, plan.mouths);
        mouths.push_back(RenderPose(scene, base, mouthReg, slot, pose, mouthMask));
        RequireInside(mouths.back().changed, mouthRegion, picture, "mouth");
        const Box& c = mouths.back().changed;
        extents.push_back((c.Empty() ? MouthAnchor(look).Intersect(picture) : c).TileAligned());
        corner = k == 0 ? extents.back() : corner.Unite(extents.back());
    }
    ff.mouthX = corner.x0 / 8;
    ff.mouthY = corner.y0 / 8;
    for (int k = 0; k < plan.mouths; ++k) {
        const Box& e = extents[static_cast<std::size_t>(k)];
        // The corner is final only after all extents are known. Extents (16, 24)-(40, 40) and (8,
        // 24)-(32, 48) share corner (8, 24), giving frames of 4 by 2 and 3 by 3 tiles.
        const Box rect{corner.x0, corner.y0, e.x1, e.y1};
        ff.mouthSizes.emplace_back(rect.Width() / 8, rect.Height() / 8);
        ff.mouthFrames.push_back(
            Cut(mouths[static_cast<std::size_t>(k)], mouthMask, mouthRegion, rect));
    }
    return ff;
}

}  // namespace

PictureData PaintPicture(const Scene& scene, const std::vector<SlotPlan>& plan) {
    if (plan.size() != scene.cast.size()) {
        throw std::invalid_argument("one slot plan per character expected");
    }
    PictureData pic;
    // The division drops remainders, so width and height must be multiples of 8: at 100 by 80 the
    // tile counts cover 7680 pixels while the base has 8000, and CharacterFile throws on that
    // mismatch.
    pic.tilesWide = scene.width / 8;
    pic.tilesHigh = scene.height / 8;
    Canvas base(Box{0, 0, scene.width, scene.height});
    const std::vector<Pose> rest(scene.cast.size());
    RenderScene(base, scene, rest);
    pic.base = base.Pixels();
    for (std::size_t s = 0; s < plan.size(); ++s) {
        const Region eyes = MakeRegion(scene, s, EyeArea(scene.cast[s]), base.Area());
        const Region mouths = MakeRegion(scene, s, MouthArea(scene.cast[s]), base.Area());
        // A slot is added even when its plan has no faces, which keeps slot numbers equal to cast
        // positions.
        pic.slots.emplace_back();
        for (std::size_t f = 0; f < plan[s].size(); ++f) {
            pic.slots.back().push_back(
                CutFace(scene, base, s, static_cast<int>(f), plan[s][f], eyes, mouths));
        }
    }
    return pic;
}

}  // namespace gendemo
