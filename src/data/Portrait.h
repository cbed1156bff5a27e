// Everything of the loaded entry: the composed picture, the base picture, the
// frame store and the layout, plus the composer that draws the chosen faces into
// the picture.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <span>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "data/Catalog.h"
#include "data/Layout.h"
#include "dib/Image.h"

namespace pelmora {

// Where a character file keeps its palette (256 colour words) and its base picture.
inline constexpr int kPaletteOffset = 1040;
inline constexpr int kPaletteColours = 256;
inline constexpr int kBaseOffset = 1552;

// The face, eye frame and mouth frame chosen for one slot.
struct SlotChoice {
    int face = 0;
    int eye = 0;
    int mouth = 0;
};
using Choice = std::array<SlotChoice, kMaxSlots>;

class Portrait {
  public:
    Portrait();

    // Told the entry's layout as soon as it has been read, before the character
    // file is opened.
    using LayoutRead = std::function<void(const Layout&)>;

    // Loads an entry: frees the previous one, reads the layout from the catalog,
    // then palette, base picture and frames from the entry's character file in
    // `folder`. On any failure the state is left Empty and the error is rethrown.
    void LoadEntry(Catalog& catalog, int entry, const std::filesystem::path& folder,
                   const LayoutRead& layoutRead = {});
    // The same with the character file given as a stream.
    void LoadEntry(Catalog& catalog, int entry, std::istream& charFile);
    // Frees everything of the loaded entry.
    void Clear();

    bool Loaded() const { return loaded_; }
    const Layout& layout() const { return layout_; }
    int Width() const { return loaded_ ? layout_.Width() : 0; }
    int Height() const { return loaded_ ? layout_.Height() : 0; }

    // Counts for the control panel, 0 where there is nothing.
    int FaceCount(int slot) const;
    int EyeCount(int slot, int face) const;
    int MouthCount(int slot, int face) const;
    const FaceRecord* Face(int slot, int face) const;

    // The composed picture: 8 bits per pixel, the entry's palette; empty while
    // no entry is loaded. Where a character file is cut short inside its
    // palette, the colours it lacks stay those of the entry before.
    const Image& Picture() const { return picture_; }
    // The base picture, rows top-down.
    const std::vector<uint8_t>& BaseBits() const { return baseBits_; }

    // Overlay images of the frame store, rows top-down; empty where there is none.
    std::span<const uint8_t> EyeFrame(int slot, int face, int frame) const;
    std::span<const uint8_t> MouthFrame(int slot, int face, int frame) const;

    // Rebuilds the picture from the base picture and the choice of every slot.
    void ComposeImage(const Choice& choice);
    // Draws one eye frame of a slot's face over the picture as it stands.
    void ComposeEyes(int slot, int face, int frame);

  private:
    // A frame's place in frameData_.
    struct FrameRef {
        uint32_t offset = 0;
        uint32_t size = 0;
    };
    using FrameRefs =
        std::array<std::array<std::array<FrameRef, kMaxFrames>, kMaxFaces>, kMaxSlots>;

    static bool InRange(int slot, int face, int frame);
    std::span<const uint8_t> FrameSpan(const FrameRefs& refs, int slot, int face, int frame) const;
    template <typename ReadFn>
    void Load(Catalog& catalog, int entry, const LayoutRead& layoutRead, ReadFn read);
    // The steps of reading a character file, in the order they run.
    // `name` is the file's name for the messages.
    void ReadCharFile(std::istream& in, const std::string& name);
    static uint64_t StreamSize(std::istream& in);
    uint64_t PlanFrames();
    // The part of the layout a file of `fileSize` bytes ends in.
    CutShort WhereItEnds(uint64_t fileSize, uint64_t frameStart, uint64_t needed) const;
    void ReadPalette(std::istream& in);
    void ReadBase(std::istream& in, uint64_t baseBytes);
    void ReadFrames(std::istream& in, uint64_t frameStart, uint64_t frameBytes);
    void ReadExactly(std::istream& in, uint64_t offset, std::vector<uint8_t>& into) const;
    void DrawOverlay(std::span<const uint8_t> overlay, const PixelRect& rect);

    Image picture_;
    std::vector<Rgb> palette_;
    Layout layout_{};
    bool loaded_ = false;
    std::vector<uint8_t> baseBits_;
    std::vector<uint8_t> frameData_;  // every frame of the entry, one after the other
    FrameRefs eyeFrames_{};
    FrameRefs mouthFrames_{};
    std::string fileName_;  // of the character file being read
};

}  // namespace pelmora
