// Fingers for UI tests and benchmarks, sent through the host's touch entries
// as a device would, so the touch dispatcher routes them by priority and
// swallowing exactly as in the running app. Coordinates are points with the
// origin at the bottom left (world space); the window must have a point per
// pixel. By default every event is followed by one frame, as on a device;
// `eventsOnly()` leaves the frames to the caller (a test that looks at what
// a burst of events queued before a frame drains it, or a benchmark that
// times that frame alone).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/director/Director.h"
#include "engine/director/HostEntries.h"

namespace testsupport {

class TouchDriver {
public:
    // A window height of 0 reads the director's frame height at each event,
    // for tests that change the window size.
    explicit TouchDriver(float windowHeight = 0, float dt = 1.f / 60) : height_(windowHeight), dt_(dt) {}

    // The same fingers without the frame after each event.
    TouchDriver eventsOnly() const {
        TouchDriver d = *this;
        d.framePerEvent_ = false;
        return d;
    }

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

    void down(const engine::Vec2& p, int id = 1) const { down(p.x, p.y, id); }
    void move(const engine::Vec2& p, int id = 1) const { move(p.x, p.y, id); }
    void up(const engine::Vec2& p, int id = 1) const { up(p.x, p.y, id); }
    void cancel(const engine::Vec2& p, int id = 1) const { cancel(p.x, p.y, id); }
    void tap(const engine::Vec2& p, int id = 1) const { tap(p.x, p.y, id); }

    void frames(int n) const {
        for (int i = 0; i < n; ++i) engine::hostFrame(dt_);
    }

private:
    void send(void (*entry)(int, const int*, const float*, const float*), float x, float y, int id) const {
        const float h = height_ > 0 ? height_ : engine::Director::getInstance()->getFrameSize().height;
        float wx = x, wy = h - y;
        entry(1, &id, &wx, &wy);
        if (framePerEvent_) engine::hostFrame(dt_);
    }

    float height_;
    float dt_;
    bool framePerEvent_ = true;
};

}  // namespace testsupport
