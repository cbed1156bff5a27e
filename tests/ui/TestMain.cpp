// One QApplication for the whole test binary, on the offscreen platform unless the
// environment says otherwise, in the style and font the program uses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QSettings>

#include "ui/Language.h"
#include "ui/platform/FontSetup.h"
#include "ui/platform/ViewerStyle.h"

namespace {

// The offscreen platform says so for every window that the tests raise; nothing else.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QStringLiteral("This plugin does not support"))) {
        return;
    }
    qt_message_output(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(QuietHandler);
    // --locale=NAME: the user's locale, alone in the environment.
    const QByteArray localeOption("--locale=");
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith(localeOption)) {
            for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) {
                qunsetenv(name);
            }
            qputenv("LANG", arg.mid(localeOption.size()));
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", PELMORA_UI_TEST_PLATFORM);
    }
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::temp().filePath(QStringLiteral("pelmora-ui-tests-runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    // Settings anywhere but the test's own file stay out of the user's folder.
    const QString config = QDir::temp().filePath(QStringLiteral("pelmora-ui-tests-config"));
    QDir().mkpath(config);
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
    QApplication app(argc, argv);
    QApplication::setStyle(pelmora::ui::NewViewerStyle());
    QApplication::setFont(pelmora::ui::UiFont(pelmora::ui::Px(18)));
    // The language the environment asks for, as the viewer chooses it: ctest runs
    // the tests once in Japanese and once in English.
    pelmora::ui::ApplyLanguage(pelmora::ui::LanguageFor(QLocale::system().uiLanguages()));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
