/*
 * Decides when each slot blinks and which frame it shows, with one blink at a time across all
 * slots. Create draws the first intervals, SwitchOn starts a countdown, NextChange gives the time
 * of the next Step, and Step begins, advances or ends the blink. PlanBlinks drives the same
 * Sequencer over a simulated clock to list the blinks of a loop.
 */
#include "data/BlinkSchedule.h"

#include <algorithm>

#include "data/TalkSchedule.h"

namespace pelmora::blink {

void Sequencer::Create() {
    for (Countdown& countdown : slots_) {
        countdown = {false, FirstInterval(random_), 0};
    }
    blink_ = {};
    created_ = true;
}

std::optional<int64_t> Sequencer::Deadline(int slot) const {
    const Countdown& countdown = At(slot);
    if (!countdown.on || slot == blink_.slot) {
        return std::nullopt;
    }
    return countdown.due;
}

// Does nothing when the slot is already on, so repeated calls don't push its blink back. Otherwise
// the whole interval runs from now.
void Sequencer::SwitchOn(int slot, int64_t now) {
    Countdown& countdown = At(slot);
    if (!countdown.on) {
        countdown.on = true;
        countdown.due = now + countdown.interval;
    }
}

void Sequencer::SwitchOff(int slot) {
    At(slot).on = false;
    if (blink_.slot == slot) {
        // A blink cut short draws the next interval as one that ends does.
        At(slot).interval = NextInterval(random_);
        blink_ = {};
    }
}

std::optional<int64_t> Sequencer::NextChange() const {
    if (blink_.slot >= 0) {
        // While one slot blinks the other countdowns wait, even when overdue.
        return blink_.at;
    }
    return EarliestDeadline([this](int slot) { return Deadline(slot); });
}

std::optional<Shown> Sequencer::Step(int64_t now, const std::array<int, kMaxSlots>& frames) {
    if (blink_.slot < 0) {
        // The countdown that ran out first; on a tie the lower slot.
        int slot = -1;
        for (int s = 0; s < kMaxSlots; ++s) {
            const std::optional<int64_t> due = Deadline(s);
            if (due && *due <= now && (slot < 0 || *due < At(slot).due)) {
                slot = s;
            }
        }
        if (slot < 0) {
            return std::nullopt;
        }
        At(slot).interval = 0;
        // With 3 frames and steps on time, frames 1, 2 and 3 show at now, now + hold_ and now + 2
        // * hold_, and frame 0 one hold_ later. With 0 frames the blink begins and ends in this
        // one step. The inner Step has a value in both cases, since the change is due at now.
        blink_ = {slot, std::max(frames[static_cast<size_t>(slot)], 0), 1, now};
        Shown shown = *Step(now, frames);
        shown.begins = true;
        return shown;
    }
    if (blink_.at > now) {
        return std::nullopt;
    }
    const int slot = blink_.slot;
    if (blink_.next > blink_.frames) {
        Ends(now);
        return Shown{slot, 0, false};
    }
    const int frame = blink_.next++;
    // Counted from the actual call, so a late one delays the later frames and skips none.
    blink_.at = now + hold_;
    return Shown{slot, frame, false};
}

void Sequencer::Ends(int64_t now) {
    Countdown& countdown = At(blink_.slot);
    countdown.interval = NextInterval(random_);
    // The next countdown runs from the end of the blink, not from its start.
    countdown.due = now + countdown.interval;
    blink_ = {};
}

std::optional<int> Sequencer::EndBlink(int64_t now) {
    const int slot = blink_.slot;
    if (slot < 0) {
        return std::nullopt;
    }
    Ends(now);
    return slot;
}

// The slot stays off until SwitchOn is called again, while EndBlink leaves it on with a new
// countdown.
void Sequencer::FailBlink() {
    if (blink_.slot >= 0) {
        SwitchOff(blink_.slot);
    }
}

std::vector<Blink> PlanBlinks(const std::array<int, kMaxSlots>& blinkFrames, int64_t lengthMs) {
    Sequencer sequencer(kFrameHold);
    sequencer.Create();  // every countdown draws its first interval, blinking or not
    for (int s = 0; s < kMaxSlots; ++s) {
        if (blinkFrames[static_cast<size_t>(s)] > 0) {
            sequencer.SwitchOn(s, 0);
        }
    }
    std::vector<Blink> blinks;
    int64_t now = 0;
    for (std::optional<int64_t> next; (next = sequencer.NextChange());) {
        // A countdown that ran out during another slot's blink is due in the past; max keeps the
        // clock from going back.
        now = std::max(now, *next);
        while (const std::optional<Shown> shown = sequencer.Step(now, blinkFrames)) {
            if (!shown->begins) {
                continue;
            }
            const Blink b{shown->slot, now, blinkFrames[static_cast<size_t>(shown->slot)]};
            // The loop keeps a blink only when the posed eyes it ends on are seen
            // for a moment before the loop starts again; later blinks end later still.
            if (Hundredths(b.End()) >= Hundredths(lengthMs)) {
                return blinks;
            }
            blinks.push_back(b);
        }
    }
    return blinks;
}

std::vector<LoopFrame> PlanLoop(const std::array<int, kMaxSlots>& posedEyes,
                                const std::array<int, kMaxSlots>& blinkFrames, int64_t lengthMs) {
    return PlanMotionLoop({0, posedEyes, {}}, blinkFrames, {}, lengthMs);
}

int LoopFrameDelay(const std::vector<LoopFrame>& frames, size_t index, int64_t lengthMs) {
    const int end = index + 1 < frames.size() ? frames[index + 1].start : Hundredths(lengthMs);
    // Starts of 0, 300 and 305 in a loop of 400 hundredths give delays of 300, 5 and 95. The clamp
    // covers a last frame that starts past the end.
    return std::max(0, end - frames[index].start);
}

}  // namespace pelmora::blink
