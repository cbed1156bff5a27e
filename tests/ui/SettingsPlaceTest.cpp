// Where the viewer keeps its settings: the registry on Windows, or pelmora.ini
// beside the program when a file named "portable" lies there; on Linux always
// the INI file under the user's configuration folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "ui/ViewerSettings.h"

using pelmora::ui::ChooseSettingsStorage;
using pelmora::ui::OpenSettings;
using pelmora::ui::ReadSettings;
using pelmora::ui::SettingsStorage;
using pelmora::ui::WriteSettings;
using Place = SettingsStorage::Place;

// Checks which storage is chosen for the settings and that values written there come back. The
// first test calls ChooseSettingsStorage for four pairs of platform and marker, each in a fresh
// temporary folder; the platform is an argument, so the Windows cases do not depend on the system
// the test runs on. The second opens the chosen storage twice, once to write and once to read.
TEST(SettingsPlace, PortableFileBesideTheProgramOnWindowsOnly) {
    enum class Marker { None, File, Folder };
    struct Case {
        bool windows;
        Marker marker;
        Place place;
    };
    for (const Case c :
         {Case{true, Marker::None, Place::Registry}, Case{true, Marker::File, Place::Portable},
          Case{true, Marker::Folder, Place::Registry}, Case{false, Marker::File, Place::UserIni}}) {
        QTemporaryDir program;
        ASSERT_TRUE(program.isValid());
        const QString marker = program.filePath(QStringLiteral("portable"));
        if (c.marker == Marker::File) {
            QFile file(marker);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        } else if (c.marker == Marker::Folder) {
            ASSERT_TRUE(QDir().mkdir(marker));
        }
        const SettingsStorage storage = ChooseSettingsStorage(program.path(), c.windows);
        EXPECT_EQ(storage.place, c.place) << c.windows << " " << static_cast<int>(c.marker);
        // Only the portable place names a file of its own; for the other two iniFile stays empty.
        EXPECT_EQ(storage.iniFile, c.place == Place::Portable
                                       ? program.filePath(QStringLiteral("pelmora.ini"))
                                       : QString());
    }
}

TEST(SettingsPlace, PortableSettingsAreKeptInTheIniBesideTheProgram) {
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    // The marker's content does not matter; the temporary QFile closes it at the end of the
    // statement.
    QFile(program.filePath(QStringLiteral("portable"))).open(QIODevice::WriteOnly);
    const SettingsStorage storage = ChooseSettingsStorage(program.path(), true);
    pelmora::ui::ViewerSettings kept;
    kept.zoom = 3;
    kept.saveFolder = QStringLiteral("C:/絵");
    WriteSettings(*OpenSettings(storage), kept);

    // Looks up the key by its path in the INI file, without ReadSettings: had the settings gone
    // elsewhere, the missing key would give 0 here.
    QSettings ini(program.filePath(QStringLiteral("pelmora.ini")), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("view/zoom")).toInt(), 3);
    const auto back = ReadSettings(*OpenSettings(storage));
    EXPECT_EQ(back.zoom, 3);
    EXPECT_EQ(back.saveFolder, kept.saveFolder);
}
