/*
 * Answers lookups into a loaded entry: its faces, its frame counts and the pixels of its overlay
 * frames. Face and FaceCount check against the entry's own counts, while frames are found through
 * offset tables into one shared block. With no entry loaded, they give null, 0 or an empty span.
 */
#include "data/Portrait.h"

namespace pelmora {

bool Portrait::InRange(int slot, int face, int frame) {
    return slot >= 0 && slot < kMaxSlots && face >= 0 && face < kMaxFaces && frame >= 0 &&
           frame < kMaxFrames;
}

// The pointer leads into this Portrait's own layout, so it lasts no longer than the object.
const FaceRecord* Portrait::Face(int slot, int face) const {
    if (!loaded_ || slot < 0 || slot >= layout_.Slots()) {
        return nullptr;
    }
    const FaceTable& table = layout_.faceTables[static_cast<size_t>(slot)];
    if (face < 0 || face >= table.Count()) {
        return nullptr;
    }
    return &table.faces[static_cast<size_t>(face)];
}

int Portrait::FaceCount(int slot) const {
    if (!loaded_ || slot < 0 || slot >= layout_.Slots()) {
        return 0;
    }
    return layout_.faceTables[static_cast<size_t>(slot)].Count();
}

int Portrait::EyeCount(int slot, int face) const {
    const FaceRecord* r = Face(slot, face);
    return r ? r->Eyes() : 0;
}

int Portrait::MouthCount(int slot, int face) const {
    const FaceRecord* r = Face(slot, face);
    return r ? r->MouthFrames() : 0;
}

std::span<const uint8_t> Portrait::FrameSpan(const FrameRefs& refs, int slot, int face,
                                             int frame) const {
    // Only the array bounds are checked; a place the entry does not use has size 0 and gives an
    // empty span.
    if (!loaded_ || !InRange(slot, face, frame)) {
        return {};
    }
    const FrameRef& ref = refs[slot][face][frame];
    return std::span<const uint8_t>(frameData_).subspan(ref.offset, ref.size);
}

std::span<const uint8_t> Portrait::EyeFrame(int slot, int face, int frame) const {
    return FrameSpan(eyeFrames_, slot, face, frame);
}

std::span<const uint8_t> Portrait::MouthFrame(int slot, int face, int frame) const {
    return FrameSpan(mouthFrames_, slot, face, frame);
}

}  // namespace pelmora
