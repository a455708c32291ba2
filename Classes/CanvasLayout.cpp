// Layout class, canvas placement and wiper travel for one window size.
#include "CanvasLayout.h"

#include <algorithm>
#include <cmath>

// Derives a window's layout class, canvas placement and wiper range from its size, replacing
// non-positive sides with 1. Taller than 3:2 means phone; the small tolerance keeps exact 3:2 out
// of that class. The other methods map a wiper position into the stored range.
CanvasLayout CanvasLayout::forWindow(float width, float height) {
    CanvasLayout l;
    const float W = width > 0 ? width : 1.f;
    const float H = height > 0 ? height : 1.f;
    const float aspect = H / W;
    l.phone = aspect > 1.50001f;
    l.exactThreeByTwo = std::fabs(aspect - 1.5f) <= 0.00001f;
    l.uiScale = W / kDesignWidth;
    l.designHeight = H / l.uiScale;

    if (l.phone) {
        l.canvasScale = std::min(W / kPageWidth * 0.95703125f, (H - W / kPageWidth * 331.f) / kPageHeight);
        l.canvasAnchor = engine::Vec2(0.5f, 1.f);
        l.canvasPosition = engine::Vec2(W / 2, H - W / kPageWidth * 190.f);
        l.wiperMin = 105.f;
        l.wiperMax = 1433.f;
    } else {
        l.canvasScale = std::min(W / kPageWidth, H / kPageHeight) * 0.869140625f;
        l.canvasAnchor = engine::Vec2(0.f, 1.f);
        l.canvasPosition = engine::Vec2((W * 1335.f / kDesignWidth - l.canvasScale * kPageWidth) / 2, H);
        if (l.exactThreeByTwo) {
            l.wiperMin = 847.f;
            l.wiperMax = 1614.f;
        } else {
            // A design height of 2048 gives 2048 - 630 - 886 + 45 = 577, and a maximum of 577 +
            // 796 = 1373.
            l.wiperMin = l.designHeight - 630.f - 886.f + 45.f;
            l.wiperMax = l.wiperMin + 886.f - 90.f;
        }
    }
    return l;
}

float CanvasLayout::clampWiper(float k) const { return std::max(wiperMin, std::min(wiperMax, k)); }

// On a phone, 769 gives (769 - 105) / 1328 = 0.5. An empty range gives 0 instead of dividing by
// zero.
float CanvasLayout::wiperFraction(float k) const {
    const float span = wiperMax - wiperMin;
    return span > 0 ? (clampWiper(k) - wiperMin) / span : 0.f;
}
