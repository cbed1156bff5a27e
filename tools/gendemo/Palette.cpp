/*
 * Builds a 256-entry palette of 15-bit colour words from fixed colour tables and a theme. Colours
 * are mixed as floating-point RGB and reduced to five bits per channel only when stored, so
 * rounding doesn't build up along a ramp. The theme rotates which hair, iris and cloth colours
 * land in which entries and picks the background ramps, while skin and the single-purpose colours
 * stay fixed. Painters can therefore use the same indices under every theme.
 */
#include "Palette.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace gendemo {

namespace {

struct Rgb {
    double r, g, b;  // 0..255
};

// t runs from 0 for a to 1 for b; values outside that range extrapolate, and Word clamps whatever
// leaves 0..255.
Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(const Rgb& c, double r, double g, double b) {
    return {c.r * r, c.g * g, c.b * b};
}

constexpr Rgb kWhiteRgb{255, 255, 255};

// Red takes the low five bits, green the next five and blue bits 10 to 14. For {46, 30, 40} the
// channels round to 6, 4 and 5, giving 0x1486. Without the clamp, a channel above 255 could spill
// into its neighbour's bits.
std::uint16_t Word(const Rgb& c) {
    auto five = [](double v) {
        const double clamped = std::clamp(v, 0.0, 255.0);
        return static_cast<std::uint16_t>(std::floor(clamped * 31.0 / 255.0 + 0.5));
    };
    return static_cast<std::uint16_t>((five(c.b) << 10) | (five(c.g) << 5) | five(c.r));
}

// A ramp through dark, base and light keys, with the base at `baseAt`.
void Ramp(std::array<std::uint16_t, 256>& out, int first, int count, int baseAt, const Rgb& dark,
          const Rgb& base, const Rgb& light) {
    // With 7 entries and baseAt 4, entry 0 is dark, 2 is halfway to base, 4 is base, 5 is halfway
    // to light and 6 is light. baseAt must lie within the ramp for the base to appear; at 0 the
    // dark key goes unused, and at the last entry the light one does.
    for (int i = 0; i < count; ++i) {
        Rgb c;
        if (i <= baseAt) {
            c = Mix(dark, base, baseAt == 0 ? 1.0 : static_cast<double>(i) / baseAt);
        } else {
            c = Mix(base, light, static_cast<double>(i - baseAt) / (count - 1 - baseAt));
        }
        out[static_cast<std::size_t>(first + i)] = Word(c);
    }
}

// Shadows go a little towards violet, lights towards white: it keeps the
// cel shading lively.
void ShadedRamp(std::array<std::uint16_t, 256>& out, int first, int count, int baseAt,
                const Rgb& base, double darkness, double lightness) {
    // Green is cut more than red and blue less, which gives the violet tint. A darkness of 0.28
    // scales the channels by 0.28, 0.238 and 0.388, turning {52, 52, 86} into about {15, 12, 33}.
    const Rgb dark = Scale(base, darkness, darkness * 0.85, darkness * 1.1 + 0.08);
    Ramp(out, first, count, baseAt, dark, base, Mix(base, kWhiteRgb, lightness));
}

constexpr Rgb kSkin[pal::kSkinTones] = {
    {255, 228, 210}, {250, 212, 182}, {226, 174, 132}, {176, 120, 86}};
constexpr Rgb kHair[pal::kHairColours] = {{52, 52, 86},    {126, 82, 52},   {196, 80, 56},
                                          {238, 198, 106}, {240, 150, 184}, {184, 178, 218},
                                          {74, 122, 212},  {76, 160, 118}};
constexpr Rgb kIris[pal::kIrisColours] = {{150, 84, 40},  {48, 110, 222}, {44, 160, 88},
                                          {226, 150, 30}, {146, 80, 206}, {206, 52, 66},
                                          {28, 162, 172}, {112, 124, 146}};
constexpr Rgb kCloth[pal::kClothColours] = {{44, 54, 118},  {204, 54, 66},  {232, 232, 240},
                                            {62, 134, 84},  {64, 64, 76},   {226, 184, 62},
                                            {134, 84, 176}, {112, 172, 232}};

struct BackPair {
    Rgb dark, light;
};
// Themes refer to these rows by position, so inserting or reordering rows changes the look of
// existing themes; appending one doesn't.
constexpr BackPair kBack[] = {
    {{60, 110, 200}, {226, 244, 255}},  // sky
    {{122, 62, 140}, {255, 218, 176}},  // sunset
    {{40, 128, 120}, {222, 255, 236}},  // mint
    {{190, 82, 122}, {255, 236, 242}},  // rose
    {{100, 82, 172}, {242, 232, 255}},  // lavender
    {{170, 112, 42}, {255, 246, 204}},  // honey
    {{22, 26, 72}, {126, 136, 214}},    // night
    {{72, 122, 52}, {232, 250, 204}},   // leaf
    {{212, 122, 92}, {255, 242, 226}},  // peach
    {{72, 82, 104}, {226, 232, 242}},   // slate
};
constexpr int kBackChoices = static_cast<int>(sizeof(kBack) / sizeof(kBack[0]));

}  // namespace

// Valid background choices run from 0 to one less than this; BuildPalette throws for others.
int BackRampChoices() {
    return kBackChoices;
}

std::array<std::uint16_t, 256> BuildPalette(const PaletteTheme& theme) {
    // Entries that nothing below assigns stay 0, which is black.
    std::array<std::uint16_t, 256> p{};
    p[pal::kReserved] = Word({0, 0, 0});
    p[pal::kOutline] = Word({46, 30, 40});
    p[pal::kWhite] = Word(kWhiteRgb);
    for (int i = 0; i < 7; ++i) {
        // Seven steps from 44 to 230, with blue 6 higher for a slightly cool grey.
        const double v = 44 + i * 31;
        p[static_cast<std::size_t>(pal::kGrey + i)] = Word({v, v, v + 6});
    }
    p[pal::kMouthDark] = Word({96, 26, 40});
    p[pal::kMouthRed] = Word({176, 54, 64});
    p[pal::kTongue] = Word({238, 122, 134});
    p[pal::kLip] = Word({150, 62, 62});
    p[pal::kTeeth] = Word({252, 252, 252});
    p[pal::kTeethShade] = Word({212, 206, 224});
    const Rgb blush[4] = {{255, 204, 206}, {250, 172, 182}, {242, 142, 162}, {226, 108, 140}};
    for (int i = 0; i < 4; ++i) {
        p[static_cast<std::size_t>(pal::kBlush + i)] = Word(blush[i]);
    }
    p[pal::kEyeWhite] = Word({252, 252, 255});
    p[pal::kEyeShadow] = Word({204, 204, 228});
    p[pal::kTearLight] = Word({206, 238, 255});
    p[pal::kTearDeep] = Word({112, 182, 242});

    for (int t = 0; t < pal::kSkinTones; ++t) {
        const Rgb& b = kSkin[t];
        const int first = pal::Skin(t, 0);
        // Skin has hand-set factors instead of ShadedRamp: three shadows that keep more red than
        // green or blue, so they turn warmer, then the base at 3 and two tints towards white.
        p[static_cast<std::size_t>(first + 0)] = Word(Scale(b, 0.56, 0.36, 0.38));
        p[static_cast<std::size_t>(first + 1)] = Word(Scale(b, 0.82, 0.64, 0.66));
        p[static_cast<std::size_t>(first + 2)] = Word(Scale(b, 0.94, 0.84, 0.86));
        p[static_cast<std::size_t>(first + 3)] = Word(b);
        p[static_cast<std::size_t>(first + 4)] = Word(Mix(b, kWhiteRgb, 0.35));
        p[static_cast<std::size_t>(first + 5)] = Word(Mix(b, kWhiteRgb, 0.7));
    }
    for (int c = 0; c < pal::kHairColours; ++c) {
        // With 8 colours and a rotation of 3, entry 6 takes row (6 + 3) % 8 = 1. The rotation must
        // not be negative, since % would keep the sign and could index before the table.
        const Rgb& b = kHair[(c + theme.hairRotation) % pal::kHairColours];
        ShadedRamp(p, pal::Hair(c, 0), pal::kHairShades, 4, b, 0.28, 0.72);
    }
    for (int c = 0; c < pal::kIrisColours; ++c) {
        const Rgb& b = kIris[(c + theme.irisRotation) % pal::kIrisColours];
        ShadedRamp(p, pal::Iris(c, 0), pal::kIrisShades, 2, b, 0.34, 0.45);
    }
    for (int c = 0; c < pal::kClothColours; ++c) {
        const Rgb& b = kCloth[(c + theme.clothRotation) % pal::kClothColours];
        ShadedRamp(p, pal::Cloth(c, 0), pal::kClothShades, 3, b, 0.32, 0.55);
    }
    for (int r = 0; r < pal::kBackRamps; ++r) {
        const int pick = theme.backRamps[static_cast<std::size_t>(r)];
        if (pick < 0 || pick >= kBackChoices) {
            throw std::out_of_range("background ramp choice out of range");
        }
        const BackPair& pair = kBack[pick];
        // The middle shade lies 55% of the way to light, not half, so the ramp brightens a little
        // faster in its lower part. For the sky pair that shade is about {151, 184, 230}.
        Ramp(p, pal::Back(r, 0), pal::kBackShades, pal::kBackShades / 2, pair.dark,
             Mix(pair.dark, pair.light, 0.55), pair.light);
    }
    return p;
}

}  // namespace gendemo
