// Sequence, Spawn, Repeat and RepeatForever: sharing time out among steps.
#include "engine/actions/ActionComposite.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

// --- group ----------------------------------------------------------------------

ActionGroup::ActionGroup(std::vector<RefPtr<FiniteTimeAction>> steps, float duration)
    : ActionInterval(duration), steps_(std::move(steps)), states_(steps_.size(), State::Waiting) {}

std::vector<RefPtr<FiniteTimeAction>> ActionGroup::valid(std::vector<RefPtr<FiniteTimeAction>> steps,
                                                         const char* who) {
    size_t before = steps.size();
    // The list is cleaned before the constructor sizes states_ from it, so the loops over steps_
    // need no null check.
    steps.erase(std::remove(steps.begin(), steps.end(), nullptr), steps.end());
    if (steps.size() != before) logDebug("Actions", "%s: %zu null step(s) left out", who, before - steps.size());
    return steps;
}

float ActionGroup::sumOf(const std::vector<RefPtr<FiniteTimeAction>>& steps) {
    // Summed in double and narrowed once, so a long list doesn't gather float rounding at each
    // addition.
    double sum = 0.0;
    for (const auto& s : steps) sum += s->getDuration();
    return static_cast<float>(sum);
}

float ActionGroup::maxOf(const std::vector<RefPtr<FiniteTimeAction>>& steps) {
    float longest = 0.f;
    for (const auto& s : steps) longest = std::max(longest, s->getDuration());
    return longest;
}

std::vector<RefPtr<FiniteTimeAction>> ActionGroup::cloneSteps() const {
    std::vector<RefPtr<FiniteTimeAction>> copies;
    copies.reserve(steps_.size());
    for (const auto& s : steps_) copies.push_back(cloneAction(*s));
    return copies;
}

void ActionGroup::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(states_.begin(), states_.end(), State::Waiting);
}

// Only running steps are stopped: a waiting one was never started, and a finished one has had its
// stop(). The state changes before the call, so if the step stops this group again from inside,
// the nested call passes over it.
void ActionGroup::stop() {
    for (size_t i = 0; i < steps_.size(); ++i) {
        if (states_[i] != State::Running) continue;
        states_[i] = State::Stopped;
        steps_[i]->stop();
    }
    ActionInterval::stop();
}

void ActionGroup::forgetTarget() {
    for (size_t i = 0; i < steps_.size(); ++i) {
        if (states_[i] == State::Running) steps_[i]->forgetTarget();
        // Steps that were still waiting are marked too, so nothing can be entered until the next
        // startWithTarget() resets the states.
        states_[i] = State::Stopped;
    }
    ActionInterval::forgetTarget();
}

// A step that is already running or stopped also gives true, so the callers check for Stopped
// themselves. The state is set before the step starts, so a stop() of the group made from inside
// that start reaches the step as well. The run id is compared instead of target_, because a group
// that was stopped and restarted has a target again.
bool ActionGroup::enter(size_t i) {
    if (states_[i] != State::Waiting) return true;
    unsigned id = getRunId();
    states_[i] = State::Running;
    steps_[i]->startWithTarget(target_);
    return id == getRunId();
}

bool ActionGroup::advance(size_t i, float t) {
    unsigned id = getRunId();
    steps_[i]->update(t);
    return id == getRunId();
}

// Entering first means that a step passed over whole in one coarse frame still gets its start,
// update(1) and stop(), in that order.
bool ActionGroup::finish(size_t i) {
    if (!enter(i) || !advance(i, 1.f)) return false;
    states_[i] = State::Stopped;
    unsigned id = getRunId();
    steps_[i]->stop();
    return id == getRunId();
}

// --- sequence ----------------------------------------------------------------------

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> steps) {
    return makeRef<Sequence>(std::move(steps));
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> steps)
    : ActionGroup(valid(std::move(steps), "Sequence"), 0.f) {
    // The duration can only be set here, after the base has taken the list without its nulls.
    // Steps of 0.5, 0 and 0.5 s give the end times 0.5, 0.5 and 1.0.
    duration_ = sumOf(steps_);
    double end = 0.0;
    for (const auto& s : steps_) {
        end += s->getDuration();
        ends_.push_back(end);
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionGroup::startWithTarget(target);
    current_ = 0;
}

void Sequence::update(float t) {
    if (steps_.empty() || !target_) return;
    const size_t last = steps_.size() - 1;
    // Only the lower side is clamped. Progress above 1 goes through to the last step: with two 0.5
    // s steps, t = 1.1 gives time 1.1 and a local progress of (1.1 - 0.5) / 0.5 = 1.2.
    double time = std::max(0.0, static_cast<double>(t) * duration_);
    // At the end every step but the last is over, whatever the rounding of
    // a long sum of durations says.
    while (current_ < last && (t >= 1.f || time >= ends_[current_] - kTimeEpsilon)) {
        // On false, current_ must be left alone, since a restart from inside the step has already
        // set it back to 0.
        if (!finish(current_)) return;
        ++current_;
    }
    // enter() lets a stopped step pass, so this check is what keeps an update from reaching one.
    if (states_[current_] == State::Stopped) return;
    if (!enter(current_)) return;
    double begin = current_ == 0 ? 0.0 : ends_[current_ - 1];
    double d = steps_[current_]->getDuration();
    float local;
    // A step without length has no quotient to take and goes straight to its end. The last step at
    // t = 1 gets exactly 1 instead of a rounded division. It isn't finished here but stays running
    // until stop() ends it.
    if (d <= 0.0 || (current_ == last && t == 1.f)) local = 1.f;
    else local = static_cast<float>((time - begin) / d);
    // Just past a boundary the rounding may leave a hair below zero.
    if (current_ > 0 && local < 0.f) local = 0.f;
    advance(current_, local);
}

RefPtr<Action> Sequence::clone() const { return makeRef<Sequence>(cloneSteps()); }

// --- spawn ---------------------------------------------------------------------------

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<FiniteTimeAction>> steps) { return makeRef<Spawn>(std::move(steps)); }

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> steps) : ActionGroup(valid(std::move(steps), "Spawn"), 0.f) {
    duration_ = maxOf(steps_);
}

// Each step gets progress on its own time line. With steps of 1 s and 0.25 s, t = 0.1 gives them
// 0.1 and 0.4; at t = 0.25 the short one is finished, and it is skipped from then on, even if
// eased time falls back.
void Spawn::update(float t) {
    if (!target_) return;
    double time = std::max(0.0, static_cast<double>(t) * duration_);
    for (size_t i = 0; i < steps_.size(); ++i) {
        if (states_[i] == State::Stopped) continue;
        if (!enter(i)) return;
        double d = steps_[i]->getDuration();
        // In a spawn of zero duration every step takes this branch. A zero-length step in a longer
        // spawn is finished by the next test, so the division below never sees d = 0.
        if (d >= duration_) {
            // As long as the spawn: its progress is the spawn's, overshoot
            // and all; it is stopped with the spawn.
            if (!advance(i, t)) return;
        } else if (t >= 1.f || time >= d - kTimeEpsilon) {
            if (!finish(i)) return;
        } else if (!advance(i, static_cast<float>(time / d))) {
            return;
        }
    }
}

RefPtr<Action> Spawn::clone() const { return makeRef<Spawn>(cloneSteps()); }

// --- repeat ----------------------------------------------------------------------------

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> inner, unsigned times) {
    if (!inner) {
        logDebug("Actions", "Repeat: no inner action");
        return nullptr;
    }
    return makeRef<Repeat>(std::move(inner), times);
}

// The base is initialised before the members, so inner still holds the action when its duration is
// read; the move into inner_ comes after.
Repeat::Repeat(RefPtr<FiniteTimeAction> inner, unsigned times)
    : ActionInterval(inner ? static_cast<float>(static_cast<double>(inner->getDuration()) * times) : 0.f),
      inner_(std::move(inner)),
      times_(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    round_ = 0;
    innerRunning_ = false;
}

// Finishes the rounds that time has passed, then places the current one. An inner action of 0.5 s
// run 3 times lasts 1.5 s; t = 0.8 is 1.2 s, so two rounds end and the third gets (1.2 - 1.0) /
// 0.5 = 0.4.
void Repeat::update(float t) {
    if (!inner_ || times_ == 0 || !target_) return;
    const unsigned id = getRunId();
    auto startRound = [&]() {
        if (!innerRunning_) {
            // Set before the start, so that a stop() of the repeat from inside it is passed on to
            // the inner action.
            innerRunning_ = true;
            inner_->startWithTarget(target_);
        }
        return id == getRunId();
    };
    double d = inner_->getDuration();
    double time = std::max(0.0, static_cast<double>(t) * duration_);
    // The last round is kept out of the loop and stays running until stop(). With an instant inner
    // action all the earlier rounds pass in a single update.
    while (round_ + 1 < times_ && (t >= 1.f || time >= (round_ + 1) * d - kTimeEpsilon)) {
        if (!startRound()) return;
        inner_->update(1.f);
        if (id != getRunId()) return;
        // Cleared before the call, so a nested stop() of the repeat doesn't stop the inner action
        // twice.
        innerRunning_ = false;
        inner_->stop();
        if (id != getRunId()) return;
        ++round_;
    }
    if (!startRound()) return;
    float local;
    if (d <= 0.0 || (round_ + 1 == times_ && t == 1.f)) local = 1.f;
    else local = static_cast<float>((time - round_ * d) / d);
    if (round_ > 0 && local < 0.f) local = 0.f;
    inner_->update(local);
}

void Repeat::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::forgetTarget() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->forgetTarget();
    }
    ActionInterval::forgetTarget();
}

RefPtr<Action> Repeat::clone() const {
    return makeRef<Repeat>(inner_ ? cloneAction(*inner_) : nullptr, times_);
}

// --- repeat forever ------------------------------------------------------------------------

RefPtr<RepeatForever> RepeatForever::create(RefPtr<ActionInterval> inner) {
    if (!inner) {
        logDebug("Actions", "RepeatForever: no inner action");
        return nullptr;
    }
    return makeRef<RepeatForever>(std::move(inner));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

// The run id is checked after each call into the inner action, since any of them may stop or
// restart this action, and the loop would then work on a run that is over.
void RepeatForever::step(float dt) {
    if (!inner_ || !target_) return;
    const unsigned id = getRunId();
    inner_->step(dt);
    if (id != getRunId()) return;
    int rounds = 0;
    while (inner_->isDone()) {
        // Taken before the restart, as it belongs to the round just ended. An inner action of 0.5
        // s with 1.2 s elapsed leaves 0.7 s for the next round.
        double over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        if (id != getRunId()) return;
        inner_->startWithTarget(target_);
        if (id != getRunId()) return;
        // Tested after the restart, so whichever limit ends the loop, the inner action is left
        // started and ready for the next frame.
        if (++rounds >= kMaxRoundsPerStep || inner_->getDuration() <= 0.f || over <= 0.0) break;
        inner_->step(static_cast<float>(over));
        if (id != getRunId()) return;
    }
}

void RepeatForever::stop() {
    // The inner action may already be stopped when this is called from inside its own stop(),
    // hence the check.
    if (inner_ && inner_->isRunning()) inner_->stop();
    Action::stop();
}

void RepeatForever::forgetTarget() {
    if (inner_) inner_->forgetTarget();
    Action::forgetTarget();
}

RefPtr<Action> RepeatForever::clone() const {
    return makeRef<RepeatForever>(inner_ ? cloneAction(*inner_) : nullptr);
}

}  // namespace engine
