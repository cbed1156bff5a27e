// The gallery window: every entry with its number and name, thumbnails drawn as
// they come and placeholders that say why for the entries that cannot be
// drawn, Enter to show one, typing to jump by name.
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include "UiFixture.h"
#include "ui/GalleryWindow.h"
#include "ui/MainWindow.h"

using namespace uitest;
using pelmora::ui::GalleryWindow;

using Gallery = UiTest;

TEST_F(Gallery, ListsEveryEntryDrawsWhatItCanAndOpensOneWithEnter) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    v.Action("galleryAction")->trigger();
    GalleryWindow* gallery = v.Main().Gallery();
    ASSERT_NE(gallery, nullptr);
    QListWidget* list = gallery->List();
    const auto names = v.Session().EntryNames();
    ASSERT_EQ(list->count(), static_cast<int>(names.size()));
    EXPECT_EQ(list->item(kThreeSlots)->text(), QStringLiteral("001\ne1"));
    EXPECT_EQ(list->item(kThreeSlots)->data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("1 e1"));

    QSignalSpy shown(gallery, &GalleryWindow::ThumbnailShown);
    QTRY_COMPARE_WITH_TIMEOUT(shown.count(), list->count(), 20000);
    // The entries that cannot be drawn say why, and the rest after them are drawn.
    for (int entry = 0; entry < list->count(); ++entry) {
        const QString tip = list->item(entry)->toolTip();
        const bool broken = entry == kMissingFile || entry == kShortFile || entry == kBadLayout;
        EXPECT_EQ(tip.isEmpty(), !broken) << entry << ": " << tip.toStdString();
    }
    EXPECT_TRUE(list->item(kMissingFile)->toolTip().contains(QStringLiteral("Nc99.bin")));
    // A drawn thumbnail has the picture's colours where a placeholder is clear.
    const QImage drawn = list->item(kLarge)->icon().pixmap(128, 128).toImage();
    EXPECT_EQ(qAlpha(drawn.pixel(drawn.width() / 2, drawn.height() / 2)), 255);

    // Typing jumps by name; Enter shows the entry in the main window.
    list->setFocus();
    QTest::keyClicks(list, QStringLiteral("e5"));
    EXPECT_EQ(list->currentRow(), kTwoSlots);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(v.Session().Entry(), kTwoSlots);
    EXPECT_TRUE(v.Session().Loaded());
    // Choosing elsewhere moves the gallery's current entry along.
    v.ChooseEntry(kSixEyes);
    EXPECT_EQ(list->currentRow(), kSixEyes);
}
