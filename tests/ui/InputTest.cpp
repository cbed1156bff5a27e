// Ways to the commands besides the menus: keys, Ctrl with the mouse wheel, files
// dropped on the windows, and the entry list's own item chosen again.
#include <filesystem>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include "UiFixture.h"
#include "ui/PictureView.h"
#include "ui/platform/FileNames.h"

using namespace uitest;
using pelmora::ui::QtFileName;

using Input = UiTest;

namespace {

// Presses a key on the main window as the active window, as the user does.
void Press(pelmora::ui::MainWindow& m, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    // A load shows the panel, which then has the focus.
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&m] { return QApplication::activeWindow() == &m; }));
    QTest::keyClick(&m, key, modifiers);
}

// Turns the wheel over the picture area by `angle` eighths of a degree.
void Wheel(const Viewer& v, QPoint at, int angle, Qt::KeyboardModifiers modifiers) {
    QWidget* view = v.ScrollArea()->viewport();
    QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
}

// The picture point, in picture pixels, at a point of the picture area.
QPointF PicturePoint(const Viewer& v, QPoint at) {
    return QPointF(v.ScrollArea()->horizontalScrollBar()->value() + at.x(),
                   v.ScrollArea()->verticalScrollBar()->value() + at.y()) /
           v.Session().Zoom();
}

// Drags a file onto a window and drops it there; whether the window took it.
bool Drop(QWidget* target, const QUrl& url) {
    QMimeData mime;
    mime.setUrls({url});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

}  // namespace

TEST_F(Input, KeysReachTheCommandsAndShowInTheMenus) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    auto& m = v.Main();
    const std::pair<QAction*, const char*> shown[] = {
        {v.Action("openAction"), "Ctrl+O"}, {v.Action("saveAction"), "Ctrl+S"},
        {v.Action("copyAction"), "Ctrl+C"}, {v.ZoomAction(1), "Ctrl+1"},
        {v.ZoomAction(2), "Ctrl+2"},        {v.ZoomAction(3), "Ctrl+3"},
        {v.ZoomAction(4), "Ctrl+4"},
    };
    for (const auto& [item, key] : shown) {
        EXPECT_EQ(item->shortcut().toString(), QString::fromLatin1(key)) << key;
    }

    struct Step {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int scale, entry, beeps;
    } steps[] = {
        {"Ctrl+2", Qt::Key_2, Qt::ControlModifier, 2, 0, 0},
        {"Ctrl++", Qt::Key_Plus, Qt::ControlModifier, 3, 0, 0},
        {"Ctrl+4", Qt::Key_4, Qt::ControlModifier, 4, 0, 0},
        {"Ctrl++ at the largest step", Qt::Key_Plus, Qt::ControlModifier, 4, 0, 0},
        {"Ctrl+-", Qt::Key_Minus, Qt::ControlModifier, 3, 0, 0},
        {"Ctrl+1", Qt::Key_1, Qt::ControlModifier, 1, 0, 0},
        {"Ctrl+- at the smallest step", Qt::Key_Minus, Qt::ControlModifier, 1, 0, 0},
        {"Page Down", Qt::Key_PageDown, {}, 1, 1, 0},
        {"Page Up", Qt::Key_PageUp, {}, 1, 0, 0},
        {"Page Up at the first entry", Qt::Key_PageUp, {}, 1, 0, 1},
    };
    for (const Step& s : steps) {
        Press(m, s.key, s.modifiers);
        EXPECT_EQ(v.Session().Zoom(), s.scale) << s.what;
        EXPECT_TRUE(v.ZoomAction(s.scale)->isChecked()) << s.what;
        EXPECT_EQ(v.View()->width(), (s.entry == 0 ? 32 : 48) * s.scale) << s.what;
        EXPECT_EQ(v.EntryList()->currentIndex(), s.entry) << s.what;
        EXPECT_EQ(v.LoadedPortrait().layout().Slots(), s.entry == 0 ? 1 : 3) << s.what;
        EXPECT_EQ(v.fakes.messages.beeps, s.beeps) << s.what;
    }

    Press(m, Qt::Key_C, Qt::ControlModifier);
    EXPECT_NE(v.fakes.clipboard.data, nullptr) << "Ctrl+C copies";
    Press(m, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(v.fakes.dialogs.saveCalls.size(), 1u) << "Ctrl+S asks where to save";
    Press(m, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(v.fakes.dialogs.openProposed.size(), 1u) << "Ctrl+O asks what to open";
}

TEST_F(Input, KeysWaitForWhatTheyReach) {
    Viewer v(data.ProgramFolder());
    v.Show();
    auto& m = v.Main();
    const QSize size = m.size();
    // Nothing is loaded: View, Save and Copy are off, the panel with its spin
    // button is hidden.
    for (Qt::Key key : {Qt::Key_2, Qt::Key_Plus, Qt::Key_S, Qt::Key_C}) {
        Press(m, key, Qt::ControlModifier);
    }
    Press(m, Qt::Key_PageDown);
    EXPECT_EQ(v.Session().Zoom(), 1);
    EXPECT_EQ(m.size(), size);
    EXPECT_TRUE(v.fakes.dialogs.saveCalls.empty());
    EXPECT_EQ(v.fakes.clipboard.data, nullptr);
    EXPECT_EQ(v.EntryList()->currentIndex(), 0);
    EXPECT_EQ(v.fakes.messages.beeps, 0);
    EXPECT_TRUE(v.fakes.messages.boxes.empty());
}

TEST_F(Input, CtrlWheelZoomsOneStepKeepingThePointUnderTheMouse) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc16.bin")});
    v.Show();
    auto& m = v.Main();
    // A window kept small, so that the picture scrolls at every step.
    m.setMaximumSize(400, 300);
    v.ChooseEntry(kLarge);
    v.ZoomAction(3)->trigger();
    v.ScrollArea()->horizontalScrollBar()->setValue(300);
    v.ScrollArea()->verticalScrollBar()->setValue(200);
    const QPoint mouse(60, 50);
    const QPointF under = PicturePoint(v, mouse);
    ASSERT_EQ(under, QPointF(120, 250.0 / 3));

    struct Turn {
        const char* what;
        int angle;
        Qt::KeyboardModifiers modifiers;
        int scale;
    } turns[] = {
        {"a notch up zooms in", 120, Qt::ControlModifier, 4},
        {"up at 400 % stays", 120, Qt::ControlModifier, 4},
        {"a notch down zooms out", -120, Qt::ControlModifier, 3},
        {"half a notch waits", -60, Qt::ControlModifier, 3},
        {"the other half zooms out", -60, Qt::ControlModifier, 2},
    };
    for (const Turn& t : turns) {
        Wheel(v, mouse, t.angle, t.modifiers);
        EXPECT_EQ(v.Session().Zoom(), t.scale) << t.what;
        EXPECT_TRUE(v.ZoomAction(t.scale)->isChecked()) << t.what;
        const QPointF now = PicturePoint(v, mouse);
        EXPECT_NEAR(now.x(), under.x(), 0.5) << t.what;
        EXPECT_NEAR(now.y(), under.y(), 0.5) << t.what;
    }
    // Without Ctrl the wheel scrolls and zooms nothing.
    const int top = v.ScrollArea()->verticalScrollBar()->value();
    Wheel(v, mouse, -120, Qt::NoModifier);
    EXPECT_EQ(v.Session().Zoom(), 2);
    EXPECT_GT(v.ScrollArea()->verticalScrollBar()->value(), top);

    // From the menu the centre of the picture area stays the centre.
    const QPoint centre = v.ScrollArea()->viewport()->rect().center();
    const QPointF middle = PicturePoint(v, centre);
    v.ZoomAction(4)->trigger();
    const QPointF now = PicturePoint(v, v.ScrollArea()->viewport()->rect().center());
    EXPECT_NEAR(now.x(), middle.x(), 0.5);
    EXPECT_NEAR(now.y(), middle.y(), 0.5);
}

TEST_F(Input, ACharacterFileDroppedActsAsOpen) {
    Viewer v(data.ProgramFolder());
    v.Show();
    auto& m = v.Main();
    auto& c = v.Panel();
    // Files that are not character files are refused before anything happens.
    EXPECT_FALSE(Drop(&m, QUrl::fromLocalFile(data.GameFolderPath() + "/picture.png")));
    EXPECT_FALSE(Drop(&m, QUrl(QStringLiteral("https://example.org/Nc10.bin"))));

    v.Session().SelectEntry(kThreeSlots);
    ASSERT_TRUE(Drop(&m, QUrl::fromLocalFile(data.GamePath("Nc15.bin"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.Session().Loaded(); }, 5000));
    EXPECT_EQ(v.Session().Entry(), kTwoSlots) << "the entry of the file dropped";
    EXPECT_EQ(v.LoadedPortrait().layout().Slots(), 2);
    EXPECT_EQ(QtFileName(v.Session().CharFile()), data.GamePath("Nc15.bin"));
    EXPECT_TRUE(c.isVisible());

    // On the panel too, from another folder that has that file alone, in capitals.
    const auto copy = data.GameFolder() / "sub";
    std::filesystem::create_directory(copy);
    std::filesystem::copy(data.GameFolder() / "Nc10.bin", copy / "NC10.BIN");
    v.Session().SelectEntry(kThreeSlots);
    ASSERT_TRUE(
        Drop(&c, QUrl::fromLocalFile(QString::fromStdString((copy / "NC10.BIN").string()))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.Session().Entry() == kOneSlot; }, 5000));
    EXPECT_TRUE(v.Session().Loaded());
    EXPECT_EQ(v.Session().GameFolder(), copy);
    EXPECT_TRUE(v.fakes.messages.boxes.empty());
    EXPECT_TRUE(v.fakes.dialogs.openProposed.empty()) << "no dialog is asked";
}

TEST_F(Input, ChoosingTheShownEntryAgainLoadsItAfresh) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    v.ChooseEntry(kMissingFile);
    ASSERT_FALSE(v.Session().Loaded());
    ASSERT_EQ(v.fakes.messages.boxes.size(), 1u);
    // The missing file turns up; the user picks the same item in the list again.
    std::filesystem::copy(data.GameFolder() / "Nc10.bin", data.GameFolder() / "Nc99.bin");
    v.EntryList()->showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v.EntryList()->view()));
    QTest::keyClick(v.EntryList()->view(), Qt::Key_Return);
    EXPECT_EQ(v.EntryList()->currentIndex(), kMissingFile);
    EXPECT_TRUE(v.Session().Loaded());
    EXPECT_EQ(v.fakes.messages.boxes.size(), 1u);
}
