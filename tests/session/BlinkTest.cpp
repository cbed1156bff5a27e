// The blink: frame order, the hold on the clock, the intervals and deadlines, which
// slots blink, and the agreement with the saved blink loop.
#include <algorithm>
#include <array>

#include "SessionFixture.h"
#include "data/BlinkSchedule.h"

using namespace sessiontest;

namespace {

struct Drawn {
    int frame;
    uint8_t pixel;  // the eye area's pixel when the hold began
    std::vector<uint32_t> readings;
    std::vector<uint32_t> sleeps;
};

class Blink : public SessionTest {
  protected:
    // Runs one blink of slot 0 and tells, per frame, what the eye area showed while
    // the clock was read.
    std::vector<Drawn> RunBlink(int eyeX, int eyeY) {
        std::vector<Drawn> drawn;
        heard.onEyes = [&](int slot, int frame) {
            EXPECT_EQ(slot, 0);
            drawn.push_back({frame, Pixel(eyeX, eyeY), {}, {}});
        };
        clock.onRead = [&](uint32_t reading) {
            ASSERT_FALSE(drawn.empty());
            drawn.back().readings.push_back(reading);
            EXPECT_FALSE(session.BlinkDeadline(0, 0)) << "no countdown while blinking";
            EXPECT_TRUE(session.Blinking(0));
        };
        clock.onSleep = [&](uint32_t milliseconds) {
            ASSERT_FALSE(drawn.empty());
            drawn.back().sleeps.push_back(milliseconds);
        };
        session.BlinkDue(0);
        heard.onEyes = nullptr;
        clock.onRead = nullptr;
        clock.onSleep = nullptr;
        return drawn;
    }

    std::array<bool, 3> BlinkingSlots() const {
        return {session.Blinking(0), session.Blinking(1), session.Blinking(2)};
    }
};

}  // namespace

TEST_F(Blink, FramesInOrderEachHeldPast30MillisecondsAsleep) {
    // The clock moves by `step` at each reading besides the time slept, as a real
    // one does while the frame is drawn and the clock read.
    struct Case {
        const char* what;
        uint32_t start, step;
    } cases[] = {
        {"a clock of 1 ms steps", 1000, 1},
        {"a coarse clock", 1000, 7},
        {"a clock about to wrap", 0xFFFFFFF0u, 1},
        {"a clock that stands still between readings", 5000, 0},
    };
    for (const Case& c : cases) {
        Show(kSixEyes);
        session.SetAnimation(true);
        clock.now = c.start;
        clock.step = c.step;

        const std::vector<Drawn> drawn = RunBlink(0, 0);
        ASSERT_EQ(drawn.size(), 6u) << c.what;
        for (int i = 0; i < 5; ++i) {
            const Drawn& d = drawn[static_cast<size_t>(i)];
            EXPECT_EQ(d.frame, i + 1) << c.what;
            EXPECT_EQ(d.pixel, EyePixel(0, 0, i + 1)) << c.what;
            ASSERT_GE(d.readings.size(), 2u);
            // The hold ends at the first reading more than 30 ms past the first one.
            EXPECT_GT(d.readings.back() - d.readings.front(), 30u) << c.what;
            EXPECT_LE(d.readings[d.readings.size() - 2] - d.readings.front(), 30u) << c.what;
            // It sleeps through the time still to go instead of reading the clock
            // over and over: one sleep of 31 ms, one reading before and one after.
            EXPECT_EQ(d.sleeps, std::vector<uint32_t>{31}) << c.what;
            EXPECT_EQ(d.readings.size(), 2u) << c.what;
        }
        EXPECT_EQ(drawn[5].frame, 0);
        EXPECT_TRUE(drawn[5].readings.empty()) << "the open eyes are not held";
        EXPECT_TRUE(drawn[5].sleeps.empty());
        EXPECT_EQ(Pixel(0, 0), EyePixel(0, 0, 0));

        // The next countdown starts afresh when the front end next looks.
        EXPECT_TRUE(session.Blinking(0));
        const int interval = session.BlinkInterval(0);
        EXPECT_GE(interval, 500);
        EXPECT_LT(interval, 5500);
        EXPECT_EQ(session.BlinkDeadline(0, 777), 777 + interval);
        EXPECT_EQ(session.BlinkDeadline(0, 900), 777 + interval) << "and then keeps its deadline";
    }
}

TEST_F(Blink, AHoldWokenEarlySleepsAgainForWhatIsLeft) {
    Show(kSixEyes);
    session.SetAnimation(true);
    // A sleep that ends 20 ms short, once per hold, as a signal may end one.
    bool early = false;
    clock.step = 0;
    clock.onSleep = [&](uint32_t) {
        early = !early;
        if (early) {
            clock.now -= 20;
        }
    };
    std::vector<uint32_t> sleeps;
    heard.onEyes = [&](int, int) {
        sleeps.insert(sleeps.end(), clock.sleeps.begin(), clock.sleeps.end());
        clock.sleeps.clear();
    };
    const uint32_t start = clock.now;
    session.BlinkDue(0);
    // Five holds, each a sleep of 31 ms cut to 11 and one more of 20 ms.
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{31, 20, 31, 20, 31, 20, 31, 20, 31, 20}));
    EXPECT_EQ(clock.now - start, 5u * 31u);
}

TEST_F(Blink, IntervalsAreTheSameInEveryRun) {
    auto intervals = [&] {
        pelmora::session::ViewerSession s(clock);
        s.OpenCatalog({data.ProgramFolder()});
        std::vector<int> list;
        for (int slot = 0; slot < 3; ++slot) {
            list.push_back(s.BlinkInterval(slot));
            EXPECT_GE(s.BlinkInterval(slot), 1000);
            EXPECT_LT(s.BlinkInterval(slot), 6000);
            EXPECT_FALSE(s.Blinking(slot));
        }
        s.SelectEntry(kSixEyes);
        s.OpenCharFile(data.GameFolder() / "Nc14.bin");
        s.SetAnimation(true);
        clock.step = 40;
        for (int i = 0; i < 3; ++i) {
            s.BlinkDue(0);
            list.push_back(s.BlinkInterval(0));
        }
        return list;
    };
    const std::vector<int> first = intervals();
    EXPECT_EQ(first, intervals());
    EXPECT_NE(first[0], first[1]);
}

TEST_F(Blink, ABlinkLeavesTheOpenEyesUntilTheNextComposition) {
    Show(kOneSlot);
    session.SetAnimation(true);
    session.SetEye(0, 2);
    clock.step = 40;
    const auto drawn = RunBlink(8, 8);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(Pixel(8, 8), EyePixel(0, 0, 0));
    EXPECT_EQ(session.SlotPose(0).eye, 2) << "the pose stays";
    session.SetMouth(0, 1);
    EXPECT_EQ(Pixel(8, 8), EyePixel(0, 0, 2));
}

TEST_F(Blink, EyeFramesTellTheirAreaAndChangeNothingElse) {
    Show(kLarge);
    const std::vector<uint8_t> before = session.Picture().WorkBits();
    session.ShowEyeFrame(0, 2);
    // The eye area: 4 x 2 tiles at tile (10, 10).
    const pelmora::PixelRect eyes{80, 80, 32, 16};
    ASSERT_EQ(heard.areas.size(), 1u);
    EXPECT_EQ(heard.areas[0].x, eyes.x);
    EXPECT_EQ(heard.areas[0].y, eyes.y);
    EXPECT_EQ(heard.areas[0].w, eyes.w);
    EXPECT_EQ(heard.areas[0].h, eyes.h);
    int changed = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            const size_t at = static_cast<size_t>((239 - y) * 320 + x);
            if (session.Picture().WorkBits()[at] != before[at]) {
                ++changed;
                ASSERT_TRUE(x >= eyes.x && x < eyes.x + eyes.w && y >= eyes.y &&
                            y < eyes.y + eyes.h)
                    << x << "," << y;
            }
        }
    }
    EXPECT_EQ(changed, eyes.w * eyes.h);
    EXPECT_EQ(session.Screen().pixels.size(), 320u * 240u);

    // A face without eye frames may name any rectangle; nothing is drawn from it.
    session.ChooseEntry(kOneSlot);
    session.SetFace(0, 2);
    const std::vector<uint8_t> bits = session.Picture().WorkBits();
    session.ShowEyeFrame(0, 0);
    EXPECT_EQ(session.Picture().WorkBits(), bits);
}

TEST_F(Blink, AnimationFollowsTheEntrysSlotsAndEyeFrames) {
    using Flags = std::array<bool, 3>;
    Show(kOneSlot);
    EXPECT_EQ(BlinkingSlots(), (Flags{false, false, false})) << "off at the start";

    session.ChooseEntry(kThreeSlots);
    session.SetAnimation(true);
    EXPECT_EQ(BlinkingSlots(), (Flags{true, true, false})) << "slot 2 has a single eye frame";

    // A face with eye frames switches the slot on; one without keeps it as it is.
    session.SetFace(2, 1);
    EXPECT_EQ(BlinkingSlots(), (Flags{true, true, true}));
    session.SetFace(2, 0);
    EXPECT_EQ(session.Range(2).eye, 0);
    EXPECT_EQ(BlinkingSlots(), (Flags{true, true, true}));

    session.ChooseEntry(kOneSlot);
    EXPECT_EQ(BlinkingSlots(), (Flags{true, false, false})) << "only slot 0 is left";

    session.SetAnimation(false);
    EXPECT_EQ(BlinkingSlots(), (Flags{false, false, false}));
    EXPECT_FALSE(session.NextBlinkDeadline(0));
    session.SetFace(0, 1);  // a single eye frame
    session.SetAnimation(true);
    EXPECT_EQ(BlinkingSlots(), (Flags{false, false, false})) << "nothing to blink";
}

TEST_F(Blink, TheLoopBlinksWhenTheSessionsDeadlinesCome) {
    // A front end that blinks each slot when its deadline comes, one blink at a
    // time, meets the intervals the saved loop is planned with.
    Show(kThreeSlots);
    session.SetAnimation(true);
    std::array<int, pelmora::kMaxSlots> frames{};
    for (int s = 0; s < pelmora::kMaxSlots; ++s) {
        frames[static_cast<size_t>(s)] = session.Range(s).eye;
        EXPECT_EQ(session.Blinking(s), frames[static_cast<size_t>(s)] > 0);
    }
    ASSERT_EQ(frames, (std::array<int, pelmora::kMaxSlots>{2, 2, 0}));

    const int64_t length = 40'000;
    const std::vector<pelmora::blink::Blink> planned = pelmora::blink::PlanBlinks(frames, length);
    ASSERT_GT(planned.size(), 8u);
    clock.step = 40;
    int64_t now = 0;  // the front end's clock: animation went on at 0
    for (const pelmora::blink::Blink& b : planned) {
        const auto next = session.NextBlinkDeadline(now);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->slot, b.slot);
        // A deadline that came during another blink is met when that one ends.
        now = std::max(next->at, now);
        EXPECT_EQ(now, b.start);
        session.BlinkDue(next->slot);
        now += int64_t{pelmora::blink::kFrameHold} * frames[static_cast<size_t>(next->slot)];
    }
}
