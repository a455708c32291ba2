// ActionTween: hands interpolated values to the target's tween delegate.
#include "engine/actions/ActionTween.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// Feeds a changing number, labelled with a key, to a node that accepts such values. Starting looks
// up the delegate interface on the node, and each update() passes it the interpolated value.
// stop() and forgetTarget() drop that pointer, so later updates do nothing.
RefPtr<ActionTween> ActionTween::create(float duration, const std::string& key, float from, float to) {
    return makeRef<ActionTween>(duration, key, from, to);
}

void ActionTween::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The result is null for a null target as well; only a real node of the wrong type is logged.
    delegate_ = dynamic_cast<ActionTweenDelegate*>(target);
    if (target && !delegate_) logDebug("Actions", "ActionTween \"%s\": the node takes no tweens", key_.c_str());
}

void ActionTween::update(float t) {
    if (delegate_) delegate_->updateTweenAction(lerpExact(from_, to_, t), key_);
}

void ActionTween::stop() {
    delegate_ = nullptr;
    ActionInterval::stop();
}

void ActionTween::forgetTarget() {
    delegate_ = nullptr;
    ActionInterval::forgetTarget();
}

RefPtr<Action> ActionTween::clone() const { return makeRef<ActionTween>(duration_, key_, from_, to_); }

}  // namespace engine
