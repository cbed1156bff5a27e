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
    int8_t mouthWide = 0;
    int8_t mouthHigh = 0;

    bool operator==(const MouthSize&) const = default;
};

// One face block as it stands in the catalog: eight signed bytes in file order,
// then room for the size pair of each mouth frame.
struct FaceRecord {
    int8_t eyeWide = 0;
    int8_t eyeHigh = 0;
    int8_t eyeX = 0;
    int8_t eyeY = 0;
    int8_t eyeCount = 0;
    int8_t mouthCount = 0;
    int8_t mouthX = 0;
    int8_t mouthY = 0;
    std::array<MouthSize, kMaxFrames> mouths{};

    // Counts as the program uses them: a signed count of 0 or less means none.
    int Eyes() const { return eyeCount > 0 ? eyeCount : 0; }
    int MouthFrames() const { return mouthCount > 0 ? mouthCount : 0; }

    bool operator==(const FaceRecord&) const = default;
};

struct FaceTable {
    int16_t faceCount = 0;
    std::array<FaceRecord, kMaxFaces> faces{};

    int Count() const { return faceCount > 0 ? faceCount : 0; }

    bool operator==(const FaceTable&) const = default;
};

using FaceTables = std::array<FaceTable, kMaxSlots>;

// The layout fields of the loaded entry.
struct Layout {
    int8_t tilesWide = 0;
    int8_t tilesHigh = 0;
    int16_t charCount = 0;
    int16_t baseTiles = 0;
    pelmora::FaceTables faceTables{};

    int Slots() const { return charCount > 0 ? charCount : 0; }
    int Width() const { return tilesWide * kTile; }
    int Height() const { return tilesHigh * kTile; }

    bool operator==(const Layout&) const = default;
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
// The smallest rectangle that holds both; an empty one adds nothing.
PixelRect Union(const PixelRect& a, const PixelRect& b);

// The parts of CheckLayout, for a reader that checks counts as it meets them:
// the picture size and slot count, a slot's face count, a face's frame counts.
void CheckPicture(const Layout& layout, int entry);
void CheckFaceCount(int16_t faceCount, int entry, int slot);
void CheckFrameCounts(const FaceRecord& face, int entry, int slot, int faceIndex);

// Throws BadEntryError when the layout is beyond what the program can hold or
// when an overlay reaches outside the picture. `entry` names the entry in the message.
void CheckLayout(const Layout& layout, int entry);

}  // namespace pelmora
