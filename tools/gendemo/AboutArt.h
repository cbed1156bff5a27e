// The artwork of the about box: a 16-colour 256 × 128 Windows bitmap.
#pragma once

#include <cstdint>
#include <vector>

namespace gendemo {

inline constexpr int kAboutWidth = 256;
inline constexpr int kAboutHeight = 128;

// The whole BMP file: file header, info header, 16 colours, 4-bit pixels.
std::vector<std::uint8_t> AboutBitmap();

}  // namespace gendemo
