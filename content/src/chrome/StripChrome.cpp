// Chrome of the palette strip: the strip bars with their handle, and the
// strip's figures (crayons, brushes, glitter tubes) whose bodies are white
// where the app tints them with the palette colour.
#include <cmath>
#include <cstdio>

#include "content/src/chrome/Catalogue.h"
#include "content/src/core/Random.h"

namespace contentgen::chrome {

namespace {
using namespace palette;
// Draws the palette strip's artwork with cairo and registers it by image path and pixel size.
// addStripChrome pushes one entry per image, each carrying a function that paints whatever Canvas
// it is handed. Crayons and brushes are split into layers of equal canvas size, placed mostly by
// fractions of width and height, so that they line up when stacked. A figure and its shadow share
// path helpers, so a changed outline reaches both. The painters lean on cairo's current path: a
// preserving fill keeps it for the ink outline, and the plain stroke or fill that ends a step
// clears it for the next shape.
constexpr double kPi = 3.141592653589793;

// The strip's body fills the lower 252 units; a tab with an arrow sits on
// the top left when the strip can collapse (up: tap to open, down: to close).
void stripBar(Canvas& c, int arrow) {
    // The value of arrow picks the variant: 0 draws the bar alone, 1 a chevron pointing down, -1
    // one pointing up. The tab needs a canvas taller than 252; at 378 the bar starts at y = 126
    // and leaves that much room above it.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double body = 252;
    if (arrow != 0) {
        // The tab is drawn before the bar and reaches from y = 6 to 258, so on a 378 canvas the
        // bar, starting at 126, covers its lower part and the two look joined.
        roundedRect(cr, 10, 6, 290, body, 46);
        setColor(cr, kCream.darker(0.04));
        cairo_fill_preserve(cr);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        const double cx = 155, cy = 66;
        // Multiplying by arrow mirrors the chevron about cy. With 1 the ends lie at y = 50 and the
        // point at 84; with -1 the ends lie at 82 and the point at 48.
        cairo_move_to(cr, cx - 42, cy - 16 * arrow);
        cairo_line_to(cr, cx, cy + 18 * arrow);
        cairo_line_to(cr, cx + 42, cy - 16 * arrow);
        // The same path is stroked twice, wide ink first and narrow orange second, which leaves an
        // ink rim of (26 - 12) / 2 = 7 on either side. Swapping the strokes would bury the orange.
        cairo_set_line_width(cr, 26);
        setColor(cr, kInk);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 12);
        setColor(cr, kOrange);
        cairo_stroke(cr);
    }
    // The shape overshoots the canvas by 40 at the left, right and bottom, so the outline shows
    // along the top edge only and the bar seems to run off the screen.
    roundedRect(cr, -40, h - body, w + 80, body + 40, 50);
    fillVertical(cr, h - body, h, kCream, kCream.darker(0.08), true);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // A little seam of stitches along the top edge.
    cairo_move_to(cr, 0, h - body + 22);
    cairo_line_to(cr, w, h - body + 22);
    double dash[] = {22, 16};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 5);
    setColor(cr, kOrange, 0.6);
    cairo_stroke(cr);
    // A dash pattern stays on the context, so it is switched off here; otherwise later strokes on
    // this canvas would come out dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Crayon body: a round-shouldered stick with a cone tip, white (tinted by
// the app); the wrapper is a separate part drawn over it.
void crayonPath(cairo_t* cr, double w, double h) {
    // The outline keeps 10 units off the sides and bottom so that the centred stroke isn't
    // clipped. On a 100 by 300 canvas the straight sides end at y = 90, and the cone narrows to x
    // = 36 to 64 under the rounded tip.
    const double m = 10;
    cairo_move_to(cr, m, h - m);
    cairo_line_to(cr, m, h * 0.3);
    cairo_line_to(cr, w * 0.36, m + 8);
    cairo_curve_to(cr, w * 0.42, m - 2, w * 0.58, m - 2, w * 0.64, m + 8);
    cairo_line_to(cr, w - m, h * 0.3);
    cairo_line_to(cr, w - m, h - m);
    cairo_close_path(cr);
}

// Both variants leave the crayon path in place after filling, because the ink stroke further down
// reuses it. The magic one gets a top-to-bottom rainbow and a star; the other stays near white for
// tinting.
void crayonBody(Canvas& c, bool magic) {
    cairo_t* cr = c.cr();
    crayonPath(cr, c.width(), c.height());
    if (magic) {
        fillRainbow(cr, 0, 0, 0, c.height());
    } else {
        setColor(cr, {0.97, 0.97, 0.97});
        cairo_fill_preserve(cr);
    }
    setColor(cr, kInk);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // A soft highlight down the left side.
    cairo_rectangle(cr, 20, c.height() * 0.33, 12, c.height() * 0.6);
    setColor(cr, kWhite, 0.6);
    cairo_fill(cr);
    if (magic) {
        // Drawn last, so that the star lies over both the rainbow and the highlight.
        star(cr, c.width() / 2, c.height() * 0.75, 26, 11, 5);
        fillAndOutline(cr, kWhite, kInk, 5);
    }
}

// The wrapper: a paper band with stripes, untinted, over the body.
void crayonWrapper(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // On a 300 high canvas the band runs from y = 168 to 270. The two stripes below land at 183
    // and 255, each 15 inside an edge, so the factors 0.61 and 0.24 have to move along with the
    // band.
    roundedRect(cr, 8, h * 0.56, w - 16, h * 0.34, 8);
    setColor(cr, kWhite, 0.85);
    cairo_fill_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, 12, h * (0.61 + 0.24 * i));
        cairo_line_to(cr, w - 12, h * (0.61 + 0.24 * i));
        setColor(cr, kInk, 0.5);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
}

// Fills the crayon's own silhouette in translucent black and then adds an unshifted drop shadow
// around it. A raised figure gets a fainter fill and twice the blur radius, 16 against 8, as if it
// stood further off the surface.
void figureShadow(Canvas& c, bool raised) {
    cairo_t* cr = c.cr();
    crayonPath(cr, c.width(), c.height());
    setColor(cr, {0, 0, 0}, raised ? 0.18 : 0.28);
    cairo_fill(cr);
    addDropShadow(c, 0, 0, raised ? 16 : 8, 1.0);
}

// Brush: a wooden handle (part 1), the paint-soaked tuft (part 2, tinted)
// and the metal ferrule (part 3) over both.
void brushHandle(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The handle's top at 0.42 of the height lies beneath the ferrule, which spans 0.33 to 0.45,
    // so the joint stays hidden once the layers are stacked.
    roundedRect(cr, w * 0.32, h * 0.42, w * 0.36, h * 0.56, w * 0.16);
    fillAndOutline(cr, hex(0xd9a066), kInk, 7);
    cairo_rectangle(cr, w * 0.4, h * 0.48, w * 0.06, h * 0.45);
    setColor(cr, kWhite, 0.4);
    cairo_fill(cr);
}

// The tuft's flat base sits at 0.36 of the height, a little below the ferrule's top edge at 0.33.
// That overlap hides the base line; moving either value can open a gap.
void brushTuftPath(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.22, h * 0.36);
    cairo_curve_to(cr, w * 0.1, h * 0.2, w * 0.35, h * 0.06, w * 0.5, h * 0.03);
    cairo_curve_to(cr, w * 0.65, h * 0.06, w * 0.9, h * 0.2, w * 0.78, h * 0.36);
    cairo_close_path(cr);
}

void brushTuft(Canvas& c, bool magic) {
    cairo_t* cr = c.cr();
    brushTuftPath(cr, c.width(), c.height());
    if (magic) {
        // The rainbow runs across the tuft from left to right, unlike the crayon's, which runs
        // down the body.
        fillRainbow(cr, 0, 0, c.width(), 0);
    } else {
        setColor(cr, {0.97, 0.97, 0.97});
        cairo_fill_preserve(cr);
    }
    setColor(cr, kInk);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
}

void brushFerrule(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, w * 0.24, h * 0.33, w * 0.52, h * 0.12, 10);
    fillVertical(cr, h * 0.33, h * 0.45, hex(0xe8eef5), hex(0x9aa7b8), true);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
}

// Stacks the three brush layers into one image. The ferrule has to follow the handle and the tuft
// because it covers the ends of both.
void brushMagic(Canvas& c) {
    brushHandle(c);
    brushTuft(c, true);
    brushFerrule(c);
    star(c.cr(), c.width() / 2, c.height() * 0.2, 22, 9, 5);
    fillAndOutline(c.cr(), kWhite, kInk, 5);
}

void brushShadow(Canvas& c, bool raised) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Tuft and stick go into one path and one fill, so the translucent black isn't laid on twice
    // where they overlap. The stick shape starts at the ferrule's top and ends at 0.98 of the
    // height, level with the handle.
    brushTuftPath(cr, w, h);
    roundedRect(cr, w * 0.24, h * 0.33, w * 0.52, h * 0.65, w * 0.16);
    setColor(cr, {0, 0, 0}, raised ? 0.18 : 0.28);
    cairo_fill(cr);
    addDropShadow(c, 0, 0, raised ? 16 : 8, 1.0);
}

// Glitter tube: a clear bottle of coloured sparkles with a cap.
const Rgb kGlitterColours[12] = {hex(0xffd23f), hex(0xc0c6cf), hex(0xff6b6b), hex(0xff8fc7), hex(0xa66cff), hex(0x5ec8f7),
                                 hex(0x3ddc97), hex(0xff9f1c), hex(0x2f6fdf), hex(0xe03c8a), hex(0x8bd346), hex(0xd4a84b)};

void glitterTubePath(cairo_t* cr, double w, double h) {
    roundedRect(cr, w * 0.14, h * 0.22, w * 0.72, h * 0.76, w * 0.22);
}

void glitterTube(Canvas& c, int index) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Numbers start at 1: index 1 takes entry 0 and index 12 takes entry 11. The table has the
    // same colours in the same order as kGlitter in Tiles.cpp, so a tube and the tile of the same
    // number match.
    const Rgb col = kGlitterColours[(index - 1) % 12];
    glitterTubePath(cr, w, h);
    fillVertical(cr, h * 0.22, h, col.lighter(0.35), col.darker(0.1), true);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // Seeding from the index gives each tube its own sparkle layout, which doesn't depend on which
    // images were drawn before it.
    contentgen::Random rng(uint64_t(index) * 7919);
    for (int i = 0; i < 26; ++i) {
        const double x = w * (0.22 + 0.56 * rng.unit()), y = h * (0.3 + 0.62 * rng.unit());
        star(cr, x, y, 7 + 5 * rng.unit(), 3, 4, rng.unit() * kPi);
        setColor(cr, kWhite, 0.85);
        cairo_fill(cr);
    }
    // The cap spans 0.04 to 0.24 of the height and the bottle starts at 0.22, so the cap is
    // painted last to cover the bottle's top edge.
    roundedRect(cr, w * 0.26, h * 0.04, w * 0.48, h * 0.2, 12);
    fillVertical(cr, h * 0.04, h * 0.24, kWhite, hex(0xc9d2de), true);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
}

void glitterShadow(Canvas& c, bool raised) {
    cairo_t* cr = c.cr();
    glitterTubePath(cr, c.width(), c.height());
    // Repeats the cap rectangle of glitterTube; the two have to be changed together or the shadow
    // no longer fits the cap.
    roundedRect(cr, c.width() * 0.26, c.height() * 0.04, c.width() * 0.48, c.height() * 0.2, 12);
    setColor(cr, {0, 0, 0}, raised ? 0.18 : 0.28);
    cairo_fill(cr);
    addDropShadow(c, 0, 0, raised ? 16 : 8, 1.0);
}

void stripEraser(Canvas& c) {
    cairo_save(c.cr());
    // The origin moves near the canvas centre so that the block tilts about a point inside itself.
    // The block reaches from -0.38 to +0.42 of the height around it, which before the tilt is 0.07
    // to 0.87 of the canvas.
    cairo_translate(c.cr(), c.width() / 2, c.height() * 0.45);
    cairo_rotate(c.cr(), -0.12);
    eraserBlock(c.cr(), -c.width() * 0.38, -c.height() * 0.38, c.width() * 0.76, c.height() * 0.8);
    cairo_restore(c.cr());
    addDropShadow(c, 6, 6, 8, 0.3);
}
}  // namespace

void addStripChrome(Catalogue& out) {
    const std::string g = "palette strip";
    out.push_back({"images/ui/tab_2.png", 1536, 252, false, [](Canvas& c) { stripBar(c, 0); }, g});
    out.push_back({"images/ui/tab_2_down.png", 1536, 378, false, [](Canvas& c) { stripBar(c, 1); }, g});
    out.push_back({"images/ui/tab_2_up.png", 1536, 378, false, [](Canvas& c) { stripBar(c, -1); }, g});
    // Here cr is a folder prefix for the image paths, not a cairo context as in the painters
    // above.
    const std::string cr = "images/draw/thumb/crayon/";
    out.push_back({cr + "crayon_magic.png", 100, 300, false, [](Canvas& c) { crayonBody(c, true); }, g});
    out.push_back({cr + "crayon_01.png", 100, 300, false, [](Canvas& c) { crayonBody(c, false); }, g});
    out.push_back({cr + "crayon_02.png", 100, 300, false, crayonWrapper, g});
    out.push_back({cr + "crayon_shadow.png", 100, 300, false, [](Canvas& c) { figureShadow(c, false); }, g});
    out.push_back({cr + "crayon_shadow_t.png", 100, 300, false, [](Canvas& c) { figureShadow(c, true); }, g});
    out.push_back({cr + "eraser.png", 120, 260, false, stripEraser, g});
    const std::string br = "images/draw/thumb/brush/";
    out.push_back({br + "brush_magic.png", 124, 300, false, brushMagic, g});
    out.push_back({br + "brush_01.png", 124, 300, false, brushHandle, g});
    out.push_back({br + "brush_02.png", 124, 300, false, [](Canvas& c) { brushTuft(c, false); }, g});
    out.push_back({br + "brush_03.png", 124, 300, false, brushFerrule, g});
    out.push_back({br + "brush_shadow.png", 124, 300, false, [](Canvas& c) { brushShadow(c, false); }, g});
    out.push_back({br + "brush_shadow_t.png", 124, 300, false, [](Canvas& c) { brushShadow(c, true); }, g});
    const std::string gl = "images/draw/thumb/glitter/";
    // Each function captures i by value, so it keeps its own number after the loop has moved on.
    for (int i = 1; i <= 12; ++i)
        out.push_back({numbered("images/draw/thumb/glitter/glitter_icon_%02d.png", i), 100, 300, false,
                       [i](Canvas& c) { glitterTube(c, i); }, g});
    out.push_back({gl + "glitter_shadow.png", 100, 300, false, [](Canvas& c) { glitterShadow(c, false); }, g});
    out.push_back({gl + "glitter_shadow_t.png", 100, 300, false, [](Canvas& c) { glitterShadow(c, true); }, g});
}

}  // namespace contentgen::chrome
