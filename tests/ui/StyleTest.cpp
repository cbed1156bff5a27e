// The viewer's style over Fusion: what it changes must look as Fusion does; and
// the windows' font.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include "ui/platform/FontSetup.h"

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

TEST(ViewerFont, IsAJapaneseGothicUnderTheNameTheFontDatabaseListsInTheUsersLanguage) {
    // The name as listed: a name the database has only as an alias costs
    // fontconfig's substitution at every font it makes.
    const QString family = pelmora::ui::UiFontFamily();
    ASSERT_FALSE(family.isEmpty()) << "no Japanese Gothic is installed";
    EXPECT_TRUE(QFontDatabase::families().contains(family, Qt::CaseInsensitive))
        << family.toStdString();
    const QFontMetrics metrics(pelmora::ui::UiFont(12));
    for (const char16_t c : {u'ｱ', u'ア', u'表', u'A'}) {
        EXPECT_TRUE(metrics.inFont(QChar(c))) << static_cast<int>(c);
    }
}
