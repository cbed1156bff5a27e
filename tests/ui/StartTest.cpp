// The program start: the windows as designed, the command line, a missing catalog,
// help, the about box and the close sequence.
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "UiFixture.h"
#include "ui/AboutDialog.h"
#include "ui/PictureView.h"
#include "ui/platform/FileNames.h"
#include "ui/platform/FontSetup.h"

using namespace uitest;
using pelmora::ui::Px;
using pelmora::ui::QtFileName;

namespace {

// Starts whole viewers with fake message boxes, file dialogs, help and cursor, and checks what the
// user would see. A test gives the Viewer a program folder, normally the one with the catalog, and
// the command-line arguments; Show brings up the main window before anything is reported about
// them, so the checks on a load come after it. Messages collect in fakes.messages.boxes in the
// order they were raised. File dialogs take their answers from fakes.dialogs.openAnswers, which a
// test fills before it triggers openAction. InLanguage picks the expected text for the language of
// the run.
QString ProgramFile(const UiData& data, const char* name) {
    return QString::fromStdString((data.ProgramFolder() / name).string());
}

// Whether the panel stands against the main window's right edge, top edges level.
bool PanelBeside(const Viewer& v) {
    // Adds the width because QRect::right() is one less than the first column outside: a frame at
    // left 100 and 448 wide ends at column 547, and the panel belongs at 548. Frame geometry is
    // used on both sides so that title bars and borders count.
    const QRect frame = v.Main().frameGeometry();
    return v.Panel().frameGeometry().topLeft() == QPoint(frame.left() + frame.width(), frame.top());
}

// The search goes by object name, so a button renamed in the dialog has to be renamed here too;
// without a match the result is null.
QPushButton* OkButton(const QDialog& about) {
    return about.findChild<QPushButton*>(QStringLiteral("okButton"));
}

QLabel* Artwork(const QDialog& about) {
    return about.findChild<QLabel*>(QStringLiteral("artwork"));
}

}  // namespace

using Start = UiTest;

TEST_F(Start, WithoutArgumentsNothingIsLoaded) {
    Viewer v(data.ProgramFolder());
    v.Show();
    auto& m = v.Main();
    EXPECT_EQ(m.size(), QSize(Px(448), Px(336)));
    EXPECT_FALSE(v.Action("saveAction")->isEnabled());
    EXPECT_FALSE(v.Action("copyAction")->isEnabled());
    EXPECT_FALSE(v.Menu("viewMenu")->isEnabled());
    EXPECT_FALSE(v.Panel().isVisible());
    // The list is filled from the catalog alone, so it is complete and has a selection before any
    // character file is read.
    EXPECT_EQ(v.EntryList()->count(), 147);
    EXPECT_EQ(v.EntryList()->currentIndex(), 0);
    EXPECT_EQ(v.EntryList()->itemText(5), QStringLiteral("e5"));
    EXPECT_FALSE(v.Session().Loaded());
    EXPECT_TRUE(v.View()->Picture().isNull());
    EXPECT_EQ(v.composes, 0);
    EXPECT_TRUE(v.fakes.messages.boxes.empty());
    EXPECT_EQ(v.fakes.cursor.depth, 0);
}

// The window is never shown here: captions, check marks and titles have to be in place once the
// viewer is constructed.
TEST_F(Start, MenusAreAsDesigned) {
    Viewer v(data.ProgramFolder());
    auto& m = v.Main();
    QStringList titles;
    for (QAction* a : m.menuBar()->actions()) {
        titles << a->text();
    }
    EXPECT_EQ(titles, InLanguage({"ﾌｧｲﾙ(&F)", "編集(&E)", "表示(&V)", "ｵﾌﾟｼｮﾝ(&O)", "ﾍﾙﾌﾟ(&H)"},
                                 {"&File", "&Edit", "&View", "&Options", "&Help"}));
    // A separator becomes a dash, so the comparison covers where the groups divide as well as the
    // captions and their order.
    auto captions = [](QMenu* menu) {
        QStringList list;
        for (QAction* a : menu->actions()) {
            list << (a->isSeparator() ? QStringLiteral("-") : a->text());
        }
        return list;
    };
    EXPECT_EQ(
        captions(v.Menu("fileMenu")),
        InLanguage({"開く(&O)...", "名前を付けて保存(&A)...", "アニメーションGIFで保存(&G)...",
                    "表情一覧を保存(&E)", "-", "閉じる(&X)"},
                   {"&Open…", "Save &As…", "Save Animation as Animated &GIF…",
                    "Save &Expression Sheet", "-", "E&xit"}));
    EXPECT_EQ(captions(v.Menu("editMenu")), InLanguage({"ｺﾋﾟｰ(&C)"}, {"&Copy"}));
    EXPECT_EQ(captions(v.Menu("viewMenu")),
              InLanguage({"100%", "200%", "300%", "400%", "-", "ｺﾝﾄﾛｰﾙﾊﾟﾈﾙ(&P)", "ギャラリー(&G)"},
                         {"100%", "200%", "300%", "400%", "-", "Control &Panel", "&Gallery"}));
    EXPECT_EQ(captions(v.Menu("optionsMenu")),
              InLanguage({"ｺﾝﾊﾟﾈの自動追従(&C)", "ｱﾆﾒｰｼｮﾝの動き(&M)", "言語(&L)"},
                         {"&Follow the Main Window", "Animation &Motion", "&Language"}));
    EXPECT_EQ(captions(v.Menu("languageMenu")), QStringList({"日本語", "English"}));
    EXPECT_EQ(captions(v.Menu("helpMenu")), InLanguage({"目次(&C)", "-", "ﾊﾞｰｼﾞｮﾝ情報(&A)..."},
                                                       {"&Contents", "-", "&About Pelmora…"}));
    // The tag counts up in step with the list, so each action's data must equal its zoom factor, 1
    // to 4; only the first may be checked at the start.
    int tag = 1;
    for (QAction* zoom : {v.ZoomAction(1), v.ZoomAction(2), v.ZoomAction(3), v.ZoomAction(4)}) {
        EXPECT_EQ(zoom->data().toInt(), tag++);
        EXPECT_EQ(zoom->isChecked(), zoom == v.ZoomAction(1));
    }
    EXPECT_TRUE(v.Action("followAction")->isChecked());
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Pelmora (Type C)"));
    EXPECT_EQ(v.Panel().windowTitle(), InLanguage("ｺﾝﾄﾛｰﾙﾊﾟﾈﾙ", "Control Panel"));
}

TEST_F(Start, OneArgumentShowsTheEntryOfThatFileFromItsFolder) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc14.bin")});
    v.Show();
    // If the load failed, the first message box most likely says why, so its text goes into the
    // failure message.
    ASSERT_TRUE(v.Session().Loaded())
        << (v.fakes.messages.boxes.empty() ? QString() : v.fakes.messages.boxes[0].text)
               .toStdString();
    EXPECT_EQ(v.Session().Entry(), kSixEyes);
    EXPECT_EQ(v.EntryList()->currentIndex(), kSixEyes);
    EXPECT_EQ(v.Picture().Width(), 16);
    EXPECT_EQ(QtFileName(v.Session().GameFolder()), data.GameFolderPath());
    EXPECT_TRUE(v.Panel().isVisible());
    EXPECT_TRUE(PanelBeside(v));
    EXPECT_TRUE(v.Action("saveAction")->isEnabled());
    EXPECT_TRUE(v.Action("copyAction")->isEnabled());
    EXPECT_TRUE(v.Menu("viewMenu")->isEnabled());
    // The start has to get by with a single compose; selecting the entry in the list must not
    // cause a second one.
    EXPECT_EQ(v.composes, 1);
    EXPECT_EQ(v.fakes.cursor.depth, 0);
}

TEST_F(Start, TheCommandLineNamesOneCharacterFileHoweverItsPathIsWritten) {
    // A copy of the game's files in a folder whose name has blanks, beside the game's
    // own folder.
    const auto blanks =
        data.GameFolder().parent_path() / (data.GameFolder().filename().string() + " with blanks");
    std::filesystem::create_directory(blanks);
    // Without options this copies the files directly in the folder, leaves out its subfolders, and
    // throws if a target file already exists.
    std::filesystem::copy(data.GameFolder(), blanks);
    struct Case {
        const char* what;
        QString startFolder;
        QStringList arguments;
        bool loads;
        QString folderAfter;
    };
    // The same folder can be reached by a relative path or through a link, so the game folder is
    // compared in canonical form.
    const QString game = QFileInfo(data.GameFolderPath()).canonicalFilePath();
    const QString parent = QFileInfo(game).path();
    const QString gameName = QFileInfo(game).fileName();
    const QString blankFolder = QString::fromStdString(blanks.string());
    const Case cases[] = {
        {"a path with blanks is one argument",
         parent,
         {blankFolder + "/Nc10.bin"},
         true,
         blankFolder},
        {"a relative path with a folder part", parent, {gameName + "/Nc10.bin"}, true, game},
        {"a bare file name keeps the folder", game, {"Nc11.bin"}, true, game},
    };
    for (const Case& c : cases) {
        // Relative arguments are resolved against the current folder, so it is set before the
        // viewer is made. From the parent folder the argument needs the game folder's name in
        // front; from the game folder itself Nc11.bin is enough.
        QDir::setCurrent(c.startFolder);
        Viewer v(data.ProgramFolder(), c.arguments);
        v.Show();
        EXPECT_EQ(v.Session().Loaded(), c.loads) << c.what;
        EXPECT_EQ(v.Panel().isVisible(), c.loads) << c.what;
        EXPECT_TRUE(v.fakes.messages.boxes.empty()) << c.what;
        EXPECT_EQ(QFileInfo(QtFileName(v.Session().GameFolder())).canonicalFilePath(),
                  c.folderAfter)
            << c.what;
    }
    // The copy lies beside the game folder and not in a TempDir of this test, so it has to be
    // removed by hand.
    std::filesystem::remove_all(blanks);
}

// The folder in the argument exists and only the file is missing. After the one warning the viewer
// must look as it does when started without arguments: nothing loaded, no panel, saving disabled.
TEST_F(Start, AMissingFileWarnsAndChangesNothing) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc77.bin")});
    v.Show();
    ASSERT_EQ(v.fakes.messages.boxes.size(), 1u);
    const Box& box = v.fakes.messages.boxes[0];
    EXPECT_EQ(box.kind, "warning");
    EXPECT_EQ(box.caption, InLanguage("警告", "Warning"));
    EXPECT_EQ(box.text, InLanguage("ﾌｧｲﾙ %1 はありません", "The file %1 does not exist")
                            .arg(data.GamePath("Nc77.bin")));
    EXPECT_EQ(v.fakes.messages.warningBeeps, 1);
    EXPECT_TRUE(box.overShownWindow) << "told before the main window was there";
    EXPECT_FALSE(v.Session().Loaded());
    EXPECT_FALSE(v.Panel().isVisible());
    EXPECT_FALSE(v.Action("saveAction")->isEnabled());
    EXPECT_EQ(v.fakes.cursor.depth, 0);
}

TEST_F(Start, AFileNoEntryNamesShowsTheSelectedEntryAndSaysSo) {
    // The copy has the content of a real character file, so only its name can be the reason that
    // no entry matches.
    std::filesystem::copy(data.GameFolder() / "Nc11.bin", data.GameFolder() / "Nc50.bin");
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc50.bin")});
    v.Show();
    ASSERT_EQ(v.fakes.messages.boxes.size(), 1u);
    EXPECT_EQ(v.fakes.messages.boxes[0].kind, "warning");
    EXPECT_EQ(v.fakes.messages.boxes[0].caption, InLanguage("警告", "Warning"));
    EXPECT_EQ(v.fakes.messages.boxes[0].text,
              InLanguage("ﾌｧｲﾙ Nc50.bin を使うｴﾝﾄﾘはｶﾀﾛｸﾞにありません",
                         "No entry in the catalog uses the file Nc50.bin"));
    // Unlike a file that is refused outright, this one still makes its folder the game folder, and
    // the entry selected in the list, number 0, is loaded from there.
    EXPECT_EQ(v.Session().Entry(), kOneSlot);
    EXPECT_TRUE(v.Session().Loaded()) << "entry 0, from the file's folder";
    EXPECT_EQ(QtFileName(v.Session().GameFolder()), data.GameFolderPath());
}

TEST_F(Start, AMissingCatalogLeavesAnEmptyWindowAndOpenStillOpensAGameWithItsOwn) {
    fixture::TempDir empty;
    // The empty folder stands in for the program folder, so neither it nor the game folder has a
    // catalog, and the error has to list both.
    Viewer v(empty.path(), {data.GamePath("Nc10.bin")});
    v.Show();
    // Every folder searched, one a line: the game folder first.
    const QString notFound =
        InLanguage("Pelmora.dat は次のﾌｫﾙﾀﾞにありません:", "Pelmora.dat was not found in:");
    const QString programFolder = QString::fromStdString(empty.path().string());
    // The file chosen below lies in the program folder itself, so both places searched are the
    // same folder, and the message must name it once, not twice.
    const QString expected = notFound + "\n" + programFolder;
    ASSERT_EQ(v.fakes.messages.boxes.size(), 1u);
    EXPECT_EQ(v.fakes.messages.boxes[0].kind, "error");
    EXPECT_EQ(v.fakes.messages.boxes[0].text,
              notFound + "\n" + data.GameFolderPath() + "\n" + programFolder);
    EXPECT_TRUE(v.Main().isVisible());
    EXPECT_FALSE(v.Panel().isVisible());
    EXPECT_EQ(v.EntryList()->count(), 0);

    // Open still offers the dialog: a file in a folder without a catalog says
    // where it looked; one whose folder carries the catalog opens with it.
    v.fakes.dialogs.openAnswers.push_back(
        QString::fromStdString((empty.path() / "Nc10.bin").string()));
    // The file exists but is empty: the message expected is about the catalog, so the search for
    // it has to fail before the content matters.
    fixture::WriteFile(empty.path() / "Nc10.bin", {});
    v.Action("openAction")->trigger();
    ASSERT_EQ(v.fakes.dialogs.openProposed.size(), 1u);
    ASSERT_EQ(v.fakes.messages.boxes.size(), 2u);
    EXPECT_EQ(v.fakes.messages.boxes[1].text, expected);
    EXPECT_EQ(v.EntryList()->count(), 0);
    EXPECT_EQ(v.fakes.cursor.depth, 0);

    fixture::TempDir game;
    // This folder has both the catalog and a character file, while the program folder still has
    // none; the load can succeed only with the catalog found beside the chosen file.
    std::filesystem::copy_file(data.ProgramFolder() / "Pelmora.dat", game.path() / "Pelmora.dat");
    std::filesystem::copy_file(data.GameFolder() / "Nc10.bin", game.path() / "Nc10.bin");
    v.fakes.dialogs.openAnswers.push_back(
        QString::fromStdString((game.path() / "Nc10.bin").string()));
    v.Action("openAction")->trigger();
    // Still the two boxes from before: the successful open adds no message.
    EXPECT_EQ(v.fakes.messages.boxes.size(), 2u);
    EXPECT_GT(v.EntryList()->count(), 0);
    EXPECT_TRUE(v.Session().Loaded());
}

TEST_F(Start, HelpGetsTheFullPathAndClosesWithTheWindow) {
    const QString helpFile = ProgramFile(data, "Pelmora_C.html");
    FakeHelp* help = nullptr;
    std::vector<QString> calls;
    {
        Viewer v(data.ProgramFolder());
        // The fakes belong to the viewer, so this pointer is valid only inside the block; what is
        // checked after it is copied into calls first.
        help = &v.fakes.help;
        v.Show();
        // Moves away from the folder the viewer started in, so a help path that depended on the
        // current folder would no longer lead to the file.
        QDir::setCurrent(data.GameFolderPath());
        v.Action("helpContentsAction")->trigger();
        ASSERT_EQ(help->calls.size(), 1u);
        EXPECT_EQ(help->calls[0], helpFile);
        // The windows go before the fakes; record what reaches the help then.
        QObject::connect(&v.Main(), &QObject::destroyed, [&] { calls = help->calls; });
    }
    // The help is closed from the main window's destruction, before QObject's
    // destroyed signal; so it is already there.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], QStringLiteral("closed"));
}

TEST_F(Start, ClosingHidesThePanelAndEndsTheProgram) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    ASSERT_TRUE(v.Panel().isVisible());
    // The spy has to be connected before the action runs. A count of one also means that hiding
    // the panel along with the window does not raise the signal again.
    QSignalSpy closed(&v.Main(), &pelmora::ui::MainWindow::Closed);
    v.Action("closeAction")->trigger();
    EXPECT_FALSE(v.Panel().isVisible());
    EXPECT_FALSE(v.Main().isVisible());
    EXPECT_EQ(closed.count(), 1);
}

// Follows the panel through three stages: visible but not yet exposed, exposed and put back in its
// place, then moved by the user and left there.
TEST_F(Start, ThePanelIsPlacedAgainOnceItIsOnTheScreen) {
    Viewer v(data.ProgramFolder());
    v.Show();
    auto& c = v.Panel();
    v.fakes.dialogs.openAnswers.push_back(data.GamePath("Nc10.bin"));
    v.Action("openAction")->trigger();
    ASSERT_TRUE(c.isVisible());
    // isVisible is true as soon as the panel has been told to show, but exposure needs the event
    // loop. The shift below falls into that gap.
    ASSERT_FALSE(c.windowHandle()->isExposed()) << "not yet shown by the window system";
    // A window manager framing the panel shifts it as it puts it on the screen.
    c.move(c.pos() - QPoint(1, 20));
    ASSERT_FALSE(PanelBeside(v));
    // The wait handles the expose event, and by the time it returns the viewer must have put the
    // panel back beside the window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
    EXPECT_TRUE(PanelBeside(v));
    // Once on the screen, the user's move stands until the next resize.
    c.move(c.pos() + QPoint(30, 40));
    // Handles events for a moment, so that a placement still pending would show up before the
    // check.
    QTest::qWait(20);
    EXPECT_FALSE(PanelBeside(v));
}

TEST_F(Start, ThePanelsCloseBoxHidesItUntilTheViewMenuBringsItBack) {
    fixture::TempDir settings;
    // Both viewers use this file. The first lives in a block of its own, so it is destroyed before
    // the second reads the settings.
    const auto settingsFile = settings.path() / "pelmora.ini";
    {
        Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")}, nullptr, settingsFile);
        v.Show();
        // A close request, as from Alt+F4, hides the panel; loads leave it hidden.
        v.Panel().close();
        EXPECT_FALSE(v.Panel().isVisible());
        EXPECT_FALSE(v.Action("panelAction")->isChecked());
        v.ChooseEntry(kTwoSlots);
        EXPECT_FALSE(v.Panel().isVisible());
    }
    // The next run remembers the choice.
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")}, nullptr, settingsFile);
    v.Show();
    // The game is loaded, so the panel is hidden because of the remembered choice and not for want
    // of a picture.
    EXPECT_TRUE(v.Session().Loaded());
    EXPECT_FALSE(v.Panel().isVisible());
    EXPECT_FALSE(v.Action("panelAction")->isChecked());
    v.Action("panelAction")->trigger();
    EXPECT_TRUE(v.Panel().isVisible());
    EXPECT_TRUE(v.Action("panelAction")->isChecked());
}

TEST_F(Start, PanelAndAboutBoxBelongToTheMainWindowWithoutMinimiseButtons) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    auto& m = v.Main();
    auto* about = &v.About();
    struct Window {
        const char* what;
        QWidget* window;
        bool closeBox;
    };
    // A fatal check inside the lambda leaves only the lambda; it keeps a missing window handle
    // from being used in the lines that follow.
    auto check = [&](const Window& w) {
        ASSERT_NE(w.window->windowHandle(), nullptr) << w.what;
        // Transient for the main window, not for a hidden window of the application.
        EXPECT_EQ(w.window->windowHandle()->transientParent(), m.windowHandle()) << w.what;
        const Qt::WindowFlags flags = w.window->windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint) << w.what;
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint) << w.what;
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), w.closeBox) << w.what;
        // On X11 the window is of the kind that window managers give no minimise
        // button (a dialog gets one whatever its hints say).
        EXPECT_EQ(w.window->windowHandle()->property("_q_xcb_wm_window_type").toInt(), 0x08)
            << w.what;
    };
    ASSERT_TRUE(v.Panel().isVisible());
    check({"panel", &v.Panel(), true});
    QRect shownAt;
    // The timer is set before the action is triggered, because the trigger does not return while
    // the box is open. The callback runs in the box's own event loop, and the geometry is taken
    // there, before the click closes it.
    QTimer::singleShot(0, about, [&] {
        check({"about box", about, true});
        shownAt = about->geometry();
        OkButton(*about)->click();
    });
    v.Action("aboutAction")->trigger();
    // Centred on the screen, not on the main window.
    EXPECT_EQ(shownAt.center(), m.screen()->geometry().center());
}

// The first viewer runs without an artwork file and must still show a picture of 256 by 128. The
// second starts after the file has been written and must show that file.
TEST_F(Start, AboutBoxShowsTheArtworkOrAFallback) {
    {
        Viewer v(data.ProgramFolder());
        auto* about = &v.About();
        EXPECT_EQ(about->windowTitle(), InLanguage("Pelmora について", "About Pelmora"));
        EXPECT_EQ(about->size(), QSize(321, 217));
        EXPECT_EQ(Artwork(*about)->pixmap().size(), QSize(256, 128));
        EXPECT_EQ(OkButton(*about)->text(), InLanguage("了解", "OK"));
        EXPECT_TRUE(OkButton(*about)->isDefault());
        // The box is modal; its OK button ends it.
        QTimer::singleShot(0, about, [about] { OkButton(*about)->click(); });
        v.Action("aboutAction")->trigger();
        EXPECT_FALSE(about->isVisible());
    }
    QImage art(256, 128, QImage::Format_Indexed8);
    art.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0)});
    // Fills the image with index 1, which the colour table maps to red; the pixel read back from
    // the label has to be that red.
    art.fill(1);
    ASSERT_TRUE(art.save(ProgramFile(data, "pelmora_about.bmp"), "BMP"));
    Viewer v(data.ProgramFolder());
    const QImage shown = Artwork(v.About())->pixmap().toImage();
    EXPECT_EQ(shown.pixel(10, 10), qRgb(255, 0, 0));
}

TEST_F(Start, TheCommandLineOpensAFolderAndRefusesWhatIsNoCharacterFile) {
    fixture::TempDir pictures;
    fixture::WriteFile(pictures.path() / "photo.png", {0x89, 'P', 'N', 'G'});
    const QString photo = QString::fromStdString((pictures.path() / "photo.png").string());
    const QString picturesPath = QString::fromStdString(pictures.path().string());
    // The messages name the catalog by its full path. The arg call with two strings replaces %1
    // and %2 in one pass, so a percent sign in the first path is not expanded again.
    const QString catalog = QString::fromStdString((data.ProgramFolder() / "Pelmora.dat").string());
    struct Case {
        const char* what;
        QStringList arguments;
        bool loads;
        int entry;
        QStringList boxes;
    };
    const Case cases[] = {
        {"a game folder opens at its first entry whose file is there",
         {data.GameFolderPath()},
         true,
         kOneSlot,
         {}},
        {"a folder without any entry's file",
         {picturesPath},
         false,
         0,
         {InLanguage("ﾌｫﾙﾀﾞ %1 にはｶﾀﾛｸﾞ %2 のｷｬﾗｸﾀﾌｧｲﾙがありません",
                     "The folder %1 holds none of the character files of the catalog %2")
              .arg(picturesPath, catalog)}},
        {"a file that is no character file",
         {photo},
         false,
         0,
         {InLanguage("ﾌｧｲﾙ %1 はｷｬﾗｸﾀﾌｧｲﾙではありません: ｶﾀﾛｸﾞ %2 のどのｴﾝﾄﾘもこの名前を使いません",
                     "The file %1 is not a character file: no entry of the catalog %2 uses its "
                     "name")
              .arg(photo, catalog)}},
        {"more than one argument: the first opens",
         {data.GamePath("Nc14.bin"), photo, QStringLiteral("x")},
         true,
         kSixEyes,
         {InLanguage("最初の引数だけを開きました。無視した引数: %1",
                     "Only the first argument was opened; ignored: %1")
              .arg(photo + " x")}},
    };
    // Each case gets a new viewer, so boxes and folders do not carry over. Texts are compared as a
    // whole list, which catches an extra message as well as a missing one.
    for (const Case& c : cases) {
        Viewer v(data.ProgramFolder(), c.arguments);
        // Taken before Show, so that a refused argument can be checked to have left the folder as
        // it was.
        const auto folderBefore = v.Session().GameFolder();
        v.Show();
        EXPECT_EQ(v.Session().Loaded(), c.loads) << c.what;
        QStringList boxes;
        for (const Box& box : v.fakes.messages.boxes) {
            boxes << box.text;
            EXPECT_EQ(box.kind, "warning") << c.what;
        }
        EXPECT_EQ(boxes, c.boxes) << c.what;
        if (c.loads) {
            EXPECT_EQ(v.Session().Entry(), c.entry) << c.what;
            EXPECT_EQ(QtFileName(v.Session().GameFolder()), data.GameFolderPath()) << c.what;
        } else {
            EXPECT_EQ(v.Session().GameFolder(), folderBefore) << c.what << ": the folder stays";
        }
        EXPECT_EQ(v.fakes.cursor.depth, 0) << c.what;
    }
}

TEST_F(Start, AFirstStartShowsTheDemoSetOrSaysHowToOpenAGame) {
    const QString hintText =
        InLanguage("ｹﾞｰﾑﾌｫﾙﾀﾞを開くには、[ﾌｧｲﾙ] の [開く] でそのｷｬﾗｸﾀﾌｧｲﾙ (Nc*.bin) を選びます",
                   "To open a game folder, choose one of its character files (Nc*.bin) with "
                   "File › Open…");
    const QString title = QStringLiteral("Pelmora (Type C)");
    {
        // The demo folder does not exist yet, so this viewer has nothing to load and shows the
        // hint, which must go once a game is opened.
        Viewer v(data.ProgramFolder());
        v.Show();
        const auto* hint = v.Main().findChild<QLabel*>(QStringLiteral("startHint"));
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->text(), hintText);
        EXPECT_EQ(v.Main().windowTitle(), title);
        v.fakes.dialogs.openAnswers.push_back(data.GamePath("Nc10.bin"));
        v.Action("openAction")->trigger();
        EXPECT_TRUE(v.Session().Loaded());
        EXPECT_FALSE(hint->isVisible());
    }
    // The demo set in a data folder, described by the usual catalog.
    const auto demo = data.ProgramFolder() / "demo";
    std::filesystem::create_directory(demo);
    // Only Nc15.bin is copied, so the entries before kTwoSlots have no file and are passed over;
    // in the full game folder the same search stops at entry 0.
    std::filesystem::copy_file(data.GameFolder() / "Nc15.bin", demo / "Nc15.bin");
    Viewer v(data.ProgramFolder());
    v.Show();
    EXPECT_TRUE(v.fakes.messages.boxes.empty());
    ASSERT_TRUE(v.Session().Loaded());
    EXPECT_EQ(v.Session().Entry(), kTwoSlots) << "the first entry whose file is there";
    EXPECT_EQ(v.Session().GameFolder(), demo);
    EXPECT_TRUE(v.Panel().isVisible());
    EXPECT_EQ(v.Main().windowTitle(),
              InLanguage("Pelmora (Type C) - ﾃﾞﾓ", "Pelmora (Type C) – Demo"));
    EXPECT_FALSE(v.Main().findChild<QLabel*>(QStringLiteral("startHint"))->isVisible());
    // Another game folder: the program's own title again.
    v.fakes.dialogs.openAnswers.push_back(data.GamePath("Nc10.bin"));
    v.Action("openAction")->trigger();
    // The demo mark in the title belongs to the demo folder and has to go when another folder is
    // opened.
    EXPECT_EQ(v.Main().windowTitle(), title);
}
