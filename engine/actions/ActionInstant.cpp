// Instant actions: visibility, removal and call-backs.
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

// Performs one effect on the target node, at most once per start. Starting clears the fired flag;
// step() or a composite then calls update(), which ignores its progress value, sets the flag and
// calls the subclass's execute(). isDone() reads the same flag, so the action is finished once it
// has fired. Copies are built from the settings alone and start unfired.
void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    fired_ = false;
}

// The frame time is ignored, so even a step of zero seconds fires the action.
void ActionInstant::step(float) { update(1.f); }

void ActionInstant::update(float) {
    // Without a target the flag stays clear, so isDone() does not report an effect that never ran.
    if (fired_ || !target_) return;
    // Marked first: the call-back may run this very action again.
    fired_ = true;
    execute();
}

RefPtr<Show> Show::create() { return makeRef<Show>(); }
RefPtr<Action> Show::clone() const { return makeRef<Show>(); }
void Show::execute() { target_->setVisible(true); }

RefPtr<Hide> Hide::create() { return makeRef<Hide>(); }
RefPtr<Action> Hide::clone() const { return makeRef<Hide>(); }
void Hide::execute() { target_->setVisible(false); }

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) { return makeRef<RemoveSelf>(cleanup); }
RefPtr<Action> RemoveSelf::clone() const { return makeRef<RemoveSelf>(cleanup_); }
void RemoveSelf::execute() { target_->removeFromParent(cleanup_); }

RefPtr<CallFunc> CallFunc::create(Function f) { return makeRef<CallFunc>(std::move(f)); }
RefPtr<Action> CallFunc::clone() const { return makeRef<CallFunc>(function_); }
void CallFunc::execute() {
    // An empty function is skipped, yet the action still counts as fired.
    if (function_) function_();
}

RefPtr<CallFuncN> CallFuncN::create(Function f) { return makeRef<CallFuncN>(std::move(f)); }
RefPtr<Action> CallFuncN::clone() const { return makeRef<CallFuncN>(function_); }
void CallFuncN::execute() {
    if (function_) function_(target_);
}

RefPtr<CallFuncO> CallFuncO::create(Function f, RefPtr<Ref> object) {
    return makeRef<CallFuncO>(std::move(f), std::move(object));
}
RefPtr<Action> CallFuncO::clone() const { return makeRef<CallFuncO>(function_, object_); }
void CallFuncO::execute() {
    // Held for the call too: the call-back may drop the last other owner.
    RefPtr<Ref> keep = object_;
    if (function_) function_(keep.get());
}

}  // namespace engine

