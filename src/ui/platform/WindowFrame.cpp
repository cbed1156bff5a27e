#include "ui/platform/WindowFrame.h"

#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace pelmora::ui {

namespace {

// Qt's X11 platform adds the window kinds named in this property of a window to
// the ones its flags give, listing them first. A toolbar torn off an application
// window is the kind that window managers give neither a minimise nor a maximise
// button; it keeps its caption and follows the window it belongs to.
constexpr const char* kX11WindowKinds = "_q_xcb_wm_window_type";
constexpr int kX11ToolbarKind = 0x08;

QMargins FrameMargins(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

}  // namespace

QRect OuterFrame(const QWidget* window) {
    return window->geometry().marginsAdded(FrameMargins(window));
}

void MoveOuterFrame(QWidget* window, QPoint topLeft) {
    // QWidget::move goes by the frame margins it learnt last, which may date from
    // before a window manager framed the window; the platform window knows them now.
    const QMargins margins = FrameMargins(window);
    window->setGeometry(
        QRect(topLeft + QPoint(margins.left(), margins.top()), window->geometry().size()));
}

void UseFrameWithoutMinimise(QWidget* window) {
    QWindow* handle = window->windowHandle();
    if (handle == nullptr || handle->property(kX11WindowKinds).isValid()) {
        return;
    }
    handle->setProperty(kX11WindowKinds, kX11ToolbarKind);
    // The platform reads the property when it applies the window's flags: apply
    // them once more.
    const Qt::WindowFlags flags = handle->flags();
    handle->setFlags(flags | Qt::WindowContextHelpButtonHint);
    handle->setFlags(flags);
}

}  // namespace pelmora::ui
