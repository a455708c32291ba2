// LayerColor: one vertex-coloured quad over the content rectangle.
#include "engine/scene/LayerColor.h"

#include "engine/director/Director.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/ShaderCache.h"

namespace engine {

// Fills the content rectangle with one colour by drawing a single quad whose four corners share
// it. The ways to create or initialise the layer all end in the three-argument initWithColor(),
// and draw() builds the quad anew from the current size and displayed colour, so later changes
// need no extra step.
RefPtr<LayerColor> LayerColor::create() {
    auto l = makeRef<LayerColor>();
    return l->init() ? l : nullptr;
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color) {
    auto l = makeRef<LayerColor>();
    return l->initWithColor(color) ? l : nullptr;
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    auto l = makeRef<LayerColor>();
    return l->initWithColor(color, width, height) ? l : nullptr;
}

LayerColor::LayerColor() = default;

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Calls the base version by name, since the virtual init() would lead back here without end.
    // It sets the window size, so the wanted size has to follow.
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    setShaderProgram(ShaderCache::getInstance()->get(ShaderCache::POSITION_COLOR));
    return true;
}

void LayerColor::draw() {
    GLProgram* program = getShaderProgram();
    // Covers a program that was set to null later.
    if (!program) program = ShaderCache::getInstance()->get(ShaderCache::POSITION_COLOR);
    Size s = getContentSize();
    // The displayed values include what parents pass down, so the layer fades with them.
    Color4B c(getDisplayedColor(), getDisplayedOpacity());
    QuadBatch batch;
    Quad q;
    q.bl = {0, 0, 0, c, 0, 0};
    q.br = {s.width, 0, 0, c, 0, 0};
    q.tl = {0, s.height, 0, c, 0, 0};
    q.tr = {s.width, s.height, 0, c, 0, 0};
    batch.add(q);
    // A full-alpha colour blended over anything is exactly itself.
    const bool opaque = c.a == 255 && (blend_ == BlendFunc::ALPHA_NON_PREMULTIPLIED || blend_ == BlendFunc::ALPHA_PREMULTIPLIED) &&
                        program == ShaderCache::getInstance()->get(ShaderCache::POSITION_COLOR);
    // Blending is dropped only with the standard program, since another shader may output a
    // different alpha; at alpha 254 it stays on.
    batch.draw(nullptr, program, opaque ? BlendFunc::DISABLE : blend_, MatrixStack::mvp());
}

}  // namespace engine
