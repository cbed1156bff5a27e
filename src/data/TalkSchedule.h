// When the characters talk, in one place for the viewer's session and the
// saved loop: each slot's rhythm of phrases and pauses, the Sequencer that
// steps through it as time goes on, and the same moments laid out for a loop.
//
// A slot whose face has more than one mouth frame talks in phrases. Each slot
// has a generator of its own that starts from the slot's seed whenever its
// talk is switched on, so every run shows the same rhythm and the slots keep
// their own phases. A slot first waits 10 to 1500 ms (never 0, so that the
// loop's first frame is the pose), then speaks a phrase of kFewestSyllables or
// more syllables: each shows a mouth frame other than the one before (drawn
// from all the face's frames) and holds it 80 to 120 ms; the phrase closes the
// mouth (frame 0) and a pause follows before the next phrase. A syllable that
// comes out closed at the end of a phrase is the close itself. Every hold and
// pause is a whole number of hundredths, so a GIF shows the moments exactly.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/BlinkSchedule.h"
#include "data/Layout.h"

namespace pelmora {

// What moves on the picture: the eyes, the mouths or both.
enum class Motion { Blink, Talk, Both };

inline bool Blinks(Motion motion) {
    return motion != Motion::Talk;
}
inline bool Talks(Motion motion) {
    return motion != Motion::Blink;
}

namespace talk {

inline constexpr int kTick = 10;              // ms: every hold and pause is a multiple of it
inline constexpr int kShortestHold = 80;      // ms a syllable's mouth frame stays at least
inline constexpr int kHoldSteps = 5;          // ... plus 0 to 4 ticks: 80 to 120 ms
inline constexpr int kShortestPause = 400;    // ms between phrases at least
inline constexpr int kPauseSteps = 100;       // ... plus 0 to 99 ticks: 400 to 1390 ms
inline constexpr int kFirstPauseSteps = 150;  // ticks before a slot's first phrase: 1 to 150
inline constexpr int kFewestSyllables = 4;    // syllables of a phrase at least
inline constexpr int kSyllableRange = 9;      // ... plus 0 to 8

// The seed of a slot's generator.
uint32_t Seed(int slot);

// What one step of the talk shows: mouth frame `frame` of `slot`; 0 is the
// closed mouth.
struct Shown {
    int slot = 0;
    int frame = 0;
    bool operator==(const Shown&) const = default;
};

// The talk as a timed state machine: each slot on or off, in a pause or in a
// phrase, with the time of its next step. Time comes from the caller in
// milliseconds; nothing here waits. Each step happens at the time the caller
// gives, so a late caller still sees every frame stay its hold from when it
// was shown. Slots step independently; of two due, the one due first goes, on
// a tie the lower slot.
class Sequencer {
  public:
    bool On(int slot) const { return At(slot).on; }
    // Whether the slot is in a phrase: its mouth is open or about to close.
    bool Speaking(int slot) const { return At(slot).on && At(slot).speaking; }
    // The mouth frame the talk shows for the slot: 0 (closed) in a pause.
    int Frame(int slot) const { return At(slot).frame; }
    // When the slot's next step is due; nothing while it is off.
    std::optional<int64_t> Deadline(int slot) const;

    // A slot switched on starts afresh from its seed, its first pause from
    // `now`; one already on keeps running.
    void SwitchOn(int slot, int64_t now);
    void SwitchOff(int slot);

    // When the next step is due; nothing while no slot talks. A time before
    // the caller's now means at once.
    std::optional<int64_t> NextChange() const;
    // Takes the next step due by `now`, if there is one; `mouths[s]` is how
    // many mouth frames slot s's face has.
    std::optional<Shown> Step(int64_t now, const std::array<int, kMaxSlots>& mouths);
    // Ends the phrase of a speaking slot at `now`: a pause starts, drawn as
    // one after a phrase is. False when the slot was not speaking.
    bool EndPhrase(int slot, int64_t now);

  private:
    struct Voice {
        bool on = false;
        bool speaking = false;
        int frame = 0;
        int left = 0;  // syllables left in the phrase
        int64_t due = 0;
        blink::Random random;
    };
    Voice& At(int slot) { return voices_[static_cast<size_t>(slot)]; }
    const Voice& At(int slot) const { return voices_[static_cast<size_t>(slot)]; }
    static void Pause(Voice& voice, int64_t now);

    std::array<Voice, kMaxSlots> voices_{};
};

// One step of a planned talk: from `at` ms after the talk was switched on,
// `slot` shows mouth frame `frame`; `last` marks the close of the slot's last
// phrase in the plan.
struct Move {
    int64_t at = 0;
    int slot = 0;
    int frame = 0;
    bool last = false;
    bool operator==(const Move&) const = default;
};

// The steps of every talking slot switched on at 0, in time order (on a tie
// in slot order), as a fresh Sequencer takes them; mouthFrames[s] is the
// number of mouth frames of slot s's face, and a slot with fewer than two does
// not talk. A slot's phrases are kept while they close before `lengthMs` (in
// hundredths, as the loop shows them).
std::vector<Move> PlanTalk(const std::array<int, kMaxSlots>& mouthFrames, int64_t lengthMs);

}  // namespace talk

// The loop of `lengthMs` ms for blinking and talking slots: the posed eyes
// and mouths first (posed.start is ignored), then each blink as blink::PlanLoop
// shows it and each slot's talk as talk::PlanTalk gives it, its last phrase
// closing on the posed mouth. blinkFrames[s] as for blink::PlanBlinks (zeros:
// no blink), mouthFrames[s] as for talk::PlanTalk (zeros: no talk). Moments
// that fall on the same hundredth make one frame; the last frame shows the
// pose, so the loop ends where it starts.
std::vector<blink::LoopFrame> PlanMotionLoop(const blink::LoopFrame& posed,
                                             const std::array<int, kMaxSlots>& blinkFrames,
                                             const std::array<int, kMaxSlots>& mouthFrames,
                                             int64_t lengthMs);

}  // namespace pelmora
