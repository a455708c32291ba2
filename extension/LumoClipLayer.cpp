#include "LumoClipLayer.h"

#include <cmath>

#include "LumoStencil.h"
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

engine::Rect LumoClipLayer::getViewRect() const {
    // The corner and the size scaled by this node and every ancestor, as a
    // scroll view measures its viewport.
    const engine::Vec2 origin = convertToWorldSpace(engine::Vec2(0, 0));
    float sx = 1, sy = 1;
    for (const engine::Node* n = this; n; n = n->getParent()) {
        sx *= n->getScaleX();
        sy *= n->getScaleY();
    }
    engine::Rect rect(origin.x, origin.y, getContentSize().width * sx, getContentSize().height * sy);
    if (rect.size.width < 0) {
        rect.origin.x += rect.size.width;
        rect.size.width = -rect.size.width;
    }
    if (rect.size.height < 0) {
        rect.origin.y += rect.size.height;
        rect.size.height = -rect.size.height;
    }
    return rect;
}

void LumoClipLayer::visit() {
    if (!isVisible()) return;
    LumoStencil level;
    // Nine levels deep: nothing of this layer can be clipped, so none of it shows.
    if (!level.begin()) return;
    engine::ScopedMatrix keep(engine::MatrixMode::ModelView);
    transform();
    engine::StencilLevel::drawRect(getContentSize());
    level.beforeChildren();
    if (useBackgroundColor_) LayerColor::draw();
    visitChildrenBelow();
    draw();
    visitChildrenAbove();
    level.end();
}
