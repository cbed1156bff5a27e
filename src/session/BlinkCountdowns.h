// The blink countdowns of the character slots. Each slot has an interval and is
// on or off; while it is on with an interval it counts down towards a deadline.
// Time comes from the caller: a countdown that was started afresh takes its
// deadline from the first `now` it is asked with after that.
//
// The intervals are drawn from one generator: every slot's first interval in slot
// order when the countdowns are made, then the slot's next one after each of its
// blinks (blink::FirstInterval, blink::NextInterval).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "data/BlinkSchedule.h"
#include "data/Layout.h"

namespace pelmora::session {

class BlinkCountdowns {
  public:
    // Draws every slot's first interval; the countdowns stay off.
    void Create();
    bool Created() const { return created_; }

    bool On(int slot) const { return At(slot).on; }
    int Interval(int slot) const { return At(slot).interval; }

    // A countdown switched on starts afresh; one already on keeps running.
    void SwitchOn(int slot);
    void SwitchOff(int slot);
    void SwitchAllOff();
    // The slot blinks: its countdown stands still until the blink ends.
    void BlinkBegins(int slot);
    // The blink ended: the next interval starts afresh.
    void BlinkEnds(int slot);
    // The blink failed: the slot stops, with its next interval drawn.
    void BlinkFails(int slot);

    // When the slot's countdown runs out, on the caller's clock; nothing while it
    // does not count.
    std::optional<int64_t> Deadline(int slot, int64_t nowMs);

  private:
    struct Countdown {
        bool on = false;
        int interval = 0;
        std::optional<int64_t> due;  // empty while a fresh countdown waits for `now`
    };
    Countdown& At(int slot) { return slots_[static_cast<size_t>(slot)]; }
    const Countdown& At(int slot) const { return slots_[static_cast<size_t>(slot)]; }

    std::array<Countdown, kMaxSlots> slots_{};
    blink::Random random_;
    bool created_ = false;
};

}  // namespace pelmora::session
