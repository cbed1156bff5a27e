// The viewer: its session and the program's three windows: the main window
// made at once, the control panel once the main window is on the screen (or
// when it is first asked for, if that is sooner), the about box when it is
// first asked for. They go in the reverse order, the session last. What the
// user set up last time is read before the windows are made and written as
// they go.
#pragma once

#include <memory>
#include <vector>

#include <QStringList>

#include "session/ViewerSession.h"
#include "ui/HeldMessages.h"
#include "ui/ViewerSettings.h"
#include "ui/platform/Platform.h"

namespace pelmora::ui {

class AboutDialog;
class ControlPanel;
class MainWindow;

class ViewerWindows {
  public:
    ViewerWindows(const Platform& platform, const QStringList& arguments);
    ~ViewerWindows();
    ViewerWindows(const ViewerWindows&) = delete;
    ViewerWindows& operator=(const ViewerWindows&) = delete;

    session::ViewerSession& Session() { return session_; }
    MainWindow& Main() const { return *main_; }
    // Made on its first use, at the latest once the main window is on the screen.
    ControlPanel& Panel();
    // Made on its first use.
    AboutDialog& About();
    // Loads what the start shows, then shows the main window, so that its
    // first frame has the picture; the control panel follows it.
    void StartAndShow();

  private:
    void Restore(const ViewerSettings& kept);
    ViewerSettings Kept() const;

    // The platform's messages pass through held_, which keeps them back while
    // the start runs before the main window is on the screen.
    HeldMessages held_;
    Platform platform_;
    std::filesystem::path settingsFile_;
    std::vector<std::filesystem::path> dataFolders_;  // where the about box finds its artwork
    ViewerSettings kept_;
    session::ViewerSession session_;
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<ControlPanel> panel_;
    // The start opened a file of the command line before the panel was made:
    // the panel is put beside the main window as it is made.
    bool placePanelBeside_ = false;
    std::unique_ptr<AboutDialog> about_;
};

}  // namespace pelmora::ui
