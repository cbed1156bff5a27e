// A fixed pseudo-random generator for the demo data.
#pragma once

#include <cstdint>

namespace gendemo {

// SplitMix64. Written out here instead of taken from <random> so that the
// demo data come out byte for byte the same with every compiler and
// standard library: the distributions of <random> are not pinned down.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number in [0, n), n > 0. The modulo bias is irrelevant here.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

    // A whole number in [lo, hi], both ends included.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

    bool Percent(int p) { return Below(100) < p; }

    // A number in [0, 1) with 53 random bits.
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

    template <class T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(static_cast<int>(N))];
    }

  private:
    std::uint64_t state_;
};

// Mixes two values into one seed, so that every entry and every purpose gets
// a stream of its own.
inline std::uint64_t MixSeed(std::uint64_t a, std::uint64_t b) {
    Rng r(a * 0x100000001B3ull ^ b);
    r.Next();
    return r.Next();
}

}  // namespace gendemo
