/*
 * Draws a node's children in two parts, split at the first live one, and replaces the lower part
 * with a window-sized texture while it holds still. Each director frame shows the texture, patches
 * and shows it, makes it anew, or draws the lower part directly; the children from the split on
 * are then drawn over the result. Two stage generations steer the choice: the one the texture
 * matches and the one of the last frame drawn.
 */
#include "engine/scene/KeptPicture.h"

#include <algorithm>
#include <cmath>

#include "engine/base/ScreenChanges.h"
#include "engine/director/Director.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/ScissorStack.h"
#include "engine/scene/Node.h"

namespace engine {

// Nothing has been drawn when this returns false, so the caller must then draw the owner and its
// children itself.
bool KeptPicture::visit(Node& owner) {
    Director* director = Director::getInstance();
    const float* clear = director->getClearColor();
    const auto& children = owner.getChildren();
    // A live child with a negative z order does not count, as the owner's own drawing lies over
    // it. With z orders -1, 0, 2, 3 and only the child at 2 live, split is 2, and the child at 3
    // is drawn directly each frame too.
    size_t split = 0;
    while (split < children.size() && !(children[split]->getZOrder() >= 0 && children[split]->isDrawnLive())) ++split;
    // A picture of the scene drawn for someone else leaves the kept one be.
    if (!director->isDrawingFrame()) return false;
    if (split == children.size() || clear[3] < 1.f) {
        // Clearing both flags means a later frame must first draw directly before a picture can be
        // made.
        kept_ = false;
        drewBefore_ = false;
        return false;
    }
    const Size pixels = director->getWinSizeInPixels();
    const int width = static_cast<int>(pixels.width), height = static_cast<int>(pixels.height);
    // Read once, before any drawing, so both stored generations mean the stage as this frame
    // began.
    const uint64_t stage = ScreenChanges::stageGeneration();
    const bool fits = target_ && static_cast<int>(target_->getContentSize().width) == width &&
                      static_cast<int>(target_->getContentSize().height) == height;
    Rect changed;
    if (kept_ && fits && ScreenChanges::stageChangedOnlyWithin(keptStage_, changed)) {
        // Still, or changed in a known place (a stroke): only those pixels
        // are drawn again.
        if (changed.size.width > 0 && changed.size.height > 0) {
            redrawWithin(owner, split, changed.intersection(Rect(0, 0, pixels.width, pixels.height)));
            // Moved on with the redraw, so the same rectangle is not reported again. This also
            // holds when the rectangle lies wholly outside the window and nothing is redrawn.
            keptStage_ = stage;
        }
        show();
    } else if (drewBefore_ && ScreenChanges::stageChangedOnlyWithin(lastStage_, changed) && ensureTarget(width, height)) {
        // The part below held still since the last frame, or changed only
        // in a known place: keep it now.
        const Mat4 projection = MatrixStack::top(MatrixMode::Projection);
        const Mat4 modelView = MatrixStack::top(MatrixMode::ModelView);
        target_->beginWithClear(clear[0], clear[1], clear[2], clear[3]);
        // Loaded after the target has begun, so the picture gets the window's projection and the
        // owner's transform whatever the target has set.
        MatrixStack::load(MatrixMode::Projection, projection);
        MatrixStack::load(MatrixMode::ModelView, modelView);
        drawBelow(owner, split);
        target_->end();
        kept_ = true;
        keptStage_ = stage;
        ++made_;
        show();
    } else {
        // After an unconfined change in frame 10, that frame draws directly, frame 11 finds the
        // stage still and makes the picture, and frame 12 shows it.
        kept_ = false;
        drawBelow(owner, split);
    }
    drewBefore_ = true;
    lastStage_ = stage;
    // Index loop: a child's draw may add or remove siblings.
    for (size_t i = split; i < owner.getChildren().size(); ++i) {
        // The reference keeps the child alive if its own visit removes it from the owner.
        RefPtr<Node> child = owner.getChildren()[i];
        child->visit();
    }
    return true;
}

// Keeps the usual order: negative z orders, the owner, then the rest up to split. The size is
// tested at each step because a visit may remove children.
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

void KeptPicture::redrawWithin(Node& owner, size_t split, const Rect& pixels) {
    if (pixels.size.width <= 0 || pixels.size.height <= 0) return;
    const float* clear = Director::getInstance()->getClearColor();
    const Mat4 projection = MatrixStack::top(MatrixMode::Projection);
    const Mat4 modelView = MatrixStack::top(MatrixMode::ModelView);
    // Begun without a clear, since the pixels outside the rectangle must survive.
    target_->begin();
    MatrixStack::load(MatrixMode::Projection, projection);
    MatrixStack::load(MatrixMode::ModelView, modelView);
    {
        // The same drawing as a whole picture, from the same clear colour,
        // kept to those pixels: each one comes out as a whole redraw gives it.
        ScopedScissor clip(pixels, ScopedScissor::Mode::Replace);
        target_->clear(clear[0], clear[1], clear[2], clear[3]);
        drawBelow(owner, split);
    }
    // The clip has already gone out of scope, so scissor and target are undone in the reverse of
    // the order they were set.
    target_->end();
    ++redrawn_;
}

Rect KeptPicture::windowPixelsOf(const Node& node, const Rect& local) {
    const Director* director = Director::getInstance();
    const Size points = director->getWinSize();
    const Size pixels = director->getWinSizeInPixels();
    // Pixels per point; a window without size uses 1 and so avoids dividing by zero.
    const float sx = points.width > 0 ? pixels.width / points.width : 1.f;
    const float sy = points.height > 0 ? pixels.height / points.height : 1.f;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (const Vec2& corner : {Vec2(local.getMinX(), local.getMinY()), Vec2(local.getMaxX(), local.getMinY()),
                               Vec2(local.getMinX(), local.getMaxY()), Vec2(local.getMaxX(), local.getMaxY())}) {
        const Vec2 world = node.convertToWorldSpace(corner);
        const float x = world.x * sx, y = world.y * sy;
        // The first corner seeds the limits, as starting from 0 would stretch the box to the
        // origin. All four corners count because a rotated node can have its extremes at any of
        // them.
        minX = first ? x : std::min(minX, x);
        maxX = first ? x : std::max(maxX, x);
        minY = first ? y : std::min(minY, y);
        maxY = first ? y : std::max(maxY, y);
        first = false;
    }
    // Filtering reaches a pixel past the edge; whole pixels, rounded out.
    minX = std::floor(minX) - 1;
    // An extent from 10.3 to 20.6 becomes 9 to 22, a width of 13.
    minY = std::floor(minY) - 1;
    maxX = std::ceil(maxX) + 1;
    maxY = std::ceil(maxY) + 1;
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

bool KeptPicture::ensureTarget(int width, int height) {
    if (target_ && static_cast<int>(target_->getContentSize().width) == width &&
        static_cast<int>(target_->getContentSize().height) == height)
        return true;
    // The copy was made from the old target's texture, so it goes before the target is replaced.
    copy_ = nullptr;
    target_ = RenderTexture::create(width, height);
    if (!target_) return false;
    copy_ = Sprite::createWithTexture(target_->getTexture());
    if (!copy_) {
        // Target and copy exist together or not at all; show() uses both without a test.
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
    // Both matrices come back when these leave scope, so the live children drawn next still have
    // the owner's transform.
    ScopedMatrix projection(MatrixMode::Projection);
    ScopedMatrix modelView(MatrixMode::ModelView);
    // One unit is one target pixel, so the copy at (0, 0) covers the window exactly.
    MatrixStack::load(MatrixMode::Projection, Mat4::orthographic(0, size.width, 0, size.height, -1024, 1024));
    MatrixStack::loadIdentity(MatrixMode::ModelView);
    copy_->visit();
    ++shown_;
}

}  // namespace engine
