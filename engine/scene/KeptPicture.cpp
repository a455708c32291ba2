#include "engine/scene/KeptPicture.h"

#include "engine/base/ScreenChanges.h"
#include "engine/director/Director.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/MatrixStack.h"
#include "engine/scene/Node.h"

namespace engine {

bool KeptPicture::visit(Node& owner) {
    Director* director = Director::getInstance();
    const float* clear = director->getClearColor();
    const auto& children = owner.getChildren();
    size_t split = 0;
    while (split < children.size() && !(children[split]->getZOrder() >= 0 && children[split]->isDrawnLive())) ++split;
    // A picture of the scene drawn for someone else leaves the kept one be.
    if (!director->isDrawingFrame()) return false;
    if (split == children.size() || clear[3] < 1.f) {
        kept_ = false;
        drewBefore_ = false;
        return false;
    }
    const Size pixels = director->getWinSizeInPixels();
    const int width = static_cast<int>(pixels.width), height = static_cast<int>(pixels.height);
    const uint64_t stage = ScreenChanges::stageGeneration();
    const bool fits = target_ && static_cast<int>(target_->getContentSize().width) == width &&
                      static_cast<int>(target_->getContentSize().height) == height;
    if (kept_ && fits && stage == keptStage_) {
        show();
    } else if (drewBefore_ && stage == lastStage_ && ensureTarget(width, height)) {
        // The part below held still since the last frame: keep it now.
        const Mat4 projection = MatrixStack::top(MatrixMode::Projection);
        const Mat4 modelView = MatrixStack::top(MatrixMode::ModelView);
        target_->beginWithClear(clear[0], clear[1], clear[2], clear[3]);
        MatrixStack::load(MatrixMode::Projection, projection);
        MatrixStack::load(MatrixMode::ModelView, modelView);
        drawBelow(owner, split);
        target_->end();
        kept_ = true;
        keptStage_ = stage;
        ++made_;
        show();
    } else {
        kept_ = false;
        drawBelow(owner, split);
    }
    drewBefore_ = true;
    lastStage_ = stage;
    // Index loop: a child's draw may add or remove siblings.
    for (size_t i = split; i < owner.getChildren().size(); ++i) {
        RefPtr<Node> child = owner.getChildren()[i];
        child->visit();
    }
    return true;
}

void KeptPicture::drawBelow(Node& owner, size_t split) {
    size_t i = 0;
    for (; i < split && i < owner.getChildren().size() && owner.getChildren()[i]->getZOrder() < 0; ++i) {
        RefPtr<Node> child = owner.getChildren()[i];
        child->visit();
    }
    owner.draw();
    for (; i < split && i < owner.getChildren().size(); ++i) {
        RefPtr<Node> child = owner.getChildren()[i];
        child->visit();
    }
}

bool KeptPicture::ensureTarget(int width, int height) {
    if (target_ && static_cast<int>(target_->getContentSize().width) == width &&
        static_cast<int>(target_->getContentSize().height) == height)
        return true;
    copy_ = nullptr;
    target_ = RenderTexture::create(width, height);
    if (!target_) return false;
    copy_ = Sprite::createWithTexture(target_->getTexture());
    if (!copy_) {
        target_ = nullptr;
        return false;
    }
    // Texel for pixel, rows bottom-up as GL drew them.
    target_->getTexture()->setAliasTexParameters();
    copy_->setAnchorPoint(Vec2(0, 0));
    copy_->setPosition(0, 0);
    copy_->setFlipY(true);
    copy_->setBlendFunc(BlendFunc::DISABLE);
    return true;
}

void KeptPicture::show() {
    const Size size = target_->getContentSize();
    ScopedMatrix projection(MatrixMode::Projection);
    ScopedMatrix modelView(MatrixMode::ModelView);
    MatrixStack::load(MatrixMode::Projection, Mat4::orthographic(0, size.width, 0, size.height, -1024, 1024));
    MatrixStack::loadIdentity(MatrixMode::ModelView);
    copy_->visit();
    ++shown_;
}

}  // namespace engine
