// The session's animation: the blink countdowns and the talk, switched on and
// off with the entry's slots, stepped by Advance and ended by every action.
#include <algorithm>

#include "session/ViewerSession.h"

namespace pelmora::session {

namespace {

bool InSlots(int slot) {
    return slot >= 0 && slot < kMaxSlots;
}

// A frame outside 0 to kMaxFrames - 1 gives a default rectangle and never reaches MouthRect.
PixelRect MouthArea(const FaceRecord& face, int frame) {
    return frame >= 0 && frame < kMaxFrames ? MouthRect(face, frame) : PixelRect{};
}

}  // namespace

// The running motion ends first, while the old setting still holds, and only then are the slots
// armed for the new one. If the redraw in EndMotion throws, animation_ keeps its old value.
void ViewerSession::SetAnimation(bool on) {
    EndMotion();
    animation_ = on;
    ArmMotion();
}

void ViewerSession::SetMotionKind(Motion motion) {
    EndMotion();
    motion_ = motion;
    ArmMotion();
}

// Sets the blink and talk switches of every slot from animation_, motion_, the number of loaded
// slots and the ranges; does nothing until blinks_ has been created. The clock is read once, so
// all slots start from the same moment.
void ViewerSession::ArmMotion() {
    if (!blinks_.Created()) {
        return;
    }
    const int slots = LoadedSlots();
    const int64_t now = clock_.Now();
    for (int s = 0; s < kMaxSlots; ++s) {
        const SlotRange& range = ranges_[static_cast<size_t>(s)];
        if (!animation_ || !Blinks(motion_) || s >= slots) {
            blinks_.SwitchOff(s);
        } else if (range.eye > 0) {
            // A face without a second eye frame leaves the countdown as it is.
            blinks_.SwitchOn(s, now);
        }
        if (!animation_ || !Talks(motion_) || s >= slots || range.mouth == 0) {
            talks_.SwitchOff(s);
        } else {
            talks_.SwitchOn(s, now);
        }
    }
    Tell([](SessionListener& l) { l.BlinkScheduleChanged(); });
}

// An out-of-range slot has no deadline, the same answer as a slot without one.
std::optional<int64_t> ViewerSession::BlinkDeadline(int slot) const {
    return InSlots(slot) ? blinks_.Deadline(slot) : std::nullopt;
}

// A negative entry in shownMouths_ means that the pose's own mouth is on show. With a pose mouth
// of 2, an entry of -1 gives 2 and an entry of 0 gives 0, since 0 is a real frame.
int ViewerSession::ShownMouth(int slot) const {
    if (!InSlots(slot)) {
        return 0;
    }
    const int shown = shownMouths_[static_cast<size_t>(slot)];
    return shown >= 0 ? shown : pose_[static_cast<size_t>(slot)].mouth;
}

std::array<int, kMaxSlots> ViewerSession::BlinkFrames() const {
    std::array<int, kMaxSlots> frames{};
    for (size_t s = 0; s < frames.size(); ++s) {
        frames[s] = ranges_[s].eye;
    }
    return frames;
}

std::array<int, kMaxSlots> ViewerSession::MouthFrames() const {
    std::array<int, kMaxSlots> frames{};
    for (size_t s = 0; s < frames.size(); ++s) {
        // One is added here but not in BlinkFrames: a mouth range of 2 is passed on as 3, an eye
        // range of 2 as 2.
        frames[s] = ranges_[s].mouth + 1;
    }
    return frames;
}

// The earlier of the two next changes, or the only one there is; empty when neither the blinks nor
// the talk have anything pending.
std::optional<int64_t> ViewerSession::NextChange() const {
    const std::optional<int64_t> blink = blinks_.NextChange();
    const std::optional<int64_t> talk = talks_.NextChange();
    if (blink && talk) {
        return std::min(*blink, *talk);
    }
    return blink ? blink : talk;
}

// Catches up with every change due by `now`, drawing each in turn. The deadlines are read again on
// each pass because a step can set a new one that is also due.
void ViewerSession::Advance(int64_t now) {
    bool changed = false;
    int slot = -1;
    bool talking = false;
    try {
        const std::array<int, kMaxSlots> eyes = BlinkFrames();
        const std::array<int, kMaxSlots> mouths = MouthFrames();
        for (;;) {
            const std::optional<int64_t> blink = blinks_.NextChange();
            const std::optional<int64_t> talk = talks_.NextChange();
            const bool blinkDue = blink && *blink <= now;
            const bool talkDue = talk && *talk <= now;
            // Changes are taken in order of time, and a tie goes to the blink. With now at 100, a
            // blink due at 80 and talk due at 60, the talk steps first, then the blink.
            if (blinkDue && (!talkDue || *blink <= *talk)) {
                const std::optional<blink::Shown> shown = blinks_.Step(now, eyes);
                if (!shown) {
                    break;
                }
                changed = true;
                // Noted before drawing, so that the handler below knows which slot and which of
                // the two motions to stop if the drawing throws.
                slot = shown->slot;
                talking = false;
                ShowEyeFrame(shown->slot, shown->frame);
            } else if (talkDue) {
                const std::optional<talk::Shown> shown = talks_.Step(now, mouths);
                if (!shown) {
                    break;
                }
                changed = true;
                slot = shown->slot;
                talking = true;
                ShowMouthFrame(shown->slot, shown->frame);
            } else {
                break;
            }
        }
    } catch (...) {
        // The slot whose eyes or mouth could not be drawn stops.
        if (talking) {
            talks_.SwitchOff(slot);
        } else if (blinks_.BlinkingSlot() == slot) {
            blinks_.FailBlink();
        } else {
            blinks_.SwitchOff(slot);
        }
        Tell([](SessionListener& l) { l.BlinkScheduleChanged(); });
        throw;
    }
    // Listeners hear of the schedule once per call, however many steps were made.
    if (changed) {
        Tell([](SessionListener& l) { l.BlinkScheduleChanged(); });
    }
}

void ViewerSession::EndMotion() {
    EndBlink();
    EndTalk();
}

// Without a blink to end, nothing is redrawn and no listener is told.
void ViewerSession::EndBlink() {
    const std::optional<int> slot = blinks_.EndBlink(clock_.Now());
    if (!slot) {
        return;
    }
    try {
        ShowEyeFrame(*slot, 0);
    } catch (...) {
        blinks_.SwitchOff(*slot);
        Tell([](SessionListener& l) { l.BlinkScheduleChanged(); });
        throw;
    }
    Tell([](SessionListener& l) { l.BlinkScheduleChanged(); });
}

void ViewerSession::EndTalk() {
    const int64_t now = clock_.Now();
    bool changed = false;
    for (int s = 0; s < kMaxSlots; ++s) {
        // The call must stay on the left of ||. On the right it would be skipped once `changed` is
        // true, and later slots would keep their phrases.
        changed = talks_.EndPhrase(s, now) || changed;
        if (shownMouths_[static_cast<size_t>(s)] < 0) {
            continue;
        }
        changed = true;
        try {
            // Passing the pose's own mouth also sets the slot's entry back to -1.
            ShowMouthFrame(s, pose_[static_cast<size_t>(s)].mouth);
        } catch (...) {
            talks_.SwitchOff(s);
            Tell([](SessionListener& l) { l.BlinkScheduleChanged(); });
            throw;
        }
    }
    if (changed) {
        Tell([](SessionListener& l) { l.BlinkScheduleChanged(); });
    }
}

void ViewerSession::ShowEyeFrame(int slot, int frame) {
    if (!Loaded() || !InSlots(slot)) {
        return;
    }
    const int face = pose_[static_cast<size_t>(slot)].face;
    DrawEyes(picture_, *portrait_, slot, face, frame);
    ToDeviceBitmap(picture_, screen_);
    // Recorded only after the drawing succeeded. -1 stands for the pose's own eyes: with a pose
    // eye of 0, frame 0 stores -1 and frame 2 stores 2.
    shownEyes_[static_cast<size_t>(slot)] =
        frame == pose_[static_cast<size_t>(slot)].eye ? -1 : frame;
    // A face without eye frames may hold any rectangle; the screen clips it.
    const FaceRecord* record = portrait_->Face(slot, face);
    const PixelRect area = record != nullptr ? EyeRect(*record) : PixelRect{};
    Tell([slot, frame, area](SessionListener& l) { l.EyesDrawn(slot, frame, area); });
}

void ViewerSession::ShowMouthFrame(int slot, int frame) {
    if (!Loaded() || !InSlots(slot)) {
        return;
    }
    // Read before the entry below is overwritten, because the reported area needs the old mouth as
    // well as the new.
    const int before = ShownMouth(slot);
    shownMouths_[static_cast<size_t>(slot)] =
        frame == pose_[static_cast<size_t>(slot)].mouth ? -1 : frame;
    // Composed afresh: a smaller mouth drawn over a larger one would leave
    // the larger one's edge.
    Choice shown = pose_;
    // Every slot's current frames go in, not just this one's, since the whole picture is composed
    // again and another slot's blink or open mouth would otherwise be lost.
    for (size_t s = 0; s < shown.size(); ++s) {
        shown[s].eye = shownEyes_[s] >= 0 ? shownEyes_[s] : shown[s].eye;
        shown[s].mouth = shownMouths_[s] >= 0 ? shownMouths_[s] : shown[s].mouth;
    }
    Compose(*portrait_, shown, picture_);
    ToDeviceBitmap(picture_, screen_);
    const FaceRecord* record = portrait_->Face(slot, pose_[static_cast<size_t>(slot)].face);
    // Covers both mouths, so that a listener repainting just this area also clears what a larger
    // old mouth leaves behind.
    const PixelRect area = record != nullptr
                               ? Union(MouthArea(*record, before), MouthArea(*record, frame))
                               : PixelRect{};
    Tell([slot, frame, area](SessionListener& l) { l.MouthDrawn(slot, frame, area); });
}

}  // namespace pelmora::session
