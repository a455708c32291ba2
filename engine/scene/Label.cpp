// Label: text to texture, and keeping that texture alive across lost contexts.
#include "engine/scene/Label.h"

#include <utility>

#include "engine/render/TextureCache.h"

namespace engine {

RefPtr<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

RefPtr<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    TextStyle style;
    style.fontName = fontName;
    style.fontSize = fontSize;
    style.dimensions = dimensions;
    style.hAlign = hAlign;
    style.vAlign = vAlign;
    auto label = makeRef<Label>();
    return label->initWithString(text, style) ? label : nullptr;
}

Label::Label() = default;

Label::~Label() { dropTexture(); }

bool Label::initWithString(const std::string& text, const TextStyle& style) {
    if (!Sprite::init()) return false;
    text_ = text;
    style_ = style;
    render();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::setFontName(const std::string& name) {
    if (name == style_.fontName) return;
    style_.fontName = name;
    render();
}

void Label::setFontSize(float size) {
    if (size == style_.fontSize) return;
    style_.fontSize = size;
    render();
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions == style_.dimensions) return;
    style_.dimensions = dimensions;
    render();
}

void Label::setHorizontalAlignment(TextHAlignment a) {
    if (a == style_.hAlign) return;
    style_.hAlign = a;
    render();
}

void Label::setVerticalAlignment(TextVAlignment a) {
    if (a == style_.vAlign) return;
    style_.vAlign = a;
    render();
}

void Label::dropTexture() {
    if (cacheKey_.empty()) return;
    TextureCache* cache = TextureCache::getInstance();
    // Only our own entry: the cache may have been emptied and the key reused.
    if (cache->textureForKey(cacheKey_) == getTexture()) cache->removeTextureForKey(cacheKey_);
    cacheKey_.clear();
}

void Label::render() {
    dropTexture();
    Image image;
    fontFound_ = LabelFont::getInstance()->render(text_, style_, image);
    RefPtr<Texture2D> texture;
    if (!image.empty()) {
        // A fresh key per rendering, so a texture someone still holds is
        // never changed under them.
        static unsigned long counter = 0;
        std::string key = "label:" + std::to_string(++counter);
        texture = TextureCache::getInstance()->addImage(image, key);
        if (texture) cacheKey_ = std::move(key);
    }
    if (texture) {
        Size s = texture->getContentSize();
        setTexture(texture.get(), Rect(0, 0, s.width, s.height));
    } else {
        // Nothing to show; dimensions still give the label its box.
        setTexture(nullptr, Rect(0, 0, style_.dimensions.width, style_.dimensions.height));
    }
    updateQuadColor();
}

void Label::draw() {
    // The cache no longer has our texture (it was emptied): after a lost
    // context nothing would reload it, so make it again from the text.
    if (!cacheKey_.empty() && TextureCache::getInstance()->textureForKey(cacheKey_) != getTexture()) render();
    Sprite::draw();
}

}  // namespace engine
