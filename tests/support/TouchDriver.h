// Fingers for UI tests, sent through the host's touch entries as a device
// would and followed by one frame each, so handlers see exactly what the
// running app sees. Coordinates are points with the origin at the bottom
// left; the window must be as tall as `windowHeight` with a point per pixel.
#pragma once

#include "engine/director/HostEntries.h"

namespace testsupport {

class TouchDriver {
public:
    explicit TouchDriver(float windowHeight, float dt = 1.f / 60) : height_(windowHeight), dt_(dt) {}

    void down(float x, float y, int id = 1) const { send(engine::hostTouchesBegan, x, y, id); }
    void move(float x, float y, int id = 1) const { send(engine::hostTouchesMoved, x, y, id); }
    void up(float x, float y, int id = 1) const { send(engine::hostTouchesEnded, x, y, id); }
    void cancel(float x, float y, int id = 1) const { send(engine::hostTouchesCancelled, x, y, id); }
    void tap(float x, float y, int id = 1) const {
        down(x, y, id);
        up(x, y, id);
    }
    // Down at the start, `steps` moves along the line, up at the end.
    void drag(float x0, float y0, float x1, float y1, int steps = 10, int id = 1) const {
        down(x0, y0, id);
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / steps;
            move(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, id);
        }
        up(x1, y1, id);
    }
    void frames(int n) const {
        for (int i = 0; i < n; ++i) engine::hostFrame(dt_);
    }

private:
    void send(void (*entry)(int, const int*, const float*, const float*), float x, float y, int id) const {
        float wx = x, wy = height_ - y;
        entry(1, &id, &wx, &wy);
        engine::hostFrame(dt_);
    }

    float height_;
    float dt_;
};

}  // namespace testsupport
