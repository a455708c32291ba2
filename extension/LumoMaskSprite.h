// A sprite whose children (z >= 0) show only where the sprite itself has
// alpha; the sprite's own picture only shapes them. Two ways:
//  - the stencil way (the default): the sprite's quad marks a stencil level
//    (alpha above 0), the children draw inside it;
//  - the render-texture way, taken when the stencil way is switched off, the
//    mask is on and every child is a sprite: the children are drawn into a
//    render texture, multiplied by the sprite's alpha, and the sprite shows
//    that texture. Render textures come from a pool on the running scene
//    (user object "@sharedRenderTextureArray"), shared by size.
// Children with negative z are drawn unmasked, below.
#pragma once

#include <string>

#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

class LumoMaskSprite : public engine::Sprite {
public:
    // The name of the running scene's pool of render textures.
    static const char* const kSharedRenderTextureArray;
    // What new mask sprites take for setUseStencilMask.
    static bool g_UseStencilByDefault;

    static engine::RefPtr<LumoMaskSprite> create();
    static engine::RefPtr<LumoMaskSprite> create(const std::string& file);
    static engine::RefPtr<LumoMaskSprite> create(const std::string& file, const engine::Rect& rect);
    static engine::RefPtr<LumoMaskSprite> createWithTexture(engine::Texture2D* texture);
    static engine::RefPtr<LumoMaskSprite> createWithTexture(engine::Texture2D* texture, const engine::Rect& rect);
    static engine::RefPtr<LumoMaskSprite> createWithSpriteFrame(engine::SpriteFrame* frame);

    LumoMaskSprite();

    // Off also releases the render texture.
    virtual void setUseMask(bool use);
    bool isUseMask() const { return useMask_; }
    // Clears the render texture to transparent before each drawing.
    virtual void setClearStart(bool clear) {
        clearStart_ = clear;
        markChanged();
    }
    bool isClearStart() const { return clearStart_; }
    // On (the stencil way) also releases the render texture.
    virtual void setUseStencilMask(bool use);
    bool isUseStencilMask() const { return useStencilMask_; }

    void setTexture(engine::Texture2D* texture) override;
    void setTextureRect(const engine::Rect& rect) override;

    bool hasClippingArea() const override { return useMask_; }
    void visit() override;
    void draw() override;

    // The render texture in use by the render-texture way, or null.
    engine::RenderTexture* getMaskRenderTexture() const { return maskTexture_.get(); }
    // True while the content is being drawn into the render texture.
    bool isRendering() const { return rendering_; }

private:
    bool childrenAreAllSprites() const;
    void visitWithStencil();
    void visitWithRenderTexture();
    void assignRenderTexture();

    bool redraw_ = true;
    bool useMask_ = false;
    bool rendering_ = false;
    engine::RefPtr<engine::RenderTexture> maskTexture_;
    bool clearStart_ = false;
    bool useStencilMask_ = g_UseStencilByDefault;
    // Marks the pool texture it drew into last (the texture's tag).
    int serial_ = 0;
    // While the sprite shows its render texture in place of its picture.
    bool showingRenderTexture_ = false;
};
