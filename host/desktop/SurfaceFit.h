// Where the app's picture sits in a window of any shape. The app keeps a
// device's view of the world: a portrait surface chosen once at start (the
// phone's 9:16 for windows taller than 3:2, a tablet's 3:4 otherwise), shown
// scaled to fit inside the window and centred, with margins around it.
// Pure numbers, tested without a window.
#pragma once

namespace host {

struct SurfaceSize {
    int width = 0;
    int height = 0;
};

// A rectangle of the window's drawable, in pixels with the origin at the top
// left.
struct FitRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Smallest surface side the host makes; a tinier window shows a scaled-down
// picture of a surface this big.
constexpr int kMinSurfaceWidth = 270;

// The largest portrait surface of the layout aspect that fits a drawable of
// this size (never below kMinSurfaceWidth wide).
SurfaceSize chooseAppSurface(int drawableWidth, int drawableHeight);

// The surface scaled to fit inside the drawable, centred.
FitRect fitInside(const SurfaceSize& surface, int drawableWidth, int drawableHeight);

// What the window looks like now: its size in window units (mouse and
// window coordinates), its drawable's size in pixels (they differ on
// high-density displays), and the app's surface.
struct WindowGeometry {
    int windowWidth = 0;
    int windowHeight = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    SurfaceSize surface;
};

// A point in window units as a point of the app's surface (pixels, top-left
// origin). False when it lies in the margins, outside the picture; the point
// is then set as if the picture went on.
bool windowToSurface(const WindowGeometry& geometry, float windowX, float windowY, float& surfaceX,
                     float& surfaceY);

}  // namespace host
