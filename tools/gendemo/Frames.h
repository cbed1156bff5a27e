// Cutting a scene into what a character file stores: the base picture and,
// per character and face, the eye and mouth overlay frames with their tile
// rectangles.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Scene.h"

namespace gendemo {

struct FacePlan {
    int eyes = 1;    // eye frames, 0..6
    int mouths = 1;  // mouth frames, 0..6
};

using SlotPlan = std::vector<FacePlan>;

struct FaceFrames {
    // Tiles. All eye frames share one rectangle; the mouth frames share the
    // top-left corner and have a size each.
    int eyeX = 0, eyeY = 0, eyeW = 1, eyeH = 1;
    int mouthX = 0, mouthY = 0;
    std::vector<std::pair<int, int>> mouthSizes;
    // One byte per pixel, rows top first; 0 lets the picture below show.
    std::vector<std::vector<std::uint8_t>> eyeFrames, mouthFrames;
};

struct PictureData {
    int tilesWide = 0, tilesHigh = 0;
    std::vector<std::uint8_t> base;  // rows top first
    std::vector<std::vector<FaceFrames>> slots;
};

// Paints the base picture (every character with face 0, open eyes, closed
// mouth) and the frames the plan asks for. Each frame holds exactly the pixels
// that some frame of its kind and face changes, so drawing it over the base
// picture, or over another frame of the same face, shows the painted pose.
PictureData PaintPicture(const Scene& scene, const std::vector<SlotPlan>& plan);

}  // namespace gendemo
