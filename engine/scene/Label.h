// A system-font label: UTF-8 text drawn with FreeType into a texture that
// the label shows as a sprite, so colour, opacity, anchor and blending work
// as for any sprite. The texture is rendered again when the text or its
// style changes. It lives in the texture cache, which keeps its pixels for
// the reload after a lost context.
#pragma once

#include <string>

#include "engine/scene/LabelFont.h"
#include "engine/scene/Sprite.h"

namespace engine {

class Label : public Sprite {
public:
    // fontName: a font file of the content pack ("fonts/<name>.ttf", or the
    // name itself when it ends in .ttf/.otf/.ttc) or anything else (such as
    // "system") for the system font. A label is made even when no font can
    // be found: it logs that and shows nothing.
    static RefPtr<Label> create(const std::string& text, const std::string& fontName, float fontSize);
    // With dimensions, lines wrap to the width and are aligned inside the box.
    static RefPtr<Label> create(const std::string& text, const std::string& fontName, float fontSize,
                                const Size& dimensions, TextHAlignment hAlign,
                                TextVAlignment vAlign = TextVAlignment::Top);

    Label();
    ~Label() override;
    bool initWithString(const std::string& text, const TextStyle& style);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return style_.fontName; }
    void setFontSize(float size);
    float getFontSize() const { return style_.fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return style_.dimensions; }
    void setHorizontalAlignment(TextHAlignment a);
    TextHAlignment getHorizontalAlignment() const { return style_.hAlign; }
    void setVerticalAlignment(TextVAlignment a);
    TextVAlignment getVerticalAlignment() const { return style_.vAlign; }

    // False when the last rendering found no font.
    bool hasFont() const { return fontFound_; }

    void draw() override;

private:
    void render();
    void dropTexture();

    std::string text_;
    TextStyle style_;
    std::string cacheKey_;
    bool fontFound_ = false;
};

}  // namespace engine
