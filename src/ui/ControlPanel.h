// The control panel: the entry list with its spin button, a face, an eye and a
// mouth slider per character slot, and the animation switch. It shows the
// session's entry and slots and hands the user's choices to the session; it
// stands beside the main window it belongs to.
#pragma once

#include <array>

#include <QWidget>

#include "session/ViewerSession.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;

namespace pelmora::ui {

class CommandGuard;
class MainWindow;
class Messages;
class SpinButton;

class ControlPanel : public QWidget, private session::SessionListener {
    Q_OBJECT

  public:
    ControlPanel(MainWindow& owner, session::ViewerSession& session, Messages* messages);
    ~ControlPanel() override;

    // Whether the user wants the panel: its close button hides it until View ›
    // Control Panel brings it back. A wanted panel shows with the first entry.
    bool Wanted() const { return wanted_; }
    void SetWanted(bool wanted);

    // Puts the panel's outer frame against the main window's right edge, top edges
    // level. Asked before the window system has put the panel on the screen, it is
    // done again once it has, when both frames are known.
    void PlaceBeside();

  Q_SIGNALS:
    // The window manager framed the panel on the screen: its outer size is known.
    void Framed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // A character slot's row: the raised panel behind it, its caption and its
    // face, eye and mouth sliders, in the slots' grid.
    struct SlotRow {
        QWidget* panel = nullptr;
        QLabel* caption = nullptr;
        QSlider* face = nullptr;
        QSlider* eye = nullptr;
        QSlider* mouth = nullptr;
        void SetShown(bool shown) const;
    };
    enum class SliderKind { Face, Eye, Mouth };

    // What the session says.
    void CatalogOpened() override;
    void EntrySelected() override;
    void LoadStarted() override;
    void SlotsChanged() override;
    void SlotChanged(int slot) override;
    void EntryLoaded() override;

    // The headings and the slots' rows, laid out in one grid.
    QWidget* AddSlotGrid();
    QSlider* AddSlider(QWidget* parent, int slot, SliderKind kind);
    // Puts the captions of the interface's language on the panel.
    void Retranslate();
    // Gives the panel the size its layout asks for at once.
    void SettleSize();
    void SliderMoved(int slot, SliderKind kind, int value);
    // Tells assistive technology where the slider stands among its choices.
    void DescribeSlider(QSlider* slider);
    // The keys of the main window and F6, which switches windows.
    void AddKeys();
    void SwitchWindows();

    // The spin button's step: the next (1) or the previous (-1) entry, a beep at
    // the end of the list.
    void StepEntry(int step);
    // Makes the panel visible in its normal state and brings it to the front.
    void ShowPanel();
    void FollowOwner();
    void ShowSlider(QSlider* slider, int position, int maximum);
    void SetSlidersEnabled(bool enabled);
    void TakeKeyboard();

    MainWindow& owner_;
    session::ViewerSession& session_;
    const CommandGuard& guard_;
    Messages* messages_;

    QWidget* entryPanel_ = nullptr;
    QComboBox* entryList_ = nullptr;
    QLabel* entryLabel_ = nullptr;
    SpinButton* entrySpin_ = nullptr;
    QWidget* slotGrid_ = nullptr;
    std::array<QLabel*, 3> headings_{};  // over the face, eye and mouth columns
    std::array<SlotRow, kMaxSlots> rows_{};
    QWidget* animationPanel_ = nullptr;
    QCheckBox* animationBox_ = nullptr;
    QAction* showAction_ = nullptr;  // View › Control Panel

    bool wanted_ = true;
    bool onScreen_ = false;
    bool placeWhenOnScreen_ = false;
    // Shown once the main window is on the screen: the first picture does not
    // wait for a second window.
    bool showWithOwner_ = false;
};

}  // namespace pelmora::ui
