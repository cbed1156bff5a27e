/*
 * Times the blinks of each slot. State changes clear a slot's deadline and never compute one. The
 * next Deadline call then fixes it from the caller's time.
 */
#include "session/BlinkCountdowns.h"

namespace pelmora::session {

void BlinkCountdowns::Create() {
    for (Countdown& countdown : slots_) {
        countdown = {false, blink::FirstInterval(random_), std::nullopt};
    }
    created_ = true;
}

void BlinkCountdowns::SwitchOn(int slot) {
    Countdown& countdown = At(slot);
    if (!countdown.on) {
        countdown.on = true;
        countdown.due.reset();
    }
}

void BlinkCountdowns::SwitchOff(int slot) {
    At(slot).on = false;
    At(slot).due.reset();
}

void BlinkCountdowns::SwitchAllOff() {
    for (int s = 0; s < kMaxSlots; ++s) {
        SwitchOff(s);
    }
}

void BlinkCountdowns::BlinkBegins(int slot) {
    // Deadline gives nothing for interval 0, so the slot can stay on through its blink.
    At(slot).interval = 0;
    At(slot).due.reset();
}

void BlinkCountdowns::BlinkEnds(int slot) {
    At(slot).interval = blink::NextInterval(random_);
    At(slot).due.reset();
}

void BlinkCountdowns::BlinkFails(int slot) {
    SwitchOff(slot);
    At(slot).interval = blink::NextInterval(random_);
}

std::optional<int64_t> BlinkCountdowns::Deadline(int slot, int64_t nowMs) {
    Countdown& countdown = At(slot);
    if (!countdown.on || countdown.interval <= 0) {
        return std::nullopt;
    }
    // Fixed at the first call after a fresh start: interval 3000 asked at 10000 gives 13000, and
    // so do later calls.
    if (!countdown.due) {
        countdown.due = nowMs + countdown.interval;
    }
    return countdown.due;
}

}  // namespace pelmora::session
