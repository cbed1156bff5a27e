/*
 * Builds DIB test pictures in memory and reads and writes their pixels. MakeDib lays out the
 * header, colour table and padded rows, then stores each pixel through SetPixel; NoiseDib and
 * PortraitDib only supply its fill function. Pixel and TopDown read the same rows back, with y
 * counted from the top although the rows are stored bottom-up.
 */
#include "TestDib.h"

#include <cmath>
#include <random>

namespace pelmora::test {

// Lowest byte first: 0x01020304 is stored as 04 03 02 01. at() throws if the four bytes do not
// fit.
void PutLe32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        bytes.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
    }
}

uint32_t GetLe32(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | bytes.at(at + i);
    }
    return v;
}

int TestDib::Pixel(int x, int y) const {
    const uint8_t* row = Row(y);
    switch (bits) {
        case 1:
            // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
            return (row[x / 8] >> (7 - x % 8)) & 1;
        case 4:
            return x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
        case 8:
            return row[x];
        default:
            return row[x * bits / 8];
    }
}

void TestDib::SetPixel(int x, int y, int value) {
    uint8_t* row = Row(y);
    switch (bits) {
        case 1: {
            const int shift = 7 - x % 8;
            // Clears only this pixel's bit before setting it, so the neighbours in the byte
            // survive.
            row[x / 8] =
                static_cast<uint8_t>((row[x / 8] & ~(1 << shift)) | ((value & 1) << shift));
            break;
        }
        case 4:
            if (x % 2 == 0) {
                row[x / 2] = static_cast<uint8_t>((row[x / 2] & 0x0F) | ((value & 0x0F) << 4));
            } else {
                row[x / 2] = static_cast<uint8_t>((row[x / 2] & 0xF0) | (value & 0x0F));
            }
            break;
        default:
            // Writes whole pixels, low byte first, so at 24 bits the lowest byte of value becomes
            // blue.
            for (int i = 0; i < bits / 8; ++i) {
                row[x * bits / 8 + i] = static_cast<uint8_t>(value >> (8 * i));
            }
    }
}

std::vector<uint8_t> TestDib::TopDown() const {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            out.push_back(static_cast<uint8_t>(Pixel(x, y)));
        }
    }
    return out;
}

TestDib MakeDib(int width, int height, int bits, const std::function<int(int, int)>& fill,
                uint8_t junk) {
    TestDib d;
    d.width = width;
    d.height = height;
    d.bits = bits;
    // Rounds each row up to 4 bytes: 9 pixels of 4 bits are 36 bits, which gives 8 bytes.
    d.stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    const size_t colors = bits <= 8 ? size_t{1} << bits : 0;
    d.header.assign(40 + 4 * colors, 0);
    PutLe32(d.header, 0, 40);
    PutLe32(d.header, 4, static_cast<uint32_t>(width));
    PutLe32(d.header, 8, static_cast<uint32_t>(height));
    d.header[12] = 1;
    d.header[14] = static_cast<uint8_t>(bits);
    for (size_t i = 0; i < colors; ++i) {
        d.header[40 + 4 * i] = static_cast<uint8_t>(i);            // blue
        d.header[40 + 4 * i + 1] = static_cast<uint8_t>(255 - i);  // green
        // The cast wraps modulo 256: entry 100 gets 700 - 512 = 188.
        d.header[40 + 4 * i + 2] = static_cast<uint8_t>(i * 7);    // red
    }
    // Junk goes in before the pixels, so whatever SetPixel does not cover keeps it.
    d.pixels.assign(d.stride * height, junk);
    const int mask = bits >= 8 ? 0xFF : (1 << bits) - 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            d.SetPixel(x, y, bits > 8 ? fill(x, y) : fill(x, y) & mask);
        }
    }
    return d;
}

TestDib NoiseDib(int width, int height, int bits, uint32_t seed) {
    // The standard fixes mt19937's output, so a seed gives the same picture on every platform. The
    // shift leaves 24 bits, which fit a positive int.
    std::mt19937 rng(seed);
    return MakeDib(width, height, bits, [&](int, int) { return static_cast<int>(rng() >> 8); });
}

TestDib PortraitDib(int width, int height) {
    return MakeDib(width, height, 8, [&](int x, int y) {
        // Scales the offsets so that the ellipse's edge lies at distance 1; the eyes sit at fx =
        // -0.4 and 0.4.
        const double fx = (x - width * 0.5) / (width * 0.22);
        const double fy = (y - height * 0.42) / (height * 0.3);
        if (fx * fx + fy * fy < 1.0) {
            // The face: flat skin with two darker eye patches.
            const bool eye = std::abs(fy + 0.25) < 0.08 && std::abs(std::abs(fx) - 0.4) < 0.15;
            return eye ? 40 : 200 + (fy > 0.5 ? 3 : 0);
        }
        if (y > height * 0.75 && std::abs(x - width * 0.5) < width * 0.35) {
            return 90;  // shoulders
        }
        // Integer division makes the bands: at height 240 the level rises by 1 every 10 rows, from
        // 16 to 39.
        return 16 + y * 24 / height;  // background in wide bands
    });
}

}  // namespace pelmora::test
