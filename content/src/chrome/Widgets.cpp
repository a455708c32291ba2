// Buttons, panels, bubbles and icons of the chrome (see Widgets.h).
#include "content/src/chrome/Widgets.h"

#include <algorithm>
#include <cmath>

namespace contentgen::chrome {

namespace {
// Provides the shared drawing kit for the chrome: push buttons in two states, panels, speech
// bubbles, lettering and a set of icons. A button look bundles colour, shape, label and an icon
// function, and the normal and pressed painters feed it to one common body routine with different
// rectangles. Icons take a centre and a size, so they scale with the button that calls them. Most
// build a path and hand it to one of two finishing helpers, which add the ink edge and white face
// and use the path up. Parts that overlap are drawn from back to front.
constexpr double kPi = 3.141592653589793;
using namespace palette;

// Paints rim, face, gloss, icon and label in that order inside the given rectangle. The base
// colour is a separate argument, so the pressed state can brighten it without altering the look.
// Rim and face use the path lambda, which starts a new path each time.
void buttonBody(cairo_t* cr, const ButtonLook& look, double x, double y, double w, double h, const Rgb& base) {
    // The outline is 4.5 percent of the shorter side but at least 5: a side of 200 gives 9, while
    // 100 would give 4.5 and is raised to 5.
    const double outline = std::max(5.0, std::min(w, h) * 0.045);
    auto path = [&](double inset, double dy) {
        cairo_new_path(cr);
        if (look.shape == Shape::Circle) {
            const double r = std::min(w, h) / 2 - inset;
            cairo_save(cr);
            cairo_translate(cr, x + w / 2, y + h / 2 + dy);
            // A circle of radius r is stretched into an ellipse that fills the rectangle. The
            // restore comes before any stroke, so the line keeps an even width all round. r is a
            // divisor here, so the inset has to stay below half the shorter side.
            cairo_scale(cr, (w / 2 - inset) / r, (h / 2 - inset) / r);
            cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
            cairo_restore(cr);
        } else {
            roundedRect(cr, x + inset, y + inset + dy, w - 2 * inset, h - 2 * inset, std::min(w, h) * 0.28);
        }
    };
    // A darker rim underneath makes the button look like it can be pushed.
    path(outline / 2, outline * 0.9);
    setColor(cr, base.darker(0.3));
    cairo_fill(cr);
    path(outline / 2, 0);
    fillVertical(cr, y, y + h, base.lighter(0.25), base.darker(0.08), true);
    setColor(cr, kInk);
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
    // Gloss.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_translate(cr, x + w / 2, y + h * 0.3);
    // The unit circle becomes a flat ellipse, 0.6 of the width by 0.24 of the height, in the upper
    // part of the face. It is drawn before the icon and label so that it doesn't veil them.
    cairo_scale(cr, w * 0.3, h * 0.12);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setColor(cr, kWhite, 0.45);
    cairo_fill(cr);
    const double iconSize = std::min(w, h) * (look.label.empty() ? 0.58 : 0.42);
    if (look.icon) {
        const double iy = look.label.empty() ? y + h / 2 : y + h * 0.4;
        const double ix = look.label.empty() || h < w * 0.8 ? x + w / 2 : x + w / 2;
        // A labelled button wider than 1.3 times its height puts the icon on the left, in a square
        // as wide as the button is high. At 400 by 200 the icon is centred 100 from the left with
        // a size of 200 * 0.42 * 1.3, about 109.
        if (!look.label.empty() && w > h * 1.3) {
            look.icon(cr, x + h * 0.5, y + h / 2, iconSize * 1.3);
        } else {
            look.icon(cr, ix, iy, iconSize);
        }
    }
    if (!look.label.empty()) {
        Lettering style;
        style.font = look.font;
        style.outlineWidth = std::max(3.0, h * 0.03);
        // This test has to match the one that placed the icon, or label and icon would follow
        // different layouts. At 400 by 200 the label begins after 190 of the width and its default
        // size is 60. A positive labelSize overrides the default in each of the three layouts.
        if (look.icon && w > h * 1.3) {
            style.size = look.labelSize > 0 ? look.labelSize : h * 0.3;
            drawLettering(cr, look.label, x + h * 0.95 + (w - h * 0.95) / 2 - outline, y + h / 2, w - h * 0.95 - outline * 2, style);
        } else if (look.icon) {
            style.size = look.labelSize > 0 ? look.labelSize : h * 0.2;
            drawLettering(cr, look.label, x + w / 2, y + h * 0.76, w * 0.8, style);
        } else {
            style.size = look.labelSize > 0 ? look.labelSize : h * 0.42;
            drawLettering(cr, look.label, x + w / 2, y + h / 2, w * 0.78, style);
        }
    }
}

// Finishes a closed glyph: the stroke comes first, and the white fill then covers its inner half,
// so an ink edge of 4.5 percent of size remains outside the shape. The fill clears the path, so
// the caller can start the next part at once.
void glyphStyle(cairo_t* cr, double size) {
    setColor(cr, kInk);
    cairo_set_line_width(cr, size * 0.09);
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_fill(cr);
}

void strokeGlyph(cairo_t* cr, double size) {
    // Thick white stroke with a plum edge: draw the edge wider first.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Round caps and joins stay set on the context after this helper returns, so shapes outlined
    // later on the same context inherit them.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, kInk);
    // Ink at 0.26 and white at 0.14 of size leave a rim of 0.06 on each side. The first stroke
    // must preserve the path for the second, which then clears it.
    cairo_set_line_width(cr, size * 0.26);
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, size * 0.14);
    cairo_stroke(cr);
}
}  // namespace

// Builds a button look from its parts. labelSize isn't set here, so it keeps the default from
// ButtonLook. An empty icon function is allowed, as the button painter tests it before calling.
ButtonLook look(Rgb base, Icon icon, Shape shape, std::string label, std::string font) {
    ButtonLook l;
    l.base = base;
    l.icon = std::move(icon);
    l.shape = shape;
    l.label = std::move(label);
    l.font = std::move(font);
    return l;
}

// Fills the current path with six colours spread evenly along the line from (x0, y0) to (x1, y1),
// at 0, 0.2, 0.4 and so on up to 1. The path is kept, and callers count on that to outline the
// shape afterwards.
void fillRainbow(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    const Rgb stops[] = {kCoral, kOrange, kSun, kMint, kSky, kGrape};
    for (int i = 0; i < 6; ++i) cairo_pattern_add_color_stop_rgb(p, i / 5.0, stops[i].r, stops[i].g, stops[i].b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // Only this function's reference is dropped; the context holds its own for as long as the
    // gradient is its source.
    cairo_pattern_destroy(p);
}

void paintButton(Canvas& canvas, const ButtonLook& look) {
    const double m = std::min(canvas.width(), canvas.height()) * 0.06;
    // The button sits above the middle: 0.6 m is free at the top and 1.4 m at the bottom, where
    // the rim and the shadow need the room. On a 200 by 200 canvas m is 12 and the button spans y
    // = 7.2 to 183.2.
    buttonBody(canvas.cr(), look, m, m * 0.6, canvas.width() - 2 * m, canvas.height() - 2 * m, look.base);
    addDropShadow(canvas, 0, m * 0.5, m, 0.3);
}

// Draws the pushed state on a canvas that is larger than the normal one. The normal size is passed
// in so that the button is laid out as before and centred, while the extra border is left to the
// glow.
void paintButtonPressed(Canvas& canvas, const ButtonLook& look, int normalWidth, int normalHeight) {
    cairo_t* cr = canvas.cr();
    // Half the size difference on each side: a normal width of 200 on a canvas of 260 gives an
    // offset of 30.
    const double ox = (canvas.width() - normalWidth) / 2.0, oy = (canvas.height() - normalHeight) / 2.0;
    // The glow fills the extra room around the button.
    const double gw = canvas.width() / 2.0, gh = canvas.height() / 2.0;
    cairo_pattern_t* glow = cairo_pattern_create_radial(gw, gh, std::min(normalWidth, normalHeight) * 0.3, gw, gh,
                                                        std::max(gw, gh));
    cairo_pattern_add_color_stop_rgba(glow, 0, kSun.r, kSun.g, kSun.b, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, kSun.r, kSun.g, kSun.b, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    const double m = std::min(normalWidth, normalHeight) * 0.06;
    // Pushed: a little lower, a little smaller, a little brighter.
    buttonBody(cr, look, ox + m * 1.3, oy + m * 1.2, normalWidth - 2.6 * m, normalHeight - 2.6 * m, look.base.lighter(0.15));
}

void paintPanel(Canvas& canvas, const Rgb& fill, const Rgb& band, double radius) {
    cairo_t* cr = canvas.cr();
    const double m = 24, w = canvas.width(), h = canvas.height();
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, radius);
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    // The dashed band runs 28 inside the panel's edge with a correspondingly smaller corner
    // radius; the floor of 10 keeps its corners round when the panel's own radius is small.
    // Canvases need more than 104 in each direction for the band to have any size.
    roundedRect(cr, m + 28, m + 28, w - 2 * m - 56, h - 2 * m - 56, std::max(10.0, radius - 24));
    setColor(cr, band);
    cairo_set_line_width(cr, 10);
    double dash[] = {34, 22};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    addDropShadow(canvas, 0, 10, 20, 0.3);
}

void paintBubble(Canvas& canvas, const std::string& text, const std::string& font, double tailX, double tailY) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const double bx = 20, by = 20, bw = w - 40, bh = h - 40;
    // Body with the tail as one path, so the outline goes round both.
    const double cx = std::clamp(tailX, bx + bh * 0.5, bx + bw - bh * 0.5);
    const double cy = std::clamp(tailY, by + bh * 0.3, by + bh * 0.7);
    roundedRect(cr, bx, by, bw, bh, bh * 0.45);
    cairo_move_to(cr, cx - bh * 0.16, cy);
    cairo_line_to(cr, tailX, tailY);
    cairo_line_to(cr, cx + bh * 0.16, cy);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_fill(cr);
    Lettering style;
    style.font = font;
    style.size = bh * 0.3;
    style.fill = kCoral;
    style.outline = kInk;
    style.outlineWidth = 0;
    drawLettering(cr, text, bx + bw / 2, by + bh / 2, bw * 0.85, style);
}

void paintWord(Canvas& canvas, const std::string& text, const std::string& font, const Rgb& fill) {
    Lettering style;
    style.font = font;
    style.size = canvas.height() * 0.62;
    style.fill = fill;
    style.outline = kInk;
    style.outlineWidth = canvas.height() * 0.06;
    // The centre lies at 0.48 of the height instead of the middle, which leaves a little more room
    // below for the shadow.
    drawLettering(canvas.cr(), text, canvas.width() / 2.0, canvas.height() * 0.48, canvas.width() * 0.94, style);
    addDropShadow(canvas, 0, canvas.height() * 0.04, canvas.height() * 0.05, 0.25);
}

Icon emojiIcon(const std::string& emoji) {
    // The string is captured by copy, so the returned icon can outlive the argument it was made
    // from.
    return [emoji](cairo_t* cr, double cx, double cy, double size) { drawEmoji(cr, emoji, cx, cy, size); };
}

Icon textIcon(const std::string& text, const std::string& font) {
    return [text, font](cairo_t* cr, double cx, double cy, double size) {
        Lettering style;
        style.font = font;
        style.size = size * 0.95;
        // Outline and letter size both scale with the icon, so the text keeps its proportions on
        // buttons of any size.
        style.outlineWidth = size * 0.07;
        drawLettering(cr, text, cx, cy, size * 1.2, style);
    };
}

void iconList(cairo_t* cr, double cx, double cy, double size) {
    const double s = size * 0.36, gap = size * 0.08;
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and i / 2 the row. At size 100 the squares are 36 wide with a gap
        // of 8, so the columns start at cx - 40 and cx + 4 and the group is centred.
        const double x = cx - gap / 2 - s + (i % 2) * (s + gap), y = cy - gap / 2 - s + (i / 2) * (s + gap);
        roundedRect(cr, x, y, s, s, s * 0.25);
        glyphStyle(cr, size);
    }
}

void iconUndo(cairo_t* cr, double cx, double cy, double size) {
    const double r = size * 0.3;
    cairo_new_path(cr);
    // Three quarters of a circle, clockwise on screen: it starts at the left just above the
    // centre, passes over the top and ends just beyond the bottom.
    cairo_arc(cr, cx + size * 0.04, cy + size * 0.05, r, -kPi * 0.95, kPi * 0.55);
    strokeGlyph(cr, size * 0.9);
    // Arrow head at the start of the arc, pointing left-down.
    const double hx = cx + size * 0.04 - r, hy = cy + size * 0.05;
    // The head comes after the arc so that it covers the arc's starting end.
    cairo_move_to(cr, hx - size * 0.2, hy - size * 0.12);
    cairo_line_to(cr, hx + size * 0.16, hy - size * 0.2);
    cairo_line_to(cr, hx - size * 0.02, hy + size * 0.16);
    cairo_close_path(cr);
    glyphStyle(cr, size);
}

void iconCheck(cairo_t* cr, double cx, double cy, double size) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - size * 0.32, cy);
    cairo_line_to(cr, cx - size * 0.08, cy + size * 0.24);
    cairo_line_to(cr, cx + size * 0.34, cy - size * 0.26);
    strokeGlyph(cr, size);
}

void iconHome(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - s * 0.85);
    cairo_line_to(cr, cx + s * 0.9, cy - s * 0.05);
    cairo_line_to(cr, cx + s * 0.62, cy - s * 0.05);
    cairo_line_to(cr, cx + s * 0.62, cy + s * 0.8);
    cairo_line_to(cr, cx + s * 0.18, cy + s * 0.8);
    // From here the outline turns up into the house and back down, cutting a doorway that is open
    // at the bottom. Because it is a gap in the shape and not a painted part, the button's colour
    // shows through it.
    cairo_line_to(cr, cx + s * 0.18, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.18, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.18, cy + s * 0.8);
    cairo_line_to(cr, cx - s * 0.62, cy + s * 0.8);
    cairo_line_to(cr, cx - s * 0.62, cy - s * 0.05);
    cairo_line_to(cr, cx - s * 0.9, cy - s * 0.05);
    cairo_close_path(cr);
    glyphStyle(cr, size);
}

void iconGear(cairo_t* cr, double cx, double cy, double size) {
    const int teeth = 8;
    const double ro = size * 0.46, ri = size * 0.34;
    cairo_new_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = i * 2 * kPi / (teeth * 4);
        // Each tooth takes four of the 32 points: two on the outer radius, then two on the inner
        // one. The straight lines between them form the flanks.
        const double r = (i % 4 < 2) ? ro : ri;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    // Without a new sub-path, cairo would draw a line from the rim to the start of the hole's
    // circle.
    cairo_new_sub_path(cr);
    // The hole runs against the direction of the rim, so under cairo's default winding rule the
    // two cancel out and the middle stays unfilled. A plain cairo_arc here would fill it.
    cairo_arc_negative(cr, cx, cy, size * 0.14, 2 * kPi, 0);
    glyphStyle(cr, size);
}

void iconClose(cairo_t* cr, double cx, double cy, double size) {
    const double s = size * 0.28;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s, cy - s);
    cairo_line_to(cr, cx + s, cy + s);
    cairo_move_to(cr, cx + s, cy - s);
    cairo_line_to(cr, cx - s, cy + s);
    // Both bars are in one path, so the ink of both is laid down before any white. Stroked one at
    // a time, the second bar's ink edge would cut across the first.
    strokeGlyph(cr, size);
}

void iconCamera(cairo_t* cr, double cx, double cy, double size) {
    const double w = size * 0.9, h = size * 0.62;
    cairo_new_path(cr);
    roundedRect(cr, cx - w / 2, cy - h / 2 + size * 0.06, w, h, size * 0.12);
    // The bump's lower edge lies inside the body, and both are finished together, so the white
    // fill hides the ink line between them.
    roundedRect(cr, cx - w * 0.2, cy - h / 2 - size * 0.08, w * 0.4, size * 0.2, size * 0.05);
    glyphStyle(cr, size);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + size * 0.07, size * 0.19, 0, 2 * kPi);
    setColor(cr, kSky);
    cairo_fill_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, size * 0.07);
    cairo_stroke(cr);
}

void iconSwitch(cairo_t* cr, double cx, double cy, double size) {
    const double r = size * 0.3;
    for (int k = 0; k < 2; ++k) {
        cairo_new_path(cr);
        // Each arc covers 126 degrees and the second is the first turned by half a circle. The 54
        // degrees left between them make room for the arrow heads.
        cairo_arc(cr, cx, cy, r, kPi * (0.15 + k), kPi * (0.85 + k));
        strokeGlyph(cr, size * 0.8);
        const double a = kPi * (0.85 + k);
        const double hx = cx + r * std::cos(a), hy = cy + r * std::sin(a);
        // t is the direction of travel at the arc's end, a quarter turn on from the radius. The
        // head's tip lies along t and its two base corners lie inwards and outwards along the
        // radius, so it follows the curve.
        const double t = a + kPi / 2;
        cairo_move_to(cr, hx + std::cos(t) * size * 0.16, hy + std::sin(t) * size * 0.16);
        cairo_line_to(cr, hx + std::cos(a) * size * 0.14, hy + std::sin(a) * size * 0.14);
        cairo_line_to(cr, hx - std::cos(a) * size * 0.14, hy - std::sin(a) * size * 0.14);
        cairo_close_path(cr);
        glyphStyle(cr, size);
    }
}

void iconShare(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.6, cy - s * 0.05);
    cairo_line_to(cr, cx - s * 0.6, cy + s * 0.75);
    cairo_line_to(cr, cx + s * 0.6, cy + s * 0.75);
    cairo_line_to(cr, cx + s * 0.6, cy - s * 0.05);
    strokeGlyph(cr, size * 0.7);
    // The shaft is stroked after the tray and the head after the shaft, so each part covers the
    // line ends beneath it.
    cairo_move_to(cr, cx, cy + s * 0.35);
    cairo_line_to(cr, cx, cy - s * 0.6);
    strokeGlyph(cr, size * 0.7);
    cairo_move_to(cr, cx - s * 0.4, cy - s * 0.35);
    cairo_line_to(cr, cx, cy - s * 0.85);
    cairo_line_to(cr, cx + s * 0.4, cy - s * 0.35);
    cairo_close_path(cr);
    glyphStyle(cr, size);
}

void iconBack(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx + s * 0.6, cy);
    // The shaft stops at 0.3 s left of the centre, inside the head that spans 0.75 s to 0.1 s, so
    // its round end is hidden once the head is drawn over it.
    cairo_line_to(cr, cx - s * 0.3, cy);
    strokeGlyph(cr, size);
    cairo_move_to(cr, cx - s * 0.75, cy);
    cairo_line_to(cr, cx - s * 0.1, cy - s * 0.6);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.6);
    cairo_close_path(cr);
    glyphStyle(cr, size);
}

void iconNote(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx - s * 0.35, cy + s * 0.5);
    cairo_scale(cr, 1.25, 1.0);
    cairo_arc(cr, 0, 0, s * 0.28, 0, 2 * kPi);
    cairo_restore(cr);
    // Keeps cairo from joining the two note heads with a line, as an arc otherwise connects to the
    // current point.
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx + s * 0.45, cy + s * 0.3);
    cairo_scale(cr, 1.25, 1.0);
    cairo_arc(cr, 0, 0, s * 0.28, 0, 2 * kPi);
    cairo_restore(cr);
    glyphStyle(cr, size);
    cairo_new_path(cr);
    // Stem, beam and stem form one open line that starts and ends at the centre height of the
    // heads, just inside their right edges. Drawn after the heads, its white core runs into their
    // white fill. It has its own widths, thinner than strokeGlyph would use at this size.
    cairo_move_to(cr, cx - s * 0.05, cy + s * 0.5);
    cairo_line_to(cr, cx - s * 0.05, cy - s * 0.7);
    cairo_line_to(cr, cx + s * 0.75, cy - s * 0.9);
    cairo_line_to(cr, cx + s * 0.75, cy + s * 0.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kInk);
    cairo_set_line_width(cr, size * 0.16);
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, size * 0.07);
    cairo_stroke(cr);
}

void iconSpeaker(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.8, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.4, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.1, cy - s * 0.75);
    cairo_line_to(cr, cx + s * 0.1, cy + s * 0.75);
    cairo_line_to(cr, cx - s * 0.4, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.8, cy + s * 0.3);
    cairo_close_path(cr);
    glyphStyle(cr, size);
    for (int i = 1; i <= 2; ++i) {
        cairo_new_path(cr);
        // The two sound waves have radii of 0.42 s and 0.74 s and open about 51 degrees above and
        // below the axis.
        cairo_arc(cr, cx + s * 0.15, cy, s * 0.32 * i + s * 0.1, -kPi / 3.5, kPi / 3.5);
        strokeGlyph(cr, size * 0.45);
    }
}

// Draws the eraser with its sleeve and face in the caller's coordinates and leaves the transform
// alone, so stripEraser can tilt it as a whole. The path should be empty on entry, since none is
// started here.
void eraserBlock(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x, y, w, h, w * 0.2);
    fillVertical(cr, y, y + h, kPink.lighter(0.3), kPink, true);
    setColor(cr, kInk);
    cairo_set_line_width(cr, std::max(5.0, w * 0.06));
    cairo_stroke(cr);
    // The sleeve covers the lower 38 percent and hides the bottom of the pink block. Its outline
    // reuses the line width set for the block.
    roundedRect(cr, x, y + h * 0.62, w, h * 0.38, w * 0.2);
    setColor(cr, kSky);
    cairo_fill_preserve(cr);
    setColor(cr, kInk);
    cairo_stroke(cr);
    setColor(cr, kInk);
    cairo_arc(cr, x + w * 0.35, y + h * 0.3, w * 0.05, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_arc(cr, x + w * 0.65, y + h * 0.3, w * 0.05, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_line_width(cr, w * 0.04);
    // Angles between 0 and pi lie below the centre on screen, so this arc curves into a smile. It
    // stays above the sleeve, which starts at 0.62 of the height.
    cairo_arc(cr, x + w * 0.5, y + h * 0.38, w * 0.12, 0.15 * kPi, 0.85 * kPi);
    cairo_stroke(cr);
}

}  // namespace contentgen::chrome
