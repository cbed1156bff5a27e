// Loading entries: the Open command, the entry list and its spin button, failed
// loads, and changes from code that must not run the handlers again.
#include <algorithm>
#include <array>

#include <QComboBox>
#include <QSlider>
#include <QTest>

#include "UiFixture.h"
#include "ui/PictureView.h"
#include "ui/SpinButton.h"
#include "ui/platform/FileNames.h"
#include "ui/platform/FontSetup.h"

using namespace uitest;
using pelmora::ui::Px;
using pelmora::ui::QtFileName;

using Load = UiTest;

namespace {

// Expected client height of the panel with the first rows slot rows shown. Each piece goes through
// Px by itself before the sum, so rounding falls on each piece and not on the total. The last 1 is
// a plain pixel that does not scale. With a scale of one, one row gives 50 + 31 + 41 + 1 + 41 =
// 164. The array holds three heights, so rows must lie in 0 to 3.
int PanelHeight(int rows) {
    const int rowHeights[] = {Px(41), Px(39), Px(40)};
    int height = Px(50) + Px(31) + Px(41) + 1;
    for (int r = 0; r < rows; ++r) {
        height += rowHeights[r];
    }
    return height;
}

}  // namespace

TEST_F(Load, OpenShowsTheEntryOfTheChosenFileFromItsFolder) {
    const QString start = QString::fromStdString(data.ProgramFolder().string());
    // The process starts outside the game folder. That makes the first proposal predictable and
    // lets the later check of the current folder show that Open did not move it.
    QDir::setCurrent(start);
    Viewer v(data.ProgramFolder());
    v.Show();
    // Selecting an entry in the session loads nothing. It only sets up a selection that Open has
    // to replace with the entry belonging to the chosen file.
    v.Session().SelectEntry(kThreeSlots);
    // Only one answer is queued. The second Open below finds none left, which stands for a
    // cancelled dialog.
    v.fakes.dialogs.openAnswers.push_back(data.GamePath("Nc15.bin"));
    v.Action("openAction")->trigger();

    ASSERT_EQ(v.fakes.dialogs.openProposed.size(), 1u);
    EXPECT_EQ(v.fakes.dialogs.openProposed[0], QDir::currentPath() + "/Nc10.bin");
    EXPECT_TRUE(v.fakes.dialogs.openFilters[0].startsWith(
        InLanguage("ｷｬﾗｸﾀﾃﾞｰﾀ(Nc*.bin) (", "Character files (Nc*.bin) (")));
    ASSERT_TRUE(v.Session().Loaded());
    EXPECT_EQ(v.Session().Entry(), kTwoSlots) << "the entry of Nc15.bin";
    EXPECT_EQ(v.Picture().Width(), 40);
    EXPECT_EQ(v.LoadedPortrait().layout().Slots(), 2);
    EXPECT_EQ(v.EntryList()->currentIndex(), kTwoSlots);
    EXPECT_EQ(QtFileName(v.Session().GameFolder()), data.GameFolderPath());
    EXPECT_EQ(QDir::currentPath(), start) << "the process stays where it was";
    EXPECT_EQ(QtFileName(v.Session().CharFile()), data.GamePath("Nc15.bin"));

    // The next Open proposes the last choice; cancelling changes nothing.
    v.Action("openAction")->trigger();
    EXPECT_EQ(v.fakes.dialogs.openProposed[1], data.GamePath("Nc15.bin"));
    // Still the one composition of the first Open, so the cancelled dialog neither loaded nor
    // composed again.
    EXPECT_EQ(v.composes, 1);
}

TEST_F(Load, RowsFollowTheEntrysSlots) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    auto& c = v.Panel();
    EXPECT_FALSE(v.Row(0)->isHidden());
    EXPECT_TRUE(v.Row(1)->isHidden());
    EXPECT_TRUE(v.Row(2)->isHidden());
    EXPECT_EQ(c.height(), PanelHeight(1));
    // Slider values are frame indices from 0, so a maximum is the count minus one.
    EXPECT_EQ(v.FaceSlider(0)->maximum(), 2) << "three faces";
    EXPECT_EQ(v.EyeSlider(0)->maximum(), 2) << "face 0 has three eye frames";
    EXPECT_EQ(v.MouthSlider(0)->maximum(), 1) << "and two mouth frames";

    v.ChooseEntry(kThreeSlots);
    EXPECT_FALSE(v.Row(1)->isHidden());
    EXPECT_FALSE(v.Row(2)->isHidden());
    EXPECT_EQ(c.height(), PanelHeight(3));
    EXPECT_EQ(v.MouthSlider(2)->maximum(), 0) << "slot 2's face 0 has one mouth frame";
    EXPECT_EQ(v.EyeSlider(2)->maximum(), 0) << "and one eye frame";
    // Rows stand in slot order under the list, the animation row below them.
    EXPECT_LT(v.Row(0)->y(), v.Row(1)->y());
    EXPECT_LT(v.Row(1)->y(), v.Row(2)->y());
    EXPECT_LT(v.Row(2)->y(), v.AnimationRow()->y());
    // QRect::bottom() is the last row inside the rectangle, so the first 1 steps to the edge below
    // it. The second is the unscaled pixel that PanelHeight also adds.
    EXPECT_EQ(v.AnimationRow()->geometry().bottom() + 1 + 1, c.height());

    // Going from three slots back to one shows that rows are hidden again and the panel shrinks,
    // not just that it can grow.
    v.ChooseEntry(kOneSlot);
    EXPECT_TRUE(v.Row(1)->isHidden());
    EXPECT_EQ(c.height(), PanelHeight(1));
}

TEST_F(Load, SpinButtonStepsAndBeepsAtTheEnds) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    auto clickUp = [&] { QTest::mouseClick(v.Spin()->UpButton(), Qt::LeftButton); };
    auto clickDown = [&] { QTest::mouseClick(v.Spin()->DownButton(), Qt::LeftButton); };

    // Entry 0 is the first, so stepping up only beeps. It does not wrap to the last entry and does
    // not load, and the count stays at the one composition of the first showing.
    clickUp();
    EXPECT_EQ(v.fakes.messages.beeps, 1);
    EXPECT_EQ(v.EntryList()->currentIndex(), 0);
    EXPECT_EQ(v.composes, 1);

    clickDown();
    EXPECT_EQ(v.EntryList()->currentIndex(), 1);
    EXPECT_EQ(v.LoadedPortrait().layout().Slots(), 3);
    EXPECT_EQ(v.composes, 2) << "one load, one composition";

    // Jumps close to the end without a load: the count goes from 2 to 3 over this line and the
    // click together, and that one belongs to the click. The step from 145 to 146 reaches the last
    // entry, and the next click can only beep.
    v.Session().SelectEntry(145);
    clickDown();
    EXPECT_EQ(v.EntryList()->currentIndex(), 146);
    EXPECT_EQ(v.composes, 3);
    clickDown();
    // The count runs over the whole test: one beep at the top of the list and one here at the
    // bottom.
    EXPECT_EQ(v.fakes.messages.beeps, 2);
    EXPECT_EQ(v.EntryList()->currentIndex(), 146);
    EXPECT_EQ(v.composes, 3);
    EXPECT_EQ(v.Spin()->DownButton()->focusPolicy(), Qt::StrongFocus);
}

TEST_F(Load, TheEntryListLoadsOnceForEachChangeByTheUser) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    // Move the sliders away from 0 as the user would, so that the load resets them.
    v.EyeSlider(0)->setFocus();
    QTest::keyClick(v.EyeSlider(0), Qt::Key_Right);
    QTest::keyClick(v.MouthSlider(0), Qt::Key_Right);
    // One composition for the first showing and one for each of the two key presses. This is the
    // base for the count after the load.
    EXPECT_EQ(v.composes, 3);

    v.EntryList()->setFocus();
    QTest::keyClick(v.EntryList(), Qt::Key_Down);
    EXPECT_EQ(v.EntryList()->currentIndex(), 1);
    EXPECT_EQ(v.composes, 4) << "the load's resets and maxima compose nothing more";
    EXPECT_EQ(v.EyeSlider(0)->value(), 0);
    EXPECT_EQ(v.MouthSlider(0)->value(), 0);
    EXPECT_EQ(v.fakes.cursor.waits, 3) << "the first showing and two loads";
    // Each wait that was started has also ended, so no wait cursor is left behind.
    EXPECT_EQ(v.fakes.cursor.depth, 0);
}

TEST_F(Load, AFailedLoadLeavesNoPictureUntilTheNextLoad) {
    // One case fails on opening the file, the other while reading it. Both must leave the viewer
    // in the same state, so they share the checks below.
    struct Case {
        Entry entry;
        QString message;
    } cases[] = {
        {kMissingFile, InLanguage("ﾌｧｲﾙ Nc99.bin は開けません", "Cannot open the file Nc99.bin")},
        {kShortFile, InLanguage("ｽﾄﾘｰﾑからの読み込みｴﾗｰ", "Read error")},
    };
    for (const Case& k : cases) {
        // A new viewer for each case, so the message count starts at zero and the second case does
        // not inherit the state left by the first.
        Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
        v.Show();
        // The animation is switched on before the failure, so that the checks below can tell a
        // blink that was stopped from one that never ran.
        QTest::mouseClick(v.AnimationBox(), Qt::LeftButton);
        ASSERT_TRUE(v.Session().Blinking(0));

        v.ChooseEntry(k.entry);
        ASSERT_EQ(v.fakes.messages.boxes.size(), 1u);
        EXPECT_EQ(v.fakes.messages.boxes[0].kind, "error");
        EXPECT_EQ(v.fakes.messages.boxes[0].caption, QStringLiteral("Pelmora (Type C)"));
        // The established message comes first; the details of what went wrong follow.
        EXPECT_TRUE(v.fakes.messages.boxes[0].text.startsWith(k.message + '\n'))
            << v.fakes.messages.boxes[0].text.toStdString();
        EXPECT_FALSE(v.Session().Loaded());
        EXPECT_TRUE(v.View()->Picture().isNull());
        EXPECT_FALSE(v.Action("saveAction")->isEnabled());
        EXPECT_FALSE(v.Action("copyAction")->isEnabled());
        EXPECT_FALSE(v.Menu("viewMenu")->isEnabled());
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_FALSE(v.Session().Blinking(slot));
        }
        EXPECT_EQ(v.fakes.cursor.depth, 0);

        // The sliders and the animation switch do nothing without a picture.
        const int composes = v.composes;
        QTest::keyClick(v.FaceSlider(0), Qt::Key_Right);
        QTest::keyClick(v.MouthSlider(0), Qt::Key_Right);
        QTest::mouseClick(v.AnimationBox(), Qt::LeftButton);
        // The second click puts the switch back to on. The check after the next good load relies
        // on this: blinking must resume there without another click.
        QTest::mouseClick(v.AnimationBox(), Qt::LeftButton);
        EXPECT_EQ(v.composes, composes);
        EXPECT_FALSE(v.Session().Blinking(0));
        v.Action("copyAction")->trigger();
        EXPECT_EQ(v.fakes.clipboard.data, nullptr);

        // A good load must undo the whole failed state by itself: picture, commands and blinking
        // return, and no further message appears.
        v.ChooseEntry(kOneSlot);
        EXPECT_TRUE(v.Session().Loaded());
        EXPECT_TRUE(v.Action("saveAction")->isEnabled());
        EXPECT_FALSE(v.View()->Picture().isNull());
        EXPECT_TRUE(v.Session().Blinking(0)) << "the animation is still on";
        EXPECT_EQ(v.fakes.messages.boxes.size(), 1u);
    }
}

TEST_F(Load, AFailedLoadShowsTheNewEntrysRowsOrNone) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    auto& c = v.Panel();
    // The steps run in order in one viewer, and the expectations depend on that order. When the
    // layout cannot be read, slot 0's maxima stay as the step before left them, so "unreadable
    // layout" expects the same 1, 2, 0 as "three slots".
    struct Step {
        const char* what;
        Entry entry;
        bool loads;
        std::array<bool, 3> rows;       // which rows are shown
        int faceMax, eyeMax, mouthMax;  // slot 0's sliders
    } steps[] = {
        {"two slots", kTwoSlots, true, {true, true, false}, 0, 1, 0},
        // One slot, three faces; its file is missing. The rows are the new entry's.
        {"missing file", kMissingFile, false, {true, false, false}, 2, 2, 1},
        {"three slots", kThreeSlots, true, {true, true, true}, 1, 2, 0},
        // The layout itself cannot be read: no rows at all.
        {"unreadable layout", kBadLayout, false, {false, false, false}, 1, 2, 0},
        {"short file", kShortFile, false, {true, false, false}, 2, 2, 1},
    };
    size_t boxes = 0;
    for (const Step& s : steps) {
        v.ChooseEntry(s.entry);
        EXPECT_EQ(v.Session().Loaded(), s.loads) << s.what;
        // A step that loads adds no message and a failing one adds exactly one, so boxes is raised
        // only in the failing branch. Over the five steps the expected counts are 0, 1, 1, 2 and
        // 3.
        EXPECT_EQ(v.fakes.messages.boxes.size(), s.loads ? boxes : ++boxes) << s.what;
        // isHidden() tells whether the row itself was hidden, whatever the state of the panel
        // around it; isVisible() would also depend on the parents.
        const std::array<bool, 3> rows{!v.Row(0)->isHidden(), !v.Row(1)->isHidden(),
                                       !v.Row(2)->isHidden()};
        EXPECT_EQ(rows, s.rows) << s.what;
        // The height follows from the rows really found. With none shown, as for the unreadable
        // layout, PanelHeight(0) leaves just the fixed parts.
        EXPECT_EQ(c.height(),
                  PanelHeight(static_cast<int>(std::count(rows.begin(), rows.end(), true))))
            << s.what;
        EXPECT_EQ(v.FaceSlider(0)->maximum(), s.faceMax) << s.what;
        EXPECT_EQ(v.EyeSlider(0)->maximum(), s.eyeMax) << s.what;
        EXPECT_EQ(v.MouthSlider(0)->maximum(), s.mouthMax) << s.what;
        // Until a load completes the sliders are inert.
        for (int slot = 0; slot < 3; ++slot) {
            for (QSlider* slider : {v.FaceSlider(slot), v.EyeSlider(slot), v.MouthSlider(slot)}) {
                EXPECT_EQ(slider->isEnabled(), s.loads) << s.what;
            }
        }
    }
}

TEST_F(Load, ALoadBringsBackAMinimisedPanel) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    auto& c = v.Panel();
    ASSERT_TRUE(c.isVisible());
    for (Entry entry : {kTwoSlots, kMissingFile}) {  // a failed load shows it too
        c.showMinimized();
        // Makes sure the panel really was minimised. Without this the checks after the load would
        // pass even if the load did nothing to the window.
        ASSERT_TRUE(c.isMinimized());
        v.ChooseEntry(entry);
        EXPECT_FALSE(c.isMinimized()) << entry;
        EXPECT_EQ(c.windowState(), Qt::WindowNoState) << entry;
        EXPECT_TRUE(c.isVisible()) << entry;
    }
}

TEST_F(Load, AMissingChosenFileWarnsBeforeAnythingChanges) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    v.fakes.dialogs.openAnswers.push_back(data.GamePath("gone.bin"));
    // Moves the selection only; entry 0 stays loaded. Had Open gone on to load in spite of the
    // missing file, the slot count and the number of compositions below would differ.
    v.Session().SelectEntry(kThreeSlots);
    v.Action("openAction")->trigger();
    ASSERT_EQ(v.fakes.messages.boxes.size(), 1u);
    EXPECT_EQ(v.fakes.messages.boxes[0].text, InLanguage("ファイルがありません", "File not found"));
    EXPECT_EQ(v.LoadedPortrait().layout().Slots(), 1) << "entry 0 is still shown";
    EXPECT_TRUE(v.Session().Loaded());
    EXPECT_EQ(v.composes, 1);
}

TEST_F(Load, AGameFolderWithItsOwnCatalogListsItsEntries) {
    // A game whose folder carries its catalog: one entry, "own", in Own.bin.
    fixture::TempDir own;
    const fixture::Face face{1, 1, 0, 0, 1, 1, 1, 1, {{1, 1}}};
    const fixture::LayoutPlan plan{3, 2, 1, 0, {{face}}, {}};
    // The catalog lies beside the character file it lists, so choosing Own.bin in the dialog is
    // enough to lead the viewer to it. Both files are built from the same plan, so the layout in
    // the catalog fits the data in Own.bin.
    fixture::WriteFile(own / "Pelmora.dat",
                       fixture::CatalogBytes({{"Own.bin", "own", fixture::LayoutBytes(plan)}}));
    fixture::WriteFile(own / "Own.bin", fixture::CharFileBytes(
                                            plan, {0x7FFF}, [](int, int) { return 1; },
                                            [](int, int, char, int, int, int) { return 2; }));
    Viewer v(data.ProgramFolder());
    v.Show();
    v.fakes.dialogs.openAnswers.push_back(QString::fromStdString((own / "Own.bin").string()));
    v.Action("openAction")->trigger();
    ASSERT_TRUE(v.Session().Loaded());
    EXPECT_EQ(v.EntryList()->itemText(0), QStringLiteral("own"));
    EXPECT_EQ(v.EntryList()->currentIndex(), 0);
    EXPECT_EQ(v.Picture().Width(), 24);

    // Back in a folder without one: the usual catalog's entries again.
    v.fakes.dialogs.openAnswers.push_back(data.GamePath("Nc14.bin"));
    v.Action("openAction")->trigger();
    // The list must be filled anew, not merely get another current index: the folder's own catalog
    // has one entry, so there was no item 5 before this Open.
    EXPECT_EQ(v.EntryList()->itemText(5), QStringLiteral("e5"));
    EXPECT_EQ(v.EntryList()->currentIndex(), kSixEyes);
    EXPECT_TRUE(v.fakes.messages.boxes.empty());
}
