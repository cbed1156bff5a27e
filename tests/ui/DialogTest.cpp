// The real dialogs, message box and help viewer of the platform layer.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "FakePlatform.h"
#include "Fixture.h"
#include "UiFixture.h"
#include "session/ViewerSession.h"
#include "ui/MainWindow.h"
#include "ui/Texts.h"
#include "ui/platform/HelpViewer.h"
#include "ui/platform/QtPlatform.h"

using namespace pelmora::ui;

namespace {

// Runs `inspect` on the modal window that `open` brings up, once it is there.
void WhileModal(const std::function<void(QWidget*)>& inspect, const std::function<void()>& open) {
    // Queued before open() because open() blocks in the dialog's own event loop, and it is that
    // loop which runs this timer. `inspect` has to end the dialog, or open() doesn't return. An
    // ASSERT in here leaves the lambda, not the test that called WhileModal.
    QTimer::singleShot(0, [inspect] {
        QWidget* modal = nullptr;
        // The condition also stores the window it finds, so `modal` is set as soon as the wait
        // succeeds.
        const bool up = QTest::qWaitFor(
            [&] { return (modal = QApplication::activeModalWidget()) != nullptr; }, 5000);
        ASSERT_TRUE(up);
        ASSERT_NE(modal, nullptr);
        inspect(modal);
    });
    open();
}

// The file names the dialog lists as choosable in its current folder.
QStringList Listed(QFileDialog* dialog) {
    // The object names used here and below are those of Qt's own widget dialog; a native dialog
    // has no such children.
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
    // The file model reads the folder in the background, so the rows are polled. The list is
    // cleared on each try, or names from an earlier try would appear twice.
    const bool loaded = QTest::qWaitFor(
        [&] {
            names.clear();
            const QModelIndex root = view->rootIndex();
            for (int r = 0; r < view->model()->rowCount(root); ++r) {
                const QModelIndex index = view->model()->index(r, 0, root);
                // A row that is shown but greyed out can't be chosen and doesn't count.
                if (index.flags() & Qt::ItemIsEnabled) {
                    names << index.data().toString();
                }
            }
            // Three is the number of matching files the caller creates. With fewer the wait runs
            // out, and the names found so far are still returned for comparison.
            return names.size() >= 3;
        },
        5000);
    EXPECT_TRUE(loaded);
    // Makes the result independent of the view's order. The sort is case-sensitive, so capitals
    // come first: NC10.BIN, Nc12.bin, nc11.bin.
    names.sort();
    return names;
}

// Opening for writing creates the file, and the QFile's destructor closes it, leaving it empty.
void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

}  // namespace

TEST(RealDialogs, OpenListsCharacterFilesWhateverTheCaseOfTheirNames) {
    fixture::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    // Three names match Nc*.bin when case is ignored; other.bin fails on the name and Nc13.txt on
    // the ending.
    for (const char* name : {"NC10.BIN", "nc11.bin", "Nc12.bin", "other.bin", "Nc13.txt"}) {
        Touch(folder + "/" + name);
    }
    const QString saved = QDir::currentPath();
    // OpenFile gets a bare file name, so the current folder decides where the dialog starts. It is
    // put back before the checks, so that a failed ASSERT can't leave later tests in this folder.
    QDir::setCurrent(folder);
    QtFileDialogs dialogs;
    QStringList listed;
    QString description;
    std::optional<QString> chosen;
    WhileModal(
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            listed = Listed(dialog);
            description =
                dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->itemText(0);
            // The proposal keeps its own spelling, although the file on disk is NC10.BIN.
            EXPECT_EQ(dialog->selectedFiles().value(0), folder + "/Nc10.bin");
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QStringLiteral("nc11.bin"));
            // accept is a protected slot of QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        },
        [&] {
            chosen =
                dialogs.OpenFile(nullptr, QString::fromLatin1(pelmora::session::kDefaultCharFile),
                                 Texts::OpenFilter());
        });
    QDir::setCurrent(saved);
    EXPECT_EQ(listed, QStringList({"NC10.BIN", "Nc12.bin", "nc11.bin"}));
    EXPECT_EQ(description, uitest::InLanguage("ｷｬﾗｸﾀﾃﾞｰﾀ(Nc*.bin)", "Character files (Nc*.bin)"));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, folder + "/nc11.bin");
}

TEST(RealDialogs, SaveShowsEveryFormatAndReturnsTheChosenOne) {
    fixture::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    Touch(folder + "/pic.gif");
    QtFileDialogs dialogs;
    QStringList descriptions;
    std::optional<SaveChoice> chosen;
    WhileModal(
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            for (int i = 0; i < types->count(); ++i) {
                descriptions << types->itemText(i);
            }
            // The filter index passed in counts from 1 and the combo box from 0, so 4 selects row
            // 3. The result must come back as 4.
            EXPECT_EQ(types->currentIndex(), 3);
            // An existing file is taken without a question of the dialog's own.
            dialog->selectFile(folder + "/pic.gif");
            QMetaObject::invokeMethod(dialog, "accept");
        },
        [&] { chosen = dialogs.SaveFile(nullptr, QString(), SaveCopy::Filters(), 4); });
    // Each description shows its pattern, the one the dialog hides.
    EXPECT_EQ(descriptions,
              uitest::InLanguage(
                  {"Windows BMP(非圧縮) (*.bmp)", "Windows BMP(RLE圧縮) (*.bmp)",
                   "GIF87a(Non-Interlaced) (*.gif)", "GIF87a(Interlaced) (*.gif)",
                   "透明化GIF(89a, Ni) (*.gif)", "透明化GIF(89a, i) (*.gif)", "PNG ﾌｧｲﾙ(*.png)",
                   "透過PNG ﾌｧｲﾙ(*.png)"},
                  {"Windows BMP, uncompressed (*.bmp)", "Windows BMP, RLE8 compressed (*.bmp)",
                   "GIF87a, not interlaced (*.gif)", "GIF87a, interlaced (*.gif)",
                   "GIF89a, colour 0 transparent, not interlaced (*.gif)",
                   "GIF89a, colour 0 transparent, interlaced (*.gif)", "PNG, indexed (*.png)",
                   "PNG, indexed, colour 0 transparent (*.png)"}));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->fileName, folder + "/pic.gif");
    EXPECT_EQ(chosen->filterIndex, 4);
}

TEST(RealDialogs, TheOverwriteQuestionDefaultsToOkAndEscapeCancels) {
    QtMessages messages;
    struct Case {
        Qt::Key key;
        bool answer;
    } cases[] = {{Qt::Key_Return, true}, {Qt::Key_Escape, false}};
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a Confirm that gives no answer fails
        // the check.
        bool answer = !c.answer;
        QStringList buttons;
        WhileModal(
            [&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->icon(), QMessageBox::Warning);
                for (QAbstractButton* b : box->buttons()) {
                    buttons << b->text();
                }
                QTest::keyClick(box, c.key);
            },
            [&] { answer = messages.Confirm(nullptr, Texts::Warning(), QStringLiteral("x")); });
        EXPECT_EQ(answer, c.answer);
        // The order of the buttons depends on the platform's style, so only the set of texts is
        // compared.
        buttons.sort();
        EXPECT_EQ(buttons, uitest::InLanguage({"OK", "ｷｬﾝｾﾙ"}, {"Cancel", "OK"}));
    }
}

TEST(RealHelp, ShowsTheDocumentAndCloses) {
    fixture::TempDir dir;
    const QString helpFile = QString::fromStdString((dir.path() / "Pelmora_C.html").string());
    uitest::FakeMessages messages;
    HelpViewer help(&messages);

    help.ShowHelp(nullptr, helpFile);
    // The document doesn't exist yet, so this first call must give one message and open no window.
    ASSERT_EQ(messages.boxes.size(), 1u) << "a missing document is told";
    EXPECT_TRUE(messages.boxes[0].text.contains(
        QString::fromStdString((dir.path() / "Pelmora_C.html").string())));
    EXPECT_EQ(help.Window(), nullptr);

    // DocumentFor gives the path the viewer will read, so the page is written there for the second
    // call to find.
    QFile html(HelpViewer::DocumentFor(helpFile));
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    // The page declares no charset, so the checks on title and text also need its bytes to be
    // decoded correctly.
    html.write("<html><head><title>ﾍﾙﾌﾟ</title></head><body><p>目次</p></body></html>");
    html.close();
    help.ShowHelp(nullptr, helpFile);
    ASSERT_NE(help.Window(), nullptr);
    EXPECT_TRUE(help.Window()->isVisible());
    EXPECT_EQ(help.Window()->windowTitle(), QStringLiteral("ﾍﾙﾌﾟ"));
    EXPECT_TRUE(help.Window()->toPlainText().contains(QStringLiteral("目次")));

    help.CloseHelp();
    EXPECT_EQ(help.Window(), nullptr);
    help.CloseHelp();  // closing again is harmless
    // Still the one message from the missing document: showing the page and closing twice added
    // none.
    EXPECT_EQ(messages.boxes.size(), 1u);
}
