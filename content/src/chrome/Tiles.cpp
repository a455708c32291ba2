// Repeating tiles the page is filled with: eighteen patterns (also the
// strip's swatches) and twelve glitters. Every motif is drawn with its
// wrapped copies, so the tiles join without a seam.
#include <cmath>
#include <cstdio>
#include <functional>

#include "content/src/chrome/Catalogue.h"
#include "content/src/core/Random.h"

namespace contentgen::chrome {

namespace {
using namespace palette;
// Paints square pattern and glitter tiles and registers them, along with a shadow for the pattern
// swatches. A painter lays down a ground colour first and then draws motifs whose sizes and
// positions are fractions of the tile width. Motifs that may cross an edge go through a helper
// that repeats them one tile away in each direction, while stripes, rows and grids rely on
// spacings that divide the tile evenly. Random layouts come from fixed seeds, and their values are
// drawn before the repeating starts, so that the copies of one motif agree.
constexpr double kPi = 3.141592653589793;
// 192 divides evenly by 2, 3, 4, 6 and 8, so bands and checks of those fractions end on whole
// pixels: a quarter is 48 and a sixth is 32.
constexpr int kPatternTile = 192;
constexpr int kGlitterTile = 256;

// Draws `motif` at (x, y) and at its copies one tile away, so it wraps.
void wrapped(cairo_t* cr, double size, double x, double y, const std::function<void(double, double)>& motif) {
    // The motif runs nine times: in place and shifted by one tile to each side and corner. For a
    // dot of radius 10 at x = 190 in a 192 tile, the copy at x = -2 paints the part that spills
    // over the right edge. The motif must draw the same thing on each call, and it must not reach
    // further than one tile from its centre.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            (void)cr;
            motif(x + dx * size, y + dy * size);
        }
}

// Colours of one pattern: ground covers the whole tile, ink draws the main motif and accent the
// second colour. Several patterns use no accent.
struct PatternLook {
    Rgb ground;
    Rgb ink;
    Rgb accent;
};

// Paints pattern n, counted from 1. The number selects both the colours, through (n - 1) % 18, and
// the motif, through the switch; 18 has no case of its own and lands in default. A new pattern
// therefore needs an entry in looks, a case, and a longer loop in addTiles.
void pattern(Canvas& c, int n) {
    cairo_t* cr = c.cr();
    const double s = c.width();
    static const PatternLook looks[18] = {
        {hex(0xfff1a8), kCoral, kOrange},   {hex(0xd8f3ff), kSky, kWhite},      {hex(0xffe0ef), kPink, kWhite},
        {hex(0xe2ffe9), kMint, kSun},       {hex(0xf0e4ff), kGrape, kPink},     {hex(0xffffff), kCoral, kSky},
        {hex(0xfff6e5), kOrange, kMint},    {hex(0xdff7ff), kSky, kSun},        {hex(0xffecd9), kCoral, kSun},
        {hex(0xeaffd6), kMint, kSky},       {hex(0xffe3e3), kCoral, kWhite},    {hex(0xfdf0ff), kGrape, kSun},
        {hex(0xfff9db), kSun, kCoral},      {hex(0xe5f6ff), kSky, kPink},       {hex(0xf4ffe8), kMint, kOrange},
        {hex(0xfff0f6), kPink, kGrape},     {hex(0xffffff), kOrange, kSky},     {hex(0xeef2ff), kGrape, kMint}};
    const PatternLook& look = looks[(n - 1) % 18];
    setColor(cr, look.ground);
    cairo_paint(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (n) {
    case 1:  // diagonal stripes
        for (int i = -2; i < 6; ++i) {
            cairo_move_to(cr, i * s / 4 - s, -s * 0.1);
            cairo_line_to(cr, i * s / 4 + s * 0.2, s * 1.1);
        }
        cairo_set_line_width(cr, s / 10);
        setColor(cr, look.ink);
        cairo_stroke(cr);
        break;
    case 2:  // polka dots
    case 14:
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                wrapped(cr, s, s / 4 + i * s / 2 + (j % 2) * s / 4, s / 4 + j * s / 2, [&](double x, double y) {
                    // Patterns 2 and 14 share this layout and differ in colours and dot size: a
                    // radius of about 21 for 2 and about 14 for 14.
                    cairo_arc(cr, x, y, n == 2 ? s / 9 : s / 14, 0, 2 * kPi);
                    setColor(cr, look.ink);
                    cairo_fill(cr);
                });
        break;
    case 3:  // hearts
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                wrapped(cr, s, s / 4 + i * s / 2 + (j % 2) * s / 4, s / 4 + j * s / 2, [&](double x, double y) {
                    heart(cr, x, y, s / 4);
                    setColor(cr, look.ink);
                    cairo_fill(cr);
                });
        break;
    case 4:  // checks
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if ((i + j) % 2 == 0) cairo_rectangle(cr, i * s / 4, j * s / 4, s / 4, s / 4);
        setColor(cr, look.ink, 0.8);
        cairo_fill(cr);
        break;
    case 5:  // stars
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                wrapped(cr, s, s / 4 + i * s / 2 + (j % 2) * s / 4, s / 4 + j * s / 2, [&](double x, double y) {
                    star(cr, x, y, s / 8, s / 18, 5);
                    setColor(cr, look.ink);
                    cairo_fill(cr);
                });
        break;
    case 6:  // zigzag
        for (int row = 0; row < 3; ++row) {
            const double y = s / 6 + row * s / 3;
            cairo_move_to(cr, -s / 8, y);
            // Even k lies s / 14 below the row line and odd k the same distance above it. k = 0 at
            // the left edge and k = 8 at the right edge are both even, so the line meets itself at
            // the join; k = 9 runs past the tile.
            for (int k = 0; k <= 9; ++k) cairo_line_to(cr, k * s / 8, y + ((k % 2) ? -s / 14 : s / 14));
            setColor(cr, row % 2 ? look.accent : look.ink);
            cairo_set_line_width(cr, s / 18);
            cairo_stroke(cr);
        }
        break;
    case 7:  // waves
        for (int row = 0; row < 4; ++row) {
            const double y = s / 8 + row * s / 4;
            cairo_move_to(cr, 0, y);
            for (int k = 0; k < 2; ++k)
                cairo_curve_to(cr, k * s / 2 + s / 8, y - s / 10, k * s / 2 + s * 3 / 8, y + s / 10, (k + 1) * s / 2, y);
            setColor(cr, row % 2 ? look.accent : look.ink);
            cairo_set_line_width(cr, s / 22);
            cairo_stroke(cr);
        }
        break;
    case 8:  // flowers
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                wrapped(cr, s, s / 4 + i * s / 2 + (j % 2) * s / 4, s / 4 + j * s / 2, [&](double x, double y) {
                    for (int p = 0; p < 5; ++p) {
                        // Five petals, 72 degrees apart, circle the centre. The accent disc is
                        // drawn after them because they overlap in the middle.
                        const double a = p * 2 * kPi / 5;
                        cairo_arc(cr, x + std::cos(a) * s / 14, y + std::sin(a) * s / 14, s / 16, 0, 2 * kPi);
                        setColor(cr, look.ink);
                        cairo_fill(cr);
                    }
                    cairo_arc(cr, x, y, s / 22, 0, 2 * kPi);
                    setColor(cr, look.accent);
                    cairo_fill(cr);
                });
        break;
    case 9:  // scales
        // Row 4 lies at y = s and repeats row 0 of the tile below, so the round line ends that
        // poke up over the bottom edge are there too.
        for (int row = 0; row < 5; ++row)
            for (int k = -1; k < 5; ++k) {
                const double x = k * s / 4 + (row % 2) * s / 8, y = row * s / 4;
                // With y growing downwards, the angles from 0 to pi trace the lower half of the
                // circle, so each scale hangs below its row line. Starting k at -1 supplies the
                // scale that straddles the left edge in the shifted rows.
                cairo_arc(cr, x + s / 8, y, s / 8, 0, kPi);
                setColor(cr, row % 2 ? look.accent : look.ink);
                cairo_set_line_width(cr, s / 40);
                cairo_stroke(cr);
            }
        break;
    case 10:  // diamonds
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                wrapped(cr, s, s / 4 + i * s / 2, s / 4 + j * s / 2, [&](double x, double y) {
                    cairo_move_to(cr, x, y - s / 6);
                    cairo_line_to(cr, x + s / 9, y);
                    cairo_line_to(cr, x, y + s / 6);
                    cairo_line_to(cr, x - s / 9, y);
                    cairo_close_path(cr);
                    setColor(cr, (i + j) % 2 ? look.accent : look.ink);
                    cairo_fill(cr);
                });
        break;
    case 11:  // plaid
        for (int k = 0; k < 2; ++k) {
            // The four bands are gathered into one path and filled once, so the crossings have the
            // same 0.55 tone as the rest. Separate fills would darken them.
            cairo_rectangle(cr, k * s / 2 + s / 8, 0, s / 8, s);
            cairo_rectangle(cr, 0, k * s / 2 + s / 8, s, s / 8);
        }
        setColor(cr, look.ink, 0.55);
        cairo_fill(cr);
        for (int k = 0; k < 4; ++k) {
            cairo_move_to(cr, k * s / 4 + s / 16, 0);
            cairo_line_to(cr, k * s / 4 + s / 16, s);
            cairo_move_to(cr, 0, k * s / 4 + s / 16);
            cairo_line_to(cr, s, k * s / 4 + s / 16);
        }
        setColor(cr, look.accent, 0.8);
        cairo_set_line_width(cr, s / 60);
        cairo_stroke(cr);
        break;
    case 12:  // confetti
    {
        contentgen::Random rng(1212);
        for (int i = 0; i < 14; ++i) {
            // Position, angle and colour are picked before wrapped is called. Picking them inside
            // the motif would give each of the nine copies different values and break the join.
            const double x = rng.unit() * s, y = rng.unit() * s, a = rng.unit() * kPi;
            const Rgb colours[] = {kCoral, kSun, kMint, kSky, kGrape, kOrange};
            const Rgb col = colours[rng.below(6)];
            wrapped(cr, s, x, y, [&](double px, double py) {
                cairo_save(cr);
                cairo_translate(cr, px, py);
                cairo_rotate(cr, a);
                roundedRect(cr, -s / 22, -s / 60, s / 11, s / 30, s / 80);
                setColor(cr, col);
                cairo_fill(cr);
                cairo_restore(cr);
            });
        }
        break;
    }
    case 13:  // triangles
        for (int row = 0; row < 4; ++row)
            for (int k = -1; k < 5; ++k) {
                const double x = k * s / 4 + (row % 2) * s / 8, y = row * s / 4;
                cairo_move_to(cr, x, y + s / 5);
                cairo_line_to(cr, x + s / 8, y + s / 20);
                cairo_line_to(cr, x + s / 4, y + s / 5);
                cairo_close_path(cr);
                // For k = -1 the remainder can be -1, which still counts as true, so it gets the
                // accent like k = 3, its twin one tile to the right. The shifted rows need both to
                // meet at the edge.
                setColor(cr, (row + k) % 2 ? look.accent : look.ink);
                cairo_fill(cr);
            }
        break;
    case 15:  // rings
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                wrapped(cr, s, s / 4 + i * s / 2, s / 4 + j * s / 2, [&](double x, double y) {
                    cairo_arc(cr, x, y, s / 8, 0, 2 * kPi);
                    setColor(cr, (i + j) % 2 ? look.accent : look.ink);
                    cairo_set_line_width(cr, s / 24);
                    cairo_stroke(cr);
                });
        break;
    case 16:  // bubbles
    {
        contentgen::Random rng(1616);
        for (int i = 0; i < 9; ++i) {
            // The radius runs from 0.04 to 0.11 of the tile for draws between 0 and 1. The
            // captured r also scales the small highlight, set up and to the left of the centre.
            const double x = rng.unit() * s, y = rng.unit() * s, r = s * (0.04 + 0.07 * rng.unit());
            wrapped(cr, s, x, y, [&](double px, double py) {
                cairo_arc(cr, px, py, r, 0, 2 * kPi);
                setColor(cr, look.ink, 0.7);
                cairo_set_line_width(cr, s / 60);
                cairo_stroke(cr);
                cairo_arc(cr, px - r * 0.35, py - r * 0.35, r * 0.2, 0, 2 * kPi);
                setColor(cr, look.ink, 0.5);
                cairo_fill(cr);
            });
        }
        break;
    }
    case 17:  // rainbow stripes
    {
        const Rgb colours[] = {kCoral, kOrange, kSun, kMint, kSky, kGrape};
        for (int i = 0; i < 6; ++i) {
            // Six full-width bands of 32 pixels each cover the tile completely, so the ground
            // colour doesn't show and no wrapped copies are needed.
            cairo_rectangle(cr, 0, i * s / 6, s, s / 6);
            setColor(cr, colours[i]);
            cairo_fill(cr);
        }
        break;
    }
    default:  // paw prints
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                wrapped(cr, s, s / 4 + i * s / 2 + (j % 2) * s / 4, s / 4 + j * s / 2, [&](double x, double y) {
                    setColor(cr, look.ink);
                    cairo_save(cr);
                    cairo_translate(cr, x, y + s / 40);
                    cairo_scale(cr, 1.2, 1.0);
                    cairo_arc(cr, 0, 0, s / 16, 0, 2 * kPi);
                    // The circle keeps its stretched shape after the restore, because cairo
                    // transforms points as they are added to the path. The toes below are then
                    // placed in unstretched coordinates.
                    cairo_restore(cr);
                    cairo_fill(cr);
                    for (int t = 0; t < 4; ++t) {
                        // The toe angles go from 1.15 pi to 1.84 pi, about 207 to 331 degrees,
                        // which lies above the pad because y grows downwards.
                        const double a = kPi * (1.15 + t * 0.23);
                        cairo_arc(cr, x + std::cos(a) * s / 9, y + std::sin(a) * s / 9 + s / 40, s / 32, 0, 2 * kPi);
                        cairo_fill(cr);
                    }
                });
        break;
    }
}

void patternShadow(Canvas& c) {
    // A dark rounded square, inset by 6 and softened by an unshifted drop shadow. It has the
    // swatches' canvas size, so it can lie beneath any of them.
    roundedRect(c.cr(), 6, 6, c.width() - 12, c.height() - 12, 18);
    setColor(c.cr(), {0, 0, 0}, 0.3);
    cairo_fill(c.cr());
    addDropShadow(c, 0, 0, 10, 1.0);
}

// Base colours of the glitter tiles, in the same order as the tube colours in StripChrome.cpp.
// Edit both tables together, or a tube will no longer show the colour of its tile.
const uint32_t kGlitter[12] = {0xffd23f, 0xc0c6cf, 0xff6b6b, 0xff8fc7, 0xa66cff, 0x5ec8f7,
                               0x3ddc97, 0xff9f1c, 0x2f6fdf, 0xe03c8a, 0x8bd346, 0xd4a84b};

// Glitter: a shimmering ground of tiny flakes with a few bright stars.
void glitter(Canvas& c, int n) {
    cairo_t* cr = c.cr();
    const double s = c.width();
    const Rgb base = hex(kGlitter[(n - 1) % 12]);
    setColor(cr, base);
    cairo_paint(cr);
    // The layout depends only on n. Stars draw from the same generator after the flakes, so
    // changing the flake count, or the draws made per flake, moves the stars as well.
    contentgen::Random rng(uint64_t(n) * 104729);
    for (int i = 0; i < 420; ++i) {
        const double x = rng.unit() * s, y = rng.unit() * s, r = 1.5 + 3.0 * rng.unit();
        const double t = rng.unit();
        // One draw decides between light and dark flakes. Below 0.5 the base is lightened by 0.5
        // to 0.75, for example 0.6 for t = 0.2; from 0.5 up it is darkened by at most 0.175.
        // Flakes thus stand out mainly as glints.
        const Rgb col = t < 0.5 ? base.lighter(0.5 + 0.5 * t) : base.darker(0.35 * (t - 0.5));
        wrapped(cr, s, x, y, [&](double px, double py) {
            cairo_rectangle(cr, px - r, py - r, 2 * r, 2 * r);
            setColor(cr, col, 0.85);
            cairo_fill(cr);
        });
    }
    for (int i = 0; i < 14; ++i) {
        const double x = rng.unit() * s, y = rng.unit() * s, r = 6 + 9 * rng.unit();
        wrapped(cr, s, x, y, [&](double px, double py) {
            // An inner radius of a quarter of the outer one makes thin four-pointed sparkles. They
            // come after the flakes so that none of them is covered.
            star(cr, px, py, r, r * 0.25, 4);
            setColor(cr, kWhite, 0.95);
            cairo_fill(cr);
        });
    }
}
}  // namespace

// Registers the tiles with square canvases, which the painters depend on: they read only the width
// and use it for both directions. n is captured by value, so each function keeps its own number.
void addTiles(Catalogue& out) {
    for (int n = 1; n <= 18; ++n)
        out.push_back({numbered("images/draw/thumb/pattern/pattern_%02d.png", n), kPatternTile, kPatternTile, true,
                       [n](Canvas& c) { pattern(c, n); }, "patterns"});
    out.push_back({"images/draw/thumb/pattern/pattern_shadow.png", kPatternTile, kPatternTile, false, patternShadow, "patterns"});
    for (int n = 1; n <= 12; ++n)
        out.push_back({numbered("images/draw/source/glitterpattern/glitter_%02d.png", n), kGlitterTile, kGlitterTile, true,
                       [n](Canvas& c) { glitter(c, n); }, "glitter"});
}

}  // namespace contentgen::chrome
