// What the main window's fitting reads from the screen and the window system.
#pragma once

#include <optional>

#include "ui/WindowFit.h"

class QWidget;

namespace pelmora::ui {

struct WindowMetrics {
    // The screen the window is on, in desktop coordinates.
    int screenLeft = 0;
    int screenTop = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    // Desktop panels at the right or bottom edge, from the screen's available area.
    std::optional<TaskbarEdges> taskbar;
    // The window's outer top-left corner, relative to its screen.
    int left = 0;
    int top = 0;
    // The window's frame: one side, the bottom, and the top with the caption.
    int frameWidth = 0;
    int frameHeight = 0;
    int frameTop = 0;
    int hScrollHeight = 0;
    int vScrollWidth = 0;
};

WindowMetrics ReadWindowMetrics(const QWidget* window);

}  // namespace pelmora::ui
