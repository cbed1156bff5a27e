// The blink schedule: the moments of the viewer's timers and the loop made of them.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/BlinkSchedule.h"

using namespace pelmora;
using namespace pelmora::blink;

namespace {

using Slots = std::array<int, kMaxSlots>;

}  // namespace

TEST(BlinkSchedule, BlinksFollowTheTimersOneAtATime) {
    const Slots frames{5, 2, 3};
    const std::vector<Blink> blinks = PlanBlinks(frames, 60'000);
    ASSERT_GT(blinks.size(), 20u);

    // Replays the generator as the timers draw from it: three first intervals in
    // slot order, then one at the end of every blink, in the order of the blinks.
    Random random;
    std::array<int64_t, kMaxSlots> due{};
    for (int64_t& d : due) {
        d = FirstInterval(random);
    }
    int64_t previousEnd = 0;
    for (const Blink& b : blinks) {
        ASSERT_GE(b.start, previousEnd) << "blinks never overlap";
        EXPECT_EQ(b.frames, frames[static_cast<size_t>(b.slot)]);
        // A blink starts when its timer runs out, or right after the blink that held
        // the thread then.
        const int64_t myDue = due[static_cast<size_t>(b.slot)];
        EXPECT_EQ(b.start, std::max(myDue, previousEnd)) << "slot " << b.slot;
        // No other slot was due before it and left waiting.
        for (int s = 0; s < kMaxSlots; ++s) {
            EXPECT_GE(due[static_cast<size_t>(s)] + (s > b.slot ? 0 : 1), myDue + 1)
                << "slot " << s << " was due first";
        }
        EXPECT_EQ(b.End(), b.start + 30 * b.frames);
        previousEnd = b.End();
        due[static_cast<size_t>(b.slot)] = b.End() + NextInterval(random);
    }
    EXPECT_GT(previousEnd, 59'000) << "the plan runs to the end of the time given";
}

TEST(BlinkSchedule, EveryTimerDrawsItsFirstIntervalWhetherItsSlotBlinksOrNot) {
    // Slot 2's first blink comes at the same moment whether or not slots 0 and 1
    // blink: the first three draws belong to the timers in slot order.
    const auto first = [](const Slots& frames, int slot) {
        for (const Blink& b : PlanBlinks(frames, 20'000)) {
            if (b.slot == slot) {
                return b.start;
            }
        }
        return int64_t{-1};
    };
    const int64_t alone = first({0, 0, 4}, 2);
    ASSERT_GE(alone, 1000);
    EXPECT_LT(alone, 6000);
    Random random;
    random.Next(kRandomPart);
    random.Next(kRandomPart);
    EXPECT_EQ(alone, FirstInterval(random));
    EXPECT_TRUE(PlanBlinks({0, 0, 0}, 60'000).empty());
    EXPECT_EQ(PlanBlinks({5, 2, 3}, 30'000), PlanBlinks({5, 2, 3}, 30'000));
}

TEST(BlinkSchedule, TheLoopShowsEachBlinkAndEndsOnThePose) {
    const Slots posed{3, 0, 1};
    const Slots frames{5, 2, 0};
    for (const int64_t length : {8'000, 3'000, 20'005}) {
        const std::vector<LoopFrame> loop = PlanLoop(posed, frames, length);
        ASSERT_FALSE(loop.empty());
        EXPECT_EQ(loop.front().start, 0);
        EXPECT_EQ(loop.front().eyes, posed);
        EXPECT_EQ(loop.back().eyes, posed) << "the loop ends where it starts";
        int total = 0;
        for (size_t i = 0; i < loop.size(); ++i) {
            const int delay = LoopFrameDelay(loop, i, length);
            EXPECT_GT(delay, 0) << i;
            total += delay;
        }
        EXPECT_EQ(total, (length + 5) / 10);

        // Each blink shows frames 1 ... n for three hundredths each, then its slot's
        // posed eye; a blink that starts as another ends shares that frame.
        std::map<int, const LoopFrame*> byStart;
        for (size_t i = 0; i < loop.size(); ++i) {
            EXPECT_TRUE(byStart.emplace(loop[i].start, &loop[i]).second) << "one frame a moment";
        }
        std::set<int> moments{0};
        for (const Blink& b : PlanBlinks(frames, length)) {
            const size_t slot = static_cast<size_t>(b.slot);
            for (int i = 1; i <= b.frames + 1; ++i) {
                const int at = static_cast<int>((b.start + 30 * (i - 1) + 5) / 10);
                moments.insert(at);
                ASSERT_TRUE(byStart.count(at)) << at;
                EXPECT_EQ(byStart[at]->eyes[slot], i <= b.frames ? i : posed[slot]);
                if (i <= b.frames) {
                    EXPECT_EQ(LoopFrameDelay(loop, static_cast<size_t>(byStart[at] - loop.data()),
                                             length),
                              3);
                }
            }
        }
        EXPECT_EQ(moments.size(), loop.size());
        for (const LoopFrame& f : loop) {
            EXPECT_EQ(f.eyes[2], posed[2]);
        }
    }
}

TEST(BlinkSequencer, ABlinkEndedEarlyOrStoppedDrawsTheNextIntervalAsAnEndedOneDoes) {
    // However a blink of slot 0 ends, the generator moves on by one draw, so the
    // intervals after it are the same.
    const Slots frames{3, 0, 0};
    struct Case {
        const char* what;
        void (*end)(Sequencer&, int64_t now);
        bool stillOn;
    } cases[] = {
        {"runs through",
         [](Sequencer& s, int64_t now) {
             for (int i = 0; i < 3; ++i) {
                 now = *s.NextChange();
                 ASSERT_TRUE(s.Step(now, {3, 0, 0}));
             }
         },
         true},
        {"ended at once", [](Sequencer& s, int64_t now) { EXPECT_EQ(s.EndBlink(now), 0); }, true},
        {"failed", [](Sequencer& s, int64_t) { s.FailBlink(); }, false},
        {"switched off", [](Sequencer& s, int64_t) { s.SwitchOff(0); }, false},
    };
    std::vector<int> intervals;
    for (const Case& c : cases) {
        Sequencer s(31);
        s.Create();
        s.SwitchOn(0, 0);
        const int64_t due = *s.NextChange();
        EXPECT_EQ(s.Step(due - 1, frames), std::nullopt) << "not due yet";
        EXPECT_EQ(s.Step(due, frames), (Shown{0, 1, true}));
        EXPECT_EQ(s.BlinkingSlot(), 0);
        EXPECT_EQ(s.Interval(0), 0);
        EXPECT_EQ(s.NextChange(), due + 31) << "the next frame";
        c.end(s, due + 10);
        EXPECT_EQ(s.BlinkingSlot(), -1) << c.what;
        EXPECT_EQ(s.On(0), c.stillOn) << c.what;
        EXPECT_EQ(s.NextChange().has_value(), c.stillOn) << c.what;
        intervals.push_back(s.Interval(0));
    }
    EXPECT_EQ(std::set<int>(intervals.begin(), intervals.end()).size(), 1u);
    EXPECT_GE(intervals[0], kNextInterval);
}
