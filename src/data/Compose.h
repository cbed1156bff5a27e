// The composer: a pose of a portrait drawn into a picture, the base picture
// with each slot's chosen eye and mouth frames over it.
#pragma once

#include <array>

#include "data/Layout.h"
#include "data/Portrait.h"
#include "dib/Image.h"

namespace pelmora {

// The face, eye frame and mouth frame chosen for one slot.
struct SlotChoice {
    int face = 0;
    int eye = 0;
    int mouth = 0;
};
using Choice = std::array<SlotChoice, kMaxSlots>;

// The picture of a choice: 8 bits per pixel with the entry's palette, the base
// picture, then for each slot its eye frame and its mouth frame, index 0
// transparent. Choices outside the counts draw nothing. An empty picture when
// the portrait holds no entry.
Image Compose(const Portrait& portrait, const Choice& choice);
// The same into `picture`, whose pixels are reused when it has the
// portrait's size and depth already.
void Compose(const Portrait& portrait, const Choice& choice, Image& picture);

// Draws one eye frame of a slot's face over `picture` as it stands, a picture
// composed from `portrait`; nothing on a picture of another size.
void DrawEyes(Image& picture, const Portrait& portrait, int slot, int face, int frame);

}  // namespace pelmora
