// Ease curves and the actions that apply them.
#include "engine/actions/ActionEase.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

// How far back-out overshoots: the customary constant, about 10 % past the
// end at its peak.
constexpr float kBackOvershoot = 1.70158f;

// The test is written so that NaN fails it too and falls back to 1, which leaves the power curves
// as straight lines.
float usableRate(float rate) {
    if (rate > 0.f) return rate;
    logDebug("Actions", "ease: rate %g is not above zero, running linearly", rate);
    return 1.f;
}

}  // namespace

// The ends skip pow() and come back unchanged. With rate 2, t = 0.5 gives 0.25.
float easeInCurve(float t, float rate) {
    if (t == 0.f || t == 1.f) return t;
    return std::pow(t, rate);
}

float easeOutCurve(float t, float rate) {
    if (t == 0.f || t == 1.f) return t;
    return std::pow(t, 1.f / rate);
}

// Both halves are the same curve, the second one mirrored. With rate 2, t = 0.25 gives 0.125 and t
// = 0.75 gives 0.875; at t = 0.5 the second branch gives 0.5, so there is no jump.
float easeInOutCurve(float t, float rate) {
    if (t == 0.f || t == 1.f) return t;
    float u = t * 2.f;
    if (u < 1.f) return 0.5f * std::pow(u, rate);
    return 1.f - 0.5f * std::pow(2.f - u, rate);
}

float easeBackOutCurve(float t) {
    if (t == 0.f || t == 1.f) return t;
    // u runs from -1 to 0, which turns the cubic round to settle at the end. At t = 0.5 the result
    // is already about 1.088.
    float u = t - 1.f;
    return u * u * ((kBackOvershoot + 1.f) * u + kBackOvershoot) + 1.f;
}

// --- the actions ----------------------------------------------------------------

ActionEase::ActionEase(RefPtr<ActionInterval> inner)
    : ActionInterval(inner ? inner->getDuration() : 0.f), inner_(std::move(inner)) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

// The inner action is driven only through update(), never step(), so the ease alone keeps the time
// and the inner action just receives bent progress, which may lie above 1.
void ActionEase::update(float t) {
    if (inner_ && target_) inner_->update(curve(t));
}

void ActionEase::stop() {
    // The inner action may have been stopped on its own already, and then gets no second stop().
    if (inner_ && inner_->isRunning()) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::forgetTarget() {
    if (inner_) inner_->forgetTarget();
    ActionInterval::forgetTarget();
}

EaseRateAction::EaseRateAction(RefPtr<ActionInterval> inner, float rate)
    : ActionEase(std::move(inner)), rate_(usableRate(rate)) {}

namespace {

// The null check sits here, before construction, because the constructors themselves accept a null
// inner action and would give an ease of zero duration.
template <class E, class... Args>
RefPtr<E> makeEase(RefPtr<ActionInterval> inner, Args... args) {
    if (!inner) {
        logDebug("Actions", "ease: no inner action");
        return nullptr;
    }
    return makeRef<E>(std::move(inner), args...);
}

RefPtr<ActionInterval> copyOf(const RefPtr<ActionInterval>& inner) {
    return inner ? cloneAction(*inner) : nullptr;
}

}  // namespace

template <float (*Curve)(float, float)>
RefPtr<RateEase<Curve>> RateEase<Curve>::create(RefPtr<ActionInterval> inner, float rate) {
    return makeEase<RateEase>(std::move(inner), rate);
}
template <float (*Curve)(float, float)>
RefPtr<Action> RateEase<Curve>::clone() const {
    // rate_ has already been through usableRate(), so copying an ease with a refused rate logs
    // nothing more.
    return makeRef<RateEase>(copyOf(inner_), rate_);
}

// The bodies of create() and clone() are visible only in this file, so each curve used elsewhere
// needs its instantiation here, matching the extern declarations in the header.
template class RateEase<easeInCurve>;
template class RateEase<easeOutCurve>;
template class RateEase<easeInOutCurve>;

RefPtr<EaseBackOut> EaseBackOut::create(RefPtr<ActionInterval> inner) { return makeEase<EaseBackOut>(std::move(inner)); }
RefPtr<Action> EaseBackOut::clone() const { return makeRef<EaseBackOut>(copyOf(inner_)); }

}  // namespace engine
