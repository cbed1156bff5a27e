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
#include "ui/MainImage.h"

using namespace uitest;

using Input = UiTest;

namespace {

// Presses a key on the main window as the active window, as the user does.
void Press(pelmora::ui::TMainForm& m, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    // A load shows the panel, which then has the focus.
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&m] { return QApplication::activeWindow() == &m; }));
    QTest::keyClick(&m, key, modifiers);
}

// Turns the wheel over the picture area by `angle` eighths of a degree.
void Wheel(pelmora::ui::TMainForm& m, QPoint at, int angle, Qt::KeyboardModifiers modifiers) {
    QWidget* view = m.ScrollBox->viewport();
    QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
}

// The picture point, in picture pixels, at a point of the picture area.
QPointF PicturePoint(const pelmora::ui::TMainForm& m, QPoint at) {
    return QPointF(m.ScrollBox->horizontalScrollBar()->value() + at.x(),
                   m.ScrollBox->verticalScrollBar()->value() + at.y()) /
           m.Scale;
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
    auto& c = v.Cntl();
    const std::pair<QAction*, const char*> shown[] = {
        {m.MnOpen, "Ctrl+O"}, {m.MnSave, "Ctrl+S"}, {m.MnCopy, "Ctrl+C"}, {m.Mn100, "Ctrl+1"},
        {m.Mn200, "Ctrl+2"},  {m.Mn300, "Ctrl+3"},  {m.Mn400, "Ctrl+4"},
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
        EXPECT_EQ(m.Scale, s.scale) << s.what;
        EXPECT_TRUE(m.ZoomItems()[static_cast<size_t>(s.scale - 1)]->isChecked()) << s.what;
        EXPECT_EQ(m.MainImg->width(), (s.entry == 0 ? 32 : 48) * s.scale) << s.what;
        EXPECT_EQ(c.CBImage->currentIndex(), s.entry) << s.what;
        EXPECT_EQ(m.State().layout().Slots(), s.entry == 0 ? 1 : 3) << s.what;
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
    EXPECT_EQ(m.Scale, 1);
    EXPECT_EQ(m.size(), size);
    EXPECT_TRUE(v.fakes.dialogs.saveCalls.empty());
    EXPECT_EQ(v.fakes.clipboard.data, nullptr);
    EXPECT_EQ(v.Cntl().CBImage->currentIndex(), 0);
    EXPECT_EQ(v.fakes.messages.beeps, 0);
    EXPECT_TRUE(v.fakes.messages.boxes.empty());
}

TEST_F(Input, CtrlWheelZoomsOneStepKeepingThePointUnderTheMouse) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc16.bin")});
    v.Show();
    auto& m = v.Main();
    // Little room to the screen's corner, so the picture scrolls at every step.
    m.move(900, 700);
    v.ChooseEntry(kLarge);
    m.Mn300->trigger();
    m.ScrollBox->horizontalScrollBar()->setValue(300);
    m.ScrollBox->verticalScrollBar()->setValue(200);
    const QPoint mouse(60, 50);
    const QPointF under = PicturePoint(m, mouse);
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
        Wheel(m, mouse, t.angle, t.modifiers);
        EXPECT_EQ(m.Scale, t.scale) << t.what;
        EXPECT_TRUE(m.ZoomItems()[static_cast<size_t>(t.scale - 1)]->isChecked()) << t.what;
        const QPointF now = PicturePoint(m, mouse);
        EXPECT_NEAR(now.x(), under.x(), 0.5) << t.what;
        EXPECT_NEAR(now.y(), under.y(), 0.5) << t.what;
    }
    // Without Ctrl the wheel scrolls and zooms nothing.
    const int top = m.ScrollBox->verticalScrollBar()->value();
    Wheel(m, mouse, -120, Qt::NoModifier);
    EXPECT_EQ(m.Scale, 2);
    EXPECT_GT(m.ScrollBox->verticalScrollBar()->value(), top);

    // From the menu the centre of the picture area stays the centre.
    const QPoint centre = m.ScrollBox->viewport()->rect().center();
    const QPointF middle = PicturePoint(m, centre);
    m.Mn400->trigger();
    const QPointF now = PicturePoint(m, m.ScrollBox->viewport()->rect().center());
    EXPECT_NEAR(now.x(), middle.x(), 0.5);
    EXPECT_NEAR(now.y(), middle.y(), 0.5);
}

TEST_F(Input, ACharacterFileDroppedActsAsOpen) {
    Viewer v(data.ProgramFolder());
    v.Show();
    auto& m = v.Main();
    auto& c = v.Cntl();
    // Files that are not character files are refused before anything happens.
    EXPECT_FALSE(Drop(&m, QUrl::fromLocalFile(data.GameFolderPath() + "/picture.png")));
    EXPECT_FALSE(Drop(&m, QUrl(QStringLiteral("https://example.org/Nc10.bin"))));

    c.SelectEntry(kTwoSlots);
    ASSERT_TRUE(Drop(&m, QUrl::fromLocalFile(data.GamePath("Nc10.bin"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.State().Loaded(); }, 5000));
    EXPECT_EQ(m.State().layout().Slots(), 2) << "the selected entry, from its own file";
    EXPECT_EQ(m.OpenFileName, data.GamePath("Nc10.bin"));
    EXPECT_EQ(QDir::currentPath(), QFileInfo(data.GameFolderPath()).canonicalFilePath());
    EXPECT_TRUE(c.isVisible());

    // On the panel too, and a name in capitals counts.
    const auto copy = data.GameFolder() / "sub";
    std::filesystem::create_directory(copy);
    std::filesystem::copy(data.GameFolder() / "Nc11.bin", copy / "Nc11.bin");
    std::filesystem::copy(data.GameFolder() / "Nc10.bin", copy / "NC10.BIN");
    c.SelectEntry(kThreeSlots);
    ASSERT_TRUE(
        Drop(&c, QUrl::fromLocalFile(QString::fromStdString((copy / "NC10.BIN").string()))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.State().layout().Slots() == 3; }, 5000));
    EXPECT_EQ(QDir::currentPath(),
              QString::fromStdString(std::filesystem::canonical(copy).string()));
    EXPECT_TRUE(v.fakes.messages.boxes.empty());
    EXPECT_TRUE(v.fakes.dialogs.openProposed.empty()) << "no dialog is asked";
}

TEST_F(Input, ChoosingTheShownEntryAgainLoadsItAfresh) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    auto& m = v.Main();
    auto& c = v.Cntl();
    v.ChooseEntry(kMissingFile);
    ASSERT_FALSE(m.State().Loaded());
    ASSERT_EQ(v.fakes.messages.boxes.size(), 1u);
    // The missing file turns up; the user picks the same item in the list again.
    std::filesystem::copy(data.GameFolder() / "Nc10.bin", data.GameFolder() / "Nc99.bin");
    c.CBImage->showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(c.CBImage->view()));
    QTest::keyClick(c.CBImage->view(), Qt::Key_Return);
    EXPECT_EQ(c.CBImage->currentIndex(), kMissingFile);
    EXPECT_TRUE(m.State().Loaded());
    EXPECT_EQ(v.fakes.messages.boxes.size(), 1u);
}
