// The blink and the talk of a posed picture as a looping animated GIF.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/BlinkSchedule.h"
#include "data/Compose.h"
#include "data/Portrait.h"
#include "data/TalkSchedule.h"

namespace pelmora {

inline constexpr int64_t kDefaultLoopMs = 8000;

// The frames of the loop for a pose of the loaded entry (PlanMotionLoop): with
// the blink, every slot whose posed face has more than one eye frame blinks at
// the moments the viewer's timers give once animation is switched on; with the
// talk, every slot whose posed face has more than one mouth frame talks as the
// viewer's session talks. The others keep their posed eyes and mouths.
std::vector<blink::LoopFrame> PlanAnimation(const Portrait& portrait, const Choice& pose,
                                            Motion motion, int64_t lengthMs);
// The blink alone.
std::vector<blink::LoopFrame> PlanBlinkLoop(const Portrait& portrait, const Choice& pose,
                                            int64_t lengthMs);

// The pose with the eye and mouth frames of one frame of the loop.
Choice LoopFrameChoice(const Choice& pose, const blink::LoopFrame& frame);

// The loop as a GIF file: each frame is the pose composed afresh with that
// frame's eyes and mouths. Nothing when no entry is loaded.
std::vector<uint8_t> EncodeAnimation(const Portrait& portrait, const Choice& pose, Motion motion,
                                     int64_t lengthMs = kDefaultLoopMs);
std::vector<uint8_t> EncodeBlinkLoop(const Portrait& portrait, const Choice& pose,
                                     int64_t lengthMs = kDefaultLoopMs);

// Writes the loop beside the target and renames it over it (errors as SaveGif).
void SaveAnimation(const std::string& fileName, const Portrait& portrait, const Choice& pose,
                   Motion motion, int64_t lengthMs = kDefaultLoopMs);
void SaveBlinkLoop(const std::string& fileName, const Portrait& portrait, const Choice& pose,
                   int64_t lengthMs = kDefaultLoopMs);

}  // namespace pelmora
