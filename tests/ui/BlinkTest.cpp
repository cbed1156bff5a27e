// The blink: frame order, the hold on the clock, the intervals, and the drawing of
// one eye area at the current scale.
#include <QCheckBox>
#include <QSlider>
#include <QTest>

#include "UiFixture.h"
#include "ui/MainImage.h"

using namespace uitest;

using Blink = UiTest;

namespace {

struct Drawn {
    int frame;
    uint8_t pixel;  // the eye area's pixel when the hold began
    std::vector<uint32_t> readings;
    std::vector<uint32_t> sleeps;
};

// Runs one blink of slot 0 and tells, per frame, what the eye area showed while the
// clock was read.
std::vector<Drawn> RunBlink(Viewer& v, int eyeX, int eyeY) {
    std::vector<Drawn> drawn;
    auto& m = v.Main();
    QObject::connect(&m, &pelmora::ui::TMainForm::EyesComposed, &m, [&](int slot, int frame) {
        EXPECT_EQ(slot, 0);
        drawn.push_back({frame, WorkPixel(m.State(), eyeX, eyeY), {}, {}});
    });
    v.fakes.clock.onRead = [&](uint32_t reading) {
        ASSERT_FALSE(drawn.empty());
        drawn.back().readings.push_back(reading);
        EXPECT_EQ(m.BlinkTimers[0]->Interval(), 0) << "no countdown while blinking";
        EXPECT_TRUE(m.BlinkTimers[0]->Enabled());
    };
    v.fakes.clock.onSleep = [&](uint32_t milliseconds) {
        ASSERT_FALSE(drawn.empty());
        drawn.back().sleeps.push_back(milliseconds);
    };
    m.OnBlinkTimer(m.BlinkTimers[0].get());
    v.fakes.clock.onRead = nullptr;
    v.fakes.clock.onSleep = nullptr;
    QObject::disconnect(&m, &pelmora::ui::TMainForm::EyesComposed, &m, nullptr);
    return drawn;
}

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
        Viewer v(data.ProgramFolder(), {data.GamePath("Nc14.bin")});
        v.Show();
        v.ChooseEntry(kSixEyes);
        QTest::mouseClick(v.Cntl().CBAnimate, Qt::LeftButton);
        v.fakes.clock.now = c.start;
        v.fakes.clock.step = c.step;

        const std::vector<Drawn> drawn = RunBlink(v, 0, 0);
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
        EXPECT_EQ(WorkPixel(v.Main().State(), 0, 0), EyePixel(0, 0, 0));

        const auto& timer = *v.Main().BlinkTimers[0];
        EXPECT_TRUE(timer.Enabled());
        EXPECT_GE(timer.Interval(), 500);
        EXPECT_LT(timer.Interval(), 5500);
        EXPECT_TRUE(timer.Counting());
    }
}

TEST_F(Blink, AHoldWokenEarlySleepsAgainForWhatIsLeft) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc14.bin")});
    v.Show();
    v.ChooseEntry(kSixEyes);
    // A sleep that ends 20 ms short, once per hold, as a signal may end one.
    bool early = false;
    v.fakes.clock.step = 0;
    v.fakes.clock.onSleep = [&](uint32_t) {
        early = !early;
        if (early) {
            v.fakes.clock.now -= 20;
        }
    };
    std::vector<uint32_t> sleeps;
    QObject::connect(&v.Main(), &pelmora::ui::TMainForm::EyesComposed, [&](int, int) {
        sleeps.insert(sleeps.end(), v.fakes.clock.sleeps.begin(), v.fakes.clock.sleeps.end());
        v.fakes.clock.sleeps.clear();
    });
    const uint32_t start = v.fakes.clock.now;
    v.Main().OnBlinkTimer(v.Main().BlinkTimers[0].get());
    // Five holds, each a sleep of 31 ms cut to 11 and one more of 20 ms.
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{31, 20, 31, 20, 31, 20, 31, 20, 31, 20}));
    EXPECT_EQ(v.fakes.clock.now - start, 5u * 31u);
}

TEST_F(Blink, IntervalsAreTheSameInEveryRun) {
    auto intervals = [&] {
        Viewer v(data.ProgramFolder(), {data.GamePath("Nc14.bin")});
        v.Show();
        std::vector<int> list;
        for (const auto& timer : v.Main().BlinkTimers) {
            list.push_back(timer->Interval());
            EXPECT_GE(timer->Interval(), 1000);
            EXPECT_LT(timer->Interval(), 6000);
            EXPECT_FALSE(timer->Enabled());
        }
        v.ChooseEntry(kSixEyes);
        v.fakes.clock.step = 40;
        for (int i = 0; i < 3; ++i) {
            v.Main().OnBlinkTimer(v.Main().BlinkTimers[0].get());
            list.push_back(v.Main().BlinkTimers[0]->Interval());
        }
        return list;
    };
    const std::vector<int> first = intervals();
    EXPECT_EQ(first, intervals());
    EXPECT_NE(first[0], first[1]);
}

TEST_F(Blink, ABlinkLeavesTheOpenEyesUntilTheNextComposition) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    auto& c = v.Cntl();
    QTest::mouseClick(c.CBAnimate, Qt::LeftButton);
    QTest::keyClick(c.TrackBar8, Qt::Key_End);
    ASSERT_EQ(c.TrackBar8->value(), 2);
    v.fakes.clock.step = 40;
    const auto drawn = RunBlink(v, 8, 8);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(WorkPixel(v.Main().State(), 8, 8), EyePixel(0, 0, 0));
    EXPECT_EQ(c.TrackBar8->value(), 2) << "the slider stays";
    QTest::keyClick(c.TrackBar9, Qt::Key_Right);
    EXPECT_EQ(WorkPixel(v.Main().State(), 8, 8), EyePixel(0, 0, 2));
}

TEST_F(Blink, EyesAreRedrawnAtTheScaleAndNothingElse) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc16.bin")});
    v.Show();
    v.ChooseEntry(kLarge);
    auto& m = v.Main();
    m.Mn400->trigger();
    const QImage before = m.MainImg->Picture().copy();
    m.ComposeEyes(0, 2);
    const QImage& after = m.MainImg->Picture();
    ASSERT_EQ(after.size(), QSize(1280, 960));
    // The eye area: 4 x 2 tiles at tile (10, 10), four times as large on the screen.
    const QRect eyes(10 * 8 * 4, 10 * 8 * 4, 4 * 8 * 4, 2 * 8 * 4);
    int changed = 0;
    for (int y = 0; y < after.height(); y += 2) {
        for (int x = 0; x < after.width(); x += 2) {
            if (after.pixel(x, y) != before.pixel(x, y)) {
                ++changed;
                ASSERT_TRUE(eyes.contains(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(changed, eyes.width() * eyes.height() / 4);

    // A face without eye frames may name any rectangle; nothing is drawn from it.
    v.ChooseEntry(kOneSlot);
    QTest::keyClick(v.Cntl().TrackBar7, Qt::Key_End);
    const pelmora::Image composed = m.State().Picture();
    const QImage shown = m.MainImg->Picture().copy();
    m.ComposeEyes(0, 0);
    EXPECT_EQ(m.State().Picture(), composed);
    EXPECT_EQ(m.MainImg->Picture(), shown);
}

TEST_F(Blink, AnEnabledTimerBlinksThroughTheEventLoop) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc14.bin")});
    v.Show();
    v.ChooseEntry(kSixEyes);
    v.fakes.clock.step = 40;
    std::vector<int> frames;
    QObject::connect(&v.Main(), &pelmora::ui::TMainForm::EyesComposed,
                     [&](int, int frame) { frames.push_back(frame); });
    QTest::mouseClick(v.Cntl().CBAnimate, Qt::LeftButton);
    v.Main().BlinkTimers[0]->SetInterval(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames.size() >= 6; }, 5000));
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 0}));
}
