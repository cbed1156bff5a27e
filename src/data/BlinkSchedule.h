// When the characters blink, in one place for the viewer's session and the
// saved loop: the generator and the intervals, the Sequencer that steps
// through the blinks as time goes on, and the same moments laid out as a loop
// of frames.
//
// Each slot has a countdown, every one drawing its first interval in slot order
// (kFirstInterval + Next(kRandomPart)); once animation is on, a slot whose face
// has more than one eye frame blinks when its interval runs out, showing eye
// frames 1 to the last one in turn, and draws its next interval
// (kNextInterval + Next(kRandomPart)) when the blink ends. Blinks run one at a
// time: a slot that falls due during another slot's blink starts right after it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/Layout.h"

namespace pelmora {

// The earliest of the slots' deadlines (`deadline(slot)`, nothing for a slot
// that has none); nothing when no slot has one.
template <typename SlotDeadline>
std::optional<int64_t> EarliestDeadline(const SlotDeadline& deadline) {
    std::optional<int64_t> next;
    for (int s = 0; s < kMaxSlots; ++s) {
        const std::optional<int64_t> due = deadline(s);
        if (due && (!next || *due < *next)) {
            next = due;
        }
    }
    return next;
}

namespace blink {

inline constexpr int kFirstInterval = 1000;  // ms, plus a random part, when the timers are made
inline constexpr int kNextInterval = 500;    // ms, plus a random part, after each blink
inline constexpr int kRandomPart = 5000;     // the random part is below this
// A blink frame stays until the clock passes this many ms. A GIF counts in
// hundredths of a second, so the loop holds each frame exactly this long.
inline constexpr int kFrameHold = 30;

// A time in ms in the hundredths of a second a GIF counts in, to the nearest.
inline int Hundredths(int64_t ms) {
    return static_cast<int>((ms + 5) / 10);
}

// A small pseudo-random generator that starts from the same state in every
// run, so the intervals come in the same order each time.
class Random {
  public:
    static constexpr uint32_t kSeed = 0x2F6B1D35u;

    Random() = default;
    explicit Random(uint32_t seed) : state_(seed) {}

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

// What one step of the blinking shows: eye frame `frame` of `slot`; frame 0 is
// the open eyes again at the end of a blink. `begins` is true for a blink's first
// step.
struct Shown {
    int slot = 0;
    int frame = 0;
    bool begins = false;
    bool operator==(const Shown&) const = default;
};

// The blinking as a timed state machine: each slot's countdown, on or off, with
// its interval drawn from one generator, and the blink that runs. Time comes
// from the caller in milliseconds; nothing here waits.
//
// A slot whose countdown runs out blinks: eye frames 1 to n, each staying
// `hold` ms, then the open eyes, and its next countdown starts from there.
// Blinks run one at a time: a slot that falls due during another slot's blink
// starts when that one ends; of two that are due, the one due first goes, on a
// tie the lower slot. Each step happens at the time the caller gives, so a late
// caller still sees every frame stay `hold` ms from when it was shown.
class Sequencer {
  public:
    explicit Sequencer(int hold) : hold_(hold) {}

    // Draws every slot's first interval in slot order; the countdowns stay off.
    void Create();
    bool Created() const { return created_; }

    bool On(int slot) const { return At(slot).on; }
    // How long the slot's countdown runs from its start; 0 while it blinks.
    int Interval(int slot) const { return At(slot).interval; }
    // When the slot's countdown runs out; nothing while it is off or blinks.
    std::optional<int64_t> Deadline(int slot) const;
    // The slot whose blink runs, -1 when none does.
    int BlinkingSlot() const { return blink_.slot; }

    // A countdown switched on starts from `now`; one already on keeps running.
    void SwitchOn(int slot, int64_t now);
    // Stops the slot's countdown; a blink of the slot stops without a step and
    // draws the next interval.
    void SwitchOff(int slot);

    // When the next step is due; nothing while no countdown runs and no blink.
    // A time before the caller's now means at once.
    std::optional<int64_t> NextChange() const;
    // Takes the next step due by `now`, if there is one; `frames[s]` is how many
    // eye frames past the open ones slot s has when its blink begins.
    std::optional<Shown> Step(int64_t now, const std::array<int, kMaxSlots>& frames);
    // Ends the running blink at `now` as if its last step came: its slot, to show
    // the open eyes; nothing when no blink runs.
    std::optional<int> EndBlink(int64_t now);
    // The running blink could not be shown: its slot stops, with its next
    // interval drawn.
    void FailBlink();

  private:
    struct Countdown {
        bool on = false;
        int interval = 0;
        int64_t due = 0;  // while on and not blinking
    };
    struct Running {
        int slot = -1;
        int frames = 0;
        int next = 0;  // the frame the next step shows; past `frames` the end
        int64_t at = 0;
    };
    Countdown& At(int slot) { return slots_[static_cast<size_t>(slot)]; }
    const Countdown& At(int slot) const { return slots_[static_cast<size_t>(slot)]; }
    void Ends(int64_t now);

    int hold_;
    std::array<Countdown, kMaxSlots> slots_{};
    Running blink_;
    Random random_;
    bool created_ = false;
};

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
// hundredths of a second, as the loop shows them), in the order a fresh
// Sequencer with every blinking slot switched on at 0 takes them, each frame
// held kFrameHold. blinkFrames[s] is the number of
// frames of slot s's blink (its face's eye count - 1); a slot with 0 does not
// blink.
std::vector<Blink> PlanBlinks(const std::array<int, kMaxSlots>& blinkFrames, int64_t lengthMs);

// One picture of the loop: from `start` (hundredths of a second from the
// loop's start) it shows eye frame eyes[s] and mouth frame mouths[s] for every
// slot s.
struct LoopFrame {
    int start = 0;
    std::array<int, kMaxSlots> eyes{};
    std::array<int, kMaxSlots> mouths{};
    bool operator==(const LoopFrame&) const = default;
};

// The loop of `lengthMs` ms: the posed eyes first, then for each blink its
// frames 1 ... n held kFrameHold each, then the slot's posed eye again.
// Moments that fall on the same hundredth make one frame. The last frame
// shows the pose, so the loop ends where it starts. Its mouths are all 0.
std::vector<LoopFrame> PlanLoop(const std::array<int, kMaxSlots>& posedEyes,
                                const std::array<int, kMaxSlots>& blinkFrames, int64_t lengthMs);

// How long a frame of the loop stays, in hundredths of a second.
int LoopFrameDelay(const std::vector<LoopFrame>& frames, size_t index, int64_t lengthMs);

}  // namespace blink

}  // namespace pelmora
