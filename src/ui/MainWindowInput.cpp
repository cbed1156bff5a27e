// Ways to reach the main window's commands besides its menus and keys: Ctrl with
// the mouse wheel for the zoom, and character files dropped on the
// window; the Open command and the command line. Zooming keeps a point of the
// picture where it was on the screen.
#include <algorithm>
#include <cmath>

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

#include "ui/FileDrop.h"
#include "ui/MainWindow.h"
#include "ui/Texts.h"
#include "ui/platform/FileNames.h"

namespace pelmora::ui {

namespace {

// One notch of a common mouse wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;

}  // namespace

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle() &&
        windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &MainWindow::CameOnScreen, Qt::QueuedConnection);
    } else if (event->type() == QEvent::Wheel && watched == scrollArea_->viewport()) {
        // The picture area's wheel with Ctrl held zooms.
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if ((wheel->modifiers() & Qt::ControlModifier) != 0) {
            guard_.Run([this, wheel] { CtrlWheel(*wheel); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::CtrlWheel(const QWheelEvent& event) {
    if (!viewMenu_->isEnabled()) {
        return;
    }
    // A fine-grained wheel adds up to whole notches; each notch is one zoom step.
    wheelTurn_ += event.angleDelta().y();
    const int steps = wheelTurn_ / kWheelNotch;
    wheelTurn_ -= steps * kWheelNotch;
    if (steps != 0) {
        const int step = steps > 0 ? 1 : -1;
        Zoom([this, step] { return session_.ZoomStep(step); }, event.position().toPoint());
    }
}

void MainWindow::ChooseZoom(int zoom) {
    Zoom(
        [this, zoom] {
            session_.SetZoom(zoom);
            return true;
        },
        std::nullopt);
}

void MainWindow::Zoom(const std::function<bool()>& change, std::optional<QPoint> anchor) {
    // The picture point at the anchor (a point of the picture area, its centre when
    // none is given) stays at the anchor; the centre stays the centre.
    QWidget* view = scrollArea_->viewport();
    QScrollBar* across = scrollArea_->horizontalScrollBar();
    QScrollBar* down = scrollArea_->verticalScrollBar();
    const QPoint before = anchor.value_or(view->rect().center());
    const double oldZoom = session_.Zoom();
    const double x = (across->value() + before.x()) / oldZoom;
    const double y = (down->value() + before.y()) / oldZoom;

    if (!change()) {
        return;
    }
    AdjustMainWindow();

    const int zoom = session_.Zoom();
    const QPoint after = anchor.value_or(view->rect().center());
    across->setValue(static_cast<int>(std::lround(x * zoom)) - after.x());
    down->setValue(static_cast<int>(std::lround(y * zoom)) - after.y());
}

void MainWindow::Open() {
    // The dialog opens without a catalog too: the folder chosen may carry its own,
    // and when it does not, the open says where it looked.
    const std::filesystem::path proposed = session_.CharFile().empty()
                                               ? session_.GameFolder() / session::kDefaultCharFile
                                               : session_.CharFile();
    const std::optional<QString> chosen =
        platform_.dialogs->OpenFile(this, QtFileName(proposed), Texts::OpenFilter());
    if (chosen) {
        session_.OpenCharFile(CorePath(*chosen));
    }
}

}  // namespace pelmora::ui
