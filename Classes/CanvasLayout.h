// The colouring scene's screen geometry as pure numbers: the layout class of
// a window, the canvas node's scale, anchor and position, and the travel of
// the wiper knob. Kept free of GL so every window size can be checked.
#pragma once

#include "engine/base/Geometry.h"

struct CanvasLayout {
    // Pages are drawn for this size; the chrome for a design width of 1536.
    static constexpr float kPageWidth = 768.f;
    static constexpr float kPageHeight = 1024.f;
    static constexpr float kDesignWidth = 1536.f;

    bool phone = true;        // H / W > 1.50001
    bool exactThreeByTwo = false;
    float uiScale = 1.f;      // u = W / 1536
    float designHeight = 0.f; // D = H / u
    float canvasScale = 1.f;
    engine::Vec2 canvasAnchor;
    engine::Vec2 canvasPosition;
    // Knob travel along x (phone) or y (tablet), design units.
    float wiperMin = 0.f;
    float wiperMax = 0.f;

    static CanvasLayout forWindow(float width, float height);

    // The knob coordinate clamped into the travel.
    float clampWiper(float k) const;
    // Fraction of the page the knob coordinate stands for (0 at min).
    float wiperFraction(float k) const;
};
