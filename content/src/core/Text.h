// Lettering through pango with named Debian fonts. A font that is not
// installed fails the step instead of falling back to another face, so the
// pack never ships lettering in a font nobody chose.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "content/src/core/Draw.h"

namespace contentgen {

// Font families the pack uses (Debian packages fonts-dejavu-core,
// fonts-noto-cjk and fonts-noto-color-emoji).
extern const char* const kLatinFont;  // Latin and Cyrillic
extern const char* const kCjkFont;    // Korean, Japanese, Chinese
extern const char* const kEmojiFont;

struct TextStyle {
    std::string family = kLatinFont;
    bool bold = true;
    double sizePx = 32;
    Rgba color = Rgba{0, 0, 0, 1};
};

enum class Align { Left, Center, Right };

struct TextSize {
    double width = 0, height = 0;
};

// Fails (fatal) when the family does not resolve to an installed font.
void requireFont(const std::string& family);

TextSize measureText(const TextStyle& style, const std::string& utf8);
// (x, y) is the top of the text box, at its left, centre or right by align.
void drawText(cairo_t* cr, const TextStyle& style, const std::string& utf8, double x, double y,
              Align align = Align::Left);
// Adds the outline of the text to the current path instead of filling it, for
// lettering with a border (stroke it wide first, then fill).
void textPath(cairo_t* cr, const TextStyle& style, const std::string& utf8, double x, double y,
              Align align = Align::Left);

// UTF-8 text split into its characters (a Korean syllable is one), for
// lettering drawn a character at a time.
std::vector<std::string> utf8Characters(const std::string& text);

// Draws one emoji in colour, centred on (cx, cy) and sizePx high; fails when
// the emoji font has no glyph for it.
void drawEmoji(cairo_t* cr, const std::string& utf8, double cx, double cy, double sizePx);

}  // namespace contentgen
