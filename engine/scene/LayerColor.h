// A layer filled with one colour and opacity, by default the size of the
// window, blended with (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) unless changed.
#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    static RefPtr<LayerColor> create();
    static RefPtr<LayerColor> create(const Color4B& color);
    static RefPtr<LayerColor> create(const Color4B& color, float width, float height);

    LayerColor();
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);

    void setBlendFunc(const BlendFunc& blend) {
        blend_ = blend;
        markChanged();
    }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void changeWidth(float w) { setContentSize(Size(w, getContentSize().height)); }
    void changeHeight(float h) { setContentSize(Size(getContentSize().width, h)); }

    void draw() override;

private:
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace engine
