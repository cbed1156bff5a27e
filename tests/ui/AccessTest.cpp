// The viewer for a screen reader and for a keyboard-only user: what assistive
// technology is told about each control, in the interface's language, and the
// keys that reach everything from either window.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "UiFixture.h"
#include "ui/Accessibility.h"
#include "ui/Language.h"

using namespace uitest;

using Access = UiTest;

namespace {

QAccessibleInterface* Reader(QObject* object) {
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(reader, nullptr) << object->objectName().toStdString();
    return reader;
}

QString Name(QObject* object) {
    return Reader(object)->text(QAccessible::Name);
}

QString Description(QObject* object) {
    return Reader(object)->text(QAccessible::Description);
}

// The text of the label that labels `widget`; empty when none does.
QString LabelOf(QWidget* widget) {
    const auto labels = Reader(widget)->relations(QAccessible::Label);
    return labels.size() == 1 ? labels[0].first->text(QAccessible::Name) : QString();
}

// Makes `window` the active one, as a click on it would.
void Activate(QWidget& window) {
    window.activateWindow();
    if (window.windowHandle() != nullptr) {
        window.windowHandle()->requestActivate();
    }
    ASSERT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }));
}

}  // namespace

TEST_F(Access, EveryControlHasANameAndTheSlidersTellTheirPlace) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    v.ChooseEntry(kThreeSlots);

    // Three faces, then their eyes and mouths, per slot.
    const char* columns[][2] = {{"表情", "face"}, {"瞬き", "eyes"}, {"口", "mouth"}};
    for (int slot = 0; slot < 3; ++slot) {
        QSlider* sliders[] = {v.FaceSlider(slot), v.EyeSlider(slot), v.MouthSlider(slot)};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Name(sliders[i]), InLanguage(QStringLiteral("ｷｬﾗｸﾀ%1 %2")
                                                       .arg(slot + 1)
                                                       .arg(QString::fromUtf8(columns[i][0]))
                                                       .toUtf8(),
                                                   QStringLiteral("Character %1 %2")
                                                       .arg(slot + 1)
                                                       .arg(QLatin1String(columns[i][1]))
                                                       .toUtf8()))
                << slot << " " << i;
            EXPECT_EQ(Reader(sliders[i])->role(), QAccessible::Slider);
        }
        // The row's caption labels the row's first slider.
        EXPECT_EQ(LabelOf(v.FaceSlider(slot)),
                  InLanguage({"ｷｬﾗ1", "ｷｬﾗ2", "ｷｬﾗ3"},
                             {"Character 1", "Character 2", "Character 3"})[slot]);
    }

    // The place among the choices follows every change, the user's and the session's.
    QSlider* face = v.FaceSlider(0);
    ASSERT_EQ(face->maximum(), 1);
    EXPECT_EQ(Description(face), InLanguage("1/2", "1 of 2"));
    QTest::keyClick(face, Qt::Key_End);
    EXPECT_EQ(Description(face), InLanguage("2/2", "2 of 2"));
    v.ChooseEntry(kSixEyes);
    EXPECT_EQ(Description(face), InLanguage("1/1", "1 of 1"));
    EXPECT_EQ(Description(v.EyeSlider(0)), InLanguage("1/6", "1 of 6"));

    // A list is named by its label where the platform names it by its item.
    EXPECT_EQ(LabelOf(v.EntryList()), InLanguage("ｴﾝﾄﾘ", "Entry"));
    EXPECT_EQ(Name(v.Spin()->UpButton()), InLanguage("前のｴﾝﾄﾘ", "Previous entry"));
    EXPECT_EQ(Name(v.Spin()->DownButton()), InLanguage("次のｴﾝﾄﾘ", "Next entry"));
    EXPECT_EQ(Name(v.AnimationBox()), InLanguage("アニメーション", "Animation"));

    // The panel is a window with its title; the picture a graphic named by its
    // entry and described by its size and zoom.
    EXPECT_EQ(Reader(&v.Panel())->role(), QAccessible::Dialog);
    EXPECT_EQ(Name(&v.Panel()), InLanguage("ｺﾝﾄﾛｰﾙﾊﾟﾈﾙ", "Control Panel"));
    v.ChooseEntry(kOneSlot);
    v.Session().SetZoom(2);
    EXPECT_EQ(Reader(v.View())->role(), QAccessible::Graphic);
    EXPECT_EQ(Name(v.View()), v.EntryList()->itemText(kOneSlot));
    EXPECT_FALSE(Name(v.View()).isEmpty());
    EXPECT_EQ(Description(v.View()),
              InLanguage("32×24 ﾋﾟｸｾﾙ、拡大率 200%", "32 × 24 pixels, zoom 200%"));
}

// A screen reader counts the children of the picture's scroll area and then asks
// for each by number; the scroll bars may have gone in between.
TEST_F(Access, TheScrollAreasChildrenStayInRangeWhileTheScrollBarsComeAndGo) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    QScrollArea* area = v.ScrollArea();
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QCoreApplication::processEvents();
    QAccessibleInterface* reader = Reader(area);
    const int counted = reader->childCount();
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QCoreApplication::processEvents();

    bool pictureFound = false;
    for (int i = -1; i <= counted; ++i) {
        QAccessibleInterface* child = reader->child(i);
        if (child == nullptr) {
            continue;
        }
        EXPECT_EQ(child->parent(), reader) << i;
        for (int j = 0; j < child->childCount(); ++j) {
            QAccessibleInterface* inner = child->child(j);
            pictureFound = pictureFound || (inner != nullptr && inner->object() == v.View());
        }
    }
    EXPECT_EQ(reader->child(counted), nullptr);
    EXPECT_TRUE(pictureFound) << "the picture is no longer reached through the scroll area";
}

TEST_F(Access, TheNamesFollowTheLanguageAtOnce) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    const QString before = pelmora::ui::CurrentLanguage();
    const bool japanese = before == pelmora::ui::kSourceLanguage;
    pelmora::ui::ApplyLanguage(japanese ? QStringLiteral("en") : QStringLiteral("ja"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Name(v.MouthSlider(0)), japanese ? "Character 1 mouth" : "ｷｬﾗｸﾀ1 口");
    EXPECT_EQ(Description(v.FaceSlider(0)), japanese ? "1 of 3" : "1/3");
    EXPECT_EQ(Description(v.View()),
              japanese ? "32 × 24 pixels, zoom 100%" : "32×24 ﾋﾟｸｾﾙ、拡大率 100%");
    pelmora::ui::ApplyLanguage(before);
}

TEST_F(Access, TheApplicationsKeysWorkFromThePanel) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    Activate(v.Panel());
    v.FaceSlider(0)->setFocus();
    struct Step {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int zoom, entry;
    } steps[] = {
        {"Ctrl+3", Qt::Key_3, Qt::ControlModifier, 3, 0},
        {"Ctrl+-", Qt::Key_Minus, Qt::ControlModifier, 2, 0},
        {"Ctrl++", Qt::Key_Plus, Qt::ControlModifier, 3, 0},
        {"Page Down", Qt::Key_PageDown, {}, 3, 1},
        {"Page Up", Qt::Key_PageUp, {}, 3, 0},
    };
    for (const Step& s : steps) {
        QTest::keyClick(QApplication::focusWidget(), s.key, s.modifiers);
        EXPECT_EQ(v.Session().Zoom(), s.zoom) << s.what;
        EXPECT_EQ(v.Session().Entry(), s.entry) << s.what;
    }
    EXPECT_EQ(QApplication::activeWindow(), &v.Panel()) << "the keys leave the keyboard here";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_NE(v.fakes.clipboard.data, nullptr) << "Ctrl+C copies";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(v.fakes.dialogs.saveCalls.size(), 1u) << "Ctrl+S asks where to save";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    ASSERT_FALSE(v.fakes.help.calls.empty()) << "F1 opens the help";

    // Alt with a menu's letter opens that menu of the main window.
    QMenu* file = v.Menu("fileMenu");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([file] { return QApplication::activePopupWidget() == file; }))
        << "Alt+F opens the File menu";
    file->close();
}

TEST_F(Access, F6SwitchesWindowsAndTabReachesEveryControlWithAFrame) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    v.ChooseEntry(kThreeSlots);
    Activate(v.Main());
    for (auto [key, modifiers] :
         {std::pair{Qt::Key_F6, Qt::NoModifier}, std::pair{Qt::Key_F6, Qt::ShiftModifier}}) {
        QTest::keyClick(&v.Main(), key, modifiers);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &v.Panel(); }))
            << "to the panel, shift " << (modifiers != Qt::NoModifier);
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &v.Main(); }))
            << "back to the main window, shift " << (modifiers != Qt::NoModifier);
    }

    // Tab goes round every control of the panel in reading order, the spin
    // button's two arrows included.
    Activate(v.Panel());
    v.EntryList()->setFocus();
    const QList<QWidget*> order = {v.EntryList(),    v.Spin()->UpButton(), v.Spin()->DownButton(),
                                   v.FaceSlider(0),  v.EyeSlider(0),       v.MouthSlider(0),
                                   v.FaceSlider(1),  v.EyeSlider(1),       v.MouthSlider(1),
                                   v.FaceSlider(2),  v.EyeSlider(2),       v.MouthSlider(2),
                                   v.AnimationBox(), v.EntryList()};
    auto* frame = v.Panel().findChild<pelmora::ui::FocusFrame*>();
    ASSERT_NE(frame, nullptr);
    for (QWidget* expected : order) {
        ASSERT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
        EXPECT_EQ(frame->Framed(), expected);
        // The frame is drawn in the highlight colour along the widget's edges.
        const QImage shot = expected->grab().toImage();
        const QColor highlight = expected->palette().color(QPalette::Active, QPalette::Highlight);
        for (const QPoint edge : {QPoint(0, shot.height() / 2), QPoint(shot.width() - 1, 1),
                                  QPoint(shot.width() / 2, shot.height() - 1)}) {
            EXPECT_EQ(shot.pixelColor(edge), highlight)
                << expected->objectName().toStdString() << " at " << edge.x() << "," << edge.y();
        }
        QTest::keyClick(expected, Qt::Key_Tab);
    }
    // Space on an arrow steps as a click does.
    v.Spin()->DownButton()->setFocus();
    QTest::keyClick(v.Spin()->DownButton(), Qt::Key_Space);
    EXPECT_EQ(v.Session().Entry(), kThreeSlots + 1);
}
