// Chrome of the celebration and sharing: the celebration's buttons, the
// share hint bubble, the share panel with its targets and labels, and the
// pictures the celebration's layout files are made of (picture frame,
// crayon character, curtains, balloons).
#include <cmath>

#include "content/src/chrome/Catalogue.h"
#include "content/src/core/Random.h"

namespace contentgen::chrome {

namespace {
using namespace palette;
constexpr double kPi = 3.141592653589793;

// The lettering scales with the picture: a 280 x 70 label gets size 38.5, is centred at (140, 35),
// and passes 272 as its width, which keeps 4 units back on either side.
void label(Canvas& c, const std::string& text, const std::string& font) {
    Lettering style;
    style.font = font;
    style.size = c.height() * 0.55;
    style.fill = kInk;
    style.outline = kWhite;
    style.outlineWidth = 6;
    drawLettering(c.cr(), text, c.width() / 2.0, c.height() / 2.0, c.width() - 8, style);
}

// The frame that holds the finished picture: the picture sits at (35, 62)
// from the bottom-left, 951 x 1268.
void pictureFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The path built here serves twice. The last argument of fillVertical keeps it alive, so the
    // stroke below outlines the same rounded rectangle. Without that the ink edge would vanish.
    roundedRect(cr, 4, 4, w - 8, h - 8, 40);
    fillVertical(cr, 0, h, kSun.lighter(0.2), kOrange, true);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // Cairo's y runs downwards, so the distance from the bottom is turned into a top edge: on the
    // 1400 high canvas py = 1400 - 62 - 1268 = 70. These are fixed design units, so the canvas
    // size given in addCelebrationChrome and these numbers must change together.
    const double px = 35, py = h - 62 - 1268;
    // The white mat reaches 8 units beyond the picture on each side, so a slight misplacement of
    // the picture shows white and not the orange frame.
    cairo_rectangle(cr, px - 8, py - 8, 951 + 16, 1268 + 16);
    setColor(cr, kWhite);
    cairo_fill(cr);
    contentgen::Random rng(99);
    for (int i = 0; i < 16; ++i) {
        const double t = i / 16.0;
        double x, y;
        // t walks once round the frame, a quarter per side, with four stars each, and every side
        // starts at its own corner. For i = 6, t is 0.375, so the star sits on the right edge at y
        // = h * 0.125 * 4, halfway down.
        if (t < 0.25) { x = w * t * 4; y = 18; }
        else if (t < 0.5) { x = w - 18; y = h * (t - 0.25) * 4; }
        else if (t < 0.75) { x = w * (1 - (t - 0.5) * 4); y = h - 26; }
        else { x = 18; y = h * (1 - (t - 0.75) * 4); }
        star(cr, x, y, 22, 9, 5, rng.unit());
        fillAndOutline(cr, i % 2 ? kWhite : kCoral, kInk, 4);
    }
    addDropShadow(c, 0, 16, 24, 0.35);
}

// A friendly crayon with a face and arms up, cheering.
void crayonCharacter(Canvas& c, const Rgb& colour, bool cheering) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Everything hangs on these proportions: the body takes the middle half of the width and the
    // arms use the quarter left free on each side. At w = 420 the body spans 105 to 315.
    const double bw = w * 0.5, bx = (w - bw) / 2, top = h * 0.16, bottom = h * 0.94;
    // Arms.
    for (int side = -1; side <= 1; side += 2) {
        // The arms come before the body, and start at 0.45 of its width from the centre, just
        // inside its edge at 0.5, so the body drawn later hides where they join.
        cairo_move_to(cr, w / 2 + side * bw * 0.45, h * 0.55);
        cairo_curve_to(cr, w / 2 + side * bw * 0.75, h * 0.5, w / 2 + side * bw * 0.8, cheering ? h * 0.3 : h * 0.65,
                       w / 2 + side * bw * 0.82, cheering ? h * 0.22 : h * 0.7);
        setColor(cr, kInk);
        cairo_set_line_width(cr, w * 0.07);
        // The path is kept for a second, narrower stroke in the crayon's colour. The difference in
        // width is what shows as the outline: at w = 420, 29.4 against 16.8 leaves 6.3 units of
        // ink along either side.
        cairo_stroke_preserve(cr);
        setColor(cr, colour.lighter(0.2));
        cairo_set_line_width(cr, w * 0.04);
        cairo_stroke(cr);
        // The hand is centred on the very point where the arm's curve ends, so both heights in the
        // cheering choice must match those of the curve above.
        cairo_arc(cr, w / 2 + side * bw * 0.82, cheering ? h * 0.22 : h * 0.7, w * 0.06, 0, 2 * kPi);
        fillAndOutline(cr, kWhite, kInk, 5);
    }
    // Body with a cone tip.
    cairo_move_to(cr, bx, bottom);
    cairo_line_to(cr, bx, top + h * 0.12);
    cairo_line_to(cr, w / 2 - bw * 0.12, top);
    cairo_curve_to(cr, w / 2 - bw * 0.05, top - h * 0.03, w / 2 + bw * 0.05, top - h * 0.03, w / 2 + bw * 0.12, top);
    cairo_line_to(cr, bx + bw, top + h * 0.12);
    cairo_line_to(cr, bx + bw, bottom);
    cairo_close_path(cr);
    fillAndOutline(cr, colour, kInk, w * 0.025);
    // A white label band covers the body from 0.62 to 0.84 of the height, below the mouth. It goes
    // on after the body, whose fill would otherwise hide it.
    roundedRect(cr, bx, h * 0.62, bw, h * 0.22, 10);
    fillAndOutline(cr, kWhite, kInk, w * 0.02);
    // Face.
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, w / 2 + side * bw * 0.22, h * 0.42, w * 0.055, 0, 2 * kPi);
        fillAndOutline(cr, kWhite, kInk, 4);
        // The shift of 3 is not multiplied by side, so both pupils move to the right and the eyes
        // look the same way. It is a fixed distance: at w = 200 the pupil still fits, as 3 + 5.6
        // is less than the eye's radius of 11.
        cairo_arc(cr, w / 2 + side * bw * 0.22 + 3, h * 0.425, w * 0.028, 0, 2 * kPi);
        setColor(cr, kInk);
        cairo_fill(cr);
        cairo_arc(cr, w / 2 + side * bw * 0.32, h * 0.5, w * 0.04, 0, 2 * kPi);
        setColor(cr, kPink, 0.7);
        cairo_fill(cr);
    }
    // With y pointing down, angles from 0.1 to 0.9 pi trace the lower part of the circle. Closing
    // the path adds the straight upper lip, which makes an open smile.
    cairo_arc(cr, w / 2, h * 0.49, w * 0.08, 0.1 * kPi, 0.9 * kPi);
    cairo_close_path(cr);
    fillAndOutline(cr, kCoral, kInk, 4);
    addDropShadow(c, 0, 8, 12, 0.3);
}

// A stage curtain drape; the left one gathers to the left, the right to the right.
void drape(Canvas& c, bool left) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgb red = hex(0xe8334a);
    const int folds = 6;
    for (int i = 0; i < folds; ++i) {
        const double x0 = w * i / folds, x1 = w * (i + 1) / folds;
        // Each fold is one unit wider than its share, so no hairline shows between neighbours. The
        // next fold paints over the extra strip, and the last one's falls outside the canvas.
        cairo_rectangle(cr, x0, 0, x1 - x0 + 1, h);
        // The gradient runs across this fold only, dark at both edges and light in the middle.
        // Neighbours therefore meet in the same dark red and the drape reads as one cloth.
        cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, red.darker(0.25).r, red.darker(0.25).g, red.darker(0.25).b);
        cairo_pattern_add_color_stop_rgb(p, 0.5, red.lighter(0.15).r, red.lighter(0.15).g, red.lighter(0.15).b);
        cairo_pattern_add_color_stop_rgb(p, 1, red.darker(0.25).r, red.darker(0.25).g, red.darker(0.25).b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to the pattern once it is the source, so this gives
        // up only the creator's reference. Leaving it out would leak one pattern per fold.
        cairo_pattern_destroy(p);
    }
    // A golden tassel rope near the inner edge.
    const double x = left ? w * 0.85 : w * 0.15;
    cairo_move_to(cr, x - 40, h * 0.55);
    cairo_line_to(cr, x + 40, h * 0.55);
    setColor(cr, kSun);
    cairo_set_line_width(cr, 26);
    cairo_stroke(cr);
    // The ink strip marks the edge where the two drapes meet: the right edge of the left drape,
    // the left edge of the right one.
    cairo_rectangle(cr, left ? w - 10 : 0, 0, 10, h);
    setColor(cr, kInk);
    cairo_fill(cr);
}

void valance(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, h * 0.6);
    const int swags = 6;
    // The swags run from right to left because the path has just come down the right side. Each
    // curve must begin where the last one ended, and the final one ends at x = 0, where closing
    // the path draws the left side.
    for (int i = swags; i > 0; --i) {
        const double x1 = w * i / swags, x0 = w * (i - 1) / swags;
        // Both control points lie at h, but the curve only gets three quarters of the way there.
        // With h = 300 it hangs from 180 down to 270, which leaves room for the 8 units of trim
        // outside the path.
        cairo_curve_to(cr, x1, h, x0, h, x0, h * 0.6);
    }
    cairo_close_path(cr);
    fillVertical(cr, 0, h, hex(0xc21d36), hex(0xe8334a), true);
    setColor(cr, kSun);
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
}

void balloons(Canvas& c, int seed) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgb colours[] = {kCoral, kSky, kSun, kMint, kGrape, kPink};
    for (int i = 0; i < 3; ++i) {
        // The radius exceeds half the spacing, so the balloons overlap and later ones lie in
        // front. Parity staggers the heights: seed 0 lowers the middle balloon, seed 3 the two
        // outer ones.
        const double cx = w * (0.25 + 0.25 * i), cy = h * (0.22 + 0.08 * ((i + seed) % 2)), r = w * 0.17;
        cairo_move_to(cr, cx, cy + r * 1.2);
        // All three strings end at the same point near the bottom, as if held in one hand. Each is
        // drawn before its own balloon, which then covers the upper end.
        cairo_curve_to(cr, cx - 30, cy + r * 1.8, cx + 30, cy + r * 2.4, w / 2, h - 10);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1.0, 1.2);
        cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
        // Restoring undoes the stretch but keeps the path, so the balloon stays an ellipse while
        // its outline is stroked with an even width.
        cairo_restore(cr);
        // Seed 0 takes the first three colours and seed 3 the last three, so the two bunches share
        // none. A seed must not be negative, or the index would be too.
        fillAndOutline(cr, colours[(i + seed) % 6], kInk, 7);
        cairo_arc(cr, cx - r * 0.35, cy - r * 0.45, r * 0.18, 0, 2 * kPi);
        setColor(cr, kWhite, 0.6);
        cairo_fill(cr);
    }
}

void sharePanel(Canvas& c) { paintPanel(c, kWhite, kSky, 70); }
}  // namespace

void addCelebrationChrome(Catalogue& out) {
    const std::string g = "celebration";
    addButtonPair(out, "images/done/home_btn.png", "images/done/home_btn_t.png", 200, 200, -32, 0,
                  [] { return look(kCoral, iconHome); }, g);
    addButtonPair(out, "images/done/back_btn.png", "images/done/back_btn_t.png", 200, 200, -25, 5,
                  [] { return look(kGrape, iconBack); }, g);
    addButtonPair(out, "images/done/list_btn.png", "images/done/list_btn_t.png", 200, 200, -25, 5,
                  [] { return look(kGrape, iconList); }, g);
    for (const Words& words : letteringLanguages()) {
        // Every language other than "ko" falls back to English wording here and in the hint below,
        // so a further entry in letteringLanguages needs its own text in both places.
        const std::string text = words.language == "ko" ? "자랑하기" : "Share";
        const std::string font = words.font;
        addButtonPair(out, "images/done/btn/share_btn_" + words.language + ".png",
                      "images/done/btn/share_btn_t_" + words.language + ".png", 320, 200, -29, -5,
                      [text, font] { return look(kSky, iconShare, Shape::Rounded, text, font); }, g);
        const std::string hint = words.language == "ko" ? "그림을 자랑해요!" : "Show your picture!";
        // The painter runs long after this loop has ended, so the lambda owns copies of its
        // strings. A capture by reference would dangle.
        out.push_back({"images/done/popup/popup_01_" + words.language + ".png", 600, 280, false,
                       [hint, font](Canvas& c) { paintBubble(c, hint, font, c.width() - 80, c.height()); }, g});
    }
    const std::string sp = "images/done/share_popup02/";
    // Both file names are stored in full because they do not follow one pattern. An empty letter
    // selects the camera icon instead of a text icon.
    struct Target { std::string normal, pressed; int dx; Rgb colour; std::string letter; std::string font; };
    const Target targets[] = {{"facebook_btn.png", "facebook_btn_t.png", -31, hex(0x3b6fd8), "f", kLatinFont},
                              {"instagrambtn.png", "instagram_btn_t_.png", -35, hex(0xd6407a), "", kLatinFont},
                              {"kakao_btn.png", "kakao_btn_t.png", -35, hex(0xf7d634), "K", kLatinFont},
                              {"google_btn.png", "google_btn_t.png", -32, hex(0x34a853), "G", kLatinFont},
                              {"weibo_btn.png", "weibo_btn_t.png", -31, hex(0xe6162d), "微博", fontFor("zh")}};
    for (const Target& t : targets) {
        const Target copy = t;
        addButtonPair(out, sp + t.normal, sp + t.pressed, 200, 200, t.dx, 3, [copy] {
            // Wrapping iconCamera in Icon gives both branches of the choice a common type.
            return look(copy.colour, copy.letter.empty() ? Icon(iconCamera) : textIcon(copy.letter, copy.font));
        }, g);
    }
    struct Label { const char* file; const char* text; bool korean; };
    const Label labels[] = {{"facebook.png", "Facebook", false}, {"facebook_kr.png", "페이스북", true},
                            {"twitter.png", "Twitter", false},   {"twitter_kr.png", "트위터", true},
                            {"instagram.png", "Instagram", false}, {"kakao_kr.png", "카카오스토리", true},
                            {"google.png", "Google", false},     {"google_kr.png", "구글", true},
                            {"weibo.png", "微博", false}};
    for (const Label& l : labels) {
        const std::string text = l.text;
        // The flag decides first. Of the rest, only the exact text "微博" needs the Chinese font, so
        // "Twitter" ends up with the Latin one.
        const std::string font = l.korean ? kCjkFont : (text == "微博" ? fontFor("zh") : kLatinFont);
        out.push_back({sp + l.file, 280, 70, false, [text, font](Canvas& c) { label(c, text, font); }, g});
    }
    out.push_back({sp + "popup_bg.png", 1100, 440, false, sharePanel, g});
    const std::string a = "images/anim/";
    out.push_back({a + "done_frame.png", 1022, 1400, false, pictureFrame, g});
    out.push_back({a + "done_crayon.png", 420, 640, false, [](Canvas& c) { crayonCharacter(c, kCoral, true); }, g});
    // Each drape is 800 wide, so the pair together matches the 1600 of the valance.
    out.push_back({a + "curtain_left.png", 800, 2730, false, [](Canvas& c) { drape(c, true); }, g});
    out.push_back({a + "curtain_right.png", 800, 2730, false, [](Canvas& c) { drape(c, false); }, g});
    out.push_back({a + "curtain_top.png", 1600, 300, false, valance, g});
    out.push_back({a + "balloons_left.png", 400, 700, false, [](Canvas& c) { balloons(c, 0); }, g});
    out.push_back({a + "balloons_right.png", 400, 700, false, [](Canvas& c) { balloons(c, 3); }, g});
    // The same painter serves the large and the small crayons. Proportions follow the canvas, but
    // the fixed line widths do not, so outlines of hands and eyes look heavier here.
    out.push_back({a + "main_crayon_01.png", 200, 260, false, [](Canvas& c) { crayonCharacter(c, kSky, false); }, g});
    out.push_back({a + "main_crayon_02.png", 200, 260, false, [](Canvas& c) { crayonCharacter(c, kSun, true); }, g});
}

}  // namespace contentgen::chrome
