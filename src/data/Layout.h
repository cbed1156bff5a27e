// The layout of one catalog entry: picture size, slots, faces and their overlays.
#pragma once

#include <array>
#include <cstdint>

namespace pelmora {

inline constexpr int kMaxSlots = 3;
inline constexpr int kMaxFaces = 16;
inline constexpr int kMaxFrames = 6;
inline constexpr int kTile = 8;

struct MouthSize {
    int8_t MouthWide = 0;
    int8_t MouthHigh = 0;
};

// One face block as it stands in the catalog: eight signed bytes in file order,
// then room for the size pair of each mouth frame.
struct FaceRecord {
    int8_t EyeWide = 0;
    int8_t EyeHigh = 0;
    int8_t EyeX = 0;
    int8_t EyeY = 0;
    int8_t EyeCount = 0;
    int8_t MouthCount = 0;
    int8_t MouthX = 0;
    int8_t MouthY = 0;
    std::array<MouthSize, kMaxFrames> Mouths{};

    // Counts as the program uses them: a signed count of 0 or less means none.
    int Eyes() const { return EyeCount > 0 ? EyeCount : 0; }
    int MouthFrames() const { return MouthCount > 0 ? MouthCount : 0; }
};

struct FaceTable {
    int16_t FaceCount = 0;
    std::array<FaceRecord, kMaxFaces> Faces{};

    int Count() const { return FaceCount > 0 ? FaceCount : 0; }
};

using FaceTables = std::array<FaceTable, kMaxSlots>;

// The layout fields of the loaded entry.
struct Layout {
    int8_t TilesWide = 0;
    int8_t TilesHigh = 0;
    int16_t CharCount = 0;
    int16_t BaseTiles = 0;
    pelmora::FaceTables FaceTables{};

    int Slots() const { return CharCount > 0 ? CharCount : 0; }
    int Width() const { return TilesWide * kTile; }
    int Height() const { return TilesHigh * kTile; }
};

// A rectangle in pixels, x from the picture's left edge and y from its top edge.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
};

PixelRect EyeRect(const FaceRecord& face);
PixelRect MouthRect(const FaceRecord& face, int frame);

// The parts of CheckLayout, for a reader that checks counts as it meets them:
// the picture size and slot count, a slot's face count, a face's frame counts.
void CheckPicture(const Layout& layout, int entry);
void CheckFaceCount(int16_t faceCount, int entry, int slot);
void CheckFrameCounts(const FaceRecord& face, int entry, int slot, int faceIndex);

// Throws BadEntryError when the layout is beyond what the program can hold or
// when an overlay reaches outside the picture. `entry` names the entry in the message.
void CheckLayout(const Layout& layout, int entry);

}  // namespace pelmora
