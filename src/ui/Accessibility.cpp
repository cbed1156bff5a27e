/*
 * Gives the viewer's own widgets their accessible roles through a factory, and draws a frame on
 * the focused widget. The frame follows the application's focus signal: FocusMoved moves an event
 * filter from the old widget to the new one, and the filter adds the frame to each paint. Widgets
 * outside the watched windows get none.
 */
#include "ui/Accessibility.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

namespace pelmora::ui {

namespace {

constexpr int kFrameWidth = 2;

// A null result leaves the widget to Qt's other factories and defaults.
QAccessibleInterface* ViewerWidgets(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("pelmora::ui::PictureView")) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    if (className == QLatin1String("pelmora::ui::PictureScrollArea")) {
        // The plain widget's children: every child widget, with range checks.
        return new QAccessibleWidget(widget, QAccessible::Client);
    }
    if (className == QLatin1String("pelmora::ui::ControlPanel")) {
        // A window of its own with a title: its name is the title.
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    // The static's initialiser runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(ViewerWidgets);
        return true;
    }();
    (void)installed;
}

FocusFrame::FocusFrame(QObject* parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { FocusMoved(now); });
}

void FocusFrame::Watch(const QWidget* window) {
    windows_.append(window);
    // The focus may already lie in the new window, and no signal would come for it.
    FocusMoved(QApplication::focusWidget());
}

void FocusFrame::FocusMoved(QWidget* now) {
    const bool ours = now != nullptr &&
                      std::any_of(windows_.begin(), windows_.end(),
                                  [now](const auto& window) { return now->window() == window; });
    QWidget* next = ours ? now : nullptr;
    if (next == framed_) {
        return;
    }
    if (framed_) {
        framed_->removeEventFilter(this);
        framed_->update();
    }
    framed_ = next;
    if (framed_) {
        framed_->installEventFilter(this);
        framed_->update();
    }
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event) {
    // While painting_ is set, a nested paint event goes through unframed instead of recursing.
    if (watched != framed_ || event->type() != QEvent::Paint || painting_) {
        return QObject::eventFilter(watched, event);
    }
    // The widget paints itself first; the frame goes over it, inside its edges,
    // so that it covers none of its neighbours.
    painting_ = true;
    // Calling event() directly bypasses the event filters, this one included.
    static_cast<QObject*>(framed_.data())->event(event);
    painting_ = false;
    QPainter painter(framed_);
    QPen pen(framed_->palette().color(QPalette::Active, QPalette::Highlight), kFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on its line, so an inset of 1 keeps the 2-pixel frame inside the widget.
    const qreal inset = kFrameWidth / 2.0;
    painter.drawRect(QRectF(framed_->rect()).adjusted(inset, inset, -inset, -inset));
    // The event is used up; otherwise the widget would paint again over the frame.
    return true;
}

}  // namespace pelmora::ui
