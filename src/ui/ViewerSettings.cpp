#include "ui/ViewerSettings.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "session/ViewerSession.h"
#include "ui/platform/FileNames.h"

namespace pelmora::ui {

namespace {

const QString kGameFolder = QStringLiteral("game/folder");
const QString kEntry = QStringLiteral("game/entry");
const QString kZoom = QStringLiteral("view/zoom");
const QString kFollow = QStringLiteral("view/follow");
const QString kAnimation = QStringLiteral("view/animation");
const QString kMainWindow = QStringLiteral("windows/main");
const QString kPanel = QStringLiteral("windows/panel");
const QString kSaveFolder = QStringLiteral("save/folder");
const QString kSaveFilter = QStringLiteral("save/format");
const QString kLanguage = QStringLiteral("view/language");

int IntIn(const QSettings& settings, const QString& key, int low, int high, int otherwise) {
    bool ok = false;
    const int value = settings.value(key).toInt(&ok);
    return ok && value >= low && value <= high ? value : otherwise;
}

}  // namespace

SettingsStorage ChooseSettingsStorage(const QString& programFolder, bool windows) {
    if (!windows) {
        return {};
    }
    const QDir folder(programFolder);
    if (QFileInfo(folder.filePath(QStringLiteral("portable"))).isFile()) {
        return {SettingsStorage::Place::Portable, folder.filePath(QStringLiteral("pelmora.ini"))};
    }
    return {SettingsStorage::Place::Registry, {}};
}

std::unique_ptr<QSettings> OpenSettings(const SettingsStorage& storage) {
    switch (storage.place) {
        case SettingsStorage::Place::Portable:
            return std::make_unique<QSettings>(storage.iniFile, QSettings::IniFormat);
        case SettingsStorage::Place::Registry:
            return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                               QStringLiteral("Pelmora"),
                                               QStringLiteral("Pelmora"));
        case SettingsStorage::Place::UserIni:
            break;
    }
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("pelmora"), QStringLiteral("pelmora"));
}

std::unique_ptr<QSettings> OpenSettings(const std::filesystem::path& file) {
    if (!file.empty()) {
        return std::make_unique<QSettings>(QtFileName(file), QSettings::IniFormat);
    }
#ifdef _WIN32
    constexpr bool kWindows = true;
#else
    constexpr bool kWindows = false;
#endif
    return OpenSettings(ChooseSettingsStorage(QCoreApplication::applicationDirPath(), kWindows));
}

ViewerSettings ReadSettings(QSettings& settings) {
    const ViewerSettings defaults;
    ViewerSettings kept;
    kept.gameFolder = settings.value(kGameFolder).toString();
    kept.entry = IntIn(settings, kEntry, 0, kEntryCount - 1, defaults.entry);
    kept.zoom = IntIn(settings, kZoom, session::kMinZoom, session::kMaxZoom, defaults.zoom);
    kept.follow = settings.value(kFollow, defaults.follow).toBool();
    kept.animation = settings.value(kAnimation, defaults.animation).toBool();
    if (settings.contains(kMainWindow)) {
        kept.mainWindow = settings.value(kMainWindow).toPoint();
    }
    if (settings.contains(kPanel)) {
        kept.panel = settings.value(kPanel).toPoint();
    }
    kept.saveFolder = settings.value(kSaveFolder).toString();
    const int formats = static_cast<int>(session::ViewerSession::SaveFormats().size());
    kept.saveFilter = IntIn(settings, kSaveFilter, 1, formats, defaults.saveFilter);
    kept.language = settings.value(kLanguage).toString();
    return kept;
}

void WriteSettings(QSettings& settings, const ViewerSettings& kept) {
    if (!kept.gameFolder.isEmpty()) {
        settings.setValue(kGameFolder, kept.gameFolder);
        settings.setValue(kEntry, kept.entry);
    }
    settings.setValue(kZoom, kept.zoom);
    settings.setValue(kFollow, kept.follow);
    settings.setValue(kAnimation, kept.animation);
    if (kept.mainWindow) {
        settings.setValue(kMainWindow, *kept.mainWindow);
    }
    if (kept.panel) {
        settings.setValue(kPanel, *kept.panel);
    }
    settings.setValue(kSaveFolder, kept.saveFolder);
    settings.setValue(kSaveFilter, kept.saveFilter);
    if (!kept.language.isEmpty()) {
        settings.setValue(kLanguage, kept.language);
    }
    settings.sync();
}

}  // namespace pelmora::ui
