#include "ui/platform/ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include "ui/platform/WindowFrame.h"

namespace pelmora::ui {

WindowMetrics ReadWindowMetrics(const QWidget* window) {
    WindowMetrics m;
    const QScreen* screen = window->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const QRect whole = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QRect usable = screen != nullptr ? screen->availableGeometry() : whole;
    m.screenLeft = whole.left();
    m.screenTop = whole.top();
    m.screenWidth = whole.width();
    m.screenHeight = whole.height();

    // A panel docked at the right or the bottom leaves the available area short of the
    // screen's edge there; its own edge is where the available area ends.
    TaskbarEdges edges;
    if (usable.right() < whole.right()) {
        edges.left = usable.right() + 1 - whole.left();
    }
    if (usable.bottom() < whole.bottom()) {
        edges.top = usable.bottom() + 1 - whole.top();
    }
    if (edges.left > 0 || edges.top > 0) {
        m.taskbar = edges;
    }

#ifdef _WIN32
    // Qt's frame geometry on Windows leaves out the resize borders of Windows 10
    // frames, whether or not they are drawn; the outer frame is the drawn one.
    const QRect outer = OuterFrame(window);
#else
    const QRect outer = window->frameGeometry();
#endif
    const QRect inner = window->geometry();
    m.left = outer.left() - whole.left();
    m.top = outer.top() - whole.top();
    m.frameWidth = (outer.width() - inner.width()) / 2;
    m.frameHeight = outer.bottom() - inner.bottom();
    m.frameTop = inner.top() - outer.top();
    m.hScrollHeight = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    m.vScrollWidth = m.hScrollHeight;
    return m;
}

}  // namespace pelmora::ui
