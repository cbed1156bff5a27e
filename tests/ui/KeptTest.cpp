// What the viewer keeps from one run to the next, the windows kept whole on the
// screen, and the ways to help.
#include <QApplication>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>

#include "UiFixture.h"
#include "ui/platform/FileNames.h"
#include "ui/platform/HelpViewer.h"

using namespace uitest;
using pelmora::ui::QtFileName;

// Restart tests run one viewer in an inner block, close it with the close action and start a
// second one on the same settings file, so the file under the temporary program folder is the only
// thing that passes between the two runs. The fallback test writes that file itself with keys no
// viewer has left there. The remaining tests need no earlier run and pass no settings file; they
// resize or reframe the windows and judge them by their frames against the screen, or look at the
// menu bar and the help window.
class Kept : public UiTest {
  protected:
    std::filesystem::path Settings() const { return data.ProgramFolder() / "pelmora.ini"; }
};

namespace {

// QRect's right() and bottom() name the last column and row inside, here 1279 and 1023, so the
// tests add 1 to get the edge.
const QRect kScreen(0, 0, 1280, 1024);

// The frame counts the title bar and borders, and a frame flush with the screen's edge still
// counts as inside.
bool Whole(const QWidget& window) {
    return kScreen.contains(window.frameGeometry());
}

}  // namespace

TEST_F(Kept, ARunStartsWithWhatTheLastOneEndedWith) {
    fixture::TempDir out;
    const QString dir = QString::fromStdString(out.path().string());
    {
        Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")}, nullptr, Settings());
        v.Show();
        v.ChooseEntry(kTwoSlots);
        v.ZoomAction(3)->trigger();
        // This turns following off, so the panel's place at 900, 60 is its own and not one taken
        // from the main window.
        v.Action("followAction")->trigger();
        v.AnimationBox()->click();
        // The answer must be queued before the save is triggered, because an empty queue cancels
        // the dialog.
        v.fakes.dialogs.saveAnswers.push_back(SaveChoice{dir + "/pic.gif", 4});
        v.Action("saveAction")->trigger();
        v.Main().move(40, 30);
        v.Panel().move(900, 60);
        v.Action("closeAction")->trigger();
    }
    // No file is passed this time, so the game folder and the entry can come only from the
    // settings.
    Viewer v(data.ProgramFolder(), {}, nullptr, Settings());
    v.Show();
    ASSERT_TRUE(v.Session().Loaded());
    EXPECT_EQ(v.Session().Entry(), kTwoSlots);
    EXPECT_EQ(v.EntryList()->currentIndex(), kTwoSlots);
    EXPECT_EQ(QtFileName(v.Session().GameFolder()), data.GameFolderPath());
    EXPECT_EQ(v.Session().Zoom(), 3);
    EXPECT_TRUE(v.ZoomAction(3)->isChecked());
    EXPECT_FALSE(v.Action("followAction")->isChecked());
    EXPECT_TRUE(v.AnimationBox()->isChecked());
    EXPECT_TRUE(v.Session().Blinking(0));
    EXPECT_EQ(v.Main().frameGeometry().topLeft(), QPoint(40, 30));
    EXPECT_EQ(v.Panel().frameGeometry().topLeft(), QPoint(900, 60));
    // No answer is queued for this save, so it is cancelled, but the fake still records what was
    // proposed.
    v.Action("saveAction")->trigger();
    ASSERT_EQ(v.fakes.dialogs.saveCalls.size(), 1u);
    // The folder and the filter come from the last save, while the name is made afresh from the
    // entry shown; "pic" does not return.
    EXPECT_EQ(v.fakes.dialogs.saveCalls[0].fileName, dir + "/005_Nc15.gif");
    EXPECT_EQ(v.fakes.dialogs.saveCalls[0].filterIndex, 4);
    EXPECT_TRUE(v.fakes.messages.boxes.empty());
}

// The main window takes its picture's size only as the start shows the picture: a
// window that stood against the screen's right or bottom edge comes back there.
TEST_F(Kept, AWindowAgainstTheScreensEdgeComesBackThere) {
    QPoint kept;
    {
        Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")}, nullptr, Settings());
        v.Show();
        v.Action("followAction")->trigger();
        const QRect frame = v.Main().frameGeometry();
        // A frame 200 wide would go to x = 1279 + 1 - 200 = 1080, and its last column is then
        // 1279, the screen's last.
        v.Main().move(kScreen.right() + 1 - frame.width(), kScreen.bottom() + 1 - frame.height());
        kept = v.Main().frameGeometry().topLeft();
        v.Action("closeAction")->trigger();
    }
    Viewer v(data.ProgramFolder(), {}, nullptr, Settings());
    v.Show();
    ASSERT_TRUE(v.Session().Loaded());
    EXPECT_EQ(v.Main().frameGeometry().topLeft(), kept);
    EXPECT_TRUE(Whole(v.Main()));
}

TEST_F(Kept, KeptPlacesOffEveryScreenAndAGoneFolderFallBack) {
    {
        // The block ends the QSettings object, which writes its values to the file before the
        // viewer reads them.
        QSettings settings(QString::fromStdString(Settings().string()), QSettings::IniFormat);
        settings.setValue("game/folder", data.GameFolderPath() + "/gone");
        settings.setValue("game/entry", 1);
        settings.setValue("view/zoom", 9);
        settings.setValue("windows/main", QPoint(5000, -300));
        // This corner is on the screen, but only 10 columns and 24 rows are left beside and below
        // it, so looking at the corner alone would not be enough.
        settings.setValue("windows/panel", QPoint(1270, 1000));
    }
    Viewer v(data.ProgramFolder(), {}, nullptr, Settings());
    v.Show();
    EXPECT_TRUE(Whole(v.Main())) << "main window at " << v.Main().frameGeometry().x();
    EXPECT_TRUE(Whole(v.Panel())) << v.Panel().frameGeometry().x() << ","
                                  << v.Panel().frameGeometry().y() << " "
                                  << v.Panel().frameGeometry().width() << "x"
                                  << v.Panel().frameGeometry().height();
    EXPECT_EQ(v.Session().Zoom(), 1) << "a zoom out of range is not taken";
    // The folder kept is gone: the window starts empty and says why.
    EXPECT_FALSE(v.Session().Loaded());
    ASSERT_EQ(v.fakes.messages.boxes.size(), 1u);
    EXPECT_EQ(v.fakes.messages.boxes[0].kind, "error");
    EXPECT_TRUE(v.fakes.messages.boxes[0].text.contains(data.GameFolderPath() + "/gone"))
        << v.fakes.messages.boxes[0].text.toStdString();
}

TEST_F(Kept, AGrowingMainWindowAndItsPanelStayWholeOnTheScreen) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc16.bin")});
    v.Show();
    ASSERT_EQ(v.Session().Entry(), kLarge);
    // From here only 680 columns and 524 rows remain to the right and below, for the main window
    // and the panel together.
    v.Main().move(600, 500);
    for (int zoom : {2, 3, 4}) {
        v.ZoomAction(zoom)->trigger();
        EXPECT_TRUE(Whole(v.Main()))
            << zoom << ": " << v.Main().frameGeometry().x() << "," << v.Main().frameGeometry().y();
        EXPECT_TRUE(Whole(v.Panel())) << zoom;
        // The panel starts at the first column after the main window's frame, with no gap and no
        // overlap.
        EXPECT_EQ(v.Panel().frameGeometry().left(), v.Main().frameGeometry().right() + 1) << zoom;
    }
    // Without the panel following, the main window may take the whole width.
    v.Action("followAction")->trigger();
    // The loop ended at zoom 4, so going back to 3 makes the next step to 4 a real change that
    // sizes the window again.
    v.ZoomAction(3)->trigger();
    v.ZoomAction(4)->trigger();
    EXPECT_TRUE(Whole(v.Main()));
    EXPECT_EQ(v.Main().frameGeometry().width(), kScreen.width());
}

// A window manager frames the panel only after the first fit, which had to
// guess the panel's frame; once it is framed the pair is fitted again.
TEST_F(Kept, ThePanelFramedLateGetsItsRoomBesideTheMainWindow) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc16.bin")});
    v.Show();
    v.ZoomAction(4)->trigger();
    // As the first fit leaves it, with too little room for the framed panel.
    v.Main().move(0, 40);
    // resize() sets the size without the frame, so the main window takes at least 1180 columns and
    // leaves the panel 100 at most.
    v.Main().resize(kScreen.width() - 100, v.Main().height());
    // Emitting the signal here runs the second fit without waiting for a window manager.
    Q_EMIT v.Panel().Framed();
    EXPECT_TRUE(Whole(v.Main())) << v.Main().frameGeometry().x();
    EXPECT_TRUE(Whole(v.Panel())) << v.Panel().frameGeometry().x();
    EXPECT_EQ(v.Panel().frameGeometry().left(), v.Main().frameGeometry().right() + 1);
}

TEST_F(Kept, EveryMenuShowsAtTheNarrowestPicture) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc14.bin")});
    v.Show();
    // The test means something only while the picture is too narrow to make room for the menus by
    // itself.
    ASSERT_LT(v.Picture().Width(), 100);
    QMenuBar* bar = v.Main().menuBar();
    for (QAction* menu : bar->actions()) {
        const QRect place = bar->actionGeometry(menu);
        EXPECT_FALSE(place.isEmpty()) << menu->text().toStdString();
        EXPECT_LE(place.right(), bar->width()) << menu->text().toStdString();
    }
}

TEST_F(Kept, F1OpensTheHelpAndEscapeClosesIt) {
    Viewer v(data.ProgramFolder());
    v.Show();
    EXPECT_EQ(v.Action("helpContentsAction")->shortcut(), QKeySequence(Qt::Key_F1));

    // The real viewer, on a document of its own.
    fixture::TempDir folder;
    const QString helpFile = QString::fromStdString((folder.path() / "Help.html").string());
    // DocumentFor chooses by the language in force, so the text is written to the very file that
    // ShowHelp will look for.
    QFile document(pelmora::ui::HelpViewer::DocumentFor(helpFile));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.write("<html><head><title>t</title></head><body>help</body></html>");
    document.close();
    pelmora::ui::HelpViewer help(&v.fakes.messages);
    help.ShowHelp(&v.Main(), helpFile);
    ASSERT_NE(help.Window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help.Window()));
    QTest::keyClick(help.Window(), Qt::Key_Escape);
    EXPECT_FALSE(help.Window()->isVisible());
}

// The program quits as the main window closes, and quitting closes every window
// still shown: the panel it closes so stays wanted, as the user left it.
TEST_F(Kept, QuittingWithThePanelShownKeepsItWanted) {
    {
        Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")}, nullptr, Settings());
        // As the program's main does, before the first showing.
        QObject::connect(&v.Main(), &pelmora::ui::MainWindow::Closed, qApp,
                         &QApplication::closeAllWindows);
        v.Show();
        ASSERT_TRUE(v.Panel().isVisible());
        v.Action("closeAction")->trigger();
    }
    EXPECT_TRUE(QSettings(QtFileName(Settings()), QSettings::IniFormat)
                    .value(QStringLiteral("view/panel"))
                    .toBool());
    Viewer v(data.ProgramFolder(), {}, nullptr, Settings());
    v.Show();
    EXPECT_TRUE(v.Panel().isVisible());
    EXPECT_TRUE(v.Action("panelAction")->isChecked());
}

// The panel is made once the main window is on the screen; after a start whose
// entry did not load it shows that entry's rows, their sliders inert.
TEST_F(Kept, APanelMadeAfterAFailedStartShowsTheEntrysRowsInert) {
    {
        QSettings kept(QtFileName(Settings()), QSettings::IniFormat);
        kept.setValue(QStringLiteral("game/folder"), data.GameFolderPath());
        kept.setValue(QStringLiteral("game/entry"), static_cast<int>(kMissingFile));
    }
    Viewer v(data.ProgramFolder(), {}, nullptr, Settings());
    v.Show();
    EXPECT_FALSE(v.Session().Loaded());
    EXPECT_EQ(v.EntryList()->currentIndex(), static_cast<int>(kMissingFile));
    EXPECT_FALSE(v.Row(0)->isHidden());
    EXPECT_TRUE(v.Row(1)->isHidden());
    EXPECT_EQ(v.FaceSlider(0)->maximum(), 2);
    EXPECT_FALSE(v.FaceSlider(0)->isEnabled());
}
