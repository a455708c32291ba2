/*
 * Clips a layer's children to its rectangle by drawing that rectangle into a stencil level of its
 * own, then drawing the colour and the children inside the level.
 */
#include "LumoClipLayer.h"

#include <cmath>

#include "LumoStencil.h"
#include "LumoUtil.h"
#include "engine/render/MatrixStack.h"

engine::RefPtr<LumoClipLayer> LumoClipLayer::create() {
    auto layer = engine::makeRef<LumoClipLayer>();
    return layer->init() ? layer : nullptr;
}

engine::RefPtr<LumoClipLayer> LumoClipLayer::create(const engine::Size& size) {
    return create(engine::Color4B(0, 0, 0, 0), size.width, size.height);
}

engine::RefPtr<LumoClipLayer> LumoClipLayer::create(const engine::Color4B& color, float width, float height) {
    auto layer = engine::makeRef<LumoClipLayer>();
    return layer->initWithColor(color, width, height) ? layer : nullptr;
}

engine::Rect LumoClipLayer::getViewRect() const { return LumoUtil::getViewRect(this, getContentSize()); }

void LumoClipLayer::visit() {
    if (!isVisible()) return;
    LumoStencil level;
    // Nine levels deep: nothing of this layer can be clipped, so none of it shows.
    if (!level.begin()) return;
    engine::ScopedMatrix keep(engine::MatrixMode::ModelView);
    transform();
    engine::StencilLevel::drawRect(getContentSize());
    level.beforeChildren();
    // Drawn first after beforeChildren(), so the colour is clipped like the children and lies
    // beneath even those visitChildrenBelow() draws; draw() further down is an empty override and
    // adds nothing.
    if (useBackgroundColor_) LayerColor::draw();
    visitChildrenBelow();
    draw();
    visitChildrenAbove();
    level.end();
}
