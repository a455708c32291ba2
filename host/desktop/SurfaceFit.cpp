// Surface choice and letterboxing for the windowed host.
#include "host/desktop/SurfaceFit.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

// The layouts' aspects as width : height.
struct Aspect {
    int w, h;
};
// Width steps of 9 or 3 pixels; the minimum width of 270 divides by both, giving smallest surfaces
// of 270x480 and 270x360.
constexpr Aspect kPhone{9, 16};
constexpr Aspect kTablet{3, 4};

}  // namespace

// A 1280x720 drawable has a ratio of 0.56, so it takes 3:4: the smaller of 426 and 180 steps is
// 180, which makes 540x720.
SurfaceSize chooseAppSurface(int drawableWidth, int drawableHeight) {
    // At least 1 each, so a zero size cannot divide by zero below.
    const int dw = std::max(drawableWidth, 1), dh = std::max(drawableHeight, 1);
    // The app itself calls a screen taller than 3:2 a phone.
    const Aspect a = static_cast<double>(dh) / dw > 1.5 ? kPhone : kTablet;
    // Whole aspect steps, so the surface has the layout's aspect exactly.
    const int steps = std::max(std::min(dw / a.w, dh / a.h), (kMinSurfaceWidth + a.w - 1) / a.w);
    return SurfaceSize{steps * a.w, steps * a.h};
}

FitRect fitInside(const SurfaceSize& surface, int drawableWidth, int drawableHeight) {
    // The empty rectangle is also the sign by which windowToSurface knows there is no picture.
    if (surface.width <= 0 || surface.height <= 0 || drawableWidth <= 0 || drawableHeight <= 0) return {};
    const double scale = std::min(static_cast<double>(drawableWidth) / surface.width,
                                  static_cast<double>(drawableHeight) / surface.height);
    FitRect r;
    // The clamp keeps rounding from making the picture larger than the drawable.
    r.width = std::min(drawableWidth, static_cast<int>(std::lround(surface.width * scale)));
    r.height = std::min(drawableHeight, static_cast<int>(std::lround(surface.height * scale)));
    // An odd leftover pixel goes to the right margin, and likewise to the bottom one.
    r.x = (drawableWidth - r.width) / 2;
    r.y = (drawableHeight - r.height) / 2;
    return r;
}

bool windowToSurface(const WindowGeometry& g, float windowX, float windowY, float& surfaceX, float& surfaceY) {
    const FitRect r = fitInside(g.surface, g.drawableWidth, g.drawableHeight);
    if (r.width <= 0 || r.height <= 0 || g.windowWidth <= 0 || g.windowHeight <= 0) {
        surfaceX = surfaceY = 0;
        return false;
    }
    // Window units become drawable pixels first, because the fit rectangle is in pixels. In a
    // 640x360 window with a 1280x720 drawable and a 540x720 surface, x 320 becomes pixel 640; less
    // the margin of 370 that is 270, the surface's middle.
    const float px = windowX * g.drawableWidth / g.windowWidth;
    const float py = windowY * g.drawableHeight / g.windowHeight;
    surfaceX = (px - r.x) * g.surface.width / r.width;
    surfaceY = (py - r.y) * g.surface.height / r.height;
    // The far edges are outside: on a surface 540 wide, x 540 is already margin.
    return surfaceX >= 0 && surfaceY >= 0 && surfaceX < g.surface.width && surfaceY < g.surface.height;
}

}  // namespace host
