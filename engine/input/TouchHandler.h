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
};

}  // namespace engine
