/*
 * Picks a whole picture's contents from one seed and paints them back to front. MakeScene fills a
 * Scene with plain numbers and draws nothing; the render functions then read it without changing
 * it, so one scene can be painted again with other poses. Layers are the backdrop first, then the
 * cast in slot order, so a later character covers an earlier one where they overlap.
 * RenderBelowFace followed by RenderFaceAndAbove on the same canvas and slot splits that sequence
 * at one character's face.
 */
#include "Scene.h"

#include <algorithm>
#include <stdexcept>

#include "Palette.h"
#include "Rng.h"

namespace gendemo {

// Every value comes from one generator in a fixed order, so adding, removing or moving a draw
// changes everything picked after it for the same seed.
Scene MakeScene(int tilesWide, int tilesHigh, int characters, std::uint64_t seed) {
    Rng rng(seed);
    Scene scene;
    scene.width = tilesWide * 8;
    scene.height = tilesHigh * 8;
    scene.backdrop.kind = static_cast<BackdropKind>(rng.Below(kBackdropKinds));
    scene.backdrop.seed = rng.Next();
    scene.backdrop.mirrored = rng.Percent(50);

    const double w = scene.width, h = scene.height;
    const double slotW = characters > 0 ? w / characters : w;
    int previousHair = -1;
    for (int i = 0; i < characters; ++i) {
        Look look;
        // The narrower limit wins: at 640x480, three characters get min(64, 98.4) = 64 before the
        // random factor, one character gets min(192, 98.4) = 98.4.
        look.rx = std::min(0.30 * slotW, 0.205 * h) * rng.Range(0.93, 1.03);
        look.ry = look.rx * 1.12;
        look.cx = (i + 0.5) * slotW + slotW * rng.Range(-0.04, 0.04);
        // Head near the top, unless the picture is tall for the head: then
        // lower, so that about three head heights of body show below it.
        look.cy = std::max(0.05 * h + 1.32 * look.rx, h - 3.2 * look.ry) + h * rng.Range(0.0, 0.04);
        static constexpr int kSkinPicks[] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 3};
        look.skin = rng.Pick(kSkinPicks);
        // Redraws until the hair differs from the left neighbour's; characters further apart may
        // still match. The starting value -1 equals no colour, so the first character takes its
        // first draw.
        do {
            look.hair = rng.Below(pal::kHairColours);
        } while (look.hair == previousHair);
        previousHair = look.hair;
        look.iris = rng.Below(pal::kIrisColours);
        look.cloth = rng.Below(pal::kClothColours);
        do {
            look.accent = rng.Below(pal::kClothColours);
        } while (look.accent == look.cloth);
        look.hairStyle = static_cast<HairStyle>(rng.Below(5));
        look.collar = static_cast<Collar>(rng.Below(4));
        look.accessory =
            rng.Percent(40) ? Accessory::None : static_cast<Accessory>(rng.Between(1, 3));
        look.mirrored = rng.Percent(50);
        scene.cast.push_back(look);
    }
    return scene;
}

void RenderScene(Canvas& canvas, const Scene& scene, std::span<const Pose> poses) {
    if (poses.size() != scene.cast.size()) {
        throw std::invalid_argument("one pose per character expected");
    }
    DrawBackdrop(canvas, scene.backdrop, scene.width, scene.height);
    for (std::size_t i = 0; i < scene.cast.size(); ++i) {
        DrawCharacter(canvas, scene.cast[i], poses[i]);
    }
}

// The characters before the slot are painted whole in the default pose, since they lie beneath it.
// The slot must be a valid index into the cast.
void RenderBelowFace(Canvas& canvas, const Scene& scene, std::size_t slot) {
    DrawBackdrop(canvas, scene.backdrop, scene.width, scene.height);
    for (std::size_t i = 0; i < slot; ++i) {
        DrawCharacter(canvas, scene.cast[i], Pose{});
    }
    DrawBelowFace(canvas, scene.cast[slot]);
}

// Paints no backdrop, so the canvas must already hold the result of RenderBelowFace for the same
// slot.
void RenderFaceAndAbove(Canvas& canvas, const Scene& scene, std::size_t slot, const Pose& pose) {
    DrawFaceAndAbove(canvas, scene.cast[slot], pose);
    for (std::size_t i = slot + 1; i < scene.cast.size(); ++i) {
        DrawCharacter(canvas, scene.cast[i], Pose{});
    }
}

}  // namespace gendemo
