// The window timer keeps enabled state and interval apart, and fires once when asked.
#include <gtest/gtest.h>

#include <QTest>

#include "ui/platform/WindowTimer.h"

using pelmora::ui::WindowTimer;

namespace {

// The handler captures `this`, so a Counted has to stay where it was constructed: a copy's timer
// would count into the original.
struct Counted {
    WindowTimer timer;
    int fired = 0;
    Counted() {
        timer.OnTimer = [this](WindowTimer*) { ++fired; };
    }
};

}  // namespace

TEST(WindowTimer, CountsOnlyWhileEnabledWithAnInterval) {
    Counted t;
    t.timer.SetInterval(5000);
    EXPECT_FALSE(t.timer.Counting()) << "a disabled timer does not count";
    t.timer.SetEnabled(true);
    EXPECT_TRUE(t.timer.Counting());
    t.timer.SetInterval(0);
    EXPECT_TRUE(t.timer.Enabled());
    EXPECT_FALSE(t.timer.Counting()) << "interval 0 keeps an enabled timer quiet";
    // Long enough for a timer that took 0 as "no delay" to have fired.
    QTest::qWait(30);
    EXPECT_EQ(t.fired, 0);
    t.timer.SetEnabled(false);
    t.timer.SetInterval(7000);
    EXPECT_FALSE(t.timer.Counting());
    EXPECT_EQ(t.timer.Interval(), 7000);
}

TEST(WindowTimer, EnablingAnEnabledTimerKeepsItsCountdown) {
    Counted t;
    t.timer.SetInterval(5000);
    t.timer.SetEnabled(true);
    QTest::qWait(200);
    t.timer.SetEnabled(true);
    // About 4800 ms are left of the first countdown; a restart would have put it back near 5000.
    EXPECT_LT(t.timer.RemainingTime(), 4900);
}

TEST(WindowTimer, ANewIntervalOrReenablingStartsANewCountdown) {
    Counted t;
    t.timer.SetInterval(5000);
    t.timer.SetEnabled(true);
    QTest::qWait(200);
    t.timer.SetInterval(6000);
    EXPECT_GT(t.timer.RemainingTime(), 5900) << "a new interval on an enabled timer restarts it";
    QTest::qWait(200);
    t.timer.SetEnabled(false);
    t.timer.SetEnabled(true);
    // Had the countdown gone on from before, at most about 5800 ms would be left.
    EXPECT_GT(t.timer.RemainingTime(), 5900) << "enabling again counts the whole interval";
}

TEST(WindowTimer, FiresEveryIntervalUntilDisabled) {
    Counted t;
    t.timer.Tag = 2;
    WindowTimer* sender = nullptr;
    // This replaces the handler set by Counted, so it has to do the counting as well.
    t.timer.OnTimer = [&](WindowTimer* s) {
        sender = s;
        ++t.fired;
    };
    t.timer.SetInterval(5);
    t.timer.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.fired >= 3; }, 5000));
    EXPECT_EQ(sender, &t.timer);
    t.timer.SetEnabled(false);
    // More than three firings may have come by now, so the count is taken after disabling and
    // compared with itself.
    const int fired = t.fired;
    QTest::qWait(30);
    EXPECT_EQ(t.fired, fired);
}

TEST(WindowTimer, FiringOnceFiresOnceAndANewCallOrStopReplacesTheCountdown) {
    Counted t;
    t.timer.FireOnceIn(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.fired == 1; }, 5000)) << "0 fires at once";
    QTest::qWait(30);
    EXPECT_EQ(t.fired, 1);
    EXPECT_FALSE(t.timer.Counting());

    t.timer.FireOnceIn(5000);
    // Replaces the countdown of the line before while that is still running, so one firing is
    // expected from the two calls.
    t.timer.FireOnceIn(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.fired == 2; }, 5000));
    EXPECT_FALSE(t.timer.Counting()) << "the 5 s countdown was replaced";

    t.timer.FireOnceIn(5);
    // No events are processed between the two calls, so the shot is cancelled before it can fire.
    t.timer.Stop();
    QTest::qWait(30);
    EXPECT_EQ(t.fired, 2);
    // A repeating timer after a single shot repeats again.
    t.timer.SetInterval(5);
    t.timer.SetEnabled(true);
    // The count stands at 2 here, so reaching 4 takes two more firings, which a single shot could
    // not give.
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.fired >= 4; }, 5000));
}
