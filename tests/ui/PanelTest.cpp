// The control panel's sliders, zoom, and follow mode.
#include <QCheckBox>
#include <QMenuBar>
#include <QSlider>
#include <QTest>

#include "UiFixture.h"
#include "ui/PictureView.h"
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
    Press(v.EyeSlider(0), Qt::Key_Right, 2);
    Press(v.MouthSlider(0), Qt::Key_Right);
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
        Press(v.FaceSlider(0), s.key);
        EXPECT_EQ(v.FaceSlider(0)->value(), s.face);
        EXPECT_EQ(v.EyeSlider(0)->value(), 0) << "face " << s.face;
        EXPECT_EQ(v.EyeSlider(0)->maximum(), s.eyeMax) << "face " << s.face;
        EXPECT_EQ(v.MouthSlider(0)->value(), 0) << "face " << s.face;
        EXPECT_EQ(v.MouthSlider(0)->maximum(), s.mouthMax) << "face " << s.face;
        EXPECT_EQ(v.composes, ++composes) << "one composition per step, face " << s.face;
    }
    // What is composed is what the sliders say.
    Press(v.EyeSlider(0), Qt::Key_End);
    EXPECT_EQ(WorkPixel(v.Picture(), 8, 8), EyePixel(0, 0, 2));
    EXPECT_EQ(WorkPixel(v.Picture(), 16, 16), MouthPixel(0, 0, 0));
    EXPECT_EQ(WorkPixel(v.Picture(), 0, 0), kBasePixel);
}

TEST_F(Panel, EachUserStepOfASliderComposes) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc16.bin")});
    v.Show();
    v.ChooseEntry(kSixEyes);
    const int before = v.composes;
    // A click on the groove right of the handle steps by one page, which is 1.
    QTest::mouseClick(v.EyeSlider(0), Qt::LeftButton, {}, QPoint(v.EyeSlider(0)->width() - 3, 5));
    EXPECT_EQ(v.EyeSlider(0)->value(), 1);
    EXPECT_EQ(v.composes, before + 1);
    // A drag composes at every step and once more when the handle is let go.
    v.EyeSlider(0)->setSliderDown(true);
    v.EyeSlider(0)->setSliderPosition(3);
    v.EyeSlider(0)->setSliderPosition(4);
    v.EyeSlider(0)->setSliderDown(false);
    EXPECT_EQ(v.composes, before + 4);
    EXPECT_EQ(WorkPixel(v.Picture(), 0, 0), EyePixel(0, 0, 4));
}

TEST_F(Panel, ZoomShowsBlocksOfPixelsAndFitsTheWindow) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    auto& m = v.Main();
    for (int round = 0; round < 2; ++round) {
        const int composes = v.composes;
        v.ZoomAction(3)->trigger();
        EXPECT_EQ(v.Session().Zoom(), 3);
        EXPECT_EQ(v.composes, composes + 1);
        for (QAction* zoom : {v.ZoomAction(1), v.ZoomAction(2), v.ZoomAction(3), v.ZoomAction(4)}) {
            EXPECT_EQ(zoom->isChecked(), zoom == v.ZoomAction(3));
        }
    }
    const QImage& shown = v.View()->Picture();
    ASSERT_EQ(v.View()->size(), QSize(96, 72));
    ASSERT_EQ(shown.size(), QSize(96, 72));
    // Every picture pixel is a 3 x 3 block of its own colour.
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb expected = Colour(WorkPixel(v.Picture(), x, y));
            for (int k = 0; k < 9; ++k) {
                ASSERT_EQ(shown.pixel(x * 3 + k % 3, y * 3 + k / 3), expected) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(shown.pixel(8 * 3, 8 * 3), Colour(EyePixel(0, 0, 0)));
    // A small picture keeps the window at its least size, as wide as its menus.
    EXPECT_EQ(m.frameGeometry().width(), std::max(256, m.menuBar()->sizeHint().width()));

    v.ChooseEntry(kLarge);
    EXPECT_EQ(v.View()->size(), QSize(960, 720)) << "a load keeps the scale";
    const QRect screen = m.screen()->availableGeometry();
    EXPECT_LE(m.frameGeometry().right(), screen.right());
    EXPECT_LE(m.frameGeometry().bottom(), screen.bottom());
    v.ZoomAction(1)->trigger();
    EXPECT_EQ(v.View()->size(), QSize(320, 240));
    EXPECT_EQ(m.width(), 320 + 1);
}

TEST_F(Panel, FollowModeKeepsThePanelAtTheMainWindowsRightEdge) {
    Viewer v(data.ProgramFolder());
    v.Show();
    auto& m = v.Main();
    auto& c = v.Panel();
    const QPoint designed(Px(689), Px(126));
    m.resize(m.width() + 40, m.height());
    EXPECT_EQ(c.pos(), designed) << "a hidden panel does not move";

    v.fakes.dialogs.openAnswers.push_back(data.GamePath("Nc10.bin"));
    v.Action("openAction")->trigger();
    ASSERT_TRUE(c.isVisible());
    auto beside = [&] {
        const QRect frame = m.frameGeometry();
        return QPoint(frame.left() + frame.width(), frame.top());
    };
    m.resize(m.width() + 30, m.height() + 10);
    EXPECT_EQ(c.pos(), beside());

    v.Action("followAction")->trigger();
    EXPECT_FALSE(v.Action("followAction")->isChecked());
    const QPoint kept = c.pos();
    m.resize(m.width() + 30, m.height());
    EXPECT_EQ(c.pos(), kept);
    v.Action("followAction")->trigger();
    EXPECT_EQ(c.pos(), kept) << "turning follow mode on moves nothing";
    m.resize(m.width() - 20, m.height());
    EXPECT_EQ(c.pos(), beside());
}
