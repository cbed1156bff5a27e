// The control panel's sliders and animation switch, zoom, and follow mode.
#include <QCheckBox>
#include <QSlider>
#include <QTest>

#include "UiFixture.h"
#include "ui/MainImage.h"
#include "ui/platform/FontSetup.h"

using namespace uitest;
using pelmora::ui::Px;

using Panel = UiTest;

namespace {

// The screen colour of a palette index of the test files (colour word = index).
QRgb Colour(int index) {
    const int red = (index & 31) * 255 / 31;
    const int green = ((index >> 5) & 31) * 255 / 31;
    return qRgb(red, green, 0);
}

void Press(QSlider* slider, Qt::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) {
        QTest::keyClick(slider, key);
    }
}

}  // namespace

TEST_F(Panel, AFaceChangeResetsEyeAndMouthToTheNewFace) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    auto& c = v.Cntl();
    Press(c.TrackBar8, Qt::Key_Right, 2);
    Press(c.TrackBar9, Qt::Key_Right);
    ASSERT_EQ(v.composes, 4);
    struct Step {
        Qt::Key key;
        int face, eyeMax, mouthMax;
    } steps[] = {
        {Qt::Key_Right, 1, 0, 0},  // one eye frame, no mouth
        {Qt::Key_Right, 2, 0, 0},  // no eye frames, one mouth frame
        {Qt::Key_Home, 0, 2, 1},   // three eye frames, two mouth frames
    };
    int composes = v.composes;
    for (const Step& s : steps) {
        Press(c.TrackBar7, s.key);
        EXPECT_EQ(c.TrackBar7->value(), s.face);
        EXPECT_EQ(c.TrackBar8->value(), 0) << "face " << s.face;
        EXPECT_EQ(c.TrackBar8->maximum(), s.eyeMax) << "face " << s.face;
        EXPECT_EQ(c.TrackBar9->value(), 0) << "face " << s.face;
        EXPECT_EQ(c.TrackBar9->maximum(), s.mouthMax) << "face " << s.face;
        EXPECT_EQ(v.composes, ++composes) << "one composition per step, face " << s.face;
    }
    // What is composed is what the sliders say.
    Press(c.TrackBar8, Qt::Key_End);
    EXPECT_EQ(WorkPixel(v.Main().State(), 8, 8), EyePixel(0, 0, 2));
    EXPECT_EQ(WorkPixel(v.Main().State(), 16, 16), MouthPixel(0, 0, 0));
    EXPECT_EQ(WorkPixel(v.Main().State(), 0, 0), kBasePixel);
}

TEST_F(Panel, EachUserStepOfASliderComposes) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc16.bin")});
    v.Show();
    v.ChooseEntry(kSixEyes);
    auto& c = v.Cntl();
    const int before = v.composes;
    // A click on the groove right of the handle steps by one page, which is 1.
    QTest::mouseClick(c.TrackBar8, Qt::LeftButton, {}, QPoint(c.TrackBar8->width() - 3, 5));
    EXPECT_EQ(c.TrackBar8->value(), 1);
    EXPECT_EQ(v.composes, before + 1);
    // A drag composes at every step and once more when the handle is let go.
    c.TrackBar8->setSliderDown(true);
    c.TrackBar8->setSliderPosition(3);
    c.TrackBar8->setSliderPosition(4);
    c.TrackBar8->setSliderDown(false);
    EXPECT_EQ(v.composes, before + 4);
    EXPECT_EQ(WorkPixel(v.Main().State(), 0, 0), EyePixel(0, 0, 4));
}

TEST_F(Panel, AnimationFollowsTheEntrysSlotsAndEyeFrames) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    auto& m = v.Main();
    auto& c = v.Cntl();
    auto enabled = [&] {
        return std::array<bool, 3>{m.BlinkTimers[0]->Enabled(), m.BlinkTimers[1]->Enabled(),
                                   m.BlinkTimers[2]->Enabled()};
    };
    using Flags = std::array<bool, 3>;
    EXPECT_EQ(enabled(), (Flags{false, false, false})) << "off at the start";

    v.ChooseEntry(kThreeSlots);
    QTest::mouseClick(c.CBAnimate, Qt::LeftButton);
    ASSERT_TRUE(c.CBAnimate->isChecked());
    EXPECT_EQ(enabled(), (Flags{true, true, false})) << "slot 2 has a single eye frame";

    // A face with eye frames enables the slot; one without keeps the timer as it is.
    Press(c.TrackBar1, Qt::Key_Right);
    EXPECT_EQ(enabled(), (Flags{true, true, true}));
    Press(c.TrackBar1, Qt::Key_Left);
    EXPECT_EQ(c.TrackBar2->maximum(), 0);
    EXPECT_EQ(enabled(), (Flags{true, true, true}));

    v.ChooseEntry(kOneSlot);
    EXPECT_EQ(enabled(), (Flags{true, false, false})) << "only slot 0 is left";

    QTest::mouseClick(c.CBAnimate, Qt::LeftButton);
    EXPECT_EQ(enabled(), (Flags{false, false, false}));
    Press(c.TrackBar7, Qt::Key_Right);  // face 1: a single eye frame
    QTest::mouseClick(c.CBAnimate, Qt::LeftButton);
    EXPECT_EQ(enabled(), (Flags{false, false, false})) << "nothing to blink";
}

TEST_F(Panel, ZoomShowsBlocksOfPixelsAndFitsTheWindow) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    auto& m = v.Main();
    for (int round = 0; round < 2; ++round) {
        const int composes = v.composes;
        m.Mn300->trigger();
        EXPECT_EQ(m.Scale, 3);
        EXPECT_EQ(v.composes, composes + 1);
        for (QAction* zoom : {m.Mn100, m.Mn200, m.Mn300, m.Mn400}) {
            EXPECT_EQ(zoom->isChecked(), zoom == m.Mn300);
        }
    }
    const QImage& shown = m.MainImg->Picture();
    ASSERT_EQ(m.MainImg->size(), QSize(96, 72));
    ASSERT_EQ(shown.size(), QSize(96, 72));
    // Every picture pixel is a 3 x 3 block of its own colour.
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb expected = Colour(WorkPixel(m.State(), x, y));
            for (int k = 0; k < 9; ++k) {
                ASSERT_EQ(shown.pixel(x * 3 + k % 3, y * 3 + k / 3), expected) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(shown.pixel(8 * 3, 8 * 3), Colour(EyePixel(0, 0, 0)));
    // A small picture keeps the window at its least size.
    EXPECT_EQ(m.frameGeometry().width(), 256);

    v.ChooseEntry(kLarge);
    EXPECT_EQ(m.MainImg->size(), QSize(960, 720)) << "a load keeps the scale";
    const QRect screen = m.screen()->availableGeometry();
    EXPECT_LE(m.frameGeometry().right(), screen.right());
    EXPECT_LE(m.frameGeometry().bottom(), screen.bottom());
    m.Mn100->trigger();
    EXPECT_EQ(m.MainImg->size(), QSize(320, 240));
    EXPECT_EQ(m.width(), 320 + 1);
}

TEST_F(Panel, FollowModeKeepsThePanelAtTheMainWindowsRightEdge) {
    Viewer v(data.ProgramFolder());
    v.Show();
    auto& m = v.Main();
    auto& c = v.Cntl();
    const QPoint designed(Px(689), Px(126));
    m.resize(m.width() + 40, m.height());
    EXPECT_EQ(c.pos(), designed) << "a hidden panel does not move";

    v.fakes.dialogs.openAnswers.push_back(data.GamePath("Nc10.bin"));
    m.MnOpen->trigger();
    ASSERT_TRUE(c.isVisible());
    auto beside = [&] {
        const QRect frame = m.frameGeometry();
        return QPoint(frame.left() + frame.width(), frame.top());
    };
    m.resize(m.width() + 30, m.height() + 10);
    EXPECT_EQ(c.pos(), beside());

    m.MnCntl->trigger();
    EXPECT_FALSE(m.MnCntl->isChecked());
    const QPoint kept = c.pos();
    m.resize(m.width() + 30, m.height());
    EXPECT_EQ(c.pos(), kept);
    m.MnCntl->trigger();
    EXPECT_EQ(c.pos(), kept) << "turning follow mode on moves nothing";
    m.resize(m.width() - 20, m.height());
    EXPECT_EQ(c.pos(), beside());
}
