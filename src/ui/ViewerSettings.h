// What the viewer keeps from one run to the next, and where: an INI file under the
// user's configuration folder (the registry on Windows), or a file of its own.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include <QPoint>
#include <QString>

#include "session/Zoom.h"

class QSettings;

namespace pelmora::ui {

struct ViewerSettings {
    // The game folder and entry shown last; no folder when none was shown.
    QString gameFolder;
    int entry = 0;
    int zoom = session::kMinZoom;
    bool follow = true;
    bool animation = false;
    // Whether the control panel shows with an entry (its close box hides it).
    bool panelShown = true;
    // The windows' outer top-left corners.
    std::optional<QPoint> mainWindow;
    std::optional<QPoint> panel;
    // The folder the save dialogs open in and the picture's save format (1-based).
    QString saveFolder;
    int saveFilter = 1;
    // The interface language chosen in the viewer's menu; empty to follow the
    // user's system.
    QString language;
};

// Where the user's settings live: an INI file under the user's configuration
// folder (Linux), the registry under HKCU\Software\Pelmora\Pelmora (Windows), or,
// on Windows with a file named "portable" beside the program, pelmora.ini there.
struct SettingsStorage {
    enum class Place { UserIni, Registry, Portable } place = Place::UserIni;
    QString iniFile;  // the portable INI file; empty elsewhere
};
SettingsStorage ChooseSettingsStorage(const QString& programFolder, bool windows);
std::unique_ptr<QSettings> OpenSettings(const SettingsStorage& storage);

// The user's settings when `file` is empty, else that file (INI).
std::unique_ptr<QSettings> OpenSettings(const std::filesystem::path& file);

// Values out of range or of the wrong kind come back as their defaults; a file
// that cannot be read gives the defaults throughout.
ViewerSettings ReadSettings(QSettings& settings);
// Writes the viewer's keys and nothing else: what else a file held goes. False
// when the settings could not be kept.
bool WriteSettings(QSettings& settings, const ViewerSettings& kept);

// What the user is told, in the interface's language, when the settings cannot be
// read (the viewer goes on with its defaults) or will not be kept; empty when all
// is well.
QString SettingsProblem(const QSettings& settings);

}  // namespace pelmora::ui
