#include "ui/WindowFit.h"

namespace pelmora::ui {

namespace {

// The room between an edge and a limit. A window at or beyond the limit has none;
// it then keeps the least size instead of a size of zero or less.
int Room(int limit, int edge) {
    const int room = limit - edge;
    return room > 0 ? room : kFitMinimum;
}

}  // namespace

FitLimits ComputeFitLimits(int screenWidth, int screenHeight, const TaskbarEdges* taskbar) {
    FitLimits limits{screenWidth, screenHeight};
    if (taskbar != nullptr) {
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
    size.width =
        in.pictureWidth < kFitMinimum ? kFitMinimum : in.pictureWidth + 2 * in.frameWidth + 1;
    size.height =
        in.pictureHeight < kFitMinimum ? kFitMinimum : in.pictureHeight + in.frameHeight + 2;
    if (in.left + size.width > in.limits.right) {
        size.width = Room(in.limits.right, in.left);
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
        if (in.left + size.width > in.limits.right) {
            size.width = Room(in.limits.right, in.left);
        }
    }
    return size;
}

FitSize FitMainWindow(const FitInputs& in, int clientOffset) {
    return FitHeight(in, FitWidth(in), clientOffset);
}

}  // namespace pelmora::ui
