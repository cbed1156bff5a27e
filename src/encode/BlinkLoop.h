// The blink of a posed picture as a looping animated GIF.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/BlinkSchedule.h"
#include "data/Compose.h"
#include "data/Portrait.h"

namespace pelmora {

inline constexpr int64_t kDefaultLoopMs = 8000;

// The frames of the loop for a pose of the loaded entry: every slot whose posed
// face has more than one eye frame blinks at the moments the viewer's timers
// give once animation is switched on (blink::PlanLoop); the others keep their
// posed eyes.
std::vector<blink::LoopFrame> PlanBlinkLoop(const Portrait& portrait, const Choice& pose,
                                            int64_t lengthMs);

// The pose with the eye frames of one frame of the loop.
Choice LoopFrameChoice(const Choice& pose, const blink::LoopFrame& frame);

// The loop as a GIF file: each frame is the pose composed afresh with that
// frame's eyes. Nothing when no entry is loaded.
std::vector<uint8_t> EncodeBlinkLoop(const Portrait& portrait, const Choice& pose,
                                     int64_t lengthMs = kDefaultLoopMs);

// Writes the loop beside the target and renames it over it (errors as SaveGif).
void SaveBlinkLoop(const std::string& fileName, const Portrait& portrait, const Choice& pose,
                   int64_t lengthMs = kDefaultLoopMs);

}  // namespace pelmora
