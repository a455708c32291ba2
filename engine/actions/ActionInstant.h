// Actions that happen at one moment: show, hide, remove the node, and
// call-backs. Run on their own they act in the next frame's action step; as
// a step of a sequence they act when the sequence reaches them. Each acts
// once per start, however often a composite updates it.
#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return fired_; }

protected:
    ActionInstant() : FiniteTimeAction(0.f) {}
    // The moment itself; the target is set.
    virtual void execute() = 0;

private:
    bool fired_ = false;
};

class Show : public ActionInstant {
public:
    static RefPtr<Show> create();
    RefPtr<Action> clone() const override;

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();
    RefPtr<Action> clone() const override;

protected:
    void execute() override;
};

// Takes the target out of its parent (with clean-up by default, which also
// stops the target's actions, this one included).
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create(bool cleanup = true);
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    RefPtr<Action> clone() const override;

protected:
    void execute() override;

private:
    bool cleanup_;
};

// Calls a function without arguments.
class CallFunc : public ActionInstant {
public:
    using Function = std::function<void()>;
    static RefPtr<CallFunc> create(Function f);
    explicit CallFunc(Function f) : function_(std::move(f)) {}
    RefPtr<Action> clone() const override;

protected:
    void execute() override;

private:
    Function function_;
};

// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    using Function = std::function<void(Node*)>;
    static RefPtr<CallFuncN> create(Function f);
    explicit CallFuncN(Function f) : function_(std::move(f)) {}
    RefPtr<Action> clone() const override;

protected:
    void execute() override;

private:
    Function function_;
};

// Calls a function with an object that the action keeps a reference to for
// as long as the action lives (copies share the object).
class CallFuncO : public ActionInstant {
public:
    using Function = std::function<void(Ref*)>;
    static RefPtr<CallFuncO> create(Function f, RefPtr<Ref> object);
    CallFuncO(Function f, RefPtr<Ref> object) : function_(std::move(f)), object_(std::move(object)) {}
    RefPtr<Action> clone() const override;
    Ref* getObject() const { return object_.get(); }

protected:
    void execute() override;

private:
    Function function_;
    RefPtr<Ref> object_;
};

}  // namespace engine
