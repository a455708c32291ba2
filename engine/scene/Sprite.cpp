// Sprite: quad geometry, texture coordinates and vertex colours.
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

// Keeps one quad in step with the sprite's state, so that draw only has to submit it. Successful
// creation ends in the initWithTexture overload that takes a rectangle, which fills the whole
// quad. After that a setter rewrites just the parts it affects: corners from the rectangle's size,
// texture coordinates from the rectangle, flips and texture, and vertex colours from the displayed
// colour and opacity.
RefPtr<Sprite> Sprite::create() {
    auto s = makeRef<Sprite>();
    return s->init() ? s : nullptr;
}

RefPtr<Sprite> Sprite::create(const std::string& file) {
    RefPtr<Texture2D> tex = TextureCache::getInstance()->addImage(file);
    return tex ? createWithTexture(tex.get()) : nullptr;
}

RefPtr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    RefPtr<Texture2D> tex = TextureCache::getInstance()->addImage(file);
    return tex ? createWithTexture(tex.get(), rect) : nullptr;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture) {
    auto s = makeRef<Sprite>();
    return s->initWithTexture(texture) ? s : nullptr;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto s = makeRef<Sprite>();
    return s->initWithTexture(texture, rect) ? s : nullptr;
}

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite() = default;

// The overload with a rectangle accepts a null texture, while the one without rejects it, so an
// empty sprite has to come through here.
bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        logDebug("Sprite", "initWithTexture: null texture");
        return false;
    }
    Size s = texture->getContentSize();
    return initWithTexture(texture, Rect(0, 0, s.width, s.height));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    setShaderProgram(ShaderCache::getInstance()->get(ShaderCache::POSITION_TEXTURE_COLOR));
    // The texture is set before the quad is filled: the coordinates need its pixel size and the
    // vertex colour needs its premultiplied flag.
    texture_ = texture;
    blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    setTextureRect(rect);
    updateQuadColor();
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    bool hadTexture = texture_ != nullptr;
    texture_ = texture;
    markChanged();
    if (!hadTexture && texture) {
        Size s = texture->getContentSize();
        setTextureRect(Rect(0, 0, s.width, s.height));
    } else {
        // The same rectangle covers different fractions of a texture of another size, so the
        // coordinates are recomputed even though the rectangle stays.
        updateQuadTexCoords();
    }
}

void Sprite::setTexture(Texture2D* texture, const Rect& rect) {
    texture_ = texture;
    markChanged();
    setTextureRect(rect);
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    markChanged();
    setContentSize(rect.size);
    updateQuadVertices();
    updateQuadTexCoords();
}

void Sprite::setDisplayFrame(const SpriteFrame* frame) {
    if (!frame) return;
    setTexture(frame->getTexture(), frame->getRect());
    // A texture without premultiplied alpha takes a different vertex colour.
    updateQuadColor();
}

void Sprite::setBlendFunc(const BlendFunc& blend) {
    blend_ = blend;
    markChanged();
}

RefPtr<SpriteFrame> Sprite::getDisplayFrame() const { return makeRef<SpriteFrame>(texture_.get(), rect_); }

// The texture is compared by pointer and the rectangle by value, so a different frame object
// describing the same picture also matches.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

void Sprite::setFlipX(bool flip) {
    flipX_ = flip;
    markChanged();
    updateQuadTexCoords();
}

void Sprite::setFlipY(bool flip) {
    flipY_ = flip;
    markChanged();
    updateQuadTexCoords();
}

void Sprite::updateQuadVertices() {
    float w = rect_.size.width, h = rect_.size.height;
    quad_.bl.x = 0; quad_.bl.y = 0;
    quad_.br.x = w; quad_.br.y = 0;
    quad_.tl.x = 0; quad_.tl.y = h;
    quad_.tr.x = w; quad_.tr.y = h;
}

void Sprite::updateQuadTexCoords() {
    // Guards the divisions below. The old coordinates stay in the quad, which does no harm without
    // a texture because draw returns early then.
    if (!texture_ || texture_->pixelsWide() <= 0 || texture_->pixelsHigh() <= 0) return;
    // The rectangle is in points; the texture's scale turns it into pixels.
    float scale = texture_->resolutionScale();
    float W = static_cast<float>(texture_->pixelsWide()), H = static_cast<float>(texture_->pixelsHigh());
    // With scale 2, a 256 pixel wide texture and a rectangle at x 32 of width 64, left is 64 / 256
    // = 0.25 and right is 192 / 256 = 0.75.
    float left = rect_.origin.x * scale / W;
    float right = (rect_.origin.x + rect_.size.width) * scale / W;
    // v = 0 is the image's top row.
    float top = rect_.origin.y * scale / H;
    float bottom = (rect_.origin.y + rect_.size.height) * scale / H;
    // A flip swaps texture coordinates and leaves the corners alone, so the content size and the
    // sprite's place do not change.
    if (flipX_) std::swap(left, right);
    if (flipY_) std::swap(top, bottom);
    quad_.bl.u = left;  quad_.bl.v = bottom;
    quad_.br.u = right; quad_.br.v = bottom;
    quad_.tl.u = left;  quad_.tl.v = top;
    quad_.tr.u = right; quad_.tr.v = top;
}

void Sprite::updateQuadColor() {
    uint8_t a = getDisplayedOpacity();
    Color3B c = getDisplayedColor();
    // Textures hold premultiplied pixels, so the vertex colour must too.
    bool premultiply = !texture_ || texture_->hasPremultipliedAlpha();
    // The products are computed as int, so they do not overflow a byte, and the division
    // truncates: red 200 at opacity 128 gives 25600 / 255 = 100. For a straight-alpha texture the
    // colour stays unscaled.
    Color4B v = premultiply ? Color4B(static_cast<uint8_t>(c.r * a / 255), static_cast<uint8_t>(c.g * a / 255),
                                      static_cast<uint8_t>(c.b * a / 255), a)
                            : Color4B(c, a);
    quad_.bl.color = quad_.br.color = quad_.tl.color = quad_.tr.color = v;
}

// Each condition is needed for the result to equal the source: a lower opacity or another blend
// function would mix in the target, and a custom program may output its own alpha. The texture is
// used unchecked, so callers must rule out null first, as draw does.
bool Sprite::opaqueDraw(const GLProgram* program) const {
    // An opaque picture blended over anything gives exactly its own pixels,
    // so blending it would only read the target for nothing.
    return texture_->isOpaque() && getDisplayedOpacity() == 255 && blend_ == BlendFunc::ALPHA_PREMULTIPLIED &&
           program == ShaderCache::getInstance()->get(ShaderCache::POSITION_TEXTURE_COLOR);
}

void Sprite::draw() {
    if (!texture_) return;
    GLProgram* program = getShaderProgram();
    if (!program) program = ShaderCache::getInstance()->get(ShaderCache::POSITION_TEXTURE_COLOR);
    QuadBatch batch;
    batch.add(quad_);
    batch.draw(texture_.get(), program, opaqueDraw(program) ? BlendFunc::DISABLE : blend_, MatrixStack::mvp());
}

}  // namespace engine
