// RectNode: one quad with the uniform-colour program.
#include "engine/scene/RectNode.h"

#include "engine/render/MatrixStack.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/ShaderCache.h"

namespace engine {

// Keeps the rectangle's colour and opacity in the node itself and stores no geometry. Each draw
// builds a quad from the current content size and passes the displayed colour to the program as a
// uniform, so a resize or a tint needs no rebuild step.
RefPtr<RectNode> RectNode::create(const Size& size, const Color4B& color) {
    auto n = makeRef<RectNode>();
    return n->initWithSize(size, color) ? n : nullptr;
}

RectNode::RectNode() = default;

bool RectNode::initWithSize(const Size& size, const Color4B& color) {
    setContentSize(size);
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setShaderProgram(ShaderCache::getInstance()->get(ShaderCache::POSITION_UCOLOR));
    return true;
}

void RectNode::draw() {
    GLProgram* program = getShaderProgram();
    if (!program) program = ShaderCache::getInstance()->get(ShaderCache::POSITION_UCOLOR);
    if (!program) return;
    Size s = getContentSize();
    Quad q;
    q.bl.x = 0;       q.bl.y = 0;
    q.br.x = s.width; q.br.y = 0;
    q.tl.x = 0;       q.tl.y = s.height;
    q.tr.x = s.width; q.tr.y = s.height;
    QuadBatch batch;
    batch.add(q);
    // The colour goes in the uniform because the quad's vertex colours are not set here. Opacity
    // is scaled to 0..1: 51 gives 0.2.
    program->setUniformColor(Color4F(getDisplayedColor(), getDisplayedOpacity() / 255.f));
    batch.draw(nullptr, program, blend_, MatrixStack::mvp());
}

}  // namespace engine
