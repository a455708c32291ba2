// SpriteFrame: construction from a texture or a file.
#include "engine/scene/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

RefPtr<SpriteFrame> SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    if (!texture) {
        logDebug("SpriteFrame", "create: null texture");
        return nullptr;
    }
    return makeRef<SpriteFrame>(texture, rect);
}

RefPtr<SpriteFrame> SpriteFrame::create(Texture2D* texture) {
    // A null texture goes to the two-argument create, which logs it and returns null, because its
    // size cannot be read here.
    if (!texture) return create(texture, Rect());
    Size s = texture->getContentSize();
    return create(texture, Rect(0, 0, s.width, s.height));
}

RefPtr<SpriteFrame> SpriteFrame::create(const std::string& file) {
    RefPtr<Texture2D> tex = TextureCache::getInstance()->addImage(file);
    // A failed load leaves tex null and ends in that same null result.
    return create(tex.get());
}

}  // namespace engine
