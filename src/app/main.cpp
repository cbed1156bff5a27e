// The program start: the application object, the viewer's windows, the message loop.
#include <QApplication>
#include <string_view>

#include "app/ConsoleText.h"
#include "ui/MainWindow.h"
#include "ui/Texts.h"
#include "ui/ViewerWindows.h"
#include "ui/platform/FontSetup.h"
#include "ui/platform/QtPlatform.h"
#include "ui/platform/ViewerStyle.h"

namespace {

// Adjacent literals join into one string, and the #ifdef picks the settings and catalog
// paragraphs, so a change to either behaviour may need its text changed in both branches. TellUser
// writes the string as it stands, not as a format.
const char kUsage[] =
    "usage: pelmora [FILE | FOLDER] [...]\n"
    "       pelmora --help | --version\n"
    "\n"
    "Shows the character portraits of a game. FILE is one of the game's character\n"
    "files (Nc*.bin); its folder becomes the game folder, which every entry's\n"
    "character file is read from, and the first entry whose character file it is\n"
    "is shown. A FOLDER becomes the game folder and shows its first entry whose\n"
    "character file is there. Only the first argument is opened; a file that is\n"
    "not a character file is refused. Without an argument, the folder and entry\n"
    "shown last are shown again, or on a first start the installed demo set\n"
    "(choose another with File > Open).\n"
    "\n"
#ifdef _WIN32
    "Settings are kept in the registry, under\n"
    "HKEY_CURRENT_USER\\Software\\Pelmora\\Pelmora; when a file named portable (no\n"
    "extension) lies beside pelmora.exe, they are kept in pelmora.ini beside it\n"
    "instead, and the registry is left alone.\n"
    "\n"
    "The catalog Pelmora.dat (its name in any case) is read from the game folder,\n"
    "else from the folder that holds pelmora.exe.\n"
#else
    "Settings are kept in $XDG_CONFIG_HOME/pelmora/pelmora.ini\n"
    "(default ~/.config/pelmora/pelmora.ini).\n"
    "\n"
    "The catalog Pelmora.dat (its name in any case) is read from the first folder\n"
    "that has it: the game folder, then beside this program, then\n"
    "$XDG_DATA_HOME/pelmora (default ~/.local/share/pelmora), then pelmora/ in each\n"
    "folder of $XDG_DATA_DIRS (default /usr/local/share:/usr/share).\n"
#endif
    "\n"
    "The interface is in Japanese when the user's first language is Japanese and\n"
    "in English otherwise; Options > Language changes it, and the choice is kept.\n"
    "\n"
    "  --help      print this help and exit\n"
    "  --version   print the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
    // Answered before Qt starts, so they need no display. Only as
    // the single argument: anything else alone is a character file or a folder.
    if (argc == 2) {
        // argc counts the program name, so argv[1] exists here. "pelmora --help x" has an argc of
        // 3 and goes on to the viewer with both arguments.
        const std::string_view arg = argv[1];
        if (arg == "--version") {
            // The three pieces join at compile time, so PELMORA_VERSION must be a string literal.
            pelmora::app::TellUser("pelmora " PELMORA_VERSION "\n");
            return 0;
        }
        if (arg == "--help") {
            pelmora::app::TellUser(kUsage);
            return 0;
        }
    }
    pelmora::ui::FontConfigurationAhead fonts;
    // Qt takes argc by reference and strips the options it knows, such as -style, from the
    // arguments read below.
    QApplication app(argc, argv);
    QApplication::setStyle(pelmora::ui::NewViewerStyle());
    QApplication::setApplicationName(pelmora::ui::text::kAppTitle);
    // Must return before UiFont builds the application's font on the next line.
    fonts.Wait();
    QApplication::setFont(pelmora::ui::UiFont(pelmora::ui::Px(18)));
    // The program ends when the main window closes, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);

    // Declared before the windows, which are handed its services, so that it is destroyed after
    // them.
    pelmora::ui::QtPlatform platform;
    // The list starts with the program name: {"pelmora", "Nc10.bin"} becomes {"Nc10.bin"}.
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    pelmora::ui::ViewerWindows windows(platform.Platform(), arguments);
    // With quitting on the last closed window switched off, this connection is what ends exec()
    // below.
    QObject::connect(&windows.Main(), &pelmora::ui::MainWindow::Closed, &app,
                     &QCoreApplication::quit);
    windows.StartAndShow();
    // Blocks until quit, which makes it return 0; then the windows, the platform and the
    // application go, in that order.
    return QApplication::exec();
}
