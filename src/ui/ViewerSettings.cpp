/*
 * Chooses the store for the viewer's settings and carries them between it and a ViewerSettings.
 * Opening by path takes that file or, for an empty path, opens what ChooseSettingsStorage answers.
 * ReadSettings checks each value on its own, so a bad one costs only its own default, while
 * WriteSettings empties the store and fills it again. Both share the key constants, and
 * SettingsProblem words the state of an open store for the user.
 */
#include "ui/ViewerSettings.h"

#include <algorithm>
#include <cstdlib>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "session/ViewerSession.h"
#include "ui/Language.h"
#include "ui/platform/FileNames.h"

namespace pelmora::ui {

namespace {

// The part before the slash is the group, a section in an INI file. A renamed key makes
// ReadSettings miss what earlier runs stored.
const QString kGameFolder = QStringLiteral("game/folder");
const QString kEntry = QStringLiteral("game/entry");
const QString kZoom = QStringLiteral("view/zoom");
const QString kFollow = QStringLiteral("view/follow");
const QString kAnimation = QStringLiteral("view/animation");
const QString kPanelShown = QStringLiteral("view/panel");
const QString kMainWindow = QStringLiteral("windows/main");
const QString kPanel = QStringLiteral("windows/panel");
const QString kSaveFolder = QStringLiteral("save/folder");
const QString kSaveFilter = QStringLiteral("save/format");
const QString kLanguage = QStringLiteral("view/language");

// A missing key gives an invalid QVariant, which leaves ok false like text that is no number. Both
// bounds are allowed: between 1 and 3, a stored 3 is kept and a 4 gives the default.
int IntIn(const QSettings& settings, const QString& key, int low, int high, int otherwise) {
    bool ok = false;
    const int value = settings.value(key).toInt(&ok);
    return ok && value >= low && value <= high ? value : otherwise;
}

bool BoolIn(const QSettings& settings, const QString& key, bool otherwise) {
    // Compared as text because QVariant::toBool takes a word such as "yes" for true; here it gives
    // the default.
    const QString value = settings.value(key).toString().trimmed().toLower();
    if (value == QLatin1String("true") || value == QLatin1String("1")) {
        return true;
    }
    if (value == QLatin1String("false") || value == QLatin1String("0")) {
        return false;
    }
    return otherwise;
}

// A window's place: a point (the INI file's "@Point(x y)"), within reach of any
// screen; anything else is no place.
std::optional<QPoint> PointIn(const QSettings& settings, const QString& key) {
    constexpr int kFar = 1 << 20;
    const QVariant value = settings.value(key);
    // The type is tested first because toPoint turns a value that is no point into 0, 0, which
    // would pass for a real place.
    if (value.typeId() != QMetaType::QPoint) {
        return std::nullopt;
    }
    const QPoint point = value.toPoint();
    if (std::abs(point.x()) > kFar || std::abs(point.y()) > kFar) {
        return std::nullopt;
    }
    return point;
}

QString StringIn(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
    // The INI reader returns a string list for unquoted text with a comma; that gives an empty
    // string, as a missing key does.
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// Where the settings live, as the user would look for them.
QString Place(const QSettings& settings) {
    return QDir::toNativeSeparators(settings.fileName());
}

}  // namespace

SettingsStorage ChooseSettingsStorage(const QString& programFolder, bool windows) {
    if (!windows) {
        return {};
    }
    const QDir folder(programFolder);
    // Only the presence of the file counts, not its content, and a folder of that name does not.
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
        // UserIni leaves the switch for the return below, which names IniFormat because
        // NativeFormat would mean a .conf file on Linux.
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
    // applicationDirPath needs the application object, so an empty path may be passed only once
    // that exists.
    return OpenSettings(ChooseSettingsStorage(QCoreApplication::applicationDirPath(), kWindows));
}

ViewerSettings ReadSettings(QSettings& settings) {
    const ViewerSettings defaults;
    ViewerSettings kept;
    // A file that does not exist yet is no error to QSettings: the reads below then find no keys
    // and give the defaults.
    if (settings.status() != QSettings::NoError) {
        return kept;
    }
    kept.gameFolder = StringIn(settings, kGameFolder);
    kept.entry = IntIn(settings, kEntry, 0, kEntryCount - 1, defaults.entry);
    kept.zoom = IntIn(settings, kZoom, session::kMinZoom, session::kMaxZoom, defaults.zoom);
    kept.follow = BoolIn(settings, kFollow, defaults.follow);
    kept.animation = BoolIn(settings, kAnimation, defaults.animation);
    kept.panelShown = BoolIn(settings, kPanelShown, defaults.panelShown);
    kept.mainWindow = PointIn(settings, kMainWindow);
    kept.panel = PointIn(settings, kPanel);
    kept.saveFolder = StringIn(settings, kSaveFolder);
    const int formats = static_cast<int>(session::ViewerSession::SaveFormats().size());
    // The number counts from 1, so the number of formats is itself the highest value allowed.
    kept.saveFilter = IntIn(settings, kSaveFilter, 1, formats, defaults.saveFilter);
    const QString language = StringIn(settings, kLanguage);
    if (AvailableLanguages().contains(language)) {
        kept.language = language;
    }
    return kept;
}

bool WriteSettings(QSettings& settings, const ViewerSettings& kept) {
    // Keys of no use to the viewer, and values it could not read, are not kept.
    settings.clear();
    // The entry means something only with its folder, so without a folder neither is written and
    // the next read gives the default entry.
    if (!kept.gameFolder.isEmpty()) {
        settings.setValue(kGameFolder, kept.gameFolder);
        settings.setValue(kEntry, kept.entry);
    }
    settings.setValue(kZoom, kept.zoom);
    settings.setValue(kFollow, kept.follow);
    settings.setValue(kAnimation, kept.animation);
    settings.setValue(kPanelShown, kept.panelShown);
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
    // setValue may leave its changes in memory; sync writes them out, so the status must be asked
    // after it to show a failed write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString SettingsProblem(const QSettings& settings) {
    QStringList problems;
    if (settings.status() != QSettings::NoError) {
        problems << QCoreApplication::translate("pelmora::ui::ViewerSettings",
                                                "設定 %1 を読めません。既定の設定で続けます")
                        .arg(Place(settings));
    }
    // Tested apart from reading: a store that reads well but is read-only gives this message
    // alone, and both can appear, one to a line.
    if (!settings.isWritable()) {
        problems << QCoreApplication::translate("pelmora::ui::ViewerSettings",
                                                "設定 %1 に書き込めません。変えた設定は残りません")
                        .arg(Place(settings));
    }
    return problems.join(QLatin1Char('\n'));
}

}  // namespace pelmora::ui
