// A property tween by name: the target node implements ActionTweenDelegate
// and receives the value for the key every frame, from `from` at the start to
// exactly `to` at the end (a scroll view animates its "zoomScale" this way).
#pragma once

#include <string>

#include "engine/actions/ActionInterval.h"

namespace engine {

class ActionTweenDelegate {
public:
    virtual ~ActionTweenDelegate() = default;
    virtual void updateTweenAction(float value, const std::string& key) = 0;
};

// On a node that is not an ActionTweenDelegate it logs once and runs as a
// delay.
class ActionTween : public ActionInterval {
public:
    static RefPtr<ActionTween> create(float duration, const std::string& key, float from, float to);
    ActionTween(float duration, std::string key, float from, float to)
        : ActionInterval(duration), key_(std::move(key)), from_(from), to_(to) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    void forgetTarget() override;
    RefPtr<Action> clone() const override;
    const std::string& getKey() const { return key_; }

private:
    std::string key_;
    float from_;
    float to_;
    ActionTweenDelegate* delegate_ = nullptr;
};

}  // namespace engine
