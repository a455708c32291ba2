// RenderTexture: the node side of an off-screen target.
#include "engine/scene/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/render/MatrixStack.h"

namespace engine {

// Pairs a frame buffer with a sprite that shows its texture. initWithSize makes both, the drawing
// and reading calls forward to the frame buffer, and visit draws the sprite. The forwarding calls
// and visit use these members without a null check, so initWithSize must have succeeded first.
RefPtr<RenderTexture> RenderTexture::create(int width, int height) {
    auto rt = makeRef<RenderTexture>();
    return rt->initWithSize(width, height) ? rt : nullptr;
}

RenderTexture::RenderTexture() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

RenderTexture::~RenderTexture() = default;

bool RenderTexture::initWithSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        logDebug("RenderTexture", "create: bad size %dx%d", width, height);
        return false;
    }
    target_ = FrameBufferTexture::create(width, height);
    if (!target_) return false;
    sprite_ = Sprite::createWithTexture(target_->texture());
    if (!sprite_) return false;
    sprite_->setFlipY(true);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    // Centred in the node, so it sits on the node's (centred) anchor.
    sprite_->setPosition(width * 0.5f, height * 0.5f);
    // A new GL texture may hold undefined pixels, so it starts fully transparent in case it is
    // shown before anything is drawn into it.
    target_->clear(0, 0, 0, 0);
    return true;
}

void RenderTexture::begin() { target_->begin(); }

void RenderTexture::beginWithClear(float r, float g, float b, float a) { target_->beginWithClear(r, g, b, a); }

void RenderTexture::end() { target_->end(); }

void RenderTexture::clear(float r, float g, float b, float a) { target_->clear(r, g, b, a); }

std::unique_ptr<Image> RenderTexture::newImage() { return target_->newImage(); }

bool RenderTexture::saveToFile(const std::string& path, Image::Format format) {
    return target_->saveToFile(path, format);
}

void RenderTexture::visit() {
    if (!isVisible()) return;
    ScopedMatrix keep(MatrixMode::ModelView);
    transform();
    visitChildrenBelow();
    // The sprite is not added as a child, so it has to be visited by hand, inside this node's
    // transform and between the children below and above it.
    sprite_->visit();
    visitChildrenAbove();
}

}  // namespace engine
