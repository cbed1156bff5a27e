// What assistive technology (a screen reader over AT-SPI or UI Automation) and a
// keyboard user get from the viewer's own widgets beyond Qt's defaults: the
// picture reads as a graphic and the control panel as a dialog, and the widget
// with the keyboard focus wears a frame that is plain to see.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace pelmora::ui {

// Gives the picture and the control panel their roles. Once per process; call it
// before the widgets are asked about.
void InstallAccessibility();

// Draws a frame of the highlight colour, two pixels wide, inside the widget that
// has the keyboard focus, over what it paints itself, while that widget lies in
// one of the windows given to Watch.
class FocusFrame : public QObject {
    Q_OBJECT

  public:
    explicit FocusFrame(QObject* parent = nullptr);

    void Watch(const QWidget* window);
    // The widget that wears the frame; none while the focus is elsewhere.
    QWidget* Framed() const { return framed_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FocusMoved(QWidget* now);

    QList<QPointer<const QWidget>> windows_;
    QPointer<QWidget> framed_;
    bool painting_ = false;
};

}  // namespace pelmora::ui
