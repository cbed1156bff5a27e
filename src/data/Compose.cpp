/*
 * Builds a posed picture by copying the portrait's base pixels and then laying the chosen overlays
 * on top, slot by slot. Both the full composition and the eyes-only drawing end in the same
 * overlay routine, which writes palette indexes straight into the picture's rows. Eyes-only
 * drawing restores nothing underneath, so what a transparent pixel shows is whatever was there
 * before.
 */
#include "data/Compose.h"

#include <algorithm>
#include <span>

namespace pelmora {

namespace {

bool Fits(const Image& picture, const Portrait& portrait) {
    return picture.Width() == portrait.Width() && picture.Height() == portrait.Height() &&
           picture.BitCount() == 8;
}

void DrawOverlay(Image& picture, std::span<const uint8_t> overlay, const PixelRect& rect) {
    // Frames exist only for faces whose overlays lie inside the picture; an overlay
    // that does not match its rectangle draws nothing.
    if (rect.Empty() ||
        overlay.size() != static_cast<size_t>(rect.w) * static_cast<size_t>(rect.h)) {
        return;
    }
    for (int r = 0; r < rect.h; ++r) {
        const uint8_t* src = overlay.data() + static_cast<size_t>(r) * static_cast<size_t>(rect.w);
        uint8_t* dst = picture.Row(rect.y + r) + static_cast<size_t>(rect.x);
        for (size_t c = 0; c < static_cast<size_t>(rect.w); ++c) {
            const uint8_t v = src[c];
            dst[c] = v != 0 ? v : dst[c];
        }
    }
}

}  // namespace

Image Compose(const Portrait& portrait, const Choice& choice) {
    Image picture;
    Compose(portrait, choice, picture);
    return picture;
}

void Compose(const Portrait& portrait, const Choice& choice, Image& picture) {
    if (!portrait.Loaded()) {
        picture = {};
        return;
    }
    // The base bits are copied in storage order below, so a picture stored the other way up is
    // replaced, not reused. A reused picture also drops the extras it carried.
    if (Fits(picture, portrait) && picture.TopDown()) {
        picture.Extras() = {};
    } else {
        // The base picture fills every row: width and height are whole tiles.
        picture = Image(portrait.Width(), portrait.Height(), 8, kUnsetPixels);
    }
    std::copy(portrait.Palette().begin(), portrait.Palette().end(), picture.Palette().begin());
    std::copy(portrait.BaseBits().begin(), portrait.BaseBits().end(), picture.Pixels().begin());
    for (int s = 0; s < portrait.layout().Slots(); ++s) {
        const SlotChoice& c = choice[static_cast<size_t>(s)];
        // A null face skips this slot only; the other slots are still drawn.
        const FaceRecord* r = portrait.Face(s, c.face);
        if (r == nullptr) {
            continue;
        }
        if (r->Eyes() > 0) {
            DrawOverlay(picture, portrait.EyeFrame(s, c.face, c.eye), EyeRect(*r));
        }
        // A mouth's rectangle depends on its frame, unlike the eyes', so the index is bounded
        // before MouthRect gets it. Drawn second, the mouth wins where both overlays have a
        // nonzero pixel.
        if (r->MouthFrames() > 0 && c.mouth >= 0 && c.mouth < kMaxFrames) {
            DrawOverlay(picture, portrait.MouthFrame(s, c.face, c.mouth), MouthRect(*r, c.mouth));
        }
    }
}

void DrawEyes(Image& picture, const Portrait& portrait, int slot, int face, int frame) {
    const FaceRecord* r = portrait.Face(slot, face);
    if (r != nullptr && r->Eyes() > 0 && Fits(picture, portrait)) {
        DrawOverlay(picture, portrait.EyeFrame(slot, face, frame), EyeRect(*r));
    }
}

}  // namespace pelmora
