// Fitting the main window to its picture after a load or a zoom change.
#include <QMenuBar>
#include <QScrollArea>

#include "ui/MainWindow.h"
#include "ui/PictureView.h"
#include "ui/WindowFit.h"
#include "ui/platform/ScreenMetrics.h"
#include "ui/platform/WindowFrame.h"

namespace pelmora::ui {

namespace {

// Holds back the window's drawing until the object goes.
class UpdatesSuspended {
  public:
    explicit UpdatesSuspended(QWidget* window) : window_(window) {
        window_->setUpdatesEnabled(false);
    }
    ~UpdatesSuspended() { window_->setUpdatesEnabled(true); }
    UpdatesSuspended(const UpdatesSuspended&) = delete;
    UpdatesSuspended& operator=(const UpdatesSuspended&) = delete;

  private:
    QWidget* window_;
};

}  // namespace

void MainWindow::FollowerFramed() {
    if (session_.Loaded() && session_.FollowMainWindow()) {
        AdjustMainWindow();
    }
}

void MainWindow::AdjustMainWindow() {
    const WindowMetrics m = ReadWindowMetrics(this);
    const FitLimits limits =
        ComputeFitLimits(m.screenWidth, m.screenHeight, m.taskbar ? &*m.taskbar : nullptr);
    // The control panel that follows this window stays whole beside it.
    const bool panelBeside =
        companion_ != nullptr && companion_->isVisible() && session_.FollowMainWindow();
    const int besideWidth = panelBeside ? OuterFrame(companion_).width() : 0;

    // The window may take the whole screen (but the panel's room) and moves up
    // and left where it would pass the screen's right or bottom edge.
    FitInputs in;
    in.leastWidth = menuBar()->sizeHint().width() + 2 * m.frameWidth;
    in.pictureWidth = pictureView_->width();
    in.pictureHeight = pictureView_->height();
    in.limits = {limits.right - besideWidth, limits.bottom};
    in.frameWidth = m.frameWidth;
    in.frameHeight = m.frameHeight;
    in.hScrollHeight = m.hScrollHeight;
    in.vScrollWidth = m.vScrollWidth;

    // Outer sizes become sizes of the window's inside, without its frame.
    const int sideFrames = 2 * m.frameWidth;
    const int topAndBottom = m.frameTop + m.frameHeight;

    UpdatesSuspended suspended(this);
    const FitSize afterWidth = FitWidth(in);
    resize(afterWidth.width - sideFrames, height());
    // The client origin below the caption and the menu bar, at the new width.
    int menuHeight = menuBar()->heightForWidth(width());
    if (menuHeight <= 0) {
        menuHeight = menuBar()->sizeHint().height();
    }
    const FitSize size = FitHeight(in, afterWidth, m.frameTop + menuHeight);
    resize(size.width - sideFrames, size.height - topAndBottom);
    const FitPlace place = PlaceFitted({m.left, m.top}, size, besideWidth, limits);
    if (place.left != m.left || place.top != m.top) {
        MoveOuterFrame(this, QPoint(m.screenLeft + place.left, m.screenTop + place.top));
    }
    KeepDeviceFrameOnMonitor(this);
    // The panel follows the window's new place as it follows its size.
    Q_EMIT Resized();
}

}  // namespace pelmora::ui
