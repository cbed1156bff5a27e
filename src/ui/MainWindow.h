// The main window: shows the session's picture at its zoom, carries the menus and
// the keys, fits itself to the picture and drives the blink timers from the
// session's deadlines. It forwards the user's commands to the session.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QStringList>
#include <QTimer>

#include "session/ViewerSession.h"
#include "ui/CommandGuard.h"
#include "ui/SaveCopy.h"
#include "ui/platform/Platform.h"

class QAction;
class QActionGroup;
class QMenu;
class QScrollArea;
class QWheelEvent;

class QLabel;

namespace pelmora::ui {

class GalleryWindow;
class PictureView;

class MainWindow : public QMainWindow, private session::SessionListener {
    Q_OBJECT

  public:
    // `arguments` are the command line's arguments without the program.
    MainWindow(const Platform& platform, session::ViewerSession& session, QStringList arguments);
    ~MainWindow() override;

    // Shows the errors of the commands of this window and of the windows beside it.
    const CommandGuard& Guard() const { return guard_; }
    // Whether the first-show steps have run (they run once the window is on the screen).
    bool Started() const { return started_; }
    bool IsOnScreen() const { return onScreen_; }
    // The start (the catalog, then what the command line or the settings name,
    // or the demo set) unless it ran; the window runs it itself when it first
    // comes on the screen. Running it before the window is shown lets the first
    // picture be in the window's first frame.
    void StartOnce();

    // Saving and copying the picture: where the save dialogs open and the format
    // they propose are kept from one run to the next.
    SaveCopy& Saving() { return saveCopy_; }
    // The gallery window once View › Gallery made it; null before.
    GalleryWindow* Gallery() const { return gallery_; }
    // Without a command-line argument the first showing loads `entry` from
    // `folder`; nothing when the folder is empty.
    void StartWith(const QString& folder, int entry);
    // The window that stands against this one's right edge while it follows it;
    // fitting leaves it room on the screen.
    void FollowedBy(QWidget* panel) { companion_ = panel; }
    // View › Control Panel, checked while the user wants the panel; the panel
    // listens to it once it is made.
    QAction* PanelAction() const { return panelAction_; }
    // The following window's frame became known: a fit made before that kept
    // too little room for it, so the picture is fitted again.
    void FollowerFramed();
    // The items of Options › Language: each language's code and name, and the
    // one in force.
    void OfferLanguages(const QList<std::pair<QString, QString>>& languages,
                        const QString& current);

  Q_SIGNALS:
    // The window closed; the application ends.
    void Closed();
    // The window's size changed, or fitting it moved it.
    void Resized();
    // The command line names a character file or a folder, or the start shows
    // the demo set: an entry is about to be loaded.
    void OpeningCommandLineFile();
    // Page Down (1) or Page Up (-1) was pressed.
    void EntryStepKey(int step);
    // Help › About was chosen.
    void AboutAsked();
    // A language was chosen in Options › Language.
    void LanguageChosen(const QString& code);
    // The window is on the screen for the first time, with what its start showed.
    void OnScreen();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // What the session says.
    void CatalogOpened() override;
    void Busy(bool busy) override;
    void CharFileMissing() override;
    void NoEntryForFile() override;
    void LoadStarted() override;
    void PictureComposed() override;
    void EyesDrawn(int slot, int frame, PixelRect area) override;
    void MouthDrawn(int slot, int frame, PixelRect area) override;
    void EntryLoaded() override;
    void PictureCleared() override;
    void ZoomChanged() override;
    void BlinkScheduleChanged() override;

    // The window's commands, then its menus.
    QAction* NewAction(const QString& name, const QList<QKeySequence>& keys,
                       const std::function<void()>& command);
    void CreateActions();
    void CreateMenus();
    // Puts the captions of the interface's language on the menus.
    void Retranslate();
    void Start();
    void CameOnScreen();
    // The command line's first argument: a folder opens at its first entry
    // whose file is there, a character file shows its entry; anything else is
    // refused with a warning that names it and says why.
    void OpenArgument(const QString& argument);
    // A first start: the installed demo set's first entry, when there is one.
    void ShowDemo();
    // The window's title: the program's, saying so while the demo set is shown.
    void ShowTitle();
    // The line that says how to open a game folder, while no picture is shown
    // after the start.
    void ShowHint();
    void Refuse(const QString& text);
    void Open();
    void ShowHelpContents();
    // Shows the gallery window, made the first time.
    void ShowGallery();
    void SetPictureCommands(bool enabled);
    void AdjustMainWindow();
    // Runs a zoom change; when it changed the picture, fits the window and keeps
    // the picture point at `anchor` (in the picture area; its centre when none)
    // where it was.
    void Zoom(const std::function<bool()>& change, std::optional<QPoint> anchor);
    // A View item: its zoom factor, the centre kept.
    void ChooseZoom(int zoom);
    void CtrlWheel(const QWheelEvent& event);
    // Arms the change timer to the session's next change, or stops it.
    void ArmChangeTimer();

    pelmora::ui::Platform platform_;
    session::ViewerSession& session_;
    QStringList arguments_;
    CommandGuard guard_;

    QMenu* fileMenu_ = nullptr;
    QAction* openAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* saveAnimationAction_ = nullptr;
    QMenu* sheetMenu_ = nullptr;
    std::array<QAction*, kMaxSlots> sheetActions_{};  // by slot
    QAction* closeAction_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QAction* copyAction_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    std::array<QAction*, session::kMaxZoom - session::kMinZoom + 1> zoomActions_{};  // by factor
    QActionGroup* zoomGroup_ = nullptr;
    QMenu* optionsMenu_ = nullptr;
    QAction* followAction_ = nullptr;
    QMenu* motionMenu_ = nullptr;
    QActionGroup* motionGroup_ = nullptr;  // blink, talk, both
    QMenu* languageMenu_ = nullptr;
    QActionGroup* languageGroup_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* helpContentsAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QAction* galleryAction_ = nullptr;
    QAction* panelAction_ = nullptr;
    // Keys without a menu item.
    QAction* zoomInAction_ = nullptr;
    QAction* zoomOutAction_ = nullptr;
    QAction* previousEntryAction_ = nullptr;
    QAction* nextEntryAction_ = nullptr;

    QWidget* companion_ = nullptr;
    GalleryWindow* gallery_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    PictureView* pictureView_ = nullptr;
    QLabel* hint_ = nullptr;
    // The demo set's folder once a start showed it.
    std::filesystem::path demoFolder_;

    // Fires once at the session's next change (a blink countdown running out, a
    // blink's next frame) on the platform's clock.
    QTimer changeTimer_;

    SaveCopy saveCopy_;
    // What a start without arguments shows.
    QString startFolder_;
    int startEntry_ = 0;
    // Full path of the help file.
    QString helpDocument_;

    int wheelTurn_ = 0;  // of the wheel with Ctrl, short of a notch
    bool shown_ = false;
    bool onScreen_ = false;
    bool started_ = false;
};

}  // namespace pelmora::ui
