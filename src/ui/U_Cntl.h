// The control panel: the entry list with its spin button, a face, an eye and a
// mouth slider per character slot, and the animation switch. Its handlers route
// the user's choices to the main window.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QVBoxLayout;

namespace pelmora::ui {

class SpinButton;
class TMainForm;

class TCntlForm : public QWidget {
    Q_OBJECT

  public:
    explicit TCntlForm(TMainForm& main);

    QWidget* Panel1 = nullptr;
    QComboBox* CBImage = nullptr;
    SpinButton* SBImage = nullptr;
    QWidget* Panel6 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QWidget* Panel4 = nullptr;
    QLabel* Label7 = nullptr;
    QSlider* TrackBar7 = nullptr;
    QSlider* TrackBar8 = nullptr;
    QSlider* TrackBar9 = nullptr;
    QWidget* Panel3 = nullptr;
    QLabel* Label4 = nullptr;
    QSlider* TrackBar4 = nullptr;
    QSlider* TrackBar5 = nullptr;
    QSlider* TrackBar6 = nullptr;
    QWidget* Panel2 = nullptr;
    QLabel* Label1 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QSlider* TrackBar2 = nullptr;
    QSlider* TrackBar3 = nullptr;
    QWidget* Panel5 = nullptr;
    QCheckBox* CBAnimate = nullptr;

    // Handlers.
    void SBImageDownClick();
    void SBImageUpClick();
    void CBImageChange();
    void TBFaceChange(QSlider* sender);
    void TBChange(QSlider* sender);
    void CBAnimateClick();

    // Changes made from code; none of them raises a change event.
    void FillEntries(const QStringList& names);
    void SelectEntry(int index);
    static void SetPosition(QSlider* slider, int position);
    static void SetMaximum(QSlider* slider, int maximum);

    // Makes the panel visible in its normal state and brings it to the front.
    void ShowPanel();
    // Puts the panel's outer frame against the main window's right edge, top edges
    // level. Asked before the window system has put the panel on the screen, it is
    // done again once it has, when both frames are known.
    void PlaceBeside();
    // Lets the user move the sliders of every row, or keeps them still.
    void SetSlidersEnabled(bool enabled);
    // Shrinks or grows the panel to its visible rows: the bottom of Panel5 plus 1.
    void FitClientHeight();

    // A slider's character slot.
    static int Tag(const QSlider* slider);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void TakeKeyboard();
    QWidget* AddPanel(int designedHeight);
    QLabel* AddLabel(QWidget* panel, const QString& caption, int x, int y, int w, int h);
    QSlider* AddSlider(QWidget* panel, int slot, bool face, int x, int w);
    QWidget* AddRow(int designedHeight, int slot, const QString& caption, QLabel*& label,
                    QSlider*& face, QSlider*& eye, QSlider*& mouth);

    TMainForm& main_;
    QVBoxLayout* layout_ = nullptr;
    bool onScreen_ = false;
    bool placeWhenOnScreen_ = false;
};

}  // namespace pelmora::ui
