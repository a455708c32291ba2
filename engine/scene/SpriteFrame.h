// One picture a sprite can show: a texture and a rectangle of it in points
// (origin at the texture's top-left). Frame animations are lists of these.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // Null when the texture is null (or the file does not load).
    static RefPtr<SpriteFrame> create(Texture2D* texture, const Rect& rect);
    // The whole texture.
    static RefPtr<SpriteFrame> create(Texture2D* texture);
    static RefPtr<SpriteFrame> create(const std::string& file);

    SpriteFrame(Texture2D* texture, const Rect& rect) : texture_(texture), rect_(rect) {}

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
};

}  // namespace engine
