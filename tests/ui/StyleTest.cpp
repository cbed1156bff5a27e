// The viewer's style over Fusion: what it changes must look as Fusion does.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

// Narrows a window with five menus to a width of 60, so that Qt's extension button appears in the
// menu bar, and compares the button's icon at three sizes, pixel by pixel, with the one from a
// plain Fusion style.
TEST(ViewerStyle, AMenuBarTooNarrowForItsMenusShowsFusionsOverflowButton) {
    QMainWindow window;
    for (const char* title : {"File", "Edit", "View", "Options", "Help"}) {
        window.menuBar()->addMenu(QString::fromLatin1(title));
    }
    window.resize(60, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* button =
        window.menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());

    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon expected = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    // Two null icons would give equal images, so the comparison needs an icon that exists.
    ASSERT_FALSE(button->icon().isNull());
    for (const int size : {12, 16, 32}) {
        EXPECT_EQ(button->icon().pixmap(size).toImage(), expected.pixmap(size).toImage()) << size;
    }
}
