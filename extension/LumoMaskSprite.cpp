/*
 * Masks a sprite's children with the sprite's own image, in one of two ways picked by visit(). The
 * stencil way draws the sprite with an alpha test, then the children where it left pixels. The
 * render-texture way draws the children into an offscreen texture, scales them by the sprite's
 * alpha and shows the result through draw(). Textures come from a pool attached to the running
 * scene, so sprites of one size can share them; a texture's tag tells which sprite drew it last.
 */
#include "LumoMaskSprite.h"

#include <cmath>

#include "LumoStencil.h"
#include "engine/base/RefValue.h"
#include "engine/director/Director.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/ScissorStack.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

using engine::RefPtr;
using engine::RenderTexture;

const char* const LumoMaskSprite::kSharedRenderTextureArray = "@sharedRenderTextureArray";
bool LumoMaskSprite::g_UseStencilByDefault = true;

namespace {

using TexturePool = engine::RefArray<RenderTexture>;

}  // namespace

RefPtr<LumoMaskSprite> LumoMaskSprite::create() {
    auto s = engine::makeRef<LumoMaskSprite>();
    return s->init() ? s : nullptr;
}

RefPtr<LumoMaskSprite> LumoMaskSprite::create(const std::string& file) {
    RefPtr<engine::Texture2D> texture = engine::TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture.get()) : nullptr;
}

RefPtr<LumoMaskSprite> LumoMaskSprite::create(const std::string& file, const engine::Rect& rect) {
    RefPtr<engine::Texture2D> texture = engine::TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture.get(), rect) : nullptr;
}

RefPtr<LumoMaskSprite> LumoMaskSprite::createWithTexture(engine::Texture2D* texture) {
    auto s = engine::makeRef<LumoMaskSprite>();
    return s->initWithTexture(texture) ? s : nullptr;
}

RefPtr<LumoMaskSprite> LumoMaskSprite::createWithTexture(engine::Texture2D* texture, const engine::Rect& rect) {
    auto s = engine::makeRef<LumoMaskSprite>();
    return s->initWithTexture(texture, rect) ? s : nullptr;
}

RefPtr<LumoMaskSprite> LumoMaskSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) return nullptr;
    return createWithTexture(frame->getTexture(), frame->getRect());
}

LumoMaskSprite::LumoMaskSprite() {
    static int lastSerial = 0;
    serial_ = ++lastSerial;
}

void LumoMaskSprite::setUseMask(bool use) {
    if (use && !useMask_) redraw_ = true;
    useMask_ = use;
    markChanged();
    if (!use) maskTexture_ = nullptr;
}

void LumoMaskSprite::setUseStencilMask(bool use) {
    useStencilMask_ = use;
    markChanged();
    // The stencil way needs no texture; after switching back, the null maskTexture_ makes
    // assignRenderTexture() pick one anew.
    if (use) maskTexture_ = nullptr;
}

void LumoMaskSprite::setTexture(engine::Texture2D* texture) {
    if (texture != getTexture()) redraw_ = true;
    Sprite::setTexture(texture);
}

void LumoMaskSprite::setTextureRect(const engine::Rect& rect) {
    // Compared before the base call, since old may refer to the very rectangle that call replaces.
    const engine::Rect& old = getTextureRect();
    if (rect.origin.x != old.origin.x || rect.origin.y != old.origin.y || rect.size.width != old.size.width ||
        rect.size.height != old.size.height)
        redraw_ = true;
    Sprite::setTextureRect(rect);
}

bool LumoMaskSprite::childrenAreAllSprites() const {
    for (const auto& child : getChildren()) {
        if (!dynamic_cast<engine::Sprite*>(child.get())) return false;
    }
    return true;
}

void LumoMaskSprite::visit() {
    if (!isVisible()) return;
    // One child that is not a Sprite is enough for the stencil way, whatever the two flags say;
    // without children the flags decide.
    if (useStencilMask_ || !childrenAreAllSprites()) visitWithStencil();
    else if (useMask_) visitWithRenderTexture();
    else Sprite::visit();  // the render-texture way without a mask: an ordinary sprite
}

void LumoMaskSprite::visitWithStencil() {
    engine::ScopedMatrix keep(engine::MatrixMode::ModelView);
    transform();
    visitChildrenBelow();
    LumoStencil level;
    if (!level.begin()) return;
    engine::GLProgram* alphaTest =
        engine::ShaderCache::getInstance()->get(engine::ShaderCache::POSITION_TEXTURE_COLOR_ALPHA_TEST);
    RefPtr<engine::GLProgram> own(getShaderProgram());
    if (alphaTest) {
        // The program is shared and LumoClipNode sets a threshold on it too, so it is set again
        // before each use.
        alphaTest->setUniformAlphaThreshold(0.f);
        setShaderProgram(alphaTest);
    }
    Sprite::draw();
    setShaderProgram(own.get());
    level.beforeChildren();
    sortAllChildren();
    visitChildrenAbove();
    level.end();
}

void LumoMaskSprite::assignRenderTexture() {
    // Sizes are cut to whole units: 99.6 gives 99, and 0.5 gives 0, which means no texture and a
    // plain sprite.
    const int width = static_cast<int>(getContentSize().width);
    const int height = static_cast<int>(getContentSize().height);
    if (width <= 0 || height <= 0) {
        maskTexture_ = nullptr;
        return;
    }
    const bool sizeChanged = !maskTexture_ || static_cast<int>(maskTexture_->getContentSize().width) != width ||
                             static_cast<int>(maskTexture_->getContentSize().height) != height;
    // redraw_ forces a new choice of texture, not just a new image: the image is drawn again at
    // every visit anyway.
    if (!redraw_ && !sizeChanged) return;
    RefPtr<RenderTexture> chosen;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    TexturePool* pool = scene ? dynamic_cast<TexturePool*>(scene->getUserObject(kSharedRenderTextureArray)) : nullptr;
    if (scene && !pool) {
        RefPtr<TexturePool> made = TexturePool::create();
        scene->setUserObject(kSharedRenderTextureArray, made);
        pool = made.get();
    }
    if (pool) {
        for (const auto& texture : pool->items()) {
            // User data is set while a sprite draws into the texture, so a masked sprite among its
            // children that picks one then passes over it. Two 64 x 64 sprites drawn one after the
            // other can share one.
            if (!texture->getUserData() && static_cast<int>(texture->getContentSize().width) == width &&
                static_cast<int>(texture->getContentSize().height) == height) {
                chosen = texture;
                break;
            }
        }
    }
    if (!chosen) {
        chosen = RenderTexture::create(width, height);
        // Outside a scene (drawn by hand into a target) the texture is the
        // sprite's own.
        if (chosen && pool) pool->add(chosen.get());
    }
    maskTexture_ = chosen;
}

void LumoMaskSprite::visitWithRenderTexture() {
    assignRenderTexture();
    if (maskTexture_) {
        // Held here because a child's visit could clear maskTexture_ while the target is in use.
        RefPtr<RenderTexture> target = maskTexture_;
        target->setUserData(this);
        rendering_ = true;
        {
            // The target has its own stencil buffer and pixel space: the
            // clipping around this sprite has no meaning inside it.
            engine::OffscreenStencilScope offscreen;
            engine::ScopedScissor whole(engine::Rect(0, 0, target->getContentSize().width,
                                                     target->getContentSize().height),
                                        engine::ScopedScissor::Mode::Replace);
            // Without clearing, a sprite draws over what it drew before; over
            // what another sprite sharing the texture drew, it must not.
            const bool drewLast = target->getTag() == serial_;
            // Must follow the read of the tag. If sprites 4 and 7 share the texture, 7 finds tag 4
            // and clears; drawing again with no other in between, it finds 7 and clears only if
            // clearStart_ is set.
            target->setTag(serial_);
            if (clearStart_ || !drewLast) target->beginWithClear(0, 0, 0, 0);
            else target->begin();
            visitChildrenAbove();
            const engine::BlendFunc own = getBlendFunc();
            // With the children already in the target, the sprite's image scales them by its
            // alpha: 0.5 keeps half, 0 nothing. The sprite's own blend function returns
            // afterwards, as draw() uses it on screen.
            setBlendFunc(engine::BlendFunc::MULTIPLY_BY_SOURCE_ALPHA);
            Sprite::draw();
            setBlendFunc(own);
            target->end();
        }
        redraw_ = false;
        target->setUserData(nullptr);
        rendering_ = false;
    }
    engine::ScopedMatrix keep(engine::MatrixMode::ModelView);
    transform();
    visitChildrenBelow();
    // Lets only this call show the texture; a null one makes draw() fall back to the plain sprite.
    showingRenderTexture_ = maskTexture_ != nullptr;
    draw();
    showingRenderTexture_ = false;
}

void LumoMaskSprite::draw() {
    if (!showingRenderTexture_) {
        Sprite::draw();
        return;
    }
    // The render texture's own sprite shows its image upright over
    // (0, 0)-(content size), which is this sprite's quad.
    engine::Sprite* image = maskTexture_->getSprite();
    // The image sprite belongs to a texture other sprites may share, so whatever they set on it is
    // overwritten before it draws.
    image->setBlendFunc(getBlendFunc());
    image->setColor(getDisplayedColor());
    image->setOpacity(getDisplayedOpacity());
    image->draw();
}
