/*
 * Turns the tile units of an entry's layout into pixel rectangles and refuses layouts the
 * fixed-size tables or the picture cannot hold. CheckLayout runs the smaller checks from the
 * outside in, picture, slot, face, frame, so each count is checked before it serves as a loop
 * bound. A refusal leaves as a BadEntryError wrapping the specific reason.
 */
#include "data/Layout.h"

#include <algorithm>

#include <string>

#include "base/Errors.h"

namespace pelmora {

PixelRect EyeRect(const FaceRecord& face) {
    return {face.eyeX * kTile, face.eyeY * kTile, face.eyeWide * kTile, face.eyeHigh * kTile};
}

// All mouth frames of a face share one position but have their own size. The frame indexes the
// array unchecked, so it must be 0 to kMaxFrames - 1.
PixelRect MouthRect(const FaceRecord& face, int frame) {
    const MouthSize& m = face.mouths[static_cast<size_t>(frame)];
    return {face.mouthX * kTile, face.mouthY * kTile, m.mouthWide * kTile, m.mouthHigh * kTile};
}

namespace {

[[noreturn]] void Refuse(int entry, Message why) {
    throw BadEntryError(Message("entry.unreadable", {entry, std::move(why)}));
}

// An overlay may touch the right and bottom edges: in a picture 80 wide, x 64 with w 16 passes.
bool Inside(const PixelRect& r, const Layout& layout) {
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= layout.Width() && r.y + r.h <= layout.Height();
}

}  // namespace

void CheckPicture(const Layout& layout, int entry) {
    if (layout.tilesWide <= 0 || layout.tilesHigh <= 0) {
        Refuse(entry, Message("layout.picture-size", {layout.tilesWide, layout.tilesHigh}));
    }
    // Only the upper limit matters here; a count of 0 or less passes and Slots() turns it into no
    // slots.
    if (layout.charCount > kMaxSlots) {
        Refuse(entry, Message("layout.too-many-slots", {layout.charCount, kMaxSlots}));
    }
}

void CheckFaceCount(int16_t faceCount, int entry, int slot) {
    if (faceCount <= 0) {
        Refuse(entry, Message("layout.no-faces", {slot + 1}));
    }
    if (faceCount > kMaxFaces) {
        Refuse(entry, Message("layout.too-many-faces", {slot + 1, faceCount, kMaxFaces}));
    }
}

void CheckFrameCounts(const FaceRecord& face, int entry, int slot, int faceIndex) {
    if (face.eyeCount > kMaxFrames) {
        Refuse(entry,
               Message("layout.too-many-eyes", {slot + 1, faceIndex, face.eyeCount, kMaxFrames}));
    }
    if (face.mouthCount > kMaxFrames) {
        Refuse(entry, Message("layout.too-many-mouths",
                              {slot + 1, faceIndex, face.mouthCount, kMaxFrames}));
    }
}

void CheckLayout(const Layout& layout, int entry) {
    CheckPicture(layout, entry);
    for (int s = 0; s < layout.Slots(); ++s) {
        const FaceTable& table = layout.faceTables[static_cast<size_t>(s)];
        // Must come before the face loop, which indexes an array of kMaxFaces by this count.
        CheckFaceCount(table.faceCount, entry, s);
        for (int f = 0; f < table.Count(); ++f) {
            const FaceRecord& face = table.faces[static_cast<size_t>(f)];
            CheckFrameCounts(face, entry, s, f);
            const PixelRect eye = EyeRect(face);
            // Zero-sized overlays pass wherever they are placed, as they cover no pixels.
            if (face.Eyes() > 0 && !eye.Empty() && !Inside(eye, layout)) {
                Refuse(entry, Message("layout.eyes-outside", {s + 1, f}));
            }
            for (int k = 0; k < face.MouthFrames(); ++k) {
                const PixelRect mouth = MouthRect(face, k);
                if (!mouth.Empty() && !Inside(mouth, layout)) {
                    Refuse(entry, Message("layout.mouth-outside", {s + 1, f, k}));
                }
            }
        }
    }
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) {
        return b;
    }
    if (b.Empty()) {
        return a;
    }
    // The size comes from the outer edges: {8, 8, 16, 8} and {16, 0, 16, 16} give {8, 0, 24, 16}.
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

}  // namespace pelmora
