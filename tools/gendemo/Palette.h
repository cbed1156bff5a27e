// The 256-colour palette of the demo pictures: fixed index ranges for every
// kind of colour, so the painters work with indices and a palette theme
// decides the actual colours of one character file.
#pragma once

#include <array>
#include <cstdint>

namespace gendemo {

namespace pal {

// Index 0 is transparent in eye and mouth frames, so no painter ever uses it.
inline constexpr int kReserved = 0;
inline constexpr int kOutline = 1;
inline constexpr int kWhite = 2;
inline constexpr int kGrey = 3;  // 7 greys, dark to light
inline constexpr int kMouthDark = 10;
inline constexpr int kMouthRed = 11;
inline constexpr int kTongue = 12;
inline constexpr int kLip = 13;
inline constexpr int kTeeth = 14;
inline constexpr int kTeethShade = 15;
inline constexpr int kBlush = 16;  // 4 pinks, light to deep
inline constexpr int kEyeWhite = 20;
inline constexpr int kEyeShadow = 21;
inline constexpr int kTearLight = 22;
inline constexpr int kTearDeep = 23;

inline constexpr int kSkinTones = 4, kSkinShades = 6;
inline constexpr int kHairColours = 8, kHairShades = 8;
inline constexpr int kIrisColours = 8, kIrisShades = 4;
inline constexpr int kClothColours = 8, kClothShades = 6;
inline constexpr int kBackRamps = 4, kBackShades = 16;

// Shade 0 is the darkest of every ramp.
constexpr int Skin(int tone, int shade) {
    return 24 + tone * kSkinShades + shade;
}
constexpr int Hair(int colour, int shade) {
    return 48 + colour * kHairShades + shade;
}
constexpr int Iris(int colour, int shade) {
    return 112 + colour * kIrisShades + shade;
}
constexpr int Cloth(int colour, int shade) {
    return 144 + colour * kClothShades + shade;
}
constexpr int Back(int ramp, int shade) {
    return 192 + ramp * kBackShades + shade;
}

static_assert(Skin(kSkinTones, 0) == Hair(0, 0));
static_assert(Hair(kHairColours, 0) == Iris(0, 0));
static_assert(Iris(kIrisColours, 0) == Cloth(0, 0));
static_assert(Cloth(kClothColours, 0) == Back(0, 0));
static_assert(Back(kBackRamps, 0) == 256);

}  // namespace pal

// What one character file's palette looks like. The painters' index choices
// stay the same; a theme with other rotations recolours a picture.
struct PaletteTheme {
    std::array<int, pal::kBackRamps> backRamps{0, 1, 2, 3};  // picks of the background ramps
    int hairRotation = 0;
    int clothRotation = 0;
    int irisRotation = 0;
};

// Number of background ramps a theme can pick from.
int BackRampChoices();

// 256 colour words: bits 14–10 blue, 9–5 green, 4–0 red.
std::array<std::uint16_t, 256> BuildPalette(const PaletteTheme& theme);

}  // namespace gendemo
