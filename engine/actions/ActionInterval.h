// Actions that run over a duration, and the plain delay.
//
// Timing: every step adds that frame's dt to the elapsed time, from the
// first frame on, so a one-second action stepped at 0.25 s ends on the
// fourth frame; the frame that passes the end shows the exact end value.
// Elapsed time is kept in double precision, and an elapsed time within
// kTimeEpsilon of the end counts as the end, so sixty steps of 1/60 s end a
// one-second action on frame 60 even when the sum rounds just short.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

constexpr double kTimeEpsilon = 1e-6;

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    // Seconds since the start; may exceed the duration in the last step.
    double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    double elapsed_ = 0.0;
};

// Waits; as a step of a sequence it spaces the others out.
class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float seconds);
    explicit DelayTime(float seconds) : ActionInterval(seconds) {}

    void update(float) override {}
    RefPtr<Action> clone() const override;
};

// A fresh copy of an action with its own type (clone() answers the base).
template <class T>
RefPtr<T> cloneAction(const T& action) {
    return RefPtr<T>(static_cast<T*>(action.clone().get()));
}

// Interpolation that lands exactly on the end value at t == 1.
inline float lerpExact(float from, float to, float t) { return t == 1.f ? to : from + (to - from) * t; }

}  // namespace engine
