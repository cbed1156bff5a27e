// Byte layouts of the character files and of the catalog.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Frames.h"

namespace gendemo {

inline constexpr std::size_t kCatalogRecordSize = 30;
inline constexpr std::size_t kFileNameField = 12;
inline constexpr std::size_t kDisplayNameField = 16;
inline constexpr std::size_t kGameHeaderSize = 1040;

// The layout record of a picture: sizes, counts and frame rectangles.
std::vector<std::uint8_t> LayoutRecord(const PictureData& picture, int baseTiles);

// A whole character file: a made-up game header, the palette (big-endian
// colour words), the base picture, the unused rest of a larger base area
// filled with junk, then every frame in slot, face, eyes-then-mouths order.
std::vector<std::uint8_t> CharacterFile(const PictureData& picture,
                                        const std::array<std::uint16_t, 256>& palette,
                                        int baseTiles, std::uint64_t junkSeed);

}  // namespace gendemo
