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

// Values out of range come back as their defaults.
ViewerSettings ReadSettings(QSettings& settings);
void WriteSettings(QSettings& settings, const ViewerSettings& kept);

}  // namespace pelmora::ui
