// ActionInterval: elapsed time and progress; DelayTime.
#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns frame times into a progress value that ends at exactly 1 and hands it to update().
void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

bool ActionInterval::isDone() const { return elapsed_ >= static_cast<double>(duration_) - kTimeEpsilon; }

void ActionInterval::step(float dt) {
    if (dt > 0.f) elapsed_ += dt;
    // Testing isDone() first keeps a zero duration away from the division: it gives 1 on the first
    // step.
    float t = isDone() ? 1.f : static_cast<float>(elapsed_ / duration_);
    update(t);
}

RefPtr<DelayTime> DelayTime::create(float seconds) { return makeRef<DelayTime>(seconds); }

RefPtr<Action> DelayTime::clone() const { return makeRef<DelayTime>(duration_); }

}  // namespace engine
