/*
 * Turns a posed portrait into a looping GIF. PlanAnimation reduces the pose to one eye and one
 * mouth index per slot, plus the counts of frames that may move, and PlanMotionLoop makes the list
 * of frames from these. EncodeAnimation composes a picture for each frame and feeds it to
 * GifAnimation with its delay. The Blink variants are the same calls with Motion::Blink.
 */
#include "encode/BlinkLoop.h"

#include "base/Errors.h"
#include "encode/ByteSink.h"
#include "encode/GifAnimation.h"

namespace pelmora {

std::vector<blink::LoopFrame> PlanAnimation(const Portrait& portrait, const Choice& pose,
                                            Motion motion, int64_t lengthMs) {
    blink::LoopFrame posed;
    std::array<int, kMaxSlots> blinks{};
    std::array<int, kMaxSlots> mouths{};
    // The second bound keeps the index inside the arrays of kMaxSlots; slots past the layout keep
    // counts of 0.
    for (int s = 0; s < portrait.layout().Slots() && s < kMaxSlots; ++s) {
        const SlotChoice& c = pose[static_cast<size_t>(s)];
        posed.eyes[static_cast<size_t>(s)] = c.eye;
        posed.mouths[static_cast<size_t>(s)] = c.mouth;
        const int eyes = portrait.EyeCount(s, c.face);
        // The eye count passed on is one less than the face has: 3 eye frames give 2, while 1 or 0
        // give 0. The mouth count goes on whole.
        blinks[static_cast<size_t>(s)] = Blinks(motion) && eyes > 1 ? eyes - 1 : 0;
        mouths[static_cast<size_t>(s)] = Talks(motion) ? portrait.MouthCount(s, c.face) : 0;
    }
    return PlanMotionLoop(posed, blinks, mouths, lengthMs);
}

std::vector<blink::LoopFrame> PlanBlinkLoop(const Portrait& portrait, const Choice& pose,
                                            int64_t lengthMs) {
    return PlanAnimation(portrait, pose, Motion::Blink, lengthMs);
}

Choice LoopFrameChoice(const Choice& pose, const blink::LoopFrame& frame) {
    Choice choice = pose;
    for (size_t s = 0; s < choice.size(); ++s) {
        choice[s].eye = frame.eyes[s];
        choice[s].mouth = frame.mouths[s];
    }
    return choice;
}

std::vector<uint8_t> EncodeAnimation(const Portrait& portrait, const Choice& pose, Motion motion,
                                     int64_t lengthMs) {
    if (!portrait.Loaded()) {
        return {};
    }
    const std::vector<blink::LoopFrame> frames = PlanAnimation(portrait, pose, motion, lengthMs);
    // This first picture only gives the GIF its size and palette and is not a frame itself; the
    // loop then composes into the same Image.
    Image picture = Compose(portrait, pose);
    GifAnimation gif(picture);
    for (size_t i = 0; i < frames.size(); ++i) {
        Compose(portrait, LoopFrameChoice(pose, frames[i]), picture);
        gif.AddFrame(picture, blink::LoopFrameDelay(frames, i, lengthMs));
    }
    return gif.Finish();
}

std::vector<uint8_t> EncodeBlinkLoop(const Portrait& portrait, const Choice& pose,
                                     int64_t lengthMs) {
    return EncodeAnimation(portrait, pose, Motion::Blink, lengthMs);
}

void SaveAnimation(const std::string& fileName, const Portrait& portrait, const Choice& pose,
                   Motion motion, int64_t lengthMs) {
    const std::vector<uint8_t> bytes = EncodeAnimation(portrait, pose, motion, lengthMs);
    // Empty bytes mean that no portrait is loaded: the call ends without an error and leaves an
    // existing target as it was.
    if (bytes.empty()) {
        return;
    }
    SaveAtomically(fileName, [&](ByteSink& sink) { sink.Write(bytes); });
}

void SaveBlinkLoop(const std::string& fileName, const Portrait& portrait, const Choice& pose,
                   int64_t lengthMs) {
    SaveAnimation(fileName, portrait, pose, Motion::Blink, lengthMs);
}

}  // namespace pelmora
