// A demo picture before it is cut into base picture and frames: a backdrop
// and up to three characters.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Background.h"
#include "Character.h"

namespace gendemo {

struct Scene {
    int width = 0, height = 0;  // pixels
    Backdrop backdrop;
    std::vector<Look> cast;  // slot order
};

// A scene of `characters` characters side by side on a picture of the given
// size in tiles; everything else follows from `seed`.
Scene MakeScene(int tilesWide, int tilesHigh, int characters, std::uint64_t seed);

// Paints the scene into the canvas's area, every character in its pose
// (poses[i] for cast[i]).
void RenderScene(Canvas& canvas, const Scene& scene, std::span<const Pose> poses);

// RenderScene in two steps for posing one character while the others keep
// the base pose: first what lies below the character's face, which no pose
// of it changes, then its face and everything above.
void RenderBelowFace(Canvas& canvas, const Scene& scene, std::size_t slot);
void RenderFaceAndAbove(Canvas& canvas, const Scene& scene, std::size_t slot, const Pose& pose);

}  // namespace gendemo
