// Frame animation: a sprite shows a list of pictures one after another, each
// for the same time. At the end it shows the last picture, or the one it
// showed before the animation when restoreOriginalFrame is set (also when
// the animation is stopped early).
#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Sprite;

class Animation : public Ref {
public:
    // Null frames are left out.
    static RefPtr<Animation> create(std::vector<RefPtr<SpriteFrame>> frames, float delayPerFrame,
                                    bool restoreOriginalFrame = false);
    Animation(std::vector<RefPtr<SpriteFrame>> frames, float delayPerFrame, bool restoreOriginalFrame);

    void addSpriteFrame(RefPtr<SpriteFrame> frame);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerFrame() const { return delay_; }
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }
    bool getRestoreOriginalFrame() const { return restore_; }
    void setRestoreOriginalFrame(bool on) { restore_ = on; }

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_;
    bool restore_;
};

// Only sprites can run it; on another node it logs and runs as a delay. The
// animation is read when the action is made: frames added later count for
// the next Animate made from it.
class Animate : public ActionInterval {
public:
    // Null animation: null.
    static RefPtr<Animate> create(RefPtr<Animation> animation);
    explicit Animate(RefPtr<Animation> animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    void forgetTarget() override;
    RefPtr<Action> clone() const override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    RefPtr<Animation> animation_;
    std::vector<RefPtr<SpriteFrame>> frames_;
    bool restore_;
    Sprite* sprite_ = nullptr;
    RefPtr<SpriteFrame> original_;
    int shown_ = -1;  // index of the frame on the sprite, -1 before the first
};

}  // namespace engine
