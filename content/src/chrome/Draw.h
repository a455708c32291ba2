// Drawing helpers for the chrome on top of the generator's core helpers: a
// cairo canvas laid out in design units (drawn at any pixel scale, 0.5 for
// "res-low"), soft shadows, centred outlined lettering that fits its box,
// and the white cut-out border of stickers.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/src/core/Draw.h"
#include "content/src/core/Text.h"

namespace contentgen::chrome {

struct Rgb {
    double r, g, b;
    Rgb mix(const Rgb& o, double t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t}; }
    Rgb darker(double t) const { return mix({0, 0, 0}, t); }
    Rgb lighter(double t) const { return mix({1, 1, 1}, t); }
};
Rgb hex(uint32_t rgb);

// A picture being drawn: design size w × h, pixels w × scale by h × scale.
class Canvas {
public:
    Canvas(int designWidth, int designHeight, double scale);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    double scale() const { return scale_; }
    cairo_surface_t* surface() const { return surface_; }

private:
    int width_, height_;
    double scale_;
    int pixelWidth_, pixelHeight_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void setColor(cairo_t* cr, const Rgb& c, double alpha = 1.0);
using contentgen::heart;
using contentgen::roundedRect;
using contentgen::star;
// A vertical gradient fill of the current path from top to bottom colour.
void fillVertical(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom, bool preserve = false);

// Fills the current path, then strokes it with a dark outline of `width`.
void fillAndOutline(cairo_t* cr, const Rgb& fill, const Rgb& outline, double width);

// Blurs the alpha of everything drawn so far into a soft shadow under it:
// the canvas keeps its drawing, with a shadow offset by (dx, dy).
void addDropShadow(Canvas& canvas, double dx, double dy, double blur, double opacity);

// Grows every opaque shape by `radius` design units in white and puts the
// drawing on top: the sticker look.
void addCutOutBorder(Canvas& canvas, double radius, const Rgb& border);

struct Lettering {
    std::string font = kLatinFont;      // a family name
    double size = 60;                   // design units (pixel height of the em)
    bool bold = true;
    Rgb fill{1, 1, 1};
    Rgb outline{0.25, 0.18, 0.35};
    double outlineWidth = 8;            // 0: none
};

// Draws text centred on (cx, cy), shrunk to fit maxWidth if needed.
// A missing font or glyph fails the step.
void drawLettering(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, const Lettering& style);

using contentgen::drawEmoji;

// The font family that draws a language's lettering: DejaVu for Latin and
// Cyrillic, Noto CJK for Korean, Japanese and Chinese, DejaVu for Arabic.
std::string fontFor(const std::string& language);

}  // namespace contentgen::chrome
