// The blink on the screen: one eye area redrawn at the current zoom, and the
// window's one timer blinking through the event loop at the session's next changes,
// and a key during a blink.
#include <functional>

#include <QCheckBox>
#include <QTest>
#include <QTimer>

#include "UiFixture.h"

using namespace uitest;

using Blink = UiTest;

TEST_F(Blink, EyesAreRedrawnAtTheScaleAndNothingElse) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc16.bin")});
    v.Show();
    v.ChooseEntry(kLarge);
    v.ZoomAction(4)->trigger();
    const QImage before = v.View()->Picture().copy();
    v.Session().ShowEyeFrame(0, 2);
    const QImage& after = v.View()->Picture();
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
    QTest::keyClick(v.FaceSlider(0), Qt::Key_End);
    const pelmora::Image composed = v.Picture();
    const QImage shown = v.View()->Picture().copy();
    v.Session().ShowEyeFrame(0, 0);
    EXPECT_EQ(v.Picture(), composed);
    EXPECT_EQ(v.View()->Picture(), shown);
}

TEST_F(Blink, ATalkingMouthIsRedrawnAsThePoseWithThatMouthShows) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    v.ZoomAction(2)->trigger();
    v.Session().SetMouth(0, 1);
    const QImage open = v.View()->Picture().copy();
    v.Session().SetMouth(0, 0);
    const QImage closed = v.View()->Picture().copy();
    ASSERT_NE(open, closed);
    v.Session().ShowMouthFrame(0, 1);
    EXPECT_EQ(v.View()->Picture(), open);
    v.Session().ShowMouthFrame(0, 0);
    EXPECT_EQ(v.View()->Picture(), closed);
}

TEST_F(Blink, TheWindowBlinksThroughTheEventLoopWhenTheDeadlineComes) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc14.bin")});
    v.Show();
    v.ChooseEntry(kSixEyes);
    std::vector<int> frames;
    struct Frames : pelmora::session::SessionListener {
        std::vector<int>& seen;
        explicit Frames(std::vector<int>& s) : seen(s) {}
        void EyesDrawn(int, int frame, pelmora::PixelRect) override { seen.push_back(frame); }
    } listener(frames);
    v.Session().AddListener(listener);
    QTest::mouseClick(v.AnimationBox(), Qt::LeftButton);
    ASSERT_TRUE(v.Session().Blinking(0));
    // Slot 0's first countdown is under two seconds; nothing blinks before it ends.
    const int interval = v.Session().BlinkInterval(0);
    ASSERT_LT(interval, 2000);
    QTest::qWait(interval / 2);
    EXPECT_TRUE(frames.empty());
    const bool blinked = QTest::qWaitFor([&] { return frames.size() >= 6; }, interval + 2000);
    v.Session().RemoveListener(listener);
    ASSERT_TRUE(blinked);
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 0}));
    EXPECT_TRUE(v.Session().Blinking(0)) << "and counts down to the next one";
}

TEST_F(Blink, AKeyDuringABlinkIsHandledAtOnceAndTheBlinkEnds) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc14.bin")});
    v.Show();
    v.ChooseEntry(kSixEyes);
    // Once frame 2 is on the screen, the next pass of the event loop presses a
    // key on the eye slider: the blink would still run for three frames.
    std::vector<int> frames;
    int blinkingAtKey = -2;
    bool pressed = false;
    struct Frames : pelmora::session::SessionListener {
        std::function<void(int)> onFrame;
        void EyesDrawn(int, int frame, pelmora::PixelRect) override { onFrame(frame); }
    } listener;
    listener.onFrame = [&](int frame) {
        frames.push_back(frame);
        if (frame == 2 && !pressed) {
            QTimer::singleShot(0, [&] {
                blinkingAtKey = v.Session().BlinkingSlot();
                QTest::keyClick(v.EyeSlider(0), Qt::Key_Right);
                pressed = true;
            });
        }
    };
    v.Session().AddListener(listener);
    QTest::mouseClick(v.AnimationBox(), Qt::LeftButton);
    const int interval = v.Session().BlinkInterval(0);
    const bool done = QTest::qWaitFor([&] { return pressed; }, interval + 2000);
    QTest::qWait(200);
    v.Session().RemoveListener(listener);
    ASSERT_TRUE(done);
    EXPECT_EQ(blinkingAtKey, 0);
    // The blink ended with the open eyes, the key's eye frame is the pose, and no
    // frame of the blink followed.
    EXPECT_EQ(v.Session().SlotPose(0).eye, 1);
    EXPECT_EQ(v.Session().BlinkingSlot(), -1);
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 0}));
    EXPECT_GT(*v.Session().BlinkDeadline(0), v.fakes.clock.Now()) << "the next countdown runs";
}
