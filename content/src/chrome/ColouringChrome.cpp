// Chrome of the colouring screen: the top bar and its buttons (phone and
// tablet), the wiper, the tool bar, the brush tip, the paper's shadow and
// the particle pictures.
#include <cmath>
#include <cstdio>

#include "content/src/chrome/Catalogue.h"

namespace contentgen::chrome {

namespace {
using namespace palette;
constexpr double kPi = 3.141592653589793;

// Polka dots over a band: cheerful without competing with the page.
void dots(cairo_t* cr, double x0, double y0, double w, double h, double step, double r, const Rgb& c, double alpha) {
    setColor(cr, c, alpha);
    for (double y = y0 + step / 2; y < y0 + h; y += step)
        for (double x = x0 + step / 2 + (int((y - y0) / step) % 2) * step / 2; x < x0 + w; x += step) {
            cairo_arc(cr, x, y, r, 0, 2 * kPi);
            cairo_fill(cr);
        }
}

void topBar(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // A sky band with a scalloped lower edge, like an awning.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, h - 60);
    const int scallops = 12;
    for (int i = scallops; i > 0; --i) {
        const double x1 = w * i / scallops, x0 = w * (i - 1) / scallops;
        cairo_curve_to(cr, x1, h - 10, x0, h - 10, x0, h - 60);
    }
    cairo_close_path(cr);
    fillVertical(cr, 0, h, kSky.lighter(0.2), kSky, true);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    dots(cr, 0, 0, w, h - 80, 90, 14, kWhite, 0.25);
    addDropShadow(c, 0, 8, 16, 0.25);
}

void padColumn(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double x = 1335;
    roundedRect(cr, x, -60, w - x + 60, h + 120, 70);
    fillVertical(cr, 0, h, kSky.lighter(0.2), kSky, true);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_rectangle(cr, x, 0, w - x, h);
    cairo_clip(cr);
    dots(cr, x, 0, w - x, h, 80, 12, kWhite, 0.25);
    cairo_restore(cr);
    addDropShadow(c, -8, 0, 16, 0.25);
}

// The wiper's track: a rainbow rail the eraser block slides along.
void wiperTrack(Canvas& c, bool vertical) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double t = vertical ? w : h;
    roundedRect(cr, 6, 6, w - 12, h - 12, t / 2 - 6);
    fillRainbow(cr, 0, 0, vertical ? 0 : w, vertical ? h : 0);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // A white groove down the middle.
    if (vertical) {
        cairo_move_to(cr, w / 2, t / 2);
        cairo_line_to(cr, w / 2, h - t / 2);
    } else {
        cairo_move_to(cr, t / 2, h / 2);
        cairo_line_to(cr, w - t / 2, h / 2);
    }
    setColor(cr, kWhite, 0.8);
    cairo_set_line_width(cr, t * 0.18);
    cairo_stroke(cr);
}

// The knob's picture is larger than the block it shows: the screens centre
// it on the rail from its corner position, and the margin is a bigger
// target for a small finger. The tablet knob is shown flipped, so it is
// drawn upside down.
void knob(Canvas& c, bool flipped) {
    cairo_t* cr = c.cr();
    const double bw = 130, bh = 120;
    cairo_save(cr);
    if (flipped) {
        cairo_translate(cr, 0, c.height());
        cairo_scale(cr, 1, -1);
    }
    eraserBlock(cr, (c.width() - bw) / 2, (c.height() - bh) / 2, bw, bh);
    cairo_restore(cr);
    addDropShadow(c, 0, 5, 8, 0.3);
}

void toolBar(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, -40, 10, w + 80, h + 40, 60);
    fillVertical(cr, 10, h, kSun.lighter(0.3), kOrange.lighter(0.2), true);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    dots(cr, 0, 30, w, h, 70, 9, kWhite, 0.3);
}

void whiteSquare(Canvas& c) {
    cairo_set_source_rgb(c.cr(), 1, 1, 1);
    cairo_paint(c.cr());
}

// A soft dark rectangle, blurred: drawn 4x under the page.
void paperShadow(Canvas& c) {
    cairo_rectangle(c.cr(), 8, 8, c.width() - 16, c.height() - 16);
    setColor(c.cr(), {0, 0, 0}, 0.35);
    cairo_fill(c.cr());
    addDropShadow(c, 0, 0, 10, 1.0);
}

// The brush tip: a soft round dab, white so every tool can tint it.
void brushTip(Canvas& c) {
    const double r = c.width() / 2.0;
    cairo_pattern_t* p = cairo_pattern_create_radial(r, r, 0, r, r, r);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(p, 0.8, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(c.cr(), p);
    cairo_paint(c.cr());
    cairo_pattern_destroy(p);
}

// Particle pictures are white (the particle system tints them) with a soft glow.
enum class Spark { Dot, Star, Heart, Flower, Note, Diamond, Ring, Drop };

void particle(Canvas& c, Spark kind) {
    cairo_t* cr = c.cr();
    const double s = c.width(), m = s / 2;
    cairo_pattern_t* glow = cairo_pattern_create_radial(m, m, 0, m, m, m);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.5);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_set_source_rgb(cr, 1, 1, 1);
    switch (kind) {
    case Spark::Dot: cairo_arc(cr, m, m, s * 0.25, 0, 2 * kPi); break;
    case Spark::Star: star(cr, m, m, s * 0.42, s * 0.18, 5); break;
    case Spark::Heart: heart(cr, m, m + s * 0.02, s * 0.7); break;
    case Spark::Flower:
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * kPi / 5;
            cairo_new_sub_path(cr);
            cairo_arc(cr, m + std::cos(a) * s * 0.2, m + std::sin(a) * s * 0.2, s * 0.15, 0, 2 * kPi);
        }
        break;
    case Spark::Note:
        cairo_arc(cr, m - s * 0.08, m + s * 0.18, s * 0.14, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_rectangle(cr, m + s * 0.02, m - s * 0.32, s * 0.07, s * 0.5);
        cairo_fill(cr);
        cairo_rectangle(cr, m + s * 0.02, m - s * 0.32, s * 0.22, s * 0.08);
        break;
    case Spark::Diamond: star(cr, m, m, s * 0.45, s * 0.12, 4); break;
    case Spark::Ring:
        cairo_arc(cr, m, m, s * 0.3, 0, 2 * kPi);
        cairo_arc_negative(cr, m, m, s * 0.18, 2 * kPi, 0);
        break;
    case Spark::Drop:
        cairo_move_to(cr, m, m - s * 0.38);
        cairo_curve_to(cr, m + s * 0.35, m, m + s * 0.3, m + s * 0.34, m, m + s * 0.34);
        cairo_curve_to(cr, m - s * 0.3, m + s * 0.34, m - s * 0.35, m, m, m - s * 0.38);
        break;
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
}

}  // namespace

void addColouringChrome(Catalogue& out) {
    const std::string g = "colouring screen";
    out.push_back({"images/ui/play_top.png", 1536, 380, false, topBar, g});
    out.push_back({"images/ui/pad/pad_ui_bg.png", 1536, 2304, false, padColumn, g});
    // Top buttons: list, undo and done, phone and tablet sizes.
    addButtonPair(out, "images/ui/list_btn.png", "images/ui/list_btn_t.png", 200, 200, -17, -4,
                  [] { return look(kGrape, iconList); }, g);
    addButtonPair(out, "images/ui/back_btn.png", "images/ui/back_btn_t.png", 200, 200, -32, -1,
                  [] { return look(kOrange, iconUndo); }, g);
    addButtonPair(out, "images/ui/pad/list_btn.png", "images/ui/pad/list_btn_t.png", 150, 150, -12, -12,
                  [] { return look(kGrape, iconList); }, g);
    addButtonPair(out, "images/ui/pad/back_btn.png", "images/ui/pad/back_btn_t.png", 150, 150, -19, -4,
                  [] { return look(kOrange, iconUndo); }, g);
    for (const Words& words : letteringLanguages()) {
        const std::string done = words.language == "ko" ? "완성!" : "Done!";
        const std::string font = words.font;
        addButtonPair(out, "images/ui/done/done_btn_" + words.language + ".png",
                      "images/ui/done/done_btn_t_" + words.language + ".png", 250, 200, -32, -9,
                      [done, font] { return look(kMint, iconCheck, Shape::Rounded, done, font); }, g);
        addButtonPair(out, "images/ui/pad/done/done_btn_" + words.language + ".png",
                      "images/ui/pad/done/done_btn_t_" + words.language + ".png", 160, 160, -15, -16,
                      [done, font] { return look(kMint, iconCheck, Shape::Circle, done, font); }, g);
    }
    out.push_back({"images/ui/play_gra.png", 1472, 80, false, [](Canvas& c) { wiperTrack(c, false); }, g});
    // Track and knob sizes follow from where the screens put them: the knob's
    // centre lands on the rail's middle line (phone: 100 + knob height =
    // 270 + half the rail; tablet: rail centre x 1442, rail 886 long).
    out.push_back({"images/ui/play_gra_eraser.png", 210, 210, false, [](Canvas& c) { knob(c, false); }, g});
    out.push_back({"images/ui/pad/play_gra.png", 44, 886, false, [](Canvas& c) { wiperTrack(c, true); }, g});
    out.push_back({"images/ui/pad/play_gra_eraser.png", 180, 180, false, [](Canvas& c) { knob(c, true); }, g});
    // Tool bar and its five tools.
    out.push_back({"images/ui/tab_1.png", 1536, 280, false, toolBar, g});
    struct Tool { const char* name; const char* emoji; Rgb colour; int dx; };
    const Tool tools[] = {{"crayon", "🖍️", kCoral, -34}, {"brush", "🖌️", kSky, -33}, {"glow", "✨", kGrape, -40},
                          {"pattern", "🎨", kMint, -30}, {"stamp", "⭐", kOrange, -32}};
    for (const Tool& t : tools) {
        const std::string emoji = t.emoji;
        const Rgb colour = t.colour;
        addButtonPair(out, std::string("images/ui/tab_1_") + t.name + "_btn.png",
                      std::string("images/ui/tab_1_") + t.name + "_btn_t.png", 240, 240, t.dx, -10,
                      [emoji, colour] { return look(colour, emojiIcon(emoji)); }, g);
    }
    out.push_back({"images/white.png", 32, 32, true, whiteSquare, g});
    out.push_back({"images/draw/panel/play_img_sha.png", 192, 256, false, paperShadow, g});
    out.push_back({"images/draw/source/crayon/crayon.png", 48, 48, true, brushTip, g});

    const std::string gp = "particles";
    const Spark cycle[] = {Spark::Star, Spark::Heart, Spark::Flower, Spark::Dot, Spark::Note, Spark::Diamond, Spark::Ring, Spark::Drop};
    for (int n = 1; n <= 26; ++n) {
        const Spark s = cycle[(n - 1) % 8];
        out.push_back({numbered("images/draw/particle/particle_02_%02d.png", n), 64, 64, false, [s](Canvas& c) { particle(c, s); }, gp});
    }
    for (int n = 1; n <= 10; ++n) {
        const Spark s = cycle[(n + 2) % 8];
        out.push_back({numbered("images/draw/particle/particle_04_%02d.png", n), 64, 64, false, [s](Canvas& c) { particle(c, s); }, gp});
    }
    out.push_back({"images/draw/particle/particle_010308.png", 64, 64, false, [](Canvas& c) { particle(c, Spark::Star); }, gp});
    out.push_back({"images/draw/particle/particle_050611.png", 64, 64, false, [](Canvas& c) { particle(c, Spark::Heart); }, gp});
    out.push_back({"images/draw/particle/particle_0710.png", 64, 64, false, [](Canvas& c) { particle(c, Spark::Flower); }, gp});
    out.push_back({"images/draw/particle/particle_09.png", 64, 64, false, [](Canvas& c) { particle(c, Spark::Diamond); }, gp});
    out.push_back({"animation/play/particle01.png", 64, 64, false, [](Canvas& c) { particle(c, Spark::Diamond); }, gp});
}

}  // namespace contentgen::chrome
