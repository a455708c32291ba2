// Actions made of other actions: one after another (Sequence), together
// (Spawn), n times (Repeat) and without end (RepeatForever). They nest to
// any depth.
//
// Time is shared out exactly: a step that ends inside a frame hands the rest
// of that frame to the steps after it, so a sequence of two 0.5 s moves
// stepped at 0.3 s is 0.1 s into its second move after two frames. Every
// step that ends gets update(1) and stop() before the next one starts, so
// end values are exact and call-backs fire in order, even when one coarse
// frame passes several steps. Eased time that falls back (back-out) moves
// within the current step only; a sequence never goes back to a step it has
// left.
//
// A step may stop the whole action from inside (a call-back that stops the
// node's actions, a remove-self with clean-up): the composite then returns
// at once and starts nothing more.
#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Children of a sequence or spawn and their state.
class ActionGroup : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void forgetTarget() override;
    size_t getStepCount() const { return steps_.size(); }

protected:
    enum class State { Waiting, Running, Stopped };
    ActionGroup(std::vector<RefPtr<FiniteTimeAction>> steps, float duration);
    static float sumOf(const std::vector<RefPtr<FiniteTimeAction>>& steps);
    static float maxOf(const std::vector<RefPtr<FiniteTimeAction>>& steps);
    // Drops null steps (with a log line).
    static std::vector<RefPtr<FiniteTimeAction>> valid(std::vector<RefPtr<FiniteTimeAction>> steps,
                                                       const char* who);
    std::vector<RefPtr<FiniteTimeAction>> cloneSteps() const;
    // Start step i if it waits; false when the group was stopped meanwhile.
    bool enter(size_t i);
    // update(t) on step i; false when the group was stopped meanwhile.
    bool advance(size_t i, float t);
    // Finish step i: update(1) then stop(); false when the group was stopped.
    bool finish(size_t i);

    std::vector<RefPtr<FiniteTimeAction>> steps_;
    std::vector<State> states_;
};

class Sequence : public ActionGroup {
public:
    // Null steps are left out; an empty sequence does nothing and ends at once.
    static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> steps);
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> steps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    std::vector<double> ends_;  // end time of each step
    size_t current_ = 0;
};

// All steps start together; it lasts as long as its longest step. A shorter
// step is finished (and stopped) when its own time is up.
class Spawn : public ActionGroup {
public:
    static RefPtr<Spawn> create(std::vector<RefPtr<FiniteTimeAction>> steps);
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> steps);
    void update(float t) override;
    RefPtr<Action> clone() const override;
};

// Runs the inner action the given number of times (0: nothing), restarting it
// from the node's values at the end of each round.
class Repeat : public ActionInterval {
public:
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> inner, unsigned times);
    Repeat(RefPtr<FiniteTimeAction> inner, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    void forgetTarget() override;
    RefPtr<Action> clone() const override;
    unsigned getTimes() const { return times_; }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned round_ = 0;
    bool innerRunning_ = false;
};

// Runs the inner action again and again until it is stopped. Time left over
// at the end of a round goes into the next one. At most kMaxRoundsPerStep
// rounds end in one frame (a huge dt skips the rest), and a round of zero
// duration runs once a frame, so nothing can hold the frame up.
class RepeatForever : public Action {
public:
    static constexpr int kMaxRoundsPerStep = 100;

    // Null inner: null.
    static RefPtr<RepeatForever> create(RefPtr<ActionInterval> inner);
    explicit RepeatForever(RefPtr<ActionInterval> inner) : inner_(std::move(inner)) {}
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float) override {}
    bool isDone() const override { return false; }
    void stop() override;
    void forgetTarget() override;
    RefPtr<Action> clone() const override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
