#include "data/BlinkSchedule.h"

#include <algorithm>

namespace pelmora::blink {

namespace {

int Hundredths(int64_t ms) {
    return static_cast<int>((ms + 5) / 10);
}

}  // namespace

std::vector<Blink> PlanBlinks(const std::array<int, kMaxSlots>& blinkFrames, int64_t lengthMs) {
    Random random;
    std::array<int64_t, kMaxSlots> due{};
    for (int64_t& d : due) {
        d = FirstInterval(random);  // every timer draws one, blinking or not
    }
    std::vector<Blink> blinks;
    int64_t busyUntil = 0;
    for (;;) {
        // The next timer to run out; on a tie the lower slot, which was enabled first.
        int slot = -1;
        for (int s = 0; s < kMaxSlots; ++s) {
            if (blinkFrames[static_cast<size_t>(s)] > 0 &&
                (slot < 0 || due[static_cast<size_t>(s)] < due[static_cast<size_t>(slot)])) {
                slot = s;
            }
        }
        if (slot < 0) {
            break;
        }
        const Blink b{slot, std::max(due[static_cast<size_t>(slot)], busyUntil),
                      blinkFrames[static_cast<size_t>(slot)]};
        // The loop keeps a blink only when the posed eyes it ends on are seen for
        // a moment before the loop starts again; later blinks end later still.
        if (Hundredths(b.End()) >= Hundredths(lengthMs)) {
            break;
        }
        blinks.push_back(b);
        busyUntil = b.End();
        due[static_cast<size_t>(slot)] = b.End() + NextInterval(random);
    }
    return blinks;
}

std::vector<LoopFrame> PlanLoop(const std::array<int, kMaxSlots>& posedEyes,
                                const std::array<int, kMaxSlots>& blinkFrames, int64_t lengthMs) {
    std::vector<LoopFrame> frames{{0, posedEyes}};
    auto show = [&frames](int64_t ms, int slot, int eye) {
        const int at = Hundredths(ms);
        if (frames.back().start != at) {
            frames.push_back({at, frames.back().eyes});
        }
        frames.back().eyes[static_cast<size_t>(slot)] = eye;
    };
    for (const Blink& b : PlanBlinks(blinkFrames, lengthMs)) {
        for (int i = 1; i <= b.frames; ++i) {
            show(b.start + int64_t{i - 1} * kFrameHold, b.slot, i);
        }
        show(b.End(), b.slot, posedEyes[static_cast<size_t>(b.slot)]);
    }
    return frames;
}

int LoopFrameDelay(const std::vector<LoopFrame>& frames, size_t index, int64_t lengthMs) {
    const int end = index + 1 < frames.size() ? frames[index + 1].start : Hundredths(lengthMs);
    return std::max(0, end - frames[index].start);
}

}  // namespace pelmora::blink
