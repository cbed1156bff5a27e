// Ways to reach the main window's commands besides its menus: keyboard short cuts,
// Ctrl with the mouse wheel for the zoom, and character files dropped on the
// window. Zooming keeps a point of the picture where it was on the screen.
#include <algorithm>
#include <cmath>

#include <QAction>
#include <QActionGroup>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "base/Errors.h"
#include "ui/FileDrop.h"
#include "ui/U_Cntl.h"
#include "ui/U_Main.h"
#include "ui/platform/CurrentFolder.h"

namespace pelmora::ui {

namespace {

// One notch of a common mouse wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;

// Hands the picture area's wheel events with Ctrl held to the main window.
class CtrlWheelFilter : public QObject {
  public:
    explicit CtrlWheelFilter(TMainForm& main) : QObject(&main), main_(main) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel) {
            auto* wheel = static_cast<QWheelEvent*>(event);
            if ((wheel->modifiers() & Qt::ControlModifier) != 0) {
                main_.Guarded([this, wheel] { main_.CtrlWheel(wheel); });
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    TMainForm& main_;
};

}  // namespace

void TMainForm::AddKeys() {
    MnOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    MnSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    MnCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    const Qt::Key digits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};
    for (size_t i = 0; i < 4; ++i) {
        ZoomItems()[i]->setShortcut(QKeySequence(Qt::CTRL | digits[i]));
    }

    // Keys without a menu item of their own act on the whole window.
    auto addKey = [this](const QList<QKeySequence>& keys, const std::function<void()>& handler) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, [this, handler] { Guarded(handler); });
        addAction(action);
        return action;
    };
    ZoomIn = addKey({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                    [this] { ZoomStep(1, std::nullopt); });
    ZoomOut =
        addKey({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [this] { ZoomStep(-1, std::nullopt); });
    // The spin button's steps, while the panel that has it is shown.
    PreviousEntry = addKey({QKeySequence(Qt::Key_PageUp)}, [this] {
        if (cntl_ != nullptr && cntl_->isVisible()) {
            cntl_->SBImageUpClick();
        }
    });
    NextEntry = addKey({QKeySequence(Qt::Key_PageDown)}, [this] {
        if (cntl_ != nullptr && cntl_->isVisible()) {
            cntl_->SBImageDownClick();
        }
    });

    // The zoom keys work when the View menu does.
    auto followView = [this] {
        const bool enabled = MnDisplay->isEnabled();
        zoomGroup_->setEnabled(enabled);
        ZoomIn->setEnabled(enabled);
        ZoomOut->setEnabled(enabled);
    };
    connect(MnDisplay->menuAction(), &QAction::enabledChanged, this, followView);
    followView();

    ScrollBox->viewport()->installEventFilter(new CtrlWheelFilter(*this));
    setAcceptDrops(true);
}

void TMainForm::CtrlWheel(QWheelEvent* event) {
    if (!MnDisplay->isEnabled()) {
        return;
    }
    // A fine-grained wheel adds up to whole notches; each notch is one zoom step.
    wheelTurn_ += event->angleDelta().y();
    const int steps = wheelTurn_ / kWheelNotch;
    wheelTurn_ -= steps * kWheelNotch;
    if (steps != 0) {
        ZoomStep(steps > 0 ? 1 : -1, event->position().toPoint());
    }
}

void TMainForm::ZoomStep(int step, std::optional<QPoint> anchor) {
    const int scale = std::clamp(Scale + step, 1, 4);
    if (scale != Scale) {
        ZoomTo(ZoomItems()[static_cast<size_t>(scale - 1)], anchor);
    }
}

void TMainForm::ZoomTo(QAction* item, std::optional<QPoint> anchor) {
    // The picture point at the anchor (a point of the picture area, its centre when
    // none is given) stays at the anchor; the centre stays the centre.
    QWidget* view = ScrollBox->viewport();
    QScrollBar* across = ScrollBox->horizontalScrollBar();
    QScrollBar* down = ScrollBox->verticalScrollBar();
    const QPoint before = anchor.value_or(view->rect().center());
    const double oldScale = Scale;
    const double x = (across->value() + before.x()) / oldScale;
    const double y = (down->value() + before.y()) / oldScale;

    item->setChecked(true);  // the zoom items are one exclusive group
    Scale = static_cast<int16_t>(item->data().toInt());
    ComposeImage();
    AdjustMainWindow();

    const QPoint after = anchor.value_or(view->rect().center());
    across->setValue(static_cast<int>(std::lround(x * Scale)) - after.x());
    down->setValue(static_cast<int>(std::lround(y * Scale)) - after.y());
}

void TMainForm::OpenChosenFile(const QString& file) {
    if (!catalog_) {
        // Without the catalog no entry can be loaded: say why again.
        throw Error(catalogError_.toStdString());
    }
    OpenFileName = file;
    // The chosen file's folder becomes the current folder, where the entries'
    // character files are read from.
    SetCurrentFolder(QFileInfo(file).absolutePath());
    LoadCharData();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedCharFile(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void TMainForm::dragMoveEvent(QDragMoveEvent* event) {
    if (DroppedCharFile(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void TMainForm::dropEvent(QDropEvent* event) {
    const std::optional<QString> file = DroppedCharFile(event->mimeData());
    if (!file) {
        return;
    }
    event->acceptProposedAction();
    OpenDroppedFile(*file);
}

void TMainForm::OpenDroppedFile(const QString& file) {
    // As File › Open confirmed with the file, once the drag has ended: a message box
    // must not hold the drag's source waiting.
    QMetaObject::invokeMethod(
        this, [this, file] { Guarded([this, &file] { OpenChosenFile(file); }); },
        Qt::QueuedConnection);
}

}  // namespace pelmora::ui
