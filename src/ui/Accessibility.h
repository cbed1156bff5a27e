// What assistive technology (a screen reader over AT-SPI or UI Automation) and a
// keyboard user get from the viewer's own widgets beyond Qt's defaults: the
// picture reads as a graphic and the control panel as a dialog, and the widget
// with the keyboard focus wears a frame that is plain to see.
#pragma once

#include <QObject>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

namespace pelmora::ui {

// Gives the picture and the control panel their roles. Once per process; call it
// before the widgets are asked about.
void InstallAccessibility();

// The scroll area that holds the picture. A screen reader asks how many children
// it has and then for each by number; meanwhile the scroll bars come and go as the
// window fits the picture. Its accessible children are the child widgets, shown
// or not, so a number it gave out stays good, and one out of range is answered
// with nothing.
class PictureScrollArea : public QScrollArea {
    Q_OBJECT

  public:
    using QScrollArea::QScrollArea;
};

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
