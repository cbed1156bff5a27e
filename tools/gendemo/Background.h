// Backgrounds of the demo pictures, drawn with the four background ramps.
#pragma once

#include <cstdint>

#include "Canvas.h"

namespace gendemo {

enum class BackdropKind { Sky, Stripes, Dots, Glow, Room, Diamonds };
inline constexpr int kBackdropKinds = 6;

struct Backdrop {
    BackdropKind kind = BackdropKind::Sky;
    std::uint64_t seed = 0;
    bool mirrored = false;
};

// Fills the whole canvas; `width` and `height` are those of the picture.
void DrawBackdrop(Canvas& canvas, const Backdrop& backdrop, int width, int height);

}  // namespace gendemo
