// Every picture is drawn from the time alone, so any frame can be painted
// on its own and parallel runs give the same pictures.
#include "content/src/movie/TitleSequence.h"

#include <algorithm>
#include <cmath>

#include "content/src/core/Draw.h"
#include "content/src/core/Random.h"
#include "content/src/core/Text.h"

namespace contentgen::movie {

namespace {

// Builds and draws an animated title picture for a moment given in seconds. The constructor does
// the text work once: it fits the font size, renders each letter and each emoji onto its own small
// surface, and derives the beat times from the number of letters. TitleSequence::paint then only
// reads that state and composes a picture from back to front: sky, crayons, hills, letters, stars,
// friends and last the wash, which hides them until it has swept past. Movement comes from easing
// curves applied to the time since a beat.
constexpr double kPi = 3.141592653589793;

// The covers' colours (content/src/chrome/Widgets.h), as hex.
constexpr uint32_t kInk = 0x4a2e5c, kSun = 0xffd23f, kCoral = 0xff6b6b, kMint = 0x3ddc97, kGrape = 0xa66cff,
                   kOrange = 0xff9f1c, kPink = 0xff8fc7, kCream = 0xfff6e5, kSky = 0x5ec8f7, kWhite = 0xffffff;
// The crayon loop in paint and the band loop in paintWash both count seven of these with literal
// bounds, so a change of length has to reach both loops.
constexpr uint32_t kCrayons[] = {kCoral, kOrange, kSun, kMint, kSky, kGrape, kPink};
constexpr const char* kFriends[] = {"🐶", "🦕", "🚀", "🐠", "🌻", "🎈"};

double clamp01(double u) { return u < 0 ? 0 : u > 1 ? 1 : u; }

// Overshoots a little and settles: things land with a bounce.
double backOut(double u) {
    // Clamping holds the curve at 0 before its start and at 1 after its end, so callers can pass a
    // time outside the move. In between it peaks at about 1.1 near u = 0.58.
    u = clamp01(u);
    const double c1 = 1.70158, c3 = c1 + 1;
    return 1 + c3 * std::pow(u - 1, 3) + c1 * std::pow(u - 1, 2);
}

double easeInOut(double u) {
    u = clamp01(u);
    // The two halves meet at 0.5 with matching speed: u = 0.25 gives 0.125 and u = 0.75 gives
    // 0.875.
    return u < 0.5 ? 2 * u * u : 1 - std::pow(-2 * u + 2, 2) / 2;
}

// The part of the cover's sky that the wash reveals: gradient, sun, clouds.
void paintSky(cairo_t* cr, int w, int h, double t) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    const Rgba top = rgb(0x8fe0ff), bottom = rgb(0xdaf6ff);
    cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);

    const double k = w / 1280.0;
    // The sun rises into the top corner and its rays turn slowly.
    const double sunY = -0.15 * w + (0.1 * h + 0.15 * w) * backOut((t - 0.3) / 0.9);
    // Between 0.3 s and 1.2 s the centre goes from 0.15 w above the top edge to 0.1 h below it. At
    // 720 by 1280 that is from -108 to 128, passing through about 152 on the overshoot.
    const double sunX = 0.82 * w, sunR = 0.1 * w;
    cairo_save(cr);
    cairo_translate(cr, sunX, sunY);
    cairo_rotate(cr, t * 0.5);
    for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * kPi / 10;
        cairo_move_to(cr, std::cos(a - 0.12) * sunR * 1.15, std::sin(a - 0.12) * sunR * 1.15);
        cairo_line_to(cr, std::cos(a) * sunR * 1.7, std::sin(a) * sunR * 1.7);
        cairo_line_to(cr, std::cos(a + 0.12) * sunR * 1.15, std::sin(a + 0.12) * sunR * 1.15);
        cairo_close_path(cr);
    }
    setSource(cr, rgb(kSun, 0.6));
    cairo_fill(cr);
    cairo_restore(cr);
    circle(cr, sunX, sunY, sunR);
    fillHex(cr, kSun);
    circle(cr, sunX, sunY, sunR);
    setSource(cr, rgb(kOrange));
    cairo_set_line_width(cr, 10 * k);
    cairo_stroke(cr);

    // The cover's clouds, drifting a little.
    Random rng(2024);
    for (int i = 0; i < 5; ++i) {
        // The generator restarts from the same seed on each call, so a cloud keeps its place from
        // frame to frame. The two draws must stay in this order, x before y, or the clouds move
        // elsewhere.
        const double x = rng.unit() * w * 0.8, y = h * (0.05 + 0.35 * rng.unit());
        cairo_new_path(cr);
        cloud(cr, x + std::sin(t * 0.7 + i) * 0.02 * w, y, w * 0.35, w * 0.18);
        setSource(cr, rgb(kWhite, 0.95));
        cairo_fill(cr);
    }
}

// Seven crayon-coloured bands sweep across a cream page, leaving the sky.
void paintWash(cairo_t* cr, int w, int h, double t) {
    const double band = 0.07 * w, slant = 0.4;
    const double from = -7 * band, to = w + slant * h;
    // At 720 by 1280 a band is 50.4 wide and the front runs from -352.8 to 1232. At the start the
    // cream edge, seven bands ahead, is at x = 0, so the whole page is cream.
    const double front = from + (to - from) * easeInOut(t / 0.9);
    // By now even the trailing edge's lower end, slant * h further left, has reached the right
    // side, so nothing of the wash is left in the picture.
    if (front >= to) return;
    auto region = [&](double left) {
        cairo_move_to(cr, left, 0);
        // The eighth band of margin keeps this right side beyond the left one, which gets at most
        // seven bands past the end point.
        cairo_line_to(cr, w + slant * h + 8 * band, 0);
        cairo_line_to(cr, w + slant * h + 8 * band, h);
        cairo_line_to(cr, left - slant * h, h);
        cairo_close_path(cr);
    };
    region(front + 7 * band);
    fillHex(cr, kCream);
    for (int i = 6; i >= 0; --i) {
        cairo_move_to(cr, front + i * band, 0);
        // The extra pixel overlaps the neighbour painted just before, so no hairline of sky shows
        // along the slanted join.
        cairo_line_to(cr, front + (i + 1) * band + 1, 0);
        cairo_line_to(cr, front + (i + 1) * band + 1 - slant * h, h);
        cairo_line_to(cr, front + i * band - slant * h, h);
        cairo_close_path(cr);
        fillHex(cr, kCrayons[i]);
    }
}

void crayon(cairo_t* cr, int w, int h, int i, double lift) {
    const double k = w / 1280.0;
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h * 0.72 + lift);
    // The fan turns about a point at 0.72 h: crayon 3 stands upright, and crayons 0 and 6 lean
    // 0.66 radians to either side. A positive lift pushes the whole crayon down.
    cairo_rotate(cr, (i - 3) * 0.22);
    for (int pass = 0; pass < 2; ++pass) {
        roundedRect(cr, -w * 0.035, -h * 0.3, w * 0.07, h * 0.26, 16 * k);
        if (pass == 0) {
            fillHex(cr, kCrayons[i]);
        } else {
            setSource(cr, rgb(kInk));
            cairo_set_line_width(cr, 8 * k);
            cairo_stroke(cr);
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        // Filling uses up the path, so the tip is laid again for the outline pass.
        cairo_move_to(cr, -w * 0.035, -h * 0.3);
        cairo_line_to(cr, 0, -h * 0.35);
        cairo_line_to(cr, w * 0.035, -h * 0.3);
        cairo_close_path(cr);
        if (pass == 0) {
            setSource(cr, darker(rgb(kCrayons[i]), 0.15));
            cairo_fill(cr);
        } else {
            setSource(cr, rgb(kInk));
            cairo_set_line_width(cr, 8 * k);
            cairo_stroke(cr);
        }
    }
    // A paper band round the middle, as on a real crayon.
    cairo_rectangle(cr, -w * 0.035, -h * 0.2, w * 0.07, h * 0.05);
    setSource(cr, rgb(kWhite, 0.55));
    cairo_fill(cr);
    cairo_restore(cr);
}

void hills(cairo_t* cr, int w, int h, double rise) {
    const double k = w / 1280.0;
    cairo_save(cr);
    cairo_translate(cr, 0, rise);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, 0, h * 0.78);
        cairo_curve_to(cr, w * 0.3, h * 0.7, w * 0.6, h * 0.84, w, h * 0.74);
        cairo_line_to(cr, w, h + 20 * k);
        cairo_line_to(cr, 0, h + 20 * k);
        cairo_close_path(cr);
        if (pass == 0) {
            fillHex(cr, kMint);
        } else {
            setSource(cr, rgb(kInk));
            cairo_set_line_width(cr, 10 * k);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

void starAt(cairo_t* cr, double cx, double cy, double r, double turn, uint32_t colour, double lineWidth) {
    star(cr, cx, cy, r, r * 0.45, 5, turn);
    fillHex(cr, colour);
    star(cr, cx, cy, r, r * 0.45, 5, turn);
    setSource(cr, rgb(kInk));
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

}  // namespace

// A picture drawn once and pasted scaled about its centre.
struct TitleSequence::Sprite {
    SurfacePtr surface;
    double width = 0, height = 0;  // pixels
    double cx = 0, cy = 0;         // where its centre sits on the final picture

    void paint(cairo_t* cr, double x, double y, double scale, double turn = 0) const {
        // A scale of zero would give cairo a matrix it can't invert and put the context in an
        // error state, after which later drawing is lost.
        if (scale <= 0.001) return;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, turn);
        cairo_scale(cr, scale, scale);
        // The offset puts the middle of the surface on the origin, so turning and scaling leave
        // the centre at (x, y).
        cairo_set_source_surface(cr, surface.get(), -width / 2, -height / 2);
        cairo_paint(cr);
        cairo_restore(cr);
    }
};

TitleTimes titleTimes(int letterCount) {
    TitleTimes t;
    // The last letter starts (count - 1) steps after the first and takes 0.3 s to pop, as in
    // paint. Five letters give 1.55 + 0.52 + 0.3 = 2.37; zero letters count as one.
    t.stars = t.letters + std::max(0, letterCount - 1) * t.letterStep + 0.3;
    return t;
}

TitleSequence::TitleSequence(int width, int height, const std::string& title, const std::string& font)
    : width_(width), height_(height) {
    requireFont(font);
    // The covers' proportions: the title about 0.14 of the width high, and
    // never wider than 0.86 of it.
    TextStyle style;
    style.family = font;
    style.sizePx = 0.145 * width;
    const double widest = measureText(style, title).width;
    // At width 720 the size starts at 104.4. A title measuring 774 is scaled by 619.2 / 774 = 0.8
    // to a size of 83.52, and is then measured again for the layout.
    if (widest > 0.86 * width) style.sizePx *= 0.86 * width / widest;
    const double total = measureText(style, title).width;
    const double lineHeight = measureText(style, title).height;
    const double halo = 0.19 * style.sizePx, ink = 0.09 * style.sizePx;
    const double left = (width - total) / 2, centreY = height * 0.2 + 0.12 * width;

    std::string prefix;
    for (const std::string& c : utf8Characters(title)) {
        // Measuring the text up to and including a letter, not the letter alone, keeps its place
        // in the whole line. Spaces join the prefix before they are skipped, so they still leave
        // their gap.
        const double before = measureText(style, prefix).width;
        prefix += c;
        if (c == " ") continue;
        const double after = measureText(style, prefix).width;
        auto sprite = std::make_unique<Sprite>();
        const double letterWidth = measureText(style, c).width;
        // The white stroke reaches one halo beyond the outline on each side, and this padding
        // gives it room.
        sprite->width = std::ceil(letterWidth + 2 * halo);
        sprite->height = std::ceil(lineHeight + 2 * halo);
        sprite->cx = left + (before + after) / 2;
        sprite->cy = centreY;
        Canvas canvas(int(sprite->width), int(sprite->height));
        textPath(canvas.cr, style, c, halo, halo);
        setSource(canvas.cr, rgb(kWhite));
        // A stroke is centred on the outline, hence the doubled widths. White, ink and coral go
        // over the same path in that order, so each leaves only a rim of the one before.
        cairo_set_line_width(canvas.cr, 2 * halo);
        cairo_set_line_join(canvas.cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(canvas.cr);
        setSource(canvas.cr, rgb(kInk));
        cairo_set_line_width(canvas.cr, 2 * ink);
        cairo_stroke_preserve(canvas.cr);
        setSource(canvas.cr, rgb(kCoral));
        cairo_fill(canvas.cr);
        sprite->surface = canvas.surface;
        letters_.push_back(std::move(sprite));
    }
    // Needs the finished letter list, which leaves out spaces, so a gap between words adds no
    // pause.
    times_ = titleTimes(int(letters_.size()));

    const double friendSize = 0.13 * width;
    for (int i = 0; i < 6; ++i) {
        auto sprite = std::make_unique<Sprite>();
        sprite->width = sprite->height = std::ceil(friendSize * 1.2);
        sprite->cx = width * (0.12 + 0.152 * i);
        sprite->cy = height * (0.86 + 0.04 * (i % 2));
        Canvas canvas(int(sprite->width), int(sprite->height));
        drawEmoji(canvas.cr, kFriends[i], sprite->width / 2, sprite->height / 2, friendSize);
        sprite->surface = canvas.surface;
        friends_.push_back(std::move(sprite));
    }
}

// Sprite is complete only in this source file, and destroying the unique_ptr members needs the
// complete type.
TitleSequence::~TitleSequence() = default;

void TitleSequence::paint(cairo_t* cr, double t) const {
    const int w = width_, h = height_;
    const double k = w / 1280.0;
    paintSky(cr, w, h, t);

    // Crayons rise from behind the hills, one after the other.
    for (int i = 0; i < 7; ++i) {
        const double land = times_.crayons + i * times_.crayonStep;
        // The move takes the 0.4 s before landing: crayon 0 travels from 0.35 s to 0.75 s and
        // crayon 6 lands at 1.35 s.
        const double u = (t - (land - 0.4)) / 0.4;
        if (u <= 0) continue;
        crayon(cr, w, h, i, (1 - backOut(u)) * 0.45 * h);
    }
    hills(cr, w, h, (1 - backOut((t - 0.35) / 0.6)) * 0.35 * h);

    // The title pops in letter by letter and then bobs gently.
    for (size_t i = 0; i < letters_.size(); ++i) {
        const double pop = times_.letters + double(i) * times_.letterStep;
        if (t < pop) continue;
        const double scale = backOut((t - pop) / 0.3);
        // Counts from the moment the last letter starts to pop, so the bobbing begins for all
        // letters together.
        const double settled = t - (times_.stars - 0.3);
        // The phase of 0.7 per letter makes a wave along the title. The ramp over half a second
        // stops letters from jumping, as their sines don't start at zero.
        const double bob = settled > 0 ? std::sin(settled * 4.0 + double(i) * 0.7) * 0.006 * h * std::min(1.0, settled * 2)
                                       : 0;
        const Sprite& s = *letters_[i];
        s.paint(cr, s.cx, s.cy + bob, scale, (1 - scale) * 0.4);
    }

    // Stars burst out of the title and twinkle round it.
    if (t >= times_.stars) {
        const double since = t - times_.stars;
        const double cx = w / 2.0, cy = h * 0.2 + 0.12 * w;
        const uint32_t colours[] = {kSun, kPink, kWhite, kGrape, kOrange, kSky};
        const double angles[] = {-2.6, -1.6, -0.5, 0.5, 1.6, 2.6};
        for (int i = 0; i < 6; ++i) {
            const double out = backOut(since / 0.5);
            const double tx = cx + std::cos(angles[i]) * 0.42 * w, ty = cy + std::sin(angles[i]) * 0.17 * w;
            const double x = cx + (tx - cx) * out, y = cy + (ty - cy) * out;
            const double twinkle = 1 + 0.12 * std::sin(since * 6 + i * 1.3);
            // The position may overshoot but the size is capped at its full value, apart from the
            // twinkle.
            starAt(cr, x, y, 0.045 * w * std::min(1.0, out) * twinkle, since * 1.5 + i, colours[i], 6 * k);
        }
    }

    // The cover's friends hop along the bottom.
    for (size_t i = 0; i < friends_.size(); ++i) {
        // The first friend appears 0.05 s before the last letter pops, and the sixth 0.05 s after
        // the stars start.
        const double start = times_.stars - 0.35 + double(i) * 0.08;
        if (t < start) continue;
        const double since = t - start;
        const double hop = std::fabs(std::sin(since * 5.0 + double(i))) * 0.02 * h * std::min(1.0, since * 3);
        const Sprite& s = *friends_[i];
        s.paint(cr, s.cx, s.cy - hop, backOut(since / 0.35));
    }

    paintWash(cr, w, h, t - times_.wash);
}

}  // namespace contentgen::movie
