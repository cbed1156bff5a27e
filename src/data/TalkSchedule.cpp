/*
 * Runs each slot's talk as a state machine on the caller's clock, and lays the same steps out
 * ahead of time for a loop. PlanTalk drives a Sequencer from deadline to deadline; PlanMotionLoop
 * merges those moves with the planned blinks into whole frames. The rhythm depends on the order of
 * draws from each slot's generator, so an added or reordered draw changes what that slot does
 * afterwards.
 */
#include "data/TalkSchedule.h"

#include <algorithm>

namespace pelmora {

namespace talk {

// The + 1 keeps slot 0 from multiplying to zero and getting the bare kSeed.
uint32_t Seed(int slot) {
    return blink::Random::kSeed ^ (0x9E3779B9u * static_cast<uint32_t>(slot + 1));
}

std::optional<int64_t> Sequencer::Deadline(int slot) const {
    const Voice& voice = At(slot);
    return voice.on ? std::optional<int64_t>(voice.due) : std::nullopt;
}

void Sequencer::SwitchOn(int slot, int64_t now) {
    Voice& voice = At(slot);
    if (voice.on) {
        return;
    }
    voice = {};
    voice.on = true;
    voice.random = blink::Random(Seed(slot));
    voice.due = now + int64_t{kTick} * (1 + voice.random.Next(kFirstPauseSteps));
}

// The old due time stays, but Deadline hides it while the slot is off and SwitchOn resets the
// whole voice.
void Sequencer::SwitchOff(int slot) {
    Voice& voice = At(slot);
    voice.on = false;
    voice.speaking = false;
    voice.frame = 0;
    voice.left = 0;
}

// The generator runs on rather than being reseeded, so the phrases of one slot differ from each
// other.
void Sequencer::Pause(Voice& voice, int64_t now) {
    voice.speaking = false;
    voice.frame = 0;
    voice.left = 0;
    voice.due = now + kShortestPause + int64_t{kTick} * voice.random.Next(kPauseSteps);
}

std::optional<int64_t> Sequencer::NextChange() const {
    return EarliestDeadline([this](int slot) { return Deadline(slot); });
}

std::optional<Shown> Sequencer::Step(int64_t now, const std::array<int, kMaxSlots>& mouths) {
    // The slot due first; on a tie the lower slot.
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
    Voice& voice = At(slot);
    const int frames = mouths[static_cast<size_t>(slot)];
    if (!voice.speaking) {
        if (frames < 2) {
            // Nothing to say with a single mouth: the mouth stays closed.
            Pause(voice, now);
            return Shown{slot, 0};
        }
        // The step that opens a phrase goes on below to show its first syllable, with no extra
        // wait.
        voice.speaking = true;
        voice.left = kFewestSyllables + voice.random.Next(kSyllableRange);
    }
    // Reached when the last syllable left the mouth open and its hold has run out; this step only
    // closes it.
    if (voice.left == 0) {
        Pause(voice, now);
        return Shown{slot, 0};
    }
    // For the draw below: with 4 frames and frame 2 shown, draws of 0, 1 and 2 give frames 3, 0
    // and 1, so 2 cannot come twice running.
    --voice.left;
    // Any frame but the one shown, so that every syllable moves the mouth.
    const int frame = frames >= 2 ? (voice.frame + 1 + voice.random.Next(frames - 1)) % frames : 0;
    // Frame 0 earlier in the phrase is an ordinary syllable with a hold; only on the last one does
    // the pause start at once.
    if (voice.left == 0 && frame == 0) {
        Pause(voice, now);  // the last syllable closes the mouth itself
    } else {
        voice.frame = frame;
        voice.due = now + kShortestHold + int64_t{kTick} * voice.random.Next(kHoldSteps);
    }
    return Shown{slot, frame};
}

bool Sequencer::EndPhrase(int slot, int64_t now) {
    if (!Speaking(slot)) {
        return false;
    }
    Pause(At(slot), now);
    return true;
}

std::vector<Move> PlanTalk(const std::array<int, kMaxSlots>& mouthFrames, int64_t lengthMs) {
    const int64_t end = blink::Hundredths(lengthMs);
    Sequencer sequencer;
    for (int s = 0; s < kMaxSlots; ++s) {
        if (mouthFrames[static_cast<size_t>(s)] >= 2) {
            sequencer.SwitchOn(s, 0);
        }
    }
    std::vector<Move> moves;
    // Where each slot's last phrase that closes in time closes.
    std::array<std::optional<size_t>, kMaxSlots> lastClose{};
    // Stepping exactly at the deadline means Step always has a slot due, so `shown` holds a value.
    // With `end` at 100, a step at 990 ms is planned and one at 1000 ms is not.
    for (std::optional<int64_t> next; (next = sequencer.NextChange()) && *next / kTick < end;) {
        const std::optional<Shown> shown = sequencer.Step(*next, mouthFrames);
        const size_t slot = static_cast<size_t>(shown->slot);
        moves.push_back({*next, shown->slot, shown->frame, false});
        if (!sequencer.Speaking(shown->slot)) {
            lastClose[slot] = moves.size() - 1;
        }
    }
    std::vector<Move> kept;
    for (size_t i = 0; i < moves.size(); ++i) {
        // Moves after a slot's last close belong to a phrase the end of the loop would cut off. A
        // slot that never closes in time keeps no moves at all.
        const std::optional<size_t>& close = lastClose[static_cast<size_t>(moves[i].slot)];
        if (close && i <= *close) {
            kept.push_back(moves[i]);
            kept.back().last = i == *close;
        }
    }
    return kept;
}

}  // namespace talk

std::vector<blink::LoopFrame> PlanMotionLoop(const blink::LoopFrame& posed,
                                             const std::array<int, kMaxSlots>& blinkFrames,
                                             const std::array<int, kMaxSlots>& mouthFrames,
                                             int64_t lengthMs) {
    struct Change {
        int at;  // hundredths
        int slot;
        bool mouth;
        int frame;
    };
    std::vector<Change> changes;
    for (const blink::Blink& b : blink::PlanBlinks(blinkFrames, lengthMs)) {
        for (int i = 1; i <= b.frames; ++i) {
            changes.push_back({blink::Hundredths(b.start + int64_t{i - 1} * blink::kFrameHold),
                               b.slot, false, i});
        }
        changes.push_back(
            {blink::Hundredths(b.End()), b.slot, false, posed.eyes[static_cast<size_t>(b.slot)]});
    }
    for (const talk::Move& m : talk::PlanTalk(mouthFrames, lengthMs)) {
        // Closes between phrases show frame 0; only the last returns to the posed mouth, which may
        // be another frame.
        changes.push_back({blink::Hundredths(m.at), m.slot, true,
                           m.last ? posed.mouths[static_cast<size_t>(m.slot)] : m.frame});
    }
    // Each slot's eyes and mouth change in time order already; only the two
    // lists are merged.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change& a, const Change& b) { return a.at < b.at; });
    std::vector<blink::LoopFrame> frames{posed};
    frames.front().start = 0;
    for (const Change& c : changes) {
        // A new frame starts as a copy of the one before, so parts that do not change carry over.
        // Changes at 40, 40 and 52 give frames starting at 0, 40 and 52.
        if (frames.back().start != c.at) {
            frames.push_back(frames.back());
            frames.back().start = c.at;
        }
        auto& parts = c.mouth ? frames.back().mouths : frames.back().eyes;
        parts[static_cast<size_t>(c.slot)] = c.frame;
    }
    return frames;
}

}  // namespace pelmora
