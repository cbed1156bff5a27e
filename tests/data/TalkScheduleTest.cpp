// The talk schedule: the rhythm of each slot's mouth, and the loop that shows
// it beside the blink.
#include <gtest/gtest.h>

#include <set>

#include "data/TalkSchedule.h"

using namespace pelmora;

namespace {

using Slots = std::array<int, kMaxSlots>;

// The frames a slot shows, with when, from a sequencer stepped on time.
struct Step {
    // In milliseconds, unlike the loop frames further down, whose start is in hundredths of a
    // second.
    int64_t at;
    int frame;
    bool speaking;  // in a phrase after the step
};

// Steps the sequencer at each of its own change times up to and including `until`, and keeps the
// steps of one slot. Changes of other slots are still carried out, only not recorded. The
// sequencer stays where the run left it, so a later call goes on from there.
std::vector<Step> RunTalk(talk::Sequencer& sequencer, int slot, const Slots& mouths,
                          int64_t until) {
    std::vector<Step> steps;
    // The next change is asked for anew after each step; an empty one (no slot switched on) ends
    // the loop before it is dereferenced.
    for (std::optional<int64_t> next; (next = sequencer.NextChange()) && *next <= until;) {
        const std::optional<talk::Shown> shown = sequencer.Step(*next, mouths);
        if (shown && shown->slot == slot) {
            steps.push_back({*next, shown->frame, sequencer.Speaking(slot)});
        }
    }
    return steps;
}

// The loop frame that shows at hundredth `at`.
const blink::LoopFrame& At(const std::vector<blink::LoopFrame>& loop, int at) {
    // Finds the last frame that starts at or before `at`, so the loop must not be empty and its
    // starts must rise. With starts 0, 20 and 35, hundredth 34 gives the second frame and 35 the
    // third.
    size_t i = 0;
    while (i + 1 < loop.size() && loop[i + 1].start <= at) {
        ++i;
    }
    return loop[i];
}

}  // namespace

TEST(TalkSequencer, PhrasesOfMovingMouthsHeldEightyToOneHundredTwentyMsThenPauses) {
    for (const int frames : {2, 3, 6}) {
        talk::Sequencer sequencer;
        sequencer.SwitchOn(1, 500);
        const Slots mouths{0, frames, 0};
        const std::vector<Step> steps = RunTalk(sequencer, 1, mouths, 60'000);
        // Stops here when there are too few steps, as steps[0] is read next and the checks in the
        // loop would prove little.
        ASSERT_GT(steps.size(), 100u) << frames;
        EXPECT_GT(steps[0].at, 500);
        EXPECT_LE(steps[0].at, 500 + 1490);
        std::set<int> seen;
        // The mouth is closed before the first step, so that step too has to show a frame other
        // than 0.
        int previous = 0;
        int syllables = 0;
        int phrases = 0;
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            ASSERT_GE(s.frame, 0);
            ASSERT_LT(s.frame, frames);
            EXPECT_NE(s.frame, previous) << "every step moves the mouth; step " << i;
            seen.insert(s.frame);
            previous = s.frame;
            ++syllables;
            // The step that closes the mouth is the last of its phrase and counts as one of its
            // syllables.
            if (!s.speaking) {
                EXPECT_EQ(s.frame, 0) << "a phrase ends on the closed mouth";
                EXPECT_GE(syllables, talk::kFewestSyllables);
                syllables = 0;
                ++phrases;
            }
            // The last step has no successor to measure its hold against.
            if (i + 1 < steps.size()) {
                const int64_t hold = steps[i + 1].at - s.at;
                // Whole hundredths of a second, so a hold loses nothing when it is turned into a
                // loop delay.
                EXPECT_EQ(hold % 10, 0);
                if (s.speaking) {
                    EXPECT_GE(hold, 80) << "step " << i;
                    EXPECT_LE(hold, 120) << "step " << i;
                } else {
                    EXPECT_GE(hold, 400) << "pause after step " << i;
                    EXPECT_LT(hold, 1400) << "pause after step " << i;
                }
            }
        }
        // With each frame known to lie in 0 to frames - 1, as many different ones as frames means
        // that none is left out.
        EXPECT_EQ(static_cast<int>(seen.size()), frames) << "every mouth frame shows";
        EXPECT_GT(phrases, 20);
    }
}

TEST(TalkSequencer, EachSlotKeepsItsOwnRhythmWhateverTheOthersDo) {
    auto slotMoves = [](const Slots& mouths, int slot) {
        std::vector<std::pair<int64_t, int>> list;
        for (const talk::Move& m : talk::PlanTalk(mouths, 20'000)) {
            if (m.slot == slot) {
                list.emplace_back(m.at, m.frame);
            }
        }
        return list;
    };
    const auto alone = slotMoves({0, 0, 4}, 2);
    ASSERT_FALSE(alone.empty());
    EXPECT_EQ(slotMoves({4, 4, 4}, 2), alone);
    EXPECT_EQ(slotMoves({4, 4, 4}, 2), slotMoves({4, 4, 4}, 2)) << "every run alike";
    EXPECT_NE(slotMoves({4, 4, 4}, 0), slotMoves({4, 4, 4}, 1)) << "phases differ";
    // `alone` equals slot 2's moves among the three, as checked above, so this compares slots 1
    // and 2.
    EXPECT_NE(slotMoves({4, 4, 4}, 1), alone);

    // Switched off and on again, a slot starts its rhythm afresh from then.
    talk::Sequencer sequencer;
    sequencer.SwitchOn(2, 0);
    // Leaves the rhythm well under way, so that anything kept across the switch would shift the
    // moves compared below.
    RunTalk(sequencer, 2, {0, 0, 4}, 3'000);
    sequencer.SwitchOff(2);
    EXPECT_FALSE(sequencer.NextChange());
    sequencer.SwitchOn(2, 7'000);
    // 27'000 is 20'000 after the switch, the same span that PlanTalk covered for `alone`.
    const std::vector<Step> again = RunTalk(sequencer, 2, {0, 0, 4}, 27'000);
    ASSERT_GE(again.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(again[i].at - 7'000, alone[i].first);
        EXPECT_EQ(again[i].frame, alone[i].second);
    }
}

TEST(TalkSequencer, APhraseEndedEarlyClosesTheMouthForAPauseFromThen) {
    talk::Sequencer sequencer;
    sequencer.SwitchOn(0, 0);
    const Slots mouths{3, 0, 0};
    EXPECT_FALSE(sequencer.EndPhrase(0, 0)) << "not speaking yet";
    const int64_t first = *sequencer.NextChange();
    ASSERT_TRUE(sequencer.Step(first, mouths));
    ASSERT_TRUE(sequencer.Speaking(0));
    EXPECT_NE(sequencer.Frame(0), 0);
    // 30 ms is less than the shortest hold of 80 ms, so the cut falls while the first syllable
    // still shows.
    EXPECT_TRUE(sequencer.EndPhrase(0, first + 30));
    EXPECT_FALSE(sequencer.Speaking(0));
    EXPECT_EQ(sequencer.Frame(0), 0);
    // The pause counts from the cut, not from the step before it.
    const int64_t pause = *sequencer.Deadline(0) - (first + 30);
    EXPECT_GE(pause, talk::kShortestPause);
    EXPECT_LT(pause, 1400);
}

TEST(MotionLoop, BlinksAndTalkMergeAsEachShowsAloneAndTheLoopEndsOnThePose) {
    blink::LoopFrame posed;
    posed.eyes = {2, 1, 0};
    posed.mouths = {1, 0, 2};
    // Slot 0 both blinks and talks, slot 1 only blinks and slot 2 only talks, so the merge meets
    // each mix.
    const Slots blinks{3, 2, 0};
    const Slots mouths{3, 0, 4};
    // 20'005 ms is no whole number of hundredths: (20'005 + 5) / 10 = 2001, so the half is rounded
    // up.
    for (const int64_t length : {8'000, 3'000, 20'005}) {
        const auto both = PlanMotionLoop(posed, blinks, mouths, length);
        const auto blinking = PlanMotionLoop(posed, blinks, {}, length);
        const auto talking = PlanMotionLoop(posed, {}, mouths, length);
        ASSERT_GT(talking.size(), 10u) << length;
        EXPECT_EQ(both.front(), posed);
        EXPECT_EQ(both.back().eyes, posed.eyes) << "the loop ends where it starts";
        EXPECT_EQ(both.back().mouths, posed.mouths) << "the loop ends where it starts";
        int total = 0;
        std::set<int> starts;
        for (size_t i = 0; i < both.size(); ++i) {
            const blink::LoopFrame& f = both[i];
            // insert reports false for a start already seen, which would mean two frames at one
            // moment.
            EXPECT_TRUE(starts.insert(f.start).second) << "one frame a moment";
            EXPECT_EQ(f.eyes, At(blinking, f.start).eyes) << f.start;
            EXPECT_EQ(f.mouths, At(talking, f.start).mouths) << f.start;
            EXPECT_EQ(f.mouths[1], 0) << "a single mouth does not talk";
            total += blink::LoopFrameDelay(both, i, length);
        }
        EXPECT_EQ(total, (length + 5) / 10);
        for (const blink::LoopFrame& f : talking) {
            EXPECT_EQ(f.eyes, posed.eyes);
        }
    }
}
