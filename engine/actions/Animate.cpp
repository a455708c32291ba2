// Animation (the list of frames) and Animate (showing them in turn).
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Plays a list of pictures on a sprite by mapping progress to a frame index. Animation holds the
// frames and timing; Animate copies the frames when made, finds the sprite at the start and
// changes its picture in update(). With restore set, the picture seen at the start is kept and put
// back at the end or on an early stop.
RefPtr<Animation> Animation::create(std::vector<RefPtr<SpriteFrame>> frames, float delayPerFrame,
                                    bool restoreOriginalFrame) {
    return makeRef<Animation>(std::move(frames), delayPerFrame, restoreOriginalFrame);
}

Animation::Animation(std::vector<RefPtr<SpriteFrame>> frames, float delayPerFrame, bool restoreOriginalFrame)
    : frames_(std::move(frames)), delay_(delayPerFrame > 0.f ? delayPerFrame : 0.f), restore_(restoreOriginalFrame) {
    size_t before = frames_.size();
    // Removed frames take no time either: five entries with two null ones at 0.1 s each last 0.3
    // s.
    frames_.erase(std::remove(frames_.begin(), frames_.end(), nullptr), frames_.end());
    if (frames_.size() != before) logDebug("Animation", "%zu missing frame(s) left out", before - frames_.size());
}

void Animation::addSpriteFrame(RefPtr<SpriteFrame> frame) {
    if (frame) frames_.push_back(std::move(frame));
    else logDebug("Animation", "addSpriteFrame: missing frame left out");
}

RefPtr<Animate> Animate::create(RefPtr<Animation> animation) {
    if (!animation) {
        logDebug("Actions", "Animate: no animation");
        return nullptr;
    }
    return makeRef<Animate>(std::move(animation));
}

// The base is initialised first, so the duration is read before the pointer is moved away;
// restore_ then reads the member, which is declared ahead of it.
Animate::Animate(RefPtr<Animation> animation)
    : ActionInterval(animation ? animation->getDuration() : 0.f),
      animation_(std::move(animation)),
      restore_(animation_ && animation_->getRestoreOriginalFrame()) {
    if (animation_) frames_ = animation_->getFrames();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    shown_ = -1;
    original_.reset();
    if (target && !sprite_) logDebug("Actions", "Animate: the node is not a sprite");
    if (sprite_ && restore_) original_ = sprite_->getDisplayFrame();
}

void Animate::update(float t) {
    if (!sprite_ || frames_.empty()) return;
    if (t >= 1.f && restore_) {
        // The -2 mark keeps a repeated final update, or the stop() that follows, from setting the
        // original again.
        if (shown_ != -2) sprite_->setDisplayFrame(original_.get());
        shown_ = -2;  // the original is back
        return;
    }
    const int n = static_cast<int>(frames_.size());
    // With four frames, t = 0.6 gives 2.4 and so index 2. At the end the formula would give 4, one
    // past the last, hence the separate case.
    int index = t >= 1.f ? n - 1 : static_cast<int>(std::floor(t * static_cast<float>(n)));
    // A progress below 0 shows the first frame.
    index = std::max(0, std::min(n - 1, index));
    // The sprite is touched only when the index changes, not on every update.
    if (index == shown_) return;
    shown_ = index;
    sprite_->setDisplayFrame(frames_[static_cast<size_t>(index)].get());
}

void Animate::stop() {
    // Stopped before the end: the original picture comes back too.
    if (sprite_ && restore_ && original_ && shown_ != -2) sprite_->setDisplayFrame(original_.get());
    sprite_ = nullptr;
    original_.reset();
    ActionInterval::stop();
}

// Unlike stop(), this puts no picture back, because the node may already be in destruction.
void Animate::forgetTarget() {
    sprite_ = nullptr;
    original_.reset();
    ActionInterval::forgetTarget();
}

// The copy reads the shared animation afresh, so it picks up frames added since this action was
// made.
RefPtr<Action> Animate::clone() const { return makeRef<Animate>(animation_); }

}  // namespace engine
