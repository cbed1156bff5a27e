// The 8-bit pictures the encoder benchmarks run on, as pixel values by
// position: a smooth, portrait-like picture with large flat areas, and
// uniform noise. The whole-process benchmark writes the same pictures to BMP
// files (bench-picture), so both measure the same pixels at any size.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>

namespace pelmora::bench {

// A painted portrait `side` pixels square: a banded background, hair, a face
// with eyes and a mouth, shoulders, and a little shading at the edges of the
// shapes.
inline uint8_t PortraitPixel(int x, int y, int side) {
    const double s = side;
    const double cx = x - s * 0.5;
    const double fx = cx / (s * 0.2), fy = (y - s * 0.45) / (s * 0.27);
    const double hx = cx / (s * 0.25), hy = (y - s * 0.38) / (s * 0.3);
    const double face = fx * fx + fy * fy;
    if (face < 1.0) {
        if (std::abs(fy + 0.2) < 0.07 && std::abs(std::abs(fx) - 0.38) < 0.14) {
            return std::abs(std::abs(fx) - 0.38) < 0.05 ? 20 : 250;  // eyes
        }
        if (std::abs(fy - 0.55) < 0.04 && std::abs(fx) < 0.25) {
            return 120;  // mouth
        }
        return face > 0.9 ? 196 : 200;  // skin with a shaded rim
    }
    if (hx * hx + hy * hy < 1.0 && y < s * 0.55) {
        return static_cast<uint8_t>(60 + (x * 1016 / side / 97) % 2);  // hair in broad strands
    }
    if (y > s * 0.72 && std::abs(cx) < s * (0.2 + (y - s * 0.72) / s)) {
        return 140;  // shoulders
    }
    return static_cast<uint8_t>(8 + y * 1016 / side / 43);  // background bands
}

// Uniform noise, the same sequence for the same seed: one call per pixel, rows
// top first.
class NoisePixels {
  public:
    uint8_t Next() { return static_cast<uint8_t>(rng_() >> 24); }

  private:
    std::mt19937 rng_{1};
};

// Palette entry i as blue, green, red: every entry a distinct colour.
inline void PaletteEntry(int i, uint8_t bgr[3]) {
    bgr[0] = static_cast<uint8_t>(i);
    bgr[1] = static_cast<uint8_t>(i / 2);
    bgr[2] = static_cast<uint8_t>(255 - i);
}

}  // namespace pelmora::bench
