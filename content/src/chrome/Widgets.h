// The chrome's shared look: a bright palette, candy buttons with a bold
// outline and a glossy highlight, their pressed variants, speech bubbles,
// panels, and the icons drawn on them.
#pragma once

#include <functional>
#include <string>

#include "content/src/chrome/Draw.h"

namespace contentgen::chrome {

namespace palette {
const Rgb kInk = hex(0x4a2e5c);      // outlines: a deep plum, softer than black
const Rgb kSky = hex(0x5ec8f7);
const Rgb kSun = hex(0xffd23f);
const Rgb kCoral = hex(0xff6b6b);
const Rgb kMint = hex(0x3ddc97);
const Rgb kGrape = hex(0xa66cff);
const Rgb kOrange = hex(0xff9f1c);
const Rgb kPink = hex(0xff8fc7);
const Rgb kCream = hex(0xfff6e5);
const Rgb kWhite = {1, 1, 1};
}  // namespace palette

// Draws an icon centred on (cx, cy) within `size`.
using Icon = std::function<void(cairo_t*, double cx, double cy, double size)>;

enum class Shape { Circle, Rounded };

struct ButtonLook {
    Rgb base = palette::kSky;
    Shape shape = Shape::Circle;
    Icon icon;                 // may be empty
    std::string label;         // lettering under/over the icon, may be empty
    std::string font = kLatinFont;
    double labelSize = 0;      // 0: chosen from the button size
};

// The normal image fills the canvas (less a margin for its shadow).
void paintButton(Canvas& canvas, const ButtonLook& look);

// The pressed image: the same button, pushed in and a little brighter, with
// a sunny glow ring; drawn centred in a canvas that may be larger than the
// normal one (the extra room is where the glow goes).
void paintButtonPressed(Canvas& canvas, const ButtonLook& look, int normalWidth, int normalHeight);

// A rounded panel with a thick outline and a soft inner band.
void paintPanel(Canvas& canvas, const Rgb& fill, const Rgb& band, double radius);

// A speech bubble with a tail towards (tailX, tailY) in canvas units; text
// centred in the body.
void paintBubble(Canvas& canvas, const std::string& text, const std::string& font, double tailX, double tailY);

// Lettering that fills the canvas: bright fill, plum outline, soft shadow.
void paintWord(Canvas& canvas, const std::string& text, const std::string& font, const Rgb& fill);

// The button look of a colour, an icon and optional lettering.
ButtonLook look(Rgb base, Icon icon, Shape shape = Shape::Circle, std::string label = "",
                std::string font = kLatinFont);

// Fills the current path with the rainbow from (x0, y0) to (x1, y1) and keeps
// the path (magic crayons and brushes, the wiper's rail).
void fillRainbow(cairo_t* cr, double x0, double y0, double x1, double y1);

// A pink eraser block with a smile (the wiper knob, the strip's eraser).
void eraserBlock(cairo_t* cr, double x, double y, double w, double h);

// Icons.
Icon emojiIcon(const std::string& emoji);
Icon textIcon(const std::string& text, const std::string& font = kLatinFont);
void iconList(cairo_t* cr, double cx, double cy, double size);
void iconUndo(cairo_t* cr, double cx, double cy, double size);
void iconCheck(cairo_t* cr, double cx, double cy, double size);
void iconHome(cairo_t* cr, double cx, double cy, double size);
void iconGear(cairo_t* cr, double cx, double cy, double size);
void iconClose(cairo_t* cr, double cx, double cy, double size);
void iconCamera(cairo_t* cr, double cx, double cy, double size);
void iconSwitch(cairo_t* cr, double cx, double cy, double size);
void iconShare(cairo_t* cr, double cx, double cy, double size);
void iconBack(cairo_t* cr, double cx, double cy, double size);
void iconNote(cairo_t* cr, double cx, double cy, double size);
void iconSpeaker(cairo_t* cr, double cx, double cy, double size);

}  // namespace contentgen::chrome
