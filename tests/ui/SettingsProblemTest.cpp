// Settings that cannot be read or kept, and settings files with what the viewer
// did not write: the user is told once and the viewer goes on with its defaults;
// nothing it cannot use is written back.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTest>

#include "UiFixture.h"
#include "ui/ViewerSettings.h"

using namespace uitest;
using pelmora::ui::ReadSettings;
using pelmora::ui::SettingsProblem;
using pelmora::ui::ViewerSettings;
using pelmora::ui::WriteSettings;

using SettingsProblems = UiTest;

namespace {

// Gives the settings code files it cannot use and checks what is read from them, what is written
// back and what the user is told. The first test works on ReadSettings and WriteSettings alone;
// the other two start a whole viewer on a given settings file and look for the message box named
// settingsNote. SettingsProblem supplies the text expected in that note, so the same path goes
// first to it and then to the viewer.
void WriteFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file that cannot be opened reads as empty. A check that some text is absent would pass on
// that, so the caller also looks for a text that must be present.
QByteArray ReadFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST_F(SettingsProblems, ValuesOfTheWrongKindReadAsDefaultsAndOnlyTheViewersKeysAreWritten) {
    fixture::TempDir folder;
    const QString ini = QString::fromStdString((folder.path() / "pelmora.ini").string());
    WriteFile(ini,
              "[game]\nfolder=@Variant(\\0\\0\\0\\x7f)\nentry=-4\n"
              "[view]\nzoom=banana\nfollow=maybe\nanimation=2\nlanguage=xx\npanel=false\n"
              "[windows]\nmain=garbage\npanel=@Point(99999999 5)\n"
              "[save]\nfolder=@Point(1 2)\nformat=9\n"
              "[future]\nthing=1\n");
    QSettings settings(ini, QSettings::IniFormat);
    const ViewerSettings kept = ReadSettings(settings);
    const ViewerSettings defaults;
    EXPECT_EQ(kept.gameFolder, QString());
    EXPECT_EQ(kept.entry, defaults.entry);
    EXPECT_EQ(kept.zoom, defaults.zoom);
    EXPECT_EQ(kept.follow, defaults.follow);
    EXPECT_EQ(kept.animation, defaults.animation);
    EXPECT_EQ(kept.language, QString());
    EXPECT_FALSE(kept.panelShown) << "a good value beside bad ones is taken";
    EXPECT_FALSE(kept.mainWindow.has_value());
    EXPECT_FALSE(kept.panel.has_value()) << "a place out of reach of any screen";
    EXPECT_EQ(kept.saveFolder, QString());
    EXPECT_EQ(kept.saveFilter, defaults.saveFilter);

    // The QSettings object still holds the bad keys, so WriteSettings has to remove or replace
    // them. The file is read while that object is alive, so the changes must be on disk when
    // WriteSettings returns.
    ASSERT_TRUE(WriteSettings(settings, kept));
    const QByteArray written = ReadFile(ini);
    for (const char* gone :
         {"banana", "maybe", "garbage", "99999999", "future", "xx", "@Variant"}) {
        EXPECT_FALSE(written.contains(gone)) << gone << " in\n" << written.toStdString();
    }
    // The default zoom has taken the place of banana.
    EXPECT_TRUE(written.contains("zoom=1")) << written.toStdString();
}

TEST_F(SettingsProblems, APlaceThatCannotBeReadOrWrittenIsToldOnceAndTheViewerGoesOn) {
    fixture::TempDir folder;
    const QDir dir(QString::fromStdString(folder.path().string()));
    struct Case {
        const char* what;
        QString file;
        bool unreadable;
    };
    // A folder where the file should be; a file where its folder should be.
    ASSERT_TRUE(dir.mkdir(QStringLiteral("folder.ini")));
    WriteFile(dir.filePath(QStringLiteral("plain")), "x");
    std::vector<Case> cases = {
        {"a folder in its place", dir.filePath(QStringLiteral("folder.ini")), true},
        {"a file in its folder's place", dir.filePath(QStringLiteral("plain/pelmora.ini")), false},
    };
    // Permissions hold nobody back who runs as root.
    if (geteuid() != 0) {
        const QString readOnly = dir.filePath(QStringLiteral("read-only.ini"));
        WriteFile(readOnly, "[view]\nzoom=3\n");
        // The owner may still read the file, so the problem text should speak of writing alone.
        QFile::setPermissions(readOnly, QFile::ReadOwner);
        cases.push_back({"a read-only file", readOnly, false});
    }
    for (const Case& c : cases) {
        QSettings settings(c.file, QSettings::IniFormat);
        const QString problem = SettingsProblem(settings);
        EXPECT_TRUE(problem.contains(QDir::toNativeSeparators(c.file))) << c.what;
        // A path below a plain file counts as a file that is not there yet: it cannot be written,
        // but no reading problem is reported.
        EXPECT_EQ(problem.contains(InLanguage("読めません", "cannot be read")), c.unreadable)
            << c.what;
        EXPECT_TRUE(problem.contains(InLanguage("書き込めません", "cannot be written"))) << c.what;

        Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")}, nullptr, c.file.toStdString());
        v.Show();
        QMessageBox* note = nullptr;
        // The note may appear only once events are handled, so the test runs the event loop while
        // it waits. The fatal check keeps the null pointer from being used below.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            note = v.Main().findChild<QMessageBox*>(QStringLiteral("settingsNote"));
            return note != nullptr && note->isVisible();
        })) << c.what;
        EXPECT_EQ(note->text(), problem) << c.what;
        EXPECT_FALSE(note->isModal()) << c.what;
        EXPECT_EQ(v.Main().findChildren<QMessageBox*>().size(), 1) << c.what;
        EXPECT_TRUE(v.Session().Loaded()) << c.what << ": the viewer goes on";
        EXPECT_TRUE(v.fakes.messages.boxes.empty()) << c.what << ": no box waits for an answer";
    }
}

TEST_F(SettingsProblems, SettingsThatCanBeKeptAreToldNothing) {
    fixture::TempDir folder;
    // The folder named new does not exist yet, and a folder that can still be made is no problem
    // to report.
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")}, nullptr,
             folder.path() / "new" / "pelmora.ini");
    v.Show();
    // Gives a late note 50 ms to appear before its absence is checked.
    QTest::qWait(50);
    EXPECT_EQ(v.Main().findChild<QMessageBox*>(QStringLiteral("settingsNote")), nullptr);
}
