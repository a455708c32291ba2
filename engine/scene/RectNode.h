// A filled rectangle over (0, 0)-(content size) in one colour (colour and
// opacity of the node), drawn with a uniform colour. Clip layers draw it
// into the stencil buffer.
#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace engine {

class RectNode : public Node {
public:
    static RefPtr<RectNode> create(const Size& size, const Color4B& color = Color4B(255, 255, 255, 255));

    RectNode();
    bool initWithSize(const Size& size, const Color4B& color);

    void setBlendFunc(const BlendFunc& blend) {
        blend_ = blend;
        markChanged();
    }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw() override;

private:
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace engine
