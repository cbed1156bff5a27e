// The program start: the application object, the viewer's windows, the message loop.
#include <QApplication>
#include <cstdio>
#include <string_view>

#include "ui/MainWindow.h"
#include "ui/Texts.h"
#include "ui/ViewerWindows.h"
#include "ui/platform/FontSetup.h"
#include "ui/platform/QtPlatform.h"

namespace {

const char kUsage[] =
    "usage: pelmora [FILE]\n"
    "       pelmora --help | --version\n"
    "\n"
    "Shows the character portraits of a game. FILE is one of the game's character\n"
    "files (Nc*.bin); its folder becomes the folder every entry's character file is\n"
    "read from, and the first entry whose character file it is is shown. Without\n"
    "FILE, the folder and entry shown last are shown again (choose another with\n"
#ifdef _WIN32
    "File > Open). Settings are kept in the registry, under\n"
    "HKEY_CURRENT_USER\\Software\\Pelmora\\Pelmora; when a file named portable (no\n"
    "extension) lies beside pelmora.exe, they are kept in pelmora.ini beside it\n"
    "instead, and the registry is left alone.\n"
    "\n"
    "The catalog Pelmora.dat is read from the folder that holds pelmora.exe; no\n"
    "other folder is searched.\n"
#else
    "File > Open). Settings are kept in $XDG_CONFIG_HOME/pelmora/pelmora.ini\n"
    "(default ~/.config/pelmora/pelmora.ini).\n"
    "\n"
    "The catalog Pelmora.dat is read from the first folder that has it: beside this\n"
    "program, then $XDG_DATA_HOME/pelmora (default ~/.local/share/pelmora), then\n"
    "pelmora/ in each folder of $XDG_DATA_DIRS (default /usr/local/share:/usr/share).\n"
#endif
    "\n"
    "The interface is in Japanese when the user's first language is Japanese and\n"
    "in English otherwise; Options > Language changes it, and the choice is kept.\n"
    "\n"
    "  --help      print this help and exit\n"
    "  --version   print the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
    // Answered on the terminal before Qt starts, so they need no display. Only as
    // the single argument: anything else alone is a character file.
    if (argc == 2) {
        const std::string_view arg = argv[1];
        if (arg == "--version") {
            std::fputs("pelmora " PELMORA_VERSION "\n", stdout);
            return 0;
        }
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setApplicationName(pelmora::ui::text::kAppTitle);
    QApplication::setFont(pelmora::ui::UiFont(pelmora::ui::Px(18)));
    // The program ends when the main window closes, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);

    pelmora::ui::QtPlatform platform;
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    pelmora::ui::ViewerWindows windows(platform.Platform(), arguments);
    QObject::connect(&windows.Main(), &pelmora::ui::MainWindow::Closed, &app,
                     &QCoreApplication::quit);
    windows.Main().show();
    return QApplication::exec();
}
