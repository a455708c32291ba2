// Eases: an inner action run on a bent time line. The curves are plain
// functions of the progress t (0 at the start, 1 at the end) so they can be
// checked on their own; each maps 0 to exactly 0 and 1 to exactly 1.
//
//   in      t^rate                    (rate > 1: slow start)
//   out     t^(1/rate)                (rate > 1: slow end)
//   in-out  in over the first half, out over the second, meeting at 0.5
//   back-out  overshoots the end by about 10 % and settles back
//
// A rate that is not above zero would flatten the curve into a jump; it is
// refused with a log line and the ease runs linearly.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

float easeInCurve(float t, float rate);
float easeOutCurve(float t, float rate);
float easeInOutCurve(float t, float rate);
float easeBackOutCurve(float t);

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    void forgetTarget() override;
    ActionInterval* getInnerAction() const { return inner_.get(); }
    virtual float curve(float t) const = 0;

protected:
    explicit ActionEase(RefPtr<ActionInterval> inner);

    RefPtr<ActionInterval> inner_;
};

// Base of the eases with a rate.
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return rate_; }

protected:
    EaseRateAction(RefPtr<ActionInterval> inner, float rate);

    float rate_;
};

// An ease with a rate on one of the three curves above (ActionEase.cpp
// makes these three; there is no other).
template <float (*Curve)(float, float)>
class RateEase : public EaseRateAction {
public:
    // Null inner: null.
    static RefPtr<RateEase> create(RefPtr<ActionInterval> inner, float rate);
    RateEase(RefPtr<ActionInterval> inner, float rate) : EaseRateAction(std::move(inner), rate) {}
    float curve(float t) const override { return Curve(t, rate_); }
    RefPtr<Action> clone() const override;
};

extern template class RateEase<easeInCurve>;
extern template class RateEase<easeOutCurve>;
extern template class RateEase<easeInOutCurve>;
using EaseIn = RateEase<easeInCurve>;
using EaseOut = RateEase<easeOutCurve>;
using EaseInOut = RateEase<easeInOutCurve>;

class EaseBackOut : public ActionEase {
public:
    // Null inner: null.
    static RefPtr<EaseBackOut> create(RefPtr<ActionInterval> inner);
    explicit EaseBackOut(RefPtr<ActionInterval> inner) : ActionEase(std::move(inner)) {}
    float curve(float t) const override { return easeBackOutCurve(t); }
    RefPtr<Action> clone() const override;
};

}  // namespace engine
