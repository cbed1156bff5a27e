// PNG files and the blink loop read back with Qt's own image readers, and the
// File menu's animation item.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QMovie>
#include <QTest>

#include "UiFixture.h"
#include "data/ExpressionSheet.h"
#include "encode/BlinkLoop.h"
#include "ui/platform/QtPlatform.h"

using namespace uitest;
using namespace pelmora;

using Animate = UiTest;

namespace {

// The composer's picture for a choice as Qt shows an indexed picture: one
// colour per pixel from the work DIB's colour table.
QImage Composed(const Portrait& portrait, const Choice& choice) {
    const Image p = Compose(portrait, choice);
    QImage image(p.Width(), p.Height(), QImage::Format_RGB32);
    for (int y = 0; y < p.Height(); ++y) {
        for (int x = 0; x < p.Width(); ++x) {
            // Going through the palette makes the comparison one of colours, not indexes: a GIF
            // frame with its table in another order still matches once both pictures are RGB32.
            const Rgb c = p.Palette()[WorkPixel(p, x, y)];
            image.setPixel(x, y, qRgb(c.red, c.green, c.blue));
        }
    }
    return image;
}

// The pose the sliders show.
Choice CurrentPose(const Viewer& v) {
    Choice pose{};
    // Slots past LoadedSlots() keep their value-initialised entry, since no slider is read for
    // them.
    for (int s = 0; s < v.Session().LoadedSlots(); ++s) {
        pose[static_cast<size_t>(s)] = {v.FaceSlider(s)->value(), v.EyeSlider(s)->value(),
                                        v.MouthSlider(s)->value()};
    }
    return pose;
}

}  // namespace

TEST_F(Animate, PngFilesReadBackInQtWithThePaletteAndIndexZeroTransparent) {
    fixture::TempDir out;
    const QString dir = QString::fromStdString(out.path().string());
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc11.bin")});
    v.Show();
    v.ChooseEntry(kThreeSlots);
    // End takes slot 0's eye slider to its last frame, so the files are checked against a posed
    // picture.
    QTest::keyClick(v.EyeSlider(0), Qt::Key_End);
    const Image& state = v.Picture();
    // Filter numbers count from 1 in the save dialog's list: 7 is the plain indexed PNG, 8 the one
    // with colour 0 transparent.
    for (const int filter : {7, 8}) {
        // The answer carries no ending, yet the file is read as p7.png or p8.png, so the save has
        // to add it.
        const QString name = dir + QStringLiteral("/p%1").arg(filter);
        v.fakes.dialogs.saveAnswers.push_back(SaveChoice{name, filter});
        v.Action("saveAction")->trigger();
        QImage image(name + ".png");
        ASSERT_FALSE(image.isNull()) << filter;
        EXPECT_EQ(image.format(), QImage::Format_Indexed8) << filter;
        const QList<QRgb> table = image.colorTable();
        // Asserted rather than expected, because the loop below indexes the table up to 255.
        ASSERT_EQ(table.size(), 256) << filter;
        for (int i = 0; i < 256; ++i) {
            const Rgb c = state.Palette()[static_cast<size_t>(i)];
            // Only entry 0 under filter 8 is transparent. Its red, green and blue must still be
            // the palette's, as qRgba compares all four parts.
            const int alpha = filter == 8 && i == 0 ? 0 : 255;
            EXPECT_EQ(table[i], qRgba(c.red, c.green, c.blue, alpha)) << filter << " colour " << i;
        }
        // Mismatches are counted, so a wrong picture gives one failure with a number instead of
        // one for each pixel.
        int wrong = 0;
        for (int y = 0; y < state.Height(); ++y) {
            for (int x = 0; x < state.Width(); ++x) {
                wrong += image.pixelIndex(x, y) != WorkPixel(state, x, y);
            }
        }
        EXPECT_EQ(wrong, 0) << filter;
    }
}

TEST_F(Animate, TheMenuItemFollowsSaveAndWritesTheLoopQtPlaysBack) {
    fixture::TempDir out;
    const QString dir = QString::fromStdString(out.path().string());
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc11.bin")});
    const QList<QAction*> items = v.Menu("fileMenu")->actions();
    // indexOf gives -1 for an absent action. Without this check an absent saveAction would let an
    // animation item at index 0 pass as the one right after it.
    ASSERT_GE(items.indexOf(v.Action("saveAction")), 0);
    EXPECT_EQ(items.indexOf(v.Action("saveAnimationAction")),
              items.indexOf(v.Action("saveAction")) + 1);
    EXPECT_EQ(v.Action("saveAnimationAction")->text(),
              InLanguage("アニメーションGIFで保存(&G)...", "Save Animation as Animated &GIF…"));
    // The item is followed through four states: disabled before Show, enabled with kThreeSlots,
    // disabled with kMissingFile, and enabled again on the way back.
    EXPECT_FALSE(v.Action("saveAnimationAction")->isEnabled());
    v.Show();
    v.ChooseEntry(kThreeSlots);
    EXPECT_TRUE(v.Action("saveAnimationAction")->isEnabled());
    v.ChooseEntry(kMissingFile);
    // Together with the next line this pins both actions to disabled, not merely to the same
    // state.
    EXPECT_EQ(v.Action("saveAnimationAction")->isEnabled(), v.Action("saveAction")->isEnabled());
    EXPECT_FALSE(v.Action("saveAnimationAction")->isEnabled());
    v.ChooseEntry(kThreeSlots);
    ASSERT_TRUE(v.Action("saveAnimationAction")->isEnabled());

    // Slot 0 on its second face, eye frame 2; slot 1 as loaded; slot 2 has one eye frame.
    QTest::keyClick(v.FaceSlider(0), Qt::Key_Right);
    QTest::keyClick(v.EyeSlider(0), Qt::Key_End);
    const Choice pose = CurrentPose(v);
    // Confirms that both keys reached their sliders. The schedule, the expected frames and the
    // last pixel check all rest on this pose.
    ASSERT_EQ(pose[0].face, 1);
    ASSERT_EQ(pose[0].eye, 2);
    // The answer ends in .bmp on purpose: the ending must be replaced, giving blink.gif, and
    // neither kept nor extended to blink.bmp.gif.
    v.fakes.dialogs.saveAnswers.push_back(SaveChoice{dir + "/blink.bmp", 1});
    v.Action("saveAnimationAction")->trigger();
    const QString file = dir + "/blink.gif";
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(dir + "/blink.bmp"));
    // A reference, so the second dialog's call shows up in it further down.
    const auto& calls = v.fakes.dialogs.saveCalls;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].filters, QStringList{InLanguage("アニメーションGIF(*.gif) (*.gif)",
                                                       "Animated GIF (*.gif) (*.gif)")});
    // The next dialog proposes the entry's name in the folder written to.
    v.Action("saveAnimationAction")->trigger();
    // The answer queue is empty by now, so the fake cancels this second dialog. Its call is
    // recorded all the same, which is enough to see the proposed name.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].fileName, dir + "/001_Nc11.gif");

    // Qt's reader lays each frame over the ones before; every picture it gives is
    // the composer's for that moment of the schedule.
    const auto plan = PlanBlinkLoop(v.LoadedPortrait(), pose, kDefaultLoopMs);
    // The plan is worked out here from the same portrait, pose and loop length that the saved file
    // is expected to follow. More than ten frames rules out a loop that hardly moves.
    ASSERT_GT(plan.size(), 10u);
    QImageReader reader(file);
    EXPECT_EQ(reader.imageCount(), static_cast<int>(plan.size()));
    EXPECT_EQ(reader.loopCount(), -1) << "loops forever";
    std::vector<QImage> frames;
    for (size_t i = 0; i < plan.size(); ++i) {
        QImage frame = reader.read();
        ASSERT_FALSE(frame.isNull()) << i;
        // QImage's equality also compares the format, so the frame is brought to the RGB32 that
        // Composed returns.
        EXPECT_EQ(frame.convertToFormat(QImage::Format_RGB32),
                  Composed(v.LoadedPortrait(), LoopFrameChoice(pose, plan[i])))
            << "frame " << i;
        // GIF stores delays in hundredths of a second and Qt reports milliseconds, hence the
        // factor 10: a delay of 5 reads back as 50.
        EXPECT_EQ(reader.nextImageDelay(), 10 * blink::LoopFrameDelay(plan, i, kDefaultLoopMs))
            << "frame " << i;
        frames.push_back(frame.convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_EQ(frames.front(), frames.back()) << "the loop ends where it starts";
    // With the check above, both ends of the loop are the pose itself, so the repeat shows no
    // jump.
    EXPECT_EQ(frames.front(), Composed(v.LoadedPortrait(), pose));

    // QMovie, as a Qt program would play it, sees the same frames.
    QMovie movie(file);
    ASSERT_TRUE(movie.isValid());
    EXPECT_EQ(movie.frameCount(), static_cast<int>(plan.size()));
    for (size_t i = 0; i < plan.size(); ++i) {
        // Frames are asked for in rising order, since a GIF frame is laid over those before it.
        ASSERT_TRUE(movie.jumpToFrame(static_cast<int>(i))) << i;
        EXPECT_EQ(movie.currentImage().convertToFormat(QImage::Format_RGB32), frames[i]) << i;
    }

    // The picture on the screen is left as it was.
    EXPECT_EQ(WorkPixel(v.Picture(), 0, 0), EyePixel(0, 1, 2));
}

TEST_F(Animate, AnExistingFileIsReplacedOnlyAfterTheQuestion) {
    fixture::TempDir out;
    const QString dir = QString::fromStdString(out.path().string());
    QFile old(dir + "/pic.gif");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Three bytes that are no GIF, so a kept file and a replaced one can't be confused.
    old.write("old");
    old.close();
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    auto& messages = v.fakes.messages;
    messages.confirmAnswer = false;
    // The name has no ending, but the question must name pic.gif: the check for an existing file
    // runs on the finished name.
    v.fakes.dialogs.saveAnswers.push_back(SaveChoice{dir + "/pic", 1});
    v.Action("saveAnimationAction")->trigger();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].caption, InLanguage("警告", "Warning"));
    EXPECT_EQ(messages.boxes[0].text,
              InLanguage("pic.gifは存在します\n上書きしますか？",
                         "pic.gif already exists.\nDo you want to replace it?"));
    EXPECT_EQ(messages.beeps, 1);
    QFile kept(dir + "/pic.gif");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old");
    kept.close();

    messages.confirmAnswer = true;
    // This time the ending is already there and must not be doubled.
    v.fakes.dialogs.saveAnswers.push_back(SaveChoice{dir + "/pic.gif", 1});
    v.Action("saveAnimationAction")->trigger();
    QFile replaced(dir + "/pic.gif");
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    EXPECT_TRUE(replaced.readAll().startsWith("GIF89a"));
    // This is the proposal made to the second dialog. Only the refused save had named this folder
    // before, so the folder is remembered even when the file isn't written.
    EXPECT_EQ(v.fakes.dialogs.saveCalls.back().fileName, dir + "/000_Nc10.gif");
    // Back to zero after both a refused and a completed save.
    EXPECT_EQ(v.fakes.cursor.depth, 0);
}

TEST_F(Animate, TheMotionMenuChoosesWhatMovesAndEachCharacterHasItsExpressionSheet) {
    fixture::TempDir out;
    const QString dir = QString::fromStdString(out.path().string());
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc11.bin")});
    v.Show();
    v.ChooseEntry(kThreeSlots);
    EXPECT_TRUE(v.Action("motionBlinkAction")->isChecked());
    v.Action("motionTalkAction")->trigger();
    EXPECT_EQ(v.Session().MotionKind(), session::Motion::Talk);
    EXPECT_FALSE(v.Action("motionBlinkAction")->isChecked());

    // One item per character of the picture shown; slot 1's sheet is the core's.
    QMenu* sheets = v.Menu("sheetMenu");
    // The menu isn't opened here, so the signal is sent by hand; the items' visibility is brought
    // up to date on it.
    Q_EMIT sheets->aboutToShow();
    // Items are numbered like the slots, from 0, so sheet2Action belongs to the third and last
    // character of kThreeSlots.
    EXPECT_TRUE(v.Action("sheet2Action")->isVisible());
    v.fakes.dialogs.saveAnswers.push_back(SaveChoice{dir + "/faces", 1});
    v.Action("sheet1Action")->trigger();
    QImage saved(dir + "/faces.png");
    ASSERT_FALSE(saved.isNull());
    const Image sheet =
        ExpressionSheet(v.LoadedPortrait(), v.Session().Pose(), 1, kDefaultSheetColumns);
    EXPECT_EQ(saved.size(), QSize(sheet.Width(), sheet.Height()));
    EXPECT_EQ(saved.format(), QImage::Format_Indexed8) << "the palette is kept";

    // With one slot only slot 0 is left, so the item for slot 1 must go once the signal is sent
    // again.
    v.ChooseEntry(kOneSlot);
    Q_EMIT sheets->aboutToShow();
    EXPECT_FALSE(v.Action("sheet1Action")->isVisible());
}
