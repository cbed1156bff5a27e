// An entry as its character file holds it: the layout, the palette, the base
// picture and the frame store. The value does not change once read
// (ReadPortrait, data/PortraitReader.h); pictures are composed from it
// (data/Compose.h).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base/UnsetVector.h"
#include "data/Layout.h"
#include "dib/Image.h"

namespace pelmora {

class CharFileReader;

inline constexpr int kPaletteColours = 256;

class Portrait {
  public:
    // Holds no entry.
    Portrait() = default;

    bool Loaded() const { return loaded_; }
    const Layout& layout() const { return layout_; }
    int Width() const { return loaded_ ? layout_.Width() : 0; }
    int Height() const { return loaded_ ? layout_.Height() : 0; }

    // Counts for the control panel, 0 where there is nothing.
    int FaceCount(int slot) const;
    int EyeCount(int slot, int face) const;
    int MouthCount(int slot, int face) const;
    const FaceRecord* Face(int slot, int face) const;

    // The entry's kPaletteColours colours; none while no entry is held.
    std::span<const Rgb> Palette() const {
        return loaded_ ? std::span<const Rgb>(palette_) : std::span<const Rgb>();
    }
    // The base picture, rows top-down.
    std::span<const uint8_t> BaseBits() const { return baseBits_; }

    // Overlay images of the frame store, rows top-down; empty where there is none.
    std::span<const uint8_t> EyeFrame(int slot, int face, int frame) const;
    std::span<const uint8_t> MouthFrame(int slot, int face, int frame) const;

  private:
    friend class CharFileReader;

    // A frame's place in frameData_.
    struct FrameRef {
        uint32_t offset = 0;
        uint32_t size = 0;
    };
    using FrameRefs =
        std::array<std::array<std::array<FrameRef, kMaxFrames>, kMaxFaces>, kMaxSlots>;

    static bool InRange(int slot, int face, int frame);
    std::span<const uint8_t> FrameSpan(const FrameRefs& refs, int slot, int face, int frame) const;

    Layout layout_{};
    bool loaded_ = false;
    std::array<Rgb, kPaletteColours> palette_{};
    UnsetVector<uint8_t> baseBits_;
    UnsetVector<uint8_t> frameData_;  // every frame of the entry, one after the other
    FrameRefs eyeFrames_{};
    FrameRefs mouthFrames_{};
};

}  // namespace pelmora
