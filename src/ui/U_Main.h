// The main window: shows the composed picture, carries all menus, owns the picture
// state and the blink timers.
#pragma once

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QMainWindow>
#include <QPoint>
#include <QStringList>

#include "data/BlinkSchedule.h"
#include "data/Catalog.h"
#include "data/Portrait.h"
#include "dib/ScreenBitmap.h"
#include "ui/platform/Platform.h"
#include "ui/platform/WindowTimer.h"

class QAction;
class QActionGroup;
class QMenu;
class QScrollArea;
class QSlider;
class QWheelEvent;

namespace pelmora::ui {

class TAboutForm;
class TCntlForm;
class TMainImage;

class TMainForm : public QMainWindow {
    Q_OBJECT

  public:
    // `arguments` are the command line's arguments without the program.
    TMainForm(const Platform& platform, QStringList arguments);
    ~TMainForm() override;

    // The control panel and the about box, made right after this window.
    void SetForms(TCntlForm* cntl, TAboutForm* about);
    TCntlForm* CntlForm() const { return cntl_; }
    TAboutForm* AboutForm() const { return about_; }

    // Menu bar.
    QMenu* MnFile = nullptr;
    QAction* MnOpen = nullptr;
    QAction* MnSave = nullptr;
    QAction* MnAnimate = nullptr;
    QAction* N1 = nullptr;
    QAction* MnQuit = nullptr;
    QMenu* MnEdit = nullptr;
    QAction* MnCopy = nullptr;
    QMenu* MnDisplay = nullptr;
    QAction* Mn100 = nullptr;
    QAction* Mn200 = nullptr;
    QAction* Mn300 = nullptr;
    QAction* Mn400 = nullptr;
    QMenu* MnOpt = nullptr;
    QAction* MnCntl = nullptr;
    QMenu* MnHekp = nullptr;
    QAction* MnIndex = nullptr;
    QAction* N2 = nullptr;
    QAction* MnAbout = nullptr;

    // Keys without a menu item: one zoom step in and out, the previous and the next
    // entry.
    QAction* ZoomIn = nullptr;
    QAction* ZoomOut = nullptr;
    QAction* PreviousEntry = nullptr;
    QAction* NextEntry = nullptr;
    // The View menu's items, by zoom factor - 1.
    std::array<QAction*, 4> ZoomItems() const { return {Mn100, Mn200, Mn300, Mn400}; }

    // The client area scrolls the picture when it is larger.
    QScrollArea* ScrollBox = nullptr;
    TMainImage* MainImg = nullptr;

    // Handlers.
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormDestroy();
    void FormResize();
    void MnOpenClick();
    void MnSaveClick();
    void MnAnimateClick();
    // The save dialog's choice with the extension forced on it (remembered for
    // the next dialog), its folder made current, and the overwrite question
    // asked: the full name to write, or nothing when the user declines.
    std::optional<std::string> SaveTarget(const QString& chosen, const char* extension,
                                          QString& remembered);
    void MnQuitClick();
    void MnCopyClick();
    void MnSizeClick(QAction* sender);
    void MnCntlClick();
    void MnIndexClick();
    void MnAboutClick();
    void OnBlinkTimer(WindowTimer* sender);

    // Loads the entry selected in the control panel from the current folder.
    void LoadCharData();
    // Composes the picture from the sliders and shows it at Scale.
    void ComposeImage();
    // Draws one eye frame of a slot over the picture and puts its eye area on the
    // screen at once.
    void ComposeEyes(int slot, int frame);
    // Fits the window to the picture, within the screen and clear of its panels.
    void AdjustMainWindow();

    // Points the viewer at a character file's folder and loads the selected entry, as
    // File › Open confirmed with that file does.
    void OpenChosenFile(const QString& file);
    // The same for a file dropped on a window, once the drop has ended.
    void OpenDroppedFile(const QString& file);
    // Zooms to a View item, or one step in (1) or out (-1), keeping the picture point
    // at `anchor` (in the picture area; its centre when none) where it was.
    void ZoomTo(QAction* item, std::optional<QPoint> anchor);
    void ZoomStep(int step, std::optional<QPoint> anchor);
    // The mouse wheel turned with Ctrl held over the picture.
    void CtrlWheel(QWheelEvent* event);

    // Runs a handler; an error it raises is shown in the error box and ends it.
    void Guarded(const std::function<void()>& handler);
    void ShowError(const std::exception& error);

    // Whether the first-show steps have run (they run once the window is on the screen).
    bool FormShowDone() const { return formShowDone_; }

    const Portrait& State() const { return state_; }
    // Slots of the loaded entry; 0 while none is loaded.
    int LoadedSlots() const { return state_.Loaded() ? state_.layout().Slots() : 0; }
    bool HasCatalog() const { return catalog_.has_value(); }
    const pelmora::ui::Platform& Platform() const { return platform_; }

    // The control panel's character rows by slot, and its sliders: kind × 3 + slot,
    // kind 0 face, 1 eye, 2 mouth.
    std::array<QWidget*, kMaxSlots> RowPanels{};
    std::array<QSlider*, 3 * kMaxSlots> Bars{};
    // The sliders of one slot, by kind (Bars holds kind × 3 + slot).
    QSlider* FaceBar(int slot) const { return Bars[static_cast<size_t>(slot)]; }
    QSlider* EyeBar(int slot) const { return Bars[static_cast<size_t>(kMaxSlots + slot)]; }
    QSlider* MouthBar(int slot) const { return Bars[static_cast<size_t>(2 * kMaxSlots + slot)]; }
    // One blink timer per slot, made at the first showing.
    std::array<std::unique_ptr<WindowTimer>, kMaxSlots> BlinkTimers;
    // Zoom factor, 1-4.
    int16_t Scale = 1;

    // The open dialog's file name, which a load checks for.
    QString OpenFileName;
    // What the save dialog proposes next.
    QString SaveFileName;
    int SaveFilterIndex = 1;
    // What the animation's save dialog proposes next.
    QString AnimateFileName;
    // Full path of the help file.
    QString HelpFile;

    // The save dialog's filters, in filter order.
    static QStringList SaveFilters();

  Q_SIGNALS:
    // ComposeImage showed a newly composed picture.
    void Composed();
    // ComposeEyes drew a frame.
    void EyesComposed(int slot, int frame);
    // The window closed; the application ends.
    void Closed();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void RunFormShow();
    void BuildMenus();
    void AddKeys();
    QAction* AddItem(QMenu* menu, const QString& caption, const std::function<void()>& handler);
    QAction* AddAnimateItem();
    void CreateBlinkTimers();
    void OpenCommandLine();
    void PrepareControlPanel(const Layout& layout);
    void ClearPicture();
    void SetPictureCommands(bool enabled);
    void HoldFrame();
    Choice CurrentChoice() const;

    pelmora::ui::Platform platform_;
    QStringList arguments_;
    std::optional<Catalog> catalog_;
    QString catalogError_;
    Portrait state_;
    DeviceBitmap bitmap_;
    blink::Random random_;
    QActionGroup* zoomGroup_ = nullptr;
    int wheelTurn_ = 0;  // of the wheel with Ctrl, short of a notch
    bool shown_ = false;
    bool formShowDone_ = false;
    TCntlForm* cntl_ = nullptr;
    TAboutForm* about_ = nullptr;
};

}  // namespace pelmora::ui
