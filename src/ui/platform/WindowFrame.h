// Top-level windows as the window system frames them: their outer frames, and the
// kind of frame a window that belongs to another one gets.
#pragma once

#include <optional>

#include <QPoint>
#include <QRect>

#include "ui/WindowFit.h"

class QWidget;

namespace pelmora::ui {

// The window's outer frame on the screen, with the frame margins the window system
// reports now. Before a window manager has framed the window it is the window itself.
QRect OuterFrame(const QWidget* window);

// Puts the window's outer frame's top-left corner at `topLeft`, with the frame
// margins as they stand now.
void MoveOuterFrame(QWidget* window, QPoint topLeft);

// Where the platform places windows in the screen's device pixels (Windows), the
// window's outer frame there, as OuterFrame sees it; else, or before the window is
// made, none.
std::optional<ScreenRect> DeviceFrame(const QWidget* window);

// Puts the window's outer frame's top-left corner at `topLeft` in device pixels;
// false where DeviceFrame has none.
bool MoveDeviceFrame(QWidget* window, DevicePoint topLeft);

// Moves the window by as little as keeps its outer frame, in device pixels, within
// the usable area of the monitor it is on: a place worked out in the widgets'
// pixels can pass the screen's edge by a pixel or more at scales such as 150 %.
// False where DeviceFrame has none, or where nothing moved.
bool KeepDeviceFrameOnMonitor(QWidget* window);

// Asks for a frame with a caption and at most a close box: no minimise and no
// maximise button, which window managers give every dialog on X11 whatever the
// window's hints say. Call it while the window is made but not yet on the screen
// (from its show event); later calls change nothing.
void UseFrameWithoutMinimise(QWidget* window);

}  // namespace pelmora::ui
