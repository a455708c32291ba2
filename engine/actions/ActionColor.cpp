// Fade and tint actions.
#include "engine/actions/ActionColor.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

uint8_t channel(uint8_t from, uint8_t to, float t) {
    // The end is returned as it is, so the last value owes nothing to rounding.
    if (t == 1.f) return to;
    float v = std::round(from + (static_cast<float>(to) - from) * t);
    // Both bounds are checked before the cast, because converting a float outside 0..255 to
    // uint8_t is undefined. A fade from 0 to 250 at t = 1.1 gives 275 and is held at 255.
    if (v < 0.f) return 0;
    if (v > 255.f) return 255;
    return static_cast<uint8_t>(v);
}

}  // namespace

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) { return makeRef<FadeTo>(duration, opacity); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read on each start, so a second run fades from the opacity the node has by then; clone()
    // passes on only duration and end.
    if (target) start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(channel(start_, end_, t));
}

RefPtr<Action> FadeTo::clone() const { return makeRef<FadeTo>(duration_, end_); }

RefPtr<TintTo> TintTo::create(float duration, const Color3B& color) { return makeRef<TintTo>(duration, color); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(Color3B(channel(start_.r, end_.r, t), channel(start_.g, end_.g, t),
                              channel(start_.b, end_.b, t)));
}

RefPtr<Action> TintTo::clone() const { return makeRef<TintTo>(duration_, end_); }

}  // namespace engine
