// A small pseudo-random generator that starts from the same state in every run, so
// the blink intervals come in the same order each time.
#pragma once

#include <cstdint>

namespace pelmora::ui {

class Random {
  public:
    static constexpr uint32_t kSeed = 0x2F6B1D35u;

    // A whole number n with 0 <= n < range (0 when range <= 0).
    int Next(int range) {
        state_ = state_ * 1664525u + 1013904223u;
        if (range <= 0) {
            return 0;
        }
        return static_cast<int>((static_cast<uint64_t>(state_) * static_cast<uint32_t>(range)) >>
                                32);
    }

  private:
    uint32_t state_ = kSeed;
};

}  // namespace pelmora::ui
