#include "ui/platform/WindowFrame.h"

#include <optional>

#include <QVariant>
#include <QWidget>
#include <QWindow>

#ifdef _WIN32
#include "base/WinApi.h"
#endif

namespace pelmora::ui {

namespace {

// Qt's X11 platform adds the window kinds named in this property of a window to
// the ones its flags give, listing them first. A toolbar torn off an application
// window is the kind that window managers give neither a minimise nor a maximise
// button; it keeps its caption and follows the window it belongs to.
constexpr const char* kX11WindowKinds = "_q_xcb_wm_window_type";
constexpr int kX11ToolbarKind = 0x08;

#ifdef _WIN32
ScreenRect FromRect(const RECT& rect) {
    return {static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right),
            static_cast<int>(rect.bottom)};
}

// The frame the desktop window manager draws around the window, without the
// invisible resize borders; false where none answers (wine, Windows without
// composition), whose window rectangle is the drawn frame.
bool DrawnFrame(HWND hwnd, RECT* rect) {
    using GetAttribute = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
    static const GetAttribute get = []() -> GetAttribute {
        const HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
        if (dwm == nullptr) {
            return nullptr;
        }
        // Through a pointer to a function without parameters, as GCC asks.
        const auto any = reinterpret_cast<void (*)()>(GetProcAddress(dwm, "DwmGetWindowAttribute"));
        return reinterpret_cast<GetAttribute>(any);
    }();
    constexpr DWORD kExtendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS
    return get != nullptr && SUCCEEDED(get(hwnd, kExtendedFrameBounds, rect, sizeof(*rect)));
}

// Qt takes the resize borders of Windows 10 frames out of a window's frame margins,
// on every system and whether or not they are invisible there. These margins
// reach the frame as it is drawn: on Windows 10 the thin line the compositor
// draws, and the whole frame where the system draws its borders (older systems,
// wine).
std::optional<QMargins> SeenFrameMargins(const QWindow& window) {
    const auto hwnd = reinterpret_cast<HWND>(window.winId());
    RECT whole;
    RECT inside;
    POINT origin{0, 0};
    if (!GetWindowRect(hwnd, &whole) || !GetClientRect(hwnd, &inside) ||
        !ClientToScreen(hwnd, &origin)) {
        return std::nullopt;
    }
    const ScreenRect client{origin.x, origin.y, origin.x + static_cast<int>(inside.right),
                            origin.y + static_cast<int>(inside.bottom)};
    RECT drawnRect;
    const bool drawn = DrawnFrame(hwnd, &drawnRect);
    const ScreenRect drawnFrame = FromRect(drawnRect);
    const FrameSides sides = SeenFrame(client, FromRect(whole), drawn ? &drawnFrame : nullptr,
                                       window.devicePixelRatio());
    return QMargins(sides.left, sides.top, sides.right, sides.bottom);
}
#endif

QMargins FrameMargins(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    if (handle == nullptr) {
        return QMargins();
    }
#ifdef _WIN32
    if (handle->handle() != nullptr) {
        if (const std::optional<QMargins> seen = SeenFrameMargins(*handle)) {
            return *seen;
        }
    }
#endif
    return handle->frameMargins();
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

#ifdef _WIN32

namespace {

// The native window of a window already made, else none: asking for winId() would
// make it.
HWND MadeWindow(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle != nullptr && handle->handle() != nullptr
               ? reinterpret_cast<HWND>(handle->winId())
               : nullptr;
}

}  // namespace

std::optional<ScreenRect> DeviceFrame(const QWidget* window) {
    const HWND hwnd = MadeWindow(window);
    RECT rect;
    if (hwnd == nullptr || !(DrawnFrame(hwnd, &rect) || GetWindowRect(hwnd, &rect))) {
        return std::nullopt;
    }
    return FromRect(rect);
}

bool MoveDeviceFrame(QWidget* window, DevicePoint topLeft) {
    const HWND hwnd = MadeWindow(window);
    const std::optional<ScreenRect> seen = DeviceFrame(window);
    RECT whole;
    if (hwnd == nullptr || !seen || !GetWindowRect(hwnd, &whole)) {
        return false;
    }
    // The window rectangle may reach beyond the frame the user sees (Windows 10's
    // invisible resize borders): it moves by as much as the seen frame must.
    const int x = static_cast<int>(whole.left) + topLeft.x - seen->left;
    const int y = static_cast<int>(whole.top) + topLeft.y - seen->top;
    return SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != 0;
}

bool KeepDeviceFrameOnMonitor(QWidget* window) {
    const HWND hwnd = MadeWindow(window);
    const std::optional<ScreenRect> seen = DeviceFrame(window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (hwnd == nullptr || !seen ||
        !GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return false;
    }
    const ScreenRect work = FromRect(monitor.rcWork);
    const DevicePoint at{
        KeepWithin(seen->left, seen->right - seen->left, work.left, work.right - work.left),
        KeepWithin(seen->top, seen->bottom - seen->top, work.top, work.bottom - work.top)};
    return (at.x != seen->left || at.y != seen->top) && MoveDeviceFrame(window, at);
}

#else

bool KeepDeviceFrameOnMonitor(QWidget*) {
    return false;
}

std::optional<ScreenRect> DeviceFrame(const QWidget*) {
    return std::nullopt;
}

bool MoveDeviceFrame(QWidget*, DevicePoint) {
    return false;
}

#endif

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
