// Opacity and colour over a duration. Values in between are rounded to the
// nearest step and held inside 0..255 when an ease overshoots.
#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

namespace engine {

// From the node's opacity at the start to the given one.
class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    uint8_t start_ = 255;
    uint8_t end_;
};

// To fully opaque (from whatever opacity the node has).
class FadeIn {
public:
    static RefPtr<FadeTo> create(float duration) { return FadeTo::create(duration, 255); }
};

// To fully transparent.
class FadeOut {
public:
    static RefPtr<FadeTo> create(float duration) { return FadeTo::create(duration, 0); }
};

// From the node's colour at the start to the given one.
class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float duration, const Color3B& color);
    static RefPtr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b) {
        return create(duration, Color3B(r, g, b));
    }
    TintTo(float duration, const Color3B& color) : ActionInterval(duration), end_(color) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    Color3B start_;
    Color3B end_;
};

}  // namespace engine
