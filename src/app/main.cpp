// The program start: the application object, the three windows, the message loop.
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "ui/Forms.h"
#include "ui/Texts.h"
#include "ui/U_Main.h"
#include "ui/platform/FontSetup.h"
#include "ui/platform/QtPlatform.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setApplicationName(pelmora::ui::text::kAppTitle);
    QApplication::setFont(pelmora::ui::UiFont(pelmora::ui::Px(18)));
    // Qt's own dialogs speak the interface's language.
    QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_ja"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&translator);
    }
    // The program ends when the main window closes, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);

    pelmora::ui::QtPlatform platform;
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    pelmora::ui::Forms forms(platform.Platform(), arguments);
    QObject::connect(&forms.MainForm(), &pelmora::ui::TMainForm::Closed, &app,
                     &QCoreApplication::quit);
    forms.MainForm().show();
    return QApplication::exec();
}
