// A targeted touch handler: it is asked about each new touch and, if it
// claims it, follows that touch until it ends.
#pragma once

namespace engine {

class Touch;

class TouchHandler {
public:
    virtual ~TouchHandler() = default;
    // Return true to claim the touch.
    virtual bool onTouchBegan(Touch*) { return false; }
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
    // Asked right after this handler claimed a touch: true keeps the touch
    // from the handlers of later priorities, while those at this handler's
    // own priority (registered after it, such as a layer's own list) still
    // see it. Lets a layer keep the touches of its area from what lies
    // beneath without deciding that once for all its touches.
    virtual bool keepsFromLaterPriorities(Touch*) { return false; }
    // True when all this handler's callbacks change on screen goes through
    // node setters, textures and render targets, which mark their own
    // changes: an event for it then asks for a frame without counting the
    // whole stage as changed (a stroke keeps its known place).
    virtual bool marksItsOwnChanges() const { return false; }
};

}  // namespace engine
