/*
 * Works out window sizes and places from plain numbers, without touching a window. The fit runs in
 * two ordered steps: FitWidth settles the width and a height without the client offset, then
 * FitHeight adds the offset and may correct the width. The functions that place the windows in
 * widget pixels clamp with KeepWithin, and the last two convert between widget and device pixels.
 */
#include "ui/WindowFit.h"

#include <cmath>

namespace pelmora::ui {

namespace {

// The room between an edge and a limit. A window at or beyond the limit has none;
// it then keeps the least size instead of a size of zero or less.
int Room(int limit, int edge) {
    const int room = limit - edge;
    // Room that is small but positive is returned as it is: limit 1000 gives 100 for edge 900, but
    // 256 for edge 1000.
    return room > 0 ? room : kFitMinimum;
}

}  // namespace

FitLimits ComputeFitLimits(int screenWidth, int screenHeight, const TaskbarEdges* taskbar) {
    FitLimits limits{screenWidth, screenHeight};
    if (taskbar != nullptr) {
        // A bar along the bottom has left 0, which must not cut the width: with top 1040 on a 1920
        // by 1080 screen, the limits are 1920 and 1040.
        if (taskbar->left > 0 && taskbar->left < screenWidth) {
            limits.right = taskbar->left;
        }
        if (taskbar->top > 0 && taskbar->top < screenHeight) {
            limits.bottom = taskbar->top;
        }
    }
    return limits;
}

FitSize FitWidth(const FitInputs& in) {
    FitSize size;
    const int least = in.leastWidth > kFitMinimum ? in.leastWidth : kFitMinimum;
    const int wanted = in.pictureWidth + 2 * in.frameWidth + 1;
    size.width = in.pictureWidth < kFitMinimum || wanted < least ? least : wanted;
    size.height =
        in.pictureHeight < kFitMinimum ? kFitMinimum : in.pictureHeight + in.frameHeight + 2;
    if (in.left + size.width > in.limits.right) {
        size.width = Room(in.limits.right, in.left);
        // A width cut short brings in the horizontal scroll bar, so the height grows to hold it.
        size.height += in.hScrollHeight + 1;
    }
    return size;
}

FitSize FitHeight(const FitInputs& in, FitSize afterWidth, int clientOffset) {
    FitSize size = afterWidth;
    size.height += clientOffset;
    if (in.top + size.height > in.limits.bottom) {
        size.height = Room(in.limits.bottom, in.top);
        size.width += in.vScrollWidth + 1;
        // The vertical bar can push a width that fitted past the limit: at left 0, 649 with a bar
        // of 17 makes 667, cut to 660 where that is the limit.
        if (in.left + size.width > in.limits.right) {
            size.width = Room(in.limits.right, in.left);
        }
    }
    return size;
}

FitSize FitMainWindow(const FitInputs& in, int clientOffset) {
    return FitHeight(in, FitWidth(in), clientOffset);
}

int KeepWithin(int start, int length, int areaStart, int areaLength) {
    const int last = areaStart + areaLength - length;
    // In an area of 1000 from 0, a start of 900 with length 300 becomes 700; length 1200 makes
    // last -200, so the area's start wins.
    return start > last ? (last > areaStart ? last : areaStart)
                        : (start < areaStart ? areaStart : start);
}

FitPlace PlaceFitted(FitPlace now, FitSize size, int besideWidth, FitLimits limits) {
    return {KeepWithin(now.left, size.width + besideWidth, 0, limits.right),
            KeepWithin(now.top, size.height, 0, limits.bottom)};
}

int PanelLeft(int ownerLeft, int ownerWidth, int width, int right) {
    const int beside = ownerLeft + ownerWidth;
    if (beside + width <= right) {
        return beside;
    }
    if (ownerLeft - width >= 0) {
        return ownerLeft - width;
    }
    return KeepWithin(beside, width, 0, right);
}

int PanelTop(int ownerTop, int height, int bottom) {
    return KeepWithin(ownerTop, height, 0, bottom);
}

DevicePoint PanelInDevicePixels(ScreenRect ownerDevice, int panelDeviceWidth, int ownerLeft,
                                int ownerTop, int ownerWidth, int panelLeft, int panelTop,
                                int panelWidth, double ratio) {
    const double scale = ratio > 0 ? ratio : 1.0;
    auto scaled = [scale](int pixels) { return static_cast<int>(std::lround(pixels * scale)); };
    DevicePoint at;
    // Equal edges in widget pixels mark a touching panel, which takes the device edge unrounded.
    // Otherwise the offset is scaled: 101 at 1.5 becomes 152.
    if (panelLeft == ownerLeft + ownerWidth) {
        at.x = ownerDevice.right;
    } else if (panelLeft + panelWidth == ownerLeft) {
        at.x = ownerDevice.left - panelDeviceWidth;
    } else {
        at.x = ownerDevice.left + scaled(panelLeft - ownerLeft);
    }
    at.y = ownerDevice.top + (panelTop == ownerTop ? 0 : scaled(panelTop - ownerTop));
    return at;
}

FrameSides SeenFrame(ScreenRect client, ScreenRect window, const ScreenRect* drawn, double ratio) {
    const ScreenRect& seen = drawn != nullptr ? *drawn : window;
    auto logical = [ratio](int pixels) {
        const double scaled = ratio > 0 ? pixels / ratio : pixels;
        return static_cast<int>(std::lround(scaled));
    };
    return {logical(client.left - seen.left), logical(client.top - seen.top),
            logical(seen.right - client.right), logical(seen.bottom - client.bottom)};
}

}  // namespace pelmora::ui
