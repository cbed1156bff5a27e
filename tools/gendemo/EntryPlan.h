// The 147 entries of the demo catalog: what each entry shows and which
// layout features it exercises.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Frames.h"
#include "Palette.h"

namespace gendemo {

inline constexpr int kEntryCount = 147;

struct EntryPlan {
    std::string file;  // EntryFile, at most 12 bytes
    std::string name;  // EntryName in Shift-JIS, at most 16 bytes
    int tilesWide = 24, tilesHigh = 24;
    int baseTiles = 0;  // as written to the catalog
    std::vector<SlotPlan> slots;
    std::uint64_t seed = 0;  // of the scene
    PaletteTheme theme;
    // Shows exactly the picture of that entry: same file, same layout record.
    int sameAs = -1;
    // That entry's picture and layout under this entry's palette, in a file of its own.
    int recolourOf = -1;
};

std::vector<EntryPlan> DemoEntries();

}  // namespace gendemo
