#include "encode/BlinkLoop.h"

#include "base/Errors.h"
#include "encode/ByteSink.h"
#include "encode/GifAnimation.h"

namespace pelmora {

std::vector<blink::LoopFrame> PlanBlinkLoop(const Portrait& portrait, const Choice& pose,
                                            int64_t lengthMs) {
    std::array<int, kMaxSlots> posed{};
    std::array<int, kMaxSlots> blinks{};
    for (int s = 0; s < portrait.layout().Slots() && s < kMaxSlots; ++s) {
        const SlotChoice& c = pose[static_cast<size_t>(s)];
        posed[static_cast<size_t>(s)] = c.eye;
        const int eyes = portrait.EyeCount(s, c.face);
        blinks[static_cast<size_t>(s)] = eyes > 1 ? eyes - 1 : 0;
    }
    return blink::PlanLoop(posed, blinks, lengthMs);
}

Choice LoopFrameChoice(const Choice& pose, const blink::LoopFrame& frame) {
    Choice choice = pose;
    for (size_t s = 0; s < choice.size(); ++s) {
        choice[s].eye = frame.eyes[s];
    }
    return choice;
}

std::vector<uint8_t> EncodeBlinkLoop(const Portrait& portrait, const Choice& pose,
                                     int64_t lengthMs) {
    if (!portrait.Loaded()) {
        return {};
    }
    const std::vector<blink::LoopFrame> frames = PlanBlinkLoop(portrait, pose, lengthMs);
    Image picture = Compose(portrait, pose);
    GifAnimation gif(picture);
    for (size_t i = 0; i < frames.size(); ++i) {
        Compose(portrait, LoopFrameChoice(pose, frames[i]), picture);
        gif.AddFrame(picture, blink::LoopFrameDelay(frames, i, lengthMs));
    }
    return gif.Finish();
}

void SaveBlinkLoop(const std::string& fileName, const Portrait& portrait, const Choice& pose,
                   int64_t lengthMs) {
    const std::vector<uint8_t> bytes = EncodeBlinkLoop(portrait, pose, lengthMs);
    if (bytes.empty()) {
        return;
    }
    SaveAtomically(fileName, [&](ByteSink& sink) { sink.Write(bytes); });
}

}  // namespace pelmora
