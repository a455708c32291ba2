// Chrome of the main menu and the page list: the category pictures, sky,
// clouds, title, camera icon frames, the camera frame, the ground strip with
// its wheel, and the list's background, frame and footer.
#include <cmath>
#include <cstdio>
#include <vector>

#include "content/src/chrome/Catalogue.h"
#include "content/src/core/Random.h"

namespace contentgen::chrome {

namespace {
using namespace palette;
constexpr double kPi = 3.141592653589793;

// One emoji family per category, matching the themes of the pages
// (1 photo frames, 2 animals, 3 vehicles, 4 the sea, 5 dinosaurs, 6 fruit,
// 7 sweets, 8 garden, 9 toys, 10 birds, 11 parties).
struct Category {
    uint32_t colour;
    // categoryPicture reads entries 0, 1 and 2 without a check, so each category needs at least
    // three.
    std::vector<std::string> emoji;  // main motif first
};
// Category n is at index n - 1. The first colour is also used by customPicture, which keeps the
// variants of button 1 alike.
const Category kCategories[11] = {
    {0xff8fb8, {"📷", "🖼️", "⭐"}}, {0xf4a340, {"🐶", "🐱", "🐰"}}, {0xe8483c, {"🚗", "🚌", "✈️"}},
    {0x2f9be0, {"🐠", "🐙", "🐳"}}, {0x6cbf3c, {"🦕", "🦖", "🌴"}}, {0xf05a5a, {"🍎", "🍌", "🥕"}},
    {0xf07cc0, {"🍰", "🍦", "🍭"}}, {0xf7c531, {"🌻", "🦋", "🐞"}}, {0x8f6ee6, {"🧸", "🎸", "🪁"}},
    {0x3cc4b4, {"🐦", "🦜", "🦉"}}, {0xff7a3d, {"🎈", "🎂", "🎁"}}};

void card(cairo_t* cr, double x, double y, double w, double h, const Rgb& colour) {
    roundedRect(cr, x, y, w, h, std::min(w, h) * 0.16);
    // The path is kept so that the ink outline runs along the same edge. Filling without preserve
    // would leave nothing to stroke.
    fillVertical(cr, y, y + h, colour.lighter(0.45), colour.lighter(0.1), true);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    // The stitched line sits 26 units inside the card on every side, hence 52 off each dimension.
    roundedRect(cr, x + 26, y + 26, w - 52, h - 52, std::min(w, h) * 0.12);
    // The canvas draws round line caps, which add half the line width at both ends of a dash. At
    // width 8, the 30 and 20 look like dashes of 38 with gaps of 12.
    double dash[] = {30, 20};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, kWhite, 0.9);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // The dash pattern belongs to the context, so without this reset every later outline on the
    // canvas would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void categoryPicture(Canvas& c, int category) {
    // The category must be from 1 to 11; nothing checks it.
    const Category& cat = kCategories[category - 1];
    // The margin leaves room for the outline and the shadow. The extra 10 taken off the card's
    // height matches the distance the shadow drops below it.
    const double w = c.width(), h = c.height(), m = 22;
    card(c.cr(), m, m, w - 2 * m, h - 2 * m - 10, hex(cat.colour));
    const double s = std::min(w, h);
    drawEmoji(c.cr(), cat.emoji[0], w * 0.5, h * 0.5, s * 0.52);
    drawEmoji(c.cr(), cat.emoji[1], w * 0.24, h * 0.24, s * 0.22);
    drawEmoji(c.cr(), cat.emoji[2], w * 0.76, h * 0.76, s * 0.22);
    // Comes last because the shadow is made from the alpha of whatever is on the canvas; anything
    // drawn later would have none.
    addDropShadow(c, 0, 10, 16, 0.3);
}

// A hole the child's photo shows through, centred at (cx, cy), edged white
// and ink: the photo is 333 of a button's 680 units wide and as tall as the
// camera's photo is for that width.
void photoWindow(cairo_t* cr, double cx, double cy) {
    // Half sizes, so the hole is 336 by 392. The white stroke covers 9 units inwards and leaves
    // 318 by 374 open, which hides the side edges of a photo 333 wide.
    const double hw = 168, hh = 196;
    // CLEAR erases to full transparency, whatever the source colour. OVER has to be back before
    // the rim is drawn, or the strokes would erase as well.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    roundedRect(cr, cx - hw, cy - hh, 2 * hw, 2 * hh, 30);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    roundedRect(cr, cx - hw, cy - hh, 2 * hw, 2 * hh, 30);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 18);
    // Both strokes follow the same path: the 6 wide ink line runs down the middle of the 18 wide
    // white one and leaves 6 of white on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

// The photo's frame on button 1 while the menu shows (the photo sits behind
// the button at its centre): button 1's own picture with the window cut
// out, so the photo looks framed by the button the child knows.
void photoFrame(Canvas& c) {
    // The window is cut after categoryPicture has added its shadow, so the hole goes through the
    // shadow too. In customPicture the shadow comes after the cut and falls softly inside the rim.
    categoryPicture(c, 1);
    photoWindow(c.cr(), c.width() / 2, c.height() / 2);
}

// Button 1 with a window for the child's photo: the app puts the photo
// behind the picture, centred at 49 % across and 61 % up.
void customPicture(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), m = 22;
    card(cr, m, m, w - 2 * m, h - 2 * m - 10, hex(kCategories[0].colour));
    // Cairo's y runs downwards, so 61 % up is 39 % down. On the 680 square the centre is at about
    // (333, 265) and the hole ends near y = 461, well above the camera drawn at 585.
    photoWindow(cr, w * 0.49, h * (1 - 0.61));
    drawEmoji(cr, "📷", w * 0.5, h * 0.86, 110);
    drawEmoji(cr, "⭐", w * 0.14, h * 0.14, 80);
    drawEmoji(cr, "⭐", w * 0.86, h * 0.14, 80);
    addDropShadow(c, 0, 10, 16, 0.3);
}

void puffyCloud(cairo_t* cr, double x, double y, double w, double h, double alpha) {
    cairo_new_path(cr);
    cloud(cr, x, y, w, h);
    setColor(cr, kWhite, alpha);
    cairo_fill_preserve(cr);
    // The outline has half the cloud's opacity, so it fades along with the cloud.
    setColor(cr, kSky.darker(0.1), 0.5 * alpha);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void cloudTop(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    // A solid white band behind the clouds, so no gap shows between them along the top.
    cairo_rectangle(cr, 0, 0, w, 120);
    setColor(cr, kWhite);
    cairo_fill(cr);
    // At width 1536 the clouds start about 219 apart and are 360 wide, so neighbours overlap. The
    // first starts at -120 and the last ends at 1776, past both sides. The remainders of i vary
    // the height over 260, 230 and 200 and the top between -40 and -10.
    for (int i = 0; i < 8; ++i) puffyCloud(cr, i * w / 7 - 120, -40 + (i % 2) * 30, 360, 260 - (i % 3) * 30, 1.0);
}

void oneCloud(Canvas& c) {
    puffyCloud(c.cr(), 10, 10, c.width() - 20, c.height() - 20, 0.95);
}

// Lettering with each letter in its own colour on a bouncy baseline.
void bouncyWord(Canvas& c, const std::string& text, const std::string& font, bool perLetter) {
    cairo_t* cr = c.cr();
    const Rgb colours[] = {kCoral, kOrange, kSun, kMint, kSky, kGrape, kPink};
    // Split into UTF-8 characters.
    std::vector<std::string> letters;
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        // The first byte of a UTF-8 character tells its length: below 0xc0 one byte, then two,
        // three from 0xe0 and four from 0xf0. A Hangul syllable such as "틴" starts with 0xed and
        // takes three. Cutting elsewhere would hand broken text to the font code.
        const unsigned char b = text[i];
        if (b >= 0xf0) n = 4; else if (b >= 0xe0) n = 3; else if (b >= 0xc0) n = 2;
        letters.push_back(text.substr(i, n));
        i += n;
    }
    // The whole text becomes a single item, so the code below handles both cases alike.
    if (!perLetter) letters = {text};
    TextStyle measure;
    measure.family = font;
    measure.sizePx = c.height() * 0.62;
    std::vector<double> widths;
    double total = 0;
    for (const auto& l : letters) {
        widths.push_back(measureText(measure, l).width);
        total += widths.back();
    }
    // Shrinks the word to 92 % of the width at most and never enlarges it. The widths are measured
    // once at full size and multiplied by k afterwards. Empty text makes the quotient infinite, k
    // stays 1 and no letter is drawn.
    const double k = std::min(1.0, c.width() * 0.92 / total);
    double x = (c.width() - total * k) / 2;
    for (size_t i = 0; i < letters.size(); ++i) {
        Lettering style;
        style.font = font;
        style.size = measure.sizePx * k;
        style.fill = colours[i % 7];
        style.outline = kInk;
        style.outlineWidth = c.height() * 0.05;
        // Odd letters drop and even ones rise: at height 300 by 18 and 12 units.
        const double dy = (i % 2 ? 0.06 : -0.04) * c.height();
        cairo_save(cr);
        // Moves to the letter's centre before rotating, so each letter tilts about itself, by 0.06
        // radians or roughly 3.4 degrees, and not about the canvas corner.
        cairo_translate(cr, x + widths[i] * k / 2, c.height() * 0.5 + dy);
        cairo_rotate(cr, (i % 2 ? 0.06 : -0.06));
        // The maxWidth of 0 turns off fitting, since k is already in the size. Fitting letter by
        // letter would give them different sizes.
        drawLettering(cr, letters[i], 0, 0, 0, style);
        cairo_restore(cr);
        x += widths[i] * k;
    }
    // One shadow for the finished word, so no letter's shadow falls on its neighbour.
    addDropShadow(c, 0, c.height() * 0.04, c.height() * 0.05, 0.3);
}

// The camera icon on button 1: a little camera that flashes once a cycle.
void cameraFrame(Canvas& c, int frame) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Half a sine wave over frames 7 to 10, negative because up is negative y: 0, about -6.9,
    // about -6.9, then 0 again. The camera therefore leaves and reaches its resting place without
    // a jump.
    const double bounce = (frame >= 7 && frame <= 10) ? -8.0 * std::sin((frame - 7) / 3.0 * kPi) : 0.0;
    cairo_save(cr);
    cairo_translate(cr, 0, bounce);
    roundedRect(cr, 20, 50, w - 40, h - 70, 28);
    fillAndOutline(cr, kCoral, kInk, 8);
    roundedRect(cr, w * 0.3, 26, w * 0.3, 36, 10);
    fillAndOutline(cr, kCoral.darker(0.1), kInk, 8);
    cairo_new_path(cr);
    cairo_arc(cr, w * 0.5, h * 0.6, h * 0.25, 0, 2 * kPi);
    fillAndOutline(cr, kWhite, kInk, 8);
    cairo_arc(cr, w * 0.5, h * 0.6, h * 0.16, 0, 2 * kPi);
    fillAndOutline(cr, kSky, kInk, 6);
    cairo_arc(cr, w * 0.46, h * 0.56, h * 0.05, 0, 2 * kPi);
    setColor(cr, kWhite);
    cairo_fill(cr);
    cairo_arc(cr, w * 0.78, h * 0.42, 12, 0, 2 * kPi);
    setColor(cr, frame >= 7 && frame <= 11 ? kSun : kSun.darker(0.3));
    cairo_fill(cr);
    cairo_restore(cr);
    // Drawn after the restore, so the burst does not hop with the camera. From frame 7 to 11 its
    // radius grows from 20 to 76 while its opacity falls from 1 to 0.4.
    if (frame >= 7 && frame <= 11) {
        const double r = 20 + (frame - 7) * 14;
        star(cr, w * 0.8, 40, r, r * 0.35, 8);
        setColor(cr, kSun, 1.0 - (frame - 7) * 0.15);
        cairo_fill(cr);
    }
}

// Frame for the camera-button photo: a window at (309, 125), 708 x 822.
void buttonCameraFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, hex(0xc9fbff), kSky.lighter(0.3));
    // The seed is a constant, so the scatter is a fixed part of the design. Adding or removing a
    // draw shifts the stars that follow.
    contentgen::Random rng(4242);
    for (int i = 0; i < 30; ++i) {
        const double x = rng.unit() * w, y = rng.unit() * h;
        // Skips stars whose centre lies under the white frame or in the window, which is the
        // window's area grown by about 30. A star just outside may reach in; the frame, drawn
        // later, covers that part.
        if (x > 280 && x < 1046 && y > 95 && y < 977) continue;
        star(cr, x, y, 20 + 20 * rng.unit(), 10, 5, rng.unit());
        const Rgb colours[] = {kSun, kPink, kMint, kWhite};
        fillAndOutline(cr, colours[i % 4], kInk, 5);
    }
    roundedRect(cr, 309 - 30, 125 - 30, 708 + 60, 822 + 60, 40);
    fillAndOutline(cr, kWhite, kInk, 10);
    // The window is cut after the background and white frame are down, so it goes through both.
    // The ink line needs OVER again.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, 309, 125, 708, 822);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_rectangle(cr, 309, 125, 708, 822);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void ground(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Two rolling hills, the back one lighter.
    cairo_move_to(cr, 0, 70);
    cairo_curve_to(cr, w * 0.25, 0, w * 0.45, 90, w * 0.7, 40);
    cairo_curve_to(cr, w * 0.85, 10, w * 0.95, 40, w, 30);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    // The path runs along the hilltop and then round the canvas edges, so the stroke's sides and
    // bottom lie on the border and are half cut off.
    fillVertical(cr, 0, h, kMint.lighter(0.3), kMint, true);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 150);
    cairo_curve_to(cr, w * 0.3, 90, w * 0.6, 180, w, 120);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillVertical(cr, 90, h, kMint, kMint.darker(0.15), true);
    setColor(cr, kInk);
    // The line width is still 8 from the back hill.
    cairo_stroke(cr);
    contentgen::Random rng(77);
    for (int i = 0; i < 22; ++i) {
        // The front hill's curve stays above y = 180, as its control points do, so flowers from
        // 190 down stand on it. At height 330 their centres end by 300.
        const double x = rng.unit() * w, y = 190 + rng.unit() * (h - 220);
        const Rgb colours[] = {kWhite, kSun, kPink, kCoral};
        for (int p = 0; p < 5; ++p) {
            // Five petals 72 degrees apart, each 9 from the centre with radius 7. The orange
            // middle goes on last and covers where they meet.
            const double a = p * 2 * kPi / 5;
            cairo_arc(cr, x + std::cos(a) * 9, y + std::sin(a) * 9, 7, 0, 2 * kPi);
            setColor(cr, colours[i % 4]);
            cairo_fill(cr);
        }
        cairo_arc(cr, x, y, 5, 0, 2 * kPi);
        setColor(cr, kOrange);
        cairo_fill(cr);
    }
}

// A pinwheel that turns on the ground strip.
void wheel(Canvas& c) {
    cairo_t* cr = c.cr();
    // The centre is used for both x and y, so the canvas has to be square. The 14 units of margin
    // hold the outline; at 240 the radius is 106.
    const double m = c.width() / 2, r = m - 14;
    const Rgb colours[] = {kCoral, kSun, kMint, kSky, kGrape, kOrange, kPink, kSun};
    for (int i = 0; i < 8; ++i) {
        const double a0 = i * kPi / 4, a1 = a0 + kPi / 4;
        // Starting at the centre makes the arc a closed wedge of 45 degrees. The white hub, drawn
        // last, hides the point where the eight outlines meet.
        cairo_move_to(cr, m, m);
        cairo_arc(cr, m, m, r, a0, a1);
        cairo_close_path(cr);
        fillAndOutline(cr, colours[i], kInk, 6);
    }
    cairo_arc(cr, m, m, r * 0.2, 0, 2 * kPi);
    fillAndOutline(cr, kWhite, kInk, 6);
}

void listBackground(Canvas& c, const Rgb& tint) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, tint.lighter(0.85), tint.lighter(0.7));
    contentgen::Random rng(303);
    for (int i = 0; i < 90; ++i) {
        const double x = rng.unit() * w, y = rng.unit() * h, s = 30 + 30 * rng.unit();
        // Only stars draw another random number for their turn, so the kind of one shape affects
        // where the next ones land. The tint plays no part, so canvases of one size get the same
        // pattern in another colour.
        const int kind = int(rng.below(3));
        if (kind == 0) star(cr, x, y, s / 2, s / 4.5, 5, rng.unit());
        else if (kind == 1) heart(cr, x, y, s);
        else cairo_arc(cr, x, y, s / 3, 0, 2 * kPi);
        setColor(cr, tint.lighter(0.5), 0.5);
        cairo_fill(cr);
    }
}

// The thumbnail frame: white card with tape; the picture sits at (15, 13).
void listIcon(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, 4, 4, w - 8, h - 8, 18);
    fillAndOutline(cr, kWhite, kInk.lighter(0.4), 5);
    cairo_save(cr);
    // The origin moves to the tape's place before the slight turn, so the tape tilts where it
    // lies. Its top reaches above the canvas and is cut off there.
    cairo_translate(cr, w / 2, 10);
    cairo_rotate(cr, -0.05);
    cairo_rectangle(cr, -60, -18, 120, 40);
    setColor(cr, kSun, 0.75);
    cairo_fill(cr);
    cairo_restore(cr);
    addDropShadow(c, 4, 8, 12, 0.3);
}

void footer(Canvas& c, const std::string& text, const std::string& font) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgb colours[] = {kCoral, kOrange, kSun, kMint, kSky, kGrape};
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        // Six sticks 36 apart, from x = 70 to 250, fan out from -0.4 to 0.4 radians.
        cairo_translate(cr, 70 + i * 36, h * 0.55);
        cairo_rotate(cr, -0.4 + i * 0.16);
        roundedRect(cr, -14, -80, 28, 150, 10);
        fillAndOutline(cr, colours[i], kInk, 5);
        cairo_restore(cr);
    }
    Lettering style;
    style.font = font;
    style.size = h * 0.36;
    style.fill = kGrape;
    style.outline = kWhite;
    style.outlineWidth = 10;
    // At width 900 the text may span 225 to 855. It is drawn after the sticks, so a long line lies
    // over the last of them.
    drawLettering(cr, text, w * 0.6, h * 0.5, w * 0.7, style);
}

}  // namespace

// Adds entries only; each holds a path, a size, a painter and a group name. Painters with sizes
// written into them, such as photoWindow and buttonCameraFrame, depend on the canvas size given
// here.
void addMenuChrome(Catalogue& out) {
    const std::string g = "main menu";
    for (int n = 1; n <= 11; ++n) {
        const int w = n <= 2 ? 680 : 440, h = n <= 2 ? 680 : 460;
        // The painter captures n by value, because the loop variable is gone once the entry is
        // stored.
        out.push_back({numbered("images/mainmenu/main_btn_%02d.png", n), w, h, false, [n](Canvas& c) { categoryPicture(c, n); }, g});
    }
    // Both variants have the 680 square of button 1, which the window's fixed measures are made
    // for.
    out.push_back({"images/mainmenu/main_btn_01_custom.png", 680, 680, false, customPicture, g});
    out.push_back({"images/mainmenu/main_btn_01_frame.png", 680, 680, false, photoFrame, g});
    out.push_back({"images/mainmenu/main_bg_cloud_top.png", 1536, 320, false, cloudTop, g});
    out.push_back({"images/mainmenu/main_bg_cloud_1.png", 420, 220, false, oneCloud, g});
    out.push_back({"images/mainmenu/title/main_title_en.png", 1100, 300, false,
                   [](Canvas& c) { bouncyWord(c, "Tintwick", kLatinFont, true); }, g});
    out.push_back({"images/mainmenu/title/main_title_ko.png", 1100, 300, false,
                   [](Canvas& c) { bouncyWord(c, "틴트윅", kCjkFont, true); }, g});
    addButtonPair(out, "images/mainmenu/setup_btn.png", "images/mainmenu/setup_btn_t.png", 160, 160, -50, 1,
                  [] { return look(kSun.darker(0.05), iconGear); }, g);
    addButtonPair(out, "images/ui/home_btn.png", "images/ui/home_btn_t.png", 170, 170, -17, -4,
                  [] { return look(kCoral, iconHome); }, g);
    // The frames count from 1, as cameraFrame expects. Only 7 to 11 show movement or light; the
    // others are the same resting picture.
    for (int f = 1; f <= 17; ++f)
        out.push_back({numbered("images/mainmenu/camera/camera%04d.png", f), 220, 180, false, [f](Canvas& c) { cameraFrame(c, f); }, g});
    out.push_back({"images/mainmenu/cameraPopup/popup_01_en.png", 560, 260, false,
                   [](Canvas& c) { paintBubble(c, "Touch the camera!", kLatinFont, 60, 0); }, g});
    out.push_back({"images/mainmenu/cameraPopup/popup_01_ko.png", 560, 260, false,
                   [](Canvas& c) { paintBubble(c, "카메라를 눌러 봐요!", kCjkFont, 60, 0); }, g});
    // The size goes with the fixed window in buttonCameraFrame: 309 units remain to its left and
    // right, since 309 + 708 + 309 = 1326.
    out.push_back({"images/mainmenu/button_camera_frame.png", 1326, 1100, false, buttonCameraFrame, g});
    out.push_back({"images/mainmenu/main_bottom_1.png", 1536, 330, false, ground, g});
    out.push_back({"images/mainmenu/bigwheel.png", 240, 240, false, wheel, g});

    const std::string gl = "page list";
    out.push_back({"images/list/list_bg.png", 1536, 2730, false, [](Canvas& c) { listBackground(c, kOrange); }, gl});
    out.push_back({"images/list/list_bg_for_ondrik.png", 1536, 2730, false, [](Canvas& c) { listBackground(c, kSky); }, gl});
    out.push_back({"images/list/list_icon.png", 368, 476, false, listIcon, gl});
    out.push_back({"images/list/coloring_bounce.png", 900, 240, false,
                   [](Canvas& c) { footer(c, "Keep coloring!", kLatinFont); }, gl});
    // The Chinese line asks fontFor for its family, as the Latin font of the entry above is not
    // meant for these characters.
    out.push_back({"images/list/coloring_bounce_zh.png", 900, 240, false,
                   [](Canvas& c) { footer(c, "继续涂色吧！", fontFor("zh")); }, gl});
}

}  // namespace contentgen::chrome
