// The intro covers (three aspect ratios, English and Korean lettering) and
// the small pictures the layout files animate: eyes, hands, sparkles, the
// zoom burst and the credit panel.
#include <cmath>

#include "content/src/chrome/Catalogue.h"
#include "content/src/core/Random.h"

namespace contentgen::chrome {

namespace {
using namespace palette;
constexpr double kPi = 3.141592653589793;

// Paints another canvas's drawing into this one at (x, y) with width w.
void paste(Canvas& into, const Canvas& from, double x, double y, double w) {
    cairo_t* cr = into.cr();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    const double k = w / from.width();
    // The source surface is measured in pixels, so dividing by its scale turns it back into design
    // units. A 1100 wide canvas at scale 0.5 has 550 pixels. Pasted at width 1126.4, k is 1.024
    // and the factor 2.048, and 550 * 2.048 is 1126.4 again. One factor serves both axes, so the
    // shape is kept.
    cairo_scale(cr, k / from.scale(), k / from.scale());
    // The surface's origin is fixed with the transform in force at this call, so it has to follow
    // the translate and scale.
    cairo_set_source_surface(cr, from.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Paints from back to front: sky, sun, clouds, hills, crayons, emoji, title. Positions are
// fractions of the canvas, so one routine fits all the aspect ratios, while outlines keep a fixed
// width.
void cover(Canvas& c, const std::string& title, const std::string& font) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, hex(0x8fe0ff), hex(0xdaf6ff));
    cairo_arc(cr, w * 0.82, h * 0.1, w * 0.1, 0, 2 * kPi);
    fillAndOutline(cr, kSun, kOrange, 10);
    contentgen::Random rng(2024);
    for (int i = 0; i < 5; ++i) {
        cairo_new_path(cr);
        cloud(cr, rng.unit() * w * 0.8, h * (0.05 + 0.35 * rng.unit()), w * 0.35, w * 0.18);
        setColor(cr, kWhite, 0.95);
        cairo_fill(cr);
    }
    // Hills.
    cairo_move_to(cr, 0, h * 0.78);
    cairo_curve_to(cr, w * 0.3, h * 0.7, w * 0.6, h * 0.84, w, h * 0.74);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillAndOutline(cr, kMint, kInk, 10);
    // A fan of crayons under the title.
    const Rgb colours[] = {kCoral, kOrange, kSun, kMint, kSky, kGrape, kPink};
    for (int i = 0; i < 7; ++i) {
        cairo_save(cr);
        // The origin moves to the common pivot before the rotation, so the crayons spread like a
        // fan and do not turn about the page corner.
        cairo_translate(cr, w / 2, h * 0.72);
        // Angles run from -0.66 to 0.66 radians, and i = 3 stands upright.
        cairo_rotate(cr, (i - 3) * 0.22);
        roundedRect(cr, -w * 0.035, -h * 0.3, w * 0.07, h * 0.26, 16);
        fillAndOutline(cr, colours[i], kInk, 8);
        // The tip's base is the top edge of the body just drawn, at -0.3 h, so the two shapes must
        // move together.
        cairo_move_to(cr, -w * 0.035, -h * 0.3);
        cairo_line_to(cr, 0, -h * 0.35);
        cairo_line_to(cr, w * 0.035, -h * 0.3);
        cairo_close_path(cr);
        fillAndOutline(cr, colours[i].darker(0.15), kInk, 8);
        cairo_restore(cr);
    }
    const char* friends[] = {"🐶", "🦕", "🚀", "🐠", "🌻", "🎈"};
    for (int i = 0; i < 6; ++i)
        drawEmoji(cr, friends[i], w * (0.12 + 0.152 * i), h * (0.86 + 0.04 * (i % 2)), w * 0.13);
    // The title has its own fixed space of 1100 x 300, so its size and outlines can be plain
    // numbers for every cover. Sharing the cover's scale keeps its resolution close to that of the
    // rest.
    Canvas titleCanvas(1100, 300, c.scale());
    TextStyle measure;
    measure.family = font;
    Lettering style;
    style.font = font;
    style.size = 180;
    style.fill = kCoral;
    style.outline = kInk;
    style.outlineWidth = 16;
    // White halo behind the title so it reads on any sky.
    Lettering halo = style;
    halo.outline = kWhite;
    halo.outlineWidth = 34;
    // The halo must come first: its white outline of 34 then shows around the ink outline of 16.
    drawLettering(titleCanvas.cr(), title, 550, 150, 1060, halo);
    drawLettering(titleCanvas.cr(), title, 550, 150, 1060, style);
    // Margins of 0.06 on both sides plus 0.88 make up the full width, so the title is centred.
    paste(c, titleCanvas, w * 0.06, h * 0.2, w * 0.88);
}

// Eyes of the strip's figures, four kinds; each a pair, open or shut.
void eyes(Canvas& c, int variant, bool open) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    for (int side = -1; side <= 1; side += 2) {
        // The smaller limit wins, which keeps the eye inside flat canvases too. At 96 x 48 the
        // choice is between 19.2 and 20.16, so r is 19.2.
        const double cx = w / 2 + side * w * 0.24, cy = h / 2, r = std::min(w * 0.2, h * 0.42);
        // A shut eye ignores the variant, so kinds 1 to 3 give the same shut picture and kind 4 a
        // larger one.
        if (!open) {
            cairo_move_to(cr, cx - r * 0.8, cy);
            cairo_curve_to(cr, cx - r * 0.3, cy + r * 0.5, cx + r * 0.3, cy + r * 0.5, cx + r * 0.8, cy);
            setColor(cr, kInk);
            cairo_set_line_width(cr, r * 0.25);
            cairo_stroke(cr);
            continue;
        }
        if (variant == 3) {  // happy arcs
            cairo_move_to(cr, cx - r * 0.8, cy + r * 0.3);
            cairo_curve_to(cr, cx - r * 0.3, cy - r * 0.6, cx + r * 0.3, cy - r * 0.6, cx + r * 0.8, cy + r * 0.3);
            setColor(cr, kInk);
            cairo_set_line_width(cr, r * 0.28);
            cairo_stroke(cr);
            continue;
        }
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        fillAndOutline(cr, kWhite, kInk, r * 0.16);
        // Kinds 1 and 4 share the normal pupil and differ only in canvas size. The large pupil of
        // kind 2 still stays within the white.
        const double pr = variant == 2 ? r * 0.62 : r * 0.45;
        cairo_arc(cr, cx + side * r * 0.12, cy + r * 0.1, pr, 0, 2 * kPi);
        setColor(cr, kInk);
        cairo_fill(cr);
        // The highlight is shifted left in both eyes, not mirrored, so the light seems to come
        // from one side.
        cairo_arc(cr, cx + side * r * 0.12 - pr * 0.35, cy - pr * 0.3, pr * 0.3, 0, 2 * kPi);
        setColor(cr, kWhite);
        cairo_fill(cr);
    }
}

void hand(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.55);
    cairo_scale(cr, 1.0, 1.15);
    cairo_arc(cr, 0, 0, w * 0.3, 0, 2 * kPi);
    // The stretch is undone before the outline is stroked, or the line would be thicker in one
    // direction. The thumb below does the same.
    cairo_restore(cr);
    fillAndOutline(cr, kWhite, kInk, 5);
    cairo_save(cr);
    cairo_translate(cr, w * 0.2, h * 0.45);
    // Cairo applies the last transform to the points first, so the thumb is narrowed along its own
    // axis and then tilted. Swapping the two calls would skew it.
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 0.6, 1.0);
    cairo_arc(cr, 0, 0, w * 0.14, 0, 2 * kPi);
    cairo_restore(cr);
    fillAndOutline(cr, kWhite, kInk, 5);
}

void sparkle(Canvas& c, const Rgb& colour) {
    star(c.cr(), c.width() / 2.0, c.height() / 2.0, c.width() * 0.46, c.width() * 0.18, 5);
    fillAndOutline(c.cr(), colour, kInk, c.width() * 0.06);
}

void ring(Canvas& c) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2.0;
    cairo_arc(cr, m, m, m * 0.8, 0, 2 * kPi);
    // The stroke alone makes the ring. At m = 80 it spans radii 55.2 to 72.8, inside the canvas.
    cairo_set_line_width(cr, m * 0.22);
    setColor(cr, kWhite);
    cairo_stroke(cr);
}

void creditPanel(Canvas& c) {
    paintPanel(c, kCream, kMint, 60);
    Lettering style;
    style.size = 46;
    style.fill = kGrape;
    style.outline = kWhite;
    style.outlineWidth = 4;
    drawLettering(c.cr(), "Made with crayons and love", c.width() / 2.0, 110, c.width() - 120, style);
    style.size = 30;
    style.fill = kInk;
    // The style carries over from call to call, so the missing outline and lighter weight hold for
    // all the lines that follow.
    style.outlineWidth = 0;
    style.bold = false;
    drawLettering(c.cr(), "Pictures: Openclipart (public domain)", c.width() / 2.0, 200, c.width() - 120, style);
    drawLettering(c.cr(), "Stickers: Noto Color Emoji", c.width() / 2.0, 250, c.width() - 120, style);
    drawLettering(c.cr(), "Voices: eSpeak NG", c.width() / 2.0, 300, c.width() - 120, style);
}
}  // namespace

void addCovers(Catalogue& out) {
    struct Size { const char* file; int w, h; };
    const Size sizes[] = {{"cover_iphone.png", 1280, 1920}, {"cover_ipad.png", 1536, 2048}, {"cover_iphone5.png", 1280, 2272}};
    for (const Words& words : letteringLanguages()) {
        const std::string title = words.language == "ko" ? "틴트윅" : "Tintwick";
        const std::string font = words.font;
        for (const Size& s : sizes)
            out.push_back({"intro/cover/" + words.language + "/" + s.file, s.w, s.h, false,
                           [title, font](Canvas& c) { cover(c, title, font); }, "intro covers"});
    }
}

void addAnimationPictures(Catalogue& out) {
    const std::string a = "images/anim/";
    const std::string g = "animation parts";
    for (int v = 1; v <= 4; ++v) {
        // Kind 4 is 2.5 times as large in both directions, so all the kinds keep the same 2:1
        // shape that eyes lays out.
        const int w = v == 4 ? 240 : 96, h = v == 4 ? 120 : 48;
        out.push_back({a + "eye_" + std::to_string(v) + "_open.png", w, h, false, [v](Canvas& c) { eyes(c, v, true); }, g});
        out.push_back({a + "eye_" + std::to_string(v) + "_shut.png", w, h, false, [v](Canvas& c) { eyes(c, v, false); }, g});
    }
    out.push_back({a + "hand.png", 70, 70, false, hand, g});
    out.push_back({a + "sparkle.png", 48, 48, false, [](Canvas& c) { sparkle(c, kSun); }, g});
    out.push_back({a + "sparkle_pink.png", 48, 48, false, [](Canvas& c) { sparkle(c, kPink); }, g});
    out.push_back({a + "star_white.png", 64, 64, false, [](Canvas& c) { sparkle(c, kWhite); }, g});
    out.push_back({a + "burst_ring.png", 160, 160, false, ring, g});
    out.push_back({a + "credit_panel.png", 760, 380, false, creditPanel, g});
}

}  // namespace contentgen::chrome
