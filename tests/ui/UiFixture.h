// The program's windows on fake services, over the viewer's test catalog, and the
// widgets a user reaches, found by their names.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QScrollArea>
#include <QSlider>
#include <QStringList>

#include "FakePlatform.h"
#include "ViewerData.h"
#include "session/ViewerSession.h"
#include "ui/ControlPanel.h"
#include "ui/MainWindow.h"
#include "ui/PictureView.h"
#include "ui/SpinButton.h"
#include "ui/ViewerWindows.h"

namespace uitest {

using namespace viewertest;

// What a test expects in the interface's language, Japanese or English: the
// tests run once in each.
QString InLanguage(const char* ja, const char* en);
QStringList InLanguage(std::initializer_list<const char*> ja,
                       std::initializer_list<const char*> en);

// The test catalog, with the game folder's names as Qt takes them.
class UiData : public ViewerData {
  public:
    QString GamePath(const char* name) const;
    QString GameFolderPath() const;
};

// The three windows and their session on fake services. The fakes outlive the
// windows.
class Viewer {
  public:
    // `clipboard`, when given, takes the place of the fake one. The settings are
    // kept in `settingsFile`, a file of the viewer's own when none is given.
    explicit Viewer(const std::filesystem::path& programFolder, QStringList arguments = {},
                    pelmora::ui::Clipboard* clipboard = nullptr,
                    const std::filesystem::path& settingsFile = {});
    ~Viewer();

    pelmora::ui::MainWindow& Main() const { return windows_->Main(); }
    pelmora::ui::ControlPanel& Panel() const { return windows_->Panel(); }
    pelmora::ui::AboutDialog& About() const { return windows_->About(); }
    pelmora::session::ViewerSession& Session() const { return windows_->Session(); }
    const pelmora::Portrait& LoadedPortrait() const { return Session().LoadedPortrait(); }
    // The composed picture.
    const pelmora::Image& Picture() const { return Session().Picture(); }

    // Shows the main window for the first time, which runs its first-show steps.
    void Show() const;
    // Loads an entry as the entry list's user would.
    void ChooseEntry(int entry) const;

    // What the user reaches.
    QAction* Action(const char* name) const;
    QAction* ZoomAction(int zoom) const;
    QMenu* Menu(const char* name) const;
    QScrollArea* ScrollArea() const;
    pelmora::ui::PictureView* View() const;
    QComboBox* EntryList() const;
    pelmora::ui::SpinButton* Spin() const;
    QWidget* Row(int slot) const;
    QWidget* AnimationRow() const;
    QCheckBox* AnimationBox() const;
    QSlider* FaceSlider(int slot) const;
    QSlider* EyeSlider(int slot) const;
    QSlider* MouthSlider(int slot) const;

    FakePlatform fakes;
    int composes = 0;

  private:
    template <typename T>
    T* Find(const QObject& parent, const QString& name) const;

    class Counter;
    fixture::TempDir settingsFolder_;
    std::unique_ptr<pelmora::ui::ViewerWindows> windows_;
    std::unique_ptr<Counter> counter_;
};

// Keeps the process's current folder for the test and puts it back afterwards.
class UiTest : public ::testing::Test {
  protected:
    UiTest() : saved_(QDir::currentPath()) {}
    ~UiTest() override { QDir::setCurrent(saved_); }

    UiData data;

  private:
    QString saved_;
};

}  // namespace uitest
