// The base of every action: something that changes a node over time once the
// action manager runs it on that node (its target).
//
// Life of an action: startWithTarget(node) when it is run (or reached inside
// a composite), then step(dt) once a frame until isDone(), then stop(). An
// action that is stopped early gets stop() too. stop() forgets the target,
// so a finished action may be run again; an action that is running refuses a
// second target. clone() gives a fresh, unstarted copy.
//
// update(t) takes the progress t of the action, 0 at its start and 1 at its
// end. Eases may hand values a little outside [0, 1] (back-out overshoots);
// every action copes with them, and t == 1 always lands on the exact end
// value.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    ~Action() override;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) = 0;
    virtual void update(float t) = 0;
    virtual bool isDone() const = 0;
    virtual RefPtr<Action> clone() const = 0;

    // The node the action is running on; null when it is not running.
    Node* getTarget() const { return target_; }
    bool isRunning() const { return target_ != nullptr; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // The target is going away: drop it without touching it (no stop()).
    virtual void forgetTarget();

protected:
    Action() = default;

    // Changes on every start, stop and forgetTarget: a composite compares it
    // around a call into a step to see whether that step stopped (or even
    // restarted) the composite itself.
    unsigned getRunId() const { return runId_; }

    Node* target_ = nullptr;

private:
    int tag_ = INVALID_TAG;
    unsigned runId_ = 0;
};

// An action that ends after a known duration in seconds (0 for instants).
// Only these can be steps of a sequence, a spawn or a repeat.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration > 0.f ? duration : 0.f) {}

    float duration_;
};

}  // namespace engine
