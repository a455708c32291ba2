// A textured quad: a rectangle of a texture (in points), flips, colour and
// opacity (premultiplied into the vertex colour), a blend function and a
// shader. Inside a SpriteBatchNode its quad is drawn by the batch.
#pragma once

#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
public:
    // An empty sprite (no texture, draws nothing until one is set).
    static RefPtr<Sprite> create();
    // Null when the file does not load (the texture cache logs it).
    static RefPtr<Sprite> create(const std::string& file);
    static RefPtr<Sprite> create(const std::string& file, const Rect& rect);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture, const Rect& rect);

    Sprite();
    ~Sprite() override;
    bool init() override;
    // rect in points, origin at the top-left of the texture.
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithTexture(Texture2D* texture);

    // Keeps the rectangle, except that a sprite without a texture takes the
    // whole new texture.
    virtual void setTexture(Texture2D* texture);
    // The displayed picture at once (frame animations).
    void setTexture(Texture2D* texture, const Rect& rect);
    Texture2D* getTexture() const { return texture_.get(); }
    // Also makes the rectangle's size the content size.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    // Shows the frame's texture and rectangle (null: nothing changes).
    void setDisplayFrame(const SpriteFrame* frame);
    // A new frame of what the sprite shows now.
    RefPtr<SpriteFrame> getDisplayFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return blend_; }

    // The quad in the sprite's own space (0, 0)-(content size).
    const Quad& getQuad() const { return quad_; }

    void draw() override;

protected:
    void onDisplayedColorChanged() override { updateQuadColor(); }
    void updateQuadColor();
    void updateQuadTexCoords();
    void updateQuadVertices();
    // Drawn with blending off: same pixels, less work.
    bool opaqueDraw(const GLProgram* program) const;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    Quad quad_;
};

}  // namespace engine
