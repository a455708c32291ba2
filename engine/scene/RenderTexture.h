// A node that owns an off-screen target (RGBA8 colour, depth 24 / stencil 8)
// and shows it through its sprite. Draw into it with
//   rt->begin(); node->visit(); rt->end();
// where the node's position is in the texture's own pixels (one pixel per
// point, origin at the bottom left). begin/end pairs nest: end() restores
// the target that was bound before the matching begin().
//
// The sprite shows the texture upright (flipped in y, since GL rows run
// bottom-up), anchored at its centre on the render texture's position.
//
// Lost context: the host entries call FrameBufferTexture::backupAll() on
// pause and recreateAll() after the context is made again, so the pixels
// survive without observers here.
#pragma once

#include <memory>
#include <string>

#include "engine/render/FrameBufferTexture.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class RenderTexture : public Node {
public:
    // Null (logged) for a non-positive size or when GL refuses the target.
    static RefPtr<RenderTexture> create(int width, int height);

    RenderTexture();
    ~RenderTexture() override;
    bool initWithSize(int width, int height);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears colour, depth and stencil now (begin and end around it).
    void clear(float r, float g, float b, float a);

    Sprite* getSprite() const { return sprite_.get(); }
    Texture2D* getTexture() const { return target_ ? target_->texture() : nullptr; }
    FrameBufferTexture* getFrameBuffer() const { return target_.get(); }

    // Upright, straight alpha; null on failure.
    std::unique_ptr<Image> newImage();
    // Written atomically; false (logged) on failure.
    bool saveToFile(const std::string& path, Image::Format format = Image::Format::PNG);

    // Draws the sprite (and any children) in the node's transform.
    void visit() override;

private:
    RefPtr<FrameBufferTexture> target_;
    RefPtr<Sprite> sprite_;
};

}  // namespace engine
