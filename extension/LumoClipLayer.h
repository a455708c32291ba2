// A colour layer that shows its children only inside its own rectangle and
// reports that rectangle to the touch hit test (LumoScene) as a clipping
// area. Its colour is drawn only when asked for (setUseBackgroundColor).
// LumoScene wraps every layout file it places in one.
#pragma once

#include "engine/scene/LayerColor.h"

class LumoClipLayer : public engine::LayerColor {
public:
    static engine::RefPtr<LumoClipLayer> create();
    static engine::RefPtr<LumoClipLayer> create(const engine::Size& size);
    static engine::RefPtr<LumoClipLayer> create(const engine::Color4B& color, float width, float height);

    void setUseBackgroundColor(bool use) {
        useBackgroundColor_ = use;
        markChanged();
    }
    bool isUseBackgroundColor() const { return useBackgroundColor_; }

    bool hasClippingArea() const override { return true; }
    // The layer's rectangle in world space, with positive sides whatever the
    // signs of the scales.
    engine::Rect getViewRect() const;

    void visit() override;
    // The background colour is drawn by visit() only.
    void draw() override {}

private:
    bool useBackgroundColor_ = false;
};
