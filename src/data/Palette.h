// Colour words of the character files.
#pragma once

#include <cstdint>

#include "dib/Image.h"

namespace pelmora {

// A 5-bit level to 8 bits, rounded down: 1 -> 8, 16 -> 131, 31 -> 255.
constexpr uint8_t Expand5(unsigned v) {
    return static_cast<uint8_t>((v & 31u) * 255u / 31u);
}

// A colour word: bit 15 ignored, bits 14-10 blue, 9-5 green, 4-0 red.
constexpr Rgb ColourWordToRgb(uint16_t word) {
    return {Expand5(word), Expand5(word >> 5), Expand5(word >> 10)};
}

}  // namespace pelmora
