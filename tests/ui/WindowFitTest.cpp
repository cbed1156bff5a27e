// The fitting arithmetic, on a screen of 1024 x 768 with frames of 4, scroll bars of
// 16 and 42 pixels from the window's top edge to its client area.
#include <cmath>

#include <gtest/gtest.h>

#include "ui/WindowFit.h"

using namespace pelmora::ui;

namespace {

FitInputs Window(int pictureWidth, int pictureHeight, FitLimits limits, int left = 100,
                 int top = 50) {
    FitInputs in;
    in.pictureWidth = pictureWidth;
    in.pictureHeight = pictureHeight;
    in.left = left;
    in.top = top;
    in.limits = limits;
    in.frameWidth = 4;
    in.frameHeight = 4;
    in.hScrollHeight = 16;
    in.vScrollWidth = 16;
    return in;
}

constexpr int kClientOffset = 42;

}  // namespace

TEST(WindowFit, LimitsComeFromAPanelAtTheRightOrBottomOnly) {
    struct Case {
        const char* what;
        std::optional<TaskbarEdges> taskbar;
        int right, bottom;
    } cases[] = {
        {"no panel", std::nullopt, 1024, 768},
        {"bottom panel at 740", TaskbarEdges{0, 740}, 1024, 740},
        {"right panel at 960", TaskbarEdges{960, 0}, 960, 768},
        {"top or left panel", TaskbarEdges{-2, -2}, 1024, 768},
        {"panel outside the screen", TaskbarEdges{1024, 768}, 1024, 768},
    };
    for (const Case& c : cases) {
        const FitLimits limits = ComputeFitLimits(1024, 768, c.taskbar ? &*c.taskbar : nullptr);
        EXPECT_EQ(limits.right, c.right) << c.what;
        EXPECT_EQ(limits.bottom, c.bottom) << c.what;
    }
}

TEST(WindowFit, SizesFollowThePictureWithinTheLimits) {
    const FitLimits bottomPanel{1024, 740};
    struct Case {
        const char* what;
        FitInputs in;
        int width, height;
    } cases[] = {
        {"small picture keeps the least size", Window(160, 200, bottomPanel), 256, 298},
        {"wide picture", Window(320, 240, bottomPanel), 329, 298},
        // 1280 x 960 (640 x 480 at 200 %): W 1289 passes R, so 924 and a horizontal
        // scroll bar; H 1025 passes B, so 690 and a vertical one, still 924 wide.
        {"both limits", Window(1280, 960, bottomPanel), 924, 690},
        {"both limits, no panel", Window(1280, 960, {1024, 768}), 924, 718},
        {"right panel", Window(1280, 100, {960, 768}), 860, 256 + 17 + kClientOffset},
        {"exactly up to the limit", Window(915, 100, {1024, 768}), 924, 298},
    };
    for (const Case& c : cases) {
        const FitSize size = FitMainWindow(c.in, kClientOffset);
        EXPECT_EQ(size.width, c.width) << c.what;
        EXPECT_EQ(size.height, c.height) << c.what;
    }
}

TEST(WindowFit, ATallerMenuBarAtTheFittedWidthMakesTheWindowTaller) {
    // At the fitted width the menu bar may wrap onto a second row; the window
    // grows by that much, so the picture is not cut at the bottom.
    const FitInputs in = Window(320, 240, {1024, 768});
    const FitSize first = FitWidth(in);
    const int oneRow = FitHeight(in, first, kClientOffset).height;
    EXPECT_EQ(FitHeight(in, first, kClientOffset + 18).height, oneRow + 18);
    // Where the bottom limit already stops the window, it stays at the limit
    // and the scroll bar takes the rest.
    const FitInputs big = Window(1280, 960, {1024, 768});
    EXPECT_EQ(FitHeight(big, FitWidth(big), kClientOffset + 18).height, 768 - 50);
}

TEST(WindowFit, AWindowBeyondTheLimitsKeepsTheLeastSize) {
    const FitSize size = FitMainWindow(Window(1280, 960, {1024, 768}, 1100, 800), kClientOffset);
    EXPECT_EQ(size.width, kFitMinimum);
    EXPECT_EQ(size.height, kFitMinimum);
}

TEST(WindowFit, TheLeastWidthIsTheMenuBarsWhenItIsWider) {
    struct Case {
        int least, picture, width;
    } cases[] = {
        {0, 160, 256},    // the least size stands
        {300, 160, 300},  // the menus' width, the picture on the background
        {300, 290, 300},  // a picture just narrower than the menus
        {300, 320, 329},  // a wider picture decides
    };
    for (const Case& c : cases) {
        FitInputs in = Window(c.picture, 200, {1024, 768});
        in.leastWidth = c.least;
        EXPECT_EQ(FitMainWindow(in, kClientOffset).width, c.width) << c.least << " " << c.picture;
    }
}

TEST(WindowFit, AFittedWindowMovesUpAndLeftToStayWholeWithThePanelBesideIt) {
    const FitLimits screen{1280, 1024};
    struct Case {
        const char* what;
        FitPlace now;
        FitSize size;
        int beside;
        int left, top;
    } cases[] = {
        {"room enough", {100, 50}, {500, 400}, 200, 100, 50},
        {"past the right edge", {900, 50}, {500, 400}, 0, 780, 50},
        {"the panel past the right edge", {600, 50}, {500, 400}, 200, 580, 50},
        {"past the bottom edge", {100, 800}, {500, 400}, 0, 100, 624},
        {"both edges", {1000, 900}, {1000, 1024}, 280, 0, 0},
        {"wider than the screen keeps the left edge", {300, 0}, {1400, 300}, 0, 0, 0},
        {"left of the screen comes back", {-50, -20}, {500, 400}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const FitPlace place = PlaceFitted(c.now, c.size, c.beside, screen);
        EXPECT_EQ(place.left, c.left) << c.what;
        EXPECT_EQ(place.top, c.top) << c.what;
    }
    // The panel stands against the main window's right edge, else its left.
    EXPECT_EQ(PanelLeft(100, 500, 200, 1280), 600);
    EXPECT_EQ(PanelLeft(1000, 280, 200, 1280), 800);
    EXPECT_EQ(PanelLeft(100, 1150, 200, 1280), 1080);
    // The panel is level with the main window unless it would pass the bottom.
    EXPECT_EQ(PanelTop(100, 500, 1024), 100);
    EXPECT_EQ(PanelTop(700, 500, 1024), 524);
    EXPECT_EQ(PanelTop(0, 1200, 1024), 0);
}

namespace {

// A window as a system frames it, in device pixels: `border` drawn on each side and
// at the bottom, `caption` from the window's top to its client area, and resize
// borders of `invisible` pixels outside the drawn ones (Windows 10 has them on the
// sides and at the bottom). A compositor tells the drawn frame; without one the
// window rectangle is all there is.
struct Framing {
    const char* what;
    int border, caption, invisible;
    bool compositor;
};

const Framing kFramings[] = {
    {"X11 or wine, 4 px borders", 4, 23, 0, false},
    {"a compositor that answers with the window rectangle", 4, 23, 0, true},
    {"Windows 10: a 1 px line inside 7 px of invisible resize borders", 1, 31, 7, true},
};

struct Framed {
    ScreenRect client, window, drawn;
};

Framed Frame(const Framing& f, ScreenRect client) {
    const ScreenRect drawn{client.left - f.border, client.top - f.caption, client.right + f.border,
                           client.bottom + f.border};
    const ScreenRect window{drawn.left - f.invisible, drawn.top, drawn.right + f.invisible,
                            drawn.bottom + f.invisible};
    return {client, window, drawn};
}

FrameSides Seen(const Framing& f, const Framed& w) {
    return SeenFrame(w.client, w.window, f.compositor ? &w.drawn : nullptr, 1.0);
}

}  // namespace

// Where a compositor tells the drawn frame, the invisible resize borders are no part
// of it; where none does (X11, wine) the window rectangle is the frame the user sees.
TEST(WindowFit, TheSeenFrameIsTheDrawnOneOnEverySystem) {
    for (const Framing& f : kFramings) {
        const Framed w = Frame(f, {100, 80, 429, 380});
        const FrameSides seen = Seen(f, w);
        EXPECT_EQ(seen.left, f.border) << f.what;
        EXPECT_EQ(seen.right, f.border) << f.what;
        EXPECT_EQ(seen.bottom, f.border) << f.what;
        EXPECT_EQ(seen.top, f.caption) << f.what;
    }
    // At 150 % the sides come in the widgets' pixels: wine's 6 px border is 4.
    const Framing wine{"wine at 144 dpi", 6, 36, 0, false};
    const Framed w = Frame(wine, {150, 120, 645, 570});
    const FrameSides seen = SeenFrame(w.client, w.window, nullptr, 1.5);
    EXPECT_EQ(seen.left, 4);
    EXPECT_EQ(seen.right, 4);
    EXPECT_EQ(seen.top, 24);
}

// The control panel placed from the seen frames, as the viewer places it: its drawn
// left edge meets the main window's drawn right edge, with no overlap and no gap.
TEST(WindowFit, ThePanelMeetsTheMainWindowsDrawnEdge) {
    for (const Framing& f : kFramings) {
        const Framed main = Frame(f, {100, 80, 429, 380});
        const FrameSides mainSeen = Seen(f, main);
        const int mainLeft = main.client.left - mainSeen.left;
        const int mainWidth =
            (main.client.right - main.client.left) + mainSeen.left + mainSeen.right;
        const FrameSides panelSeen = Seen(f, Frame(f, {0, 0, 200, 400}));
        const int panelWidth = 200 + panelSeen.left + panelSeen.right;
        const int left = PanelLeft(mainLeft, mainWidth, panelWidth, 1280);
        const int clientLeft = left + panelSeen.left;
        const Framed panel = Frame(f, {clientLeft, 80, clientLeft + 200, 480});
        EXPECT_EQ(panel.drawn.left, main.drawn.right) << f.what;
    }
}

// A window that the bottom panel stops keeps its drawn frame inside the work area.
TEST(WindowFit, AFittedWindowsFrameStaysAboveTheTaskbar) {
    const FitLimits workArea{1280, 984};
    for (const Framing& f : kFramings) {
        const FrameSides seen = Seen(f, Frame(f, {0, 0, 300, 300}));
        FitInputs in = Window(1280, 960, workArea, 100, 50);
        in.frameWidth = seen.left;
        in.frameHeight = seen.bottom;
        const int menuBar = 20;
        const FitSize size = FitMainWindow(in, seen.top + menuBar);
        const FitPlace place = PlaceFitted({in.left, in.top}, size, 0, workArea);
        const int clientLeft = place.left + seen.left;
        const int clientTop = place.top + seen.top;
        const Framed w =
            Frame(f, {clientLeft, clientTop, clientLeft + size.width - seen.left - seen.right,
                      clientTop + size.height - seen.top - seen.bottom});
        EXPECT_EQ(w.drawn.bottom, workArea.bottom) << f.what;
        EXPECT_LE(w.drawn.right, workArea.right) << f.what;
    }
}

// At scales that are not whole numbers, each window's place in widget pixels is
// rounded on its own; placed in device pixels the panel still meets the main window.
TEST(WindowFit, ThePanelMeetsTheMainWindowToTheDevicePixelAtAnyScale) {
    struct Case {
        const char* what;
        double ratio;
        ScreenRect owner;  // the main window's frame in device pixels
        int panelWidth;    // the panel's, in device pixels
        int screenWidth;   // in device pixels
        bool onTheLeft;
    };
    const Case cases[] = {
        {"150 %, panel on the right", 1.5, {301, 151, 1018, 900}, 455, 2880, false},
        {"125 %, panel on the right", 1.25, {7, 33, 642, 700}, 381, 2400, false},
        {"175 %, panel on the right", 1.75, {100, 3, 1001, 700}, 533, 3360, false},
        {"150 %, no room on the right", 1.5, {1001, 151, 2519, 900}, 455, 2880, true},
        {"125 %, no room on the right", 1.25, {903, 33, 2299, 700}, 381, 2400, true},
    };
    for (const Case& c : cases) {
        auto logical = [&c](int device) { return static_cast<int>(std::lround(device / c.ratio)); };
        const int ownerLeft = logical(c.owner.left);
        const int ownerTop = logical(c.owner.top);
        const int ownerWidth = logical(c.owner.right - c.owner.left);
        const int width = logical(c.panelWidth);
        const int left = PanelLeft(ownerLeft, ownerWidth, width, logical(c.screenWidth));
        const int top = PanelTop(ownerTop, 400, 2000);
        const DevicePoint at = PanelInDevicePixels(c.owner, c.panelWidth, ownerLeft, ownerTop,
                                                   ownerWidth, left, top, width, c.ratio);
        if (c.onTheLeft) {
            EXPECT_EQ(at.x + c.panelWidth, c.owner.left) << c.what;
        } else {
            EXPECT_EQ(at.x, c.owner.right) << c.what;
        }
        EXPECT_EQ(at.y, c.owner.top) << c.what;
    }
    // Where the panel is moved up to stay whole, it is as far above as in widget pixels.
    const DevicePoint raised =
        PanelInDevicePixels({300, 600, 1000, 900}, 450, 200, 400, 467, 667, 300, 300, 1.5);
    EXPECT_EQ(raised.x, 1000);
    EXPECT_EQ(raised.y, 450);
}
