// When the characters blink: the generator and the intervals behind the
// viewer's blink timers, and the same moments laid out as a loop of frames.
//
// The viewer makes one timer per slot, drawing each one's first interval in
// slot order (kFirstInterval + Next(kRandomPart)); once animation is on, a
// slot whose face has more than one eye frame blinks when its interval runs
// out, showing eye frames 1 to the last one for kFrameHold each, and draws its
// next interval (kNextInterval + Next(kRandomPart)) when the blink ends.
// Blinks run one at a time: a slot that falls due during another slot's blink
// starts right after it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/Layout.h"

namespace pelmora {

namespace blink {

inline constexpr int kFirstInterval = 1000;  // ms, plus a random part, when the timers are made
inline constexpr int kNextInterval = 500;    // ms, plus a random part, after each blink
inline constexpr int kRandomPart = 5000;     // the random part is below this
// A blink frame stays until the clock passes this many ms. A GIF counts in
// hundredths of a second, so the loop holds each frame exactly this long.
inline constexpr int kFrameHold = 30;

// A small pseudo-random generator that starts from the same state in every
// run, so the intervals come in the same order each time.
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

inline int FirstInterval(Random& random) {
    return kFirstInterval + random.Next(kRandomPart);
}
inline int NextInterval(Random& random) {
    return kNextInterval + random.Next(kRandomPart);
}

// One blink of a slot: its first frame shows at `start` ms after animation
// was switched on, and it runs `frames` x kFrameHold ms.
struct Blink {
    int slot = 0;
    int64_t start = 0;
    int frames = 0;

    int64_t End() const { return start + int64_t{frames} * kFrameHold; }
    bool operator==(const Blink&) const = default;
};

// The blinks that end before `lengthMs` of switching animation on (counted in
// hundredths of a second, as the loop shows them), in the
// order they happen, for a fresh generator. blinkFrames[s] is the number of
// frames of slot s's blink (its face's eye count - 1); a slot with 0 does not
// blink.
std::vector<Blink> PlanBlinks(const std::array<int, kMaxSlots>& blinkFrames, int64_t lengthMs);

// One picture of the loop: from `start` (hundredths of a second from the
// loop's start) it shows eye frame eyes[s] for every slot s.
struct LoopFrame {
    int start = 0;
    std::array<int, kMaxSlots> eyes{};
    bool operator==(const LoopFrame&) const = default;
};

// The loop of `lengthMs` ms: the posed eyes first, then for each blink its
// frames 1 ... n held kFrameHold each, then the slot's posed eye again.
// Moments that fall on the same hundredth make one frame. The last frame
// shows the pose, so the loop ends where it starts.
std::vector<LoopFrame> PlanLoop(const std::array<int, kMaxSlots>& posedEyes,
                                const std::array<int, kMaxSlots>& blinkFrames, int64_t lengthMs);

// How long a frame of the loop stays, in hundredths of a second.
int LoopFrameDelay(const std::vector<LoopFrame>& frames, size_t index, int64_t lengthMs);

}  // namespace blink

}  // namespace pelmora
