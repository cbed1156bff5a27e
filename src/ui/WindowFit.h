// The arithmetic that fits the main window to its picture: as large as the picture
// needs, at least 256 pixels, and no larger than the room between the window's
// top-left corner and the right and bottom limits of the usable screen. Where the
// window stays smaller than the picture it leaves room for the scroll bars.
//
// Sizes are outer window sizes (frames, caption and menu bar included).
#pragma once

namespace pelmora::ui {

inline constexpr int kFitMinimum = 256;

// Where a desktop panel (taskbar) starts, in screen coordinates. A value of 0 or
// less, or one at or beyond the screen's size, limits nothing.
struct TaskbarEdges {
    int left = 0;
    int top = 0;
};

struct FitLimits {
    int right = 0;   // R: the window's right edge may not pass it
    int bottom = 0;  // B: the window's bottom edge may not pass it
};

FitLimits ComputeFitLimits(int screenWidth, int screenHeight, const TaskbarEdges* taskbar);

struct FitInputs {
    int leastWidth = kFitMinimum;  // at least kFitMinimum: the menu bar's whole width
    int pictureWidth = 0;          // the picture as shown, at the current scale
    int pictureHeight = 0;
    int left = 0;  // the window's position
    int top = 0;
    FitLimits limits;
    int frameWidth = 0;  // one side of a sizeable frame
    int frameHeight = 0;
    int hScrollHeight = 0;
    int vScrollWidth = 0;
};

struct FitSize {
    int width = 0;
    int height = 0;
};

// The width, and the height below the client origin, before the window is resized.
FitSize FitWidth(const FitInputs& in);

// The final size, given FitWidth's result and the distance from the window's top
// edge to its client origin (top frame, caption, menu bar) at that width.
FitSize FitHeight(const FitInputs& in, FitSize afterWidth, int clientOffset);

// Both steps, for a client offset that does not depend on the width.
FitSize FitMainWindow(const FitInputs& in, int clientOffset);

// Where a window `length` long starts so that it lies whole within the area from
// `areaStart`, `areaLength` long, moved as little as it can be; a window longer
// than the area starts where the area does.
int KeepWithin(int start, int length, int areaStart, int areaLength);

// Where the main window at `now` goes once fitted (`size`, outer) so that it stays
// whole within the limits, moved up and left as little as it can be; `besideWidth` is
// the width of the control panel that stands against its right edge (0 when it
// does not follow), which must stay whole too. Positions are the window's outer
// top-left corner, relative to the screen.
struct FitPlace {
    int left = 0;
    int top = 0;
};
FitPlace PlaceFitted(FitPlace now, FitSize size, int besideWidth, FitLimits limits);

// The left edge of the control panel `width` wide beside the main window from
// `ownerLeft`, `ownerWidth` wide: against its right edge, or against its left
// edge where the panel would pass `right`, or as near as it stays whole.
int PanelLeft(int ownerLeft, int ownerWidth, int width, int right);

// The top of the control panel `height` tall, against the main window whose top
// is `ownerTop`: level with it, or higher where the panel would pass `bottom`.
int PanelTop(int ownerTop, int height, int bottom);

// A rectangle of the screen by its edges, the right and bottom ones exclusive.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Where the control panel's outer frame goes in the screen's device pixels, for a
// place worked out in the widgets' pixels (`panelLeft`, `panelTop`, `panelWidth`,
// beside the main window's outer frame at `ownerLeft`, `ownerTop`, `ownerWidth`),
// given the main window's outer frame in device pixels and the panel's width
// there; `ratio` device pixels make a widget pixel. A panel against the main
// window's right or left side, or level with its top, stays against it to the
// device pixel, which rounding each window's place on its own does not keep at
// scales such as 150 %.
struct DevicePoint {
    int x = 0;
    int y = 0;
};
DevicePoint PanelInDevicePixels(ScreenRect ownerDevice, int panelDeviceWidth, int ownerLeft,
                                int ownerTop, int ownerWidth, int panelLeft, int panelTop,
                                int panelWidth, double ratio);

// How far each edge of a window's frame lies out from its client area.
struct FrameSides {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The frame a user sees around a window's `client` area, from the window system's
// rectangles in device pixels: `drawn`, the frame the desktop compositor draws where
// it tells it (it leaves out the invisible resize borders that Windows 10 counts into
// the `window` rectangle), else the window rectangle itself, whose borders are then
// all drawn. The sides come in the widgets' pixels, each `ratio` device pixels.
FrameSides SeenFrame(ScreenRect client, ScreenRect window, const ScreenRect* drawn, double ratio);

}  // namespace pelmora::ui
