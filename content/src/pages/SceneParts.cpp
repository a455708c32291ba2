/*
 * Turns a page's variant into a look and supplies the pieces that scene functions stack into a
 * background. Pieces paint straight onto the context in flat colours and later ones cover earlier
 * ones, so a scene must call them from back to front, with sky() first because it covers the whole
 * page. Several pieces overlap their neighbours or run a little below the ground line, which hides
 * the joins once the next shape is painted. Those that take a Random advance the page's own
 * sequence, so an added draw changes the choices made after it.
 */
#include "content/src/pages/SceneParts.h"

#include <cmath>

#include "content/src/core/Draw.h"

namespace contentgen {
namespace scene {

// Needs a variant of 0 or more, and more than five looks once the variant runs past the table,
// since n - 5 is the divisor. With 20 looks, variant 20 gives entry 5 and variant 23 gives 5 + 18
// % 15 = 8.
Look LookTable::at(int variant) const {
    const int n = int(looks.size());
    if (variant < n) return looks[size_t(variant)];
    return looks[size_t(5 + (variant - 5) % (n - 5))];
}

// Goes through at(), so the words match the look that is drawn even for wrapped variants. Bit i
// names extras[i]: a value of 3 joins the first two names with "+".
SceneLook LookTable::describe(int variant) const {
    const Look look = at(variant);
    SceneLook d;
    d.landmark = marks[size_t(look.mark)];
    for (size_t i = 0; i < extras.size(); ++i) {
        if (!(look.extras & (1u << i))) continue;
        if (!d.extras.empty()) d.extras += "+";
        d.extras += extras[i];
    }
    return d;
}

uint32_t pick(Random& r, std::initializer_list<uint32_t> colours) {
    const uint32_t i = r.below(uint32_t(colours.size()));
    return *(colours.begin() + i);
}

void sky(cairo_t* cr, Random& r) {
    setSource(cr, rgb(pick(r, {0xbfe6ff, 0xa8dcff, 0xc9ecff, 0xb3e0f7})));
    cairo_paint(cr);
}

// The rays are one spiky ring joined round the disc, so the sun is two
// regions, not a dozen small triangles.
void sun(cairo_t* cr, Random& r, double cx, double cy) {
    const double radius = r.uniform(58, 70);
    // The ring's inner corners sit 16 pixels outside the disc, so the disc painted on top leaves
    // the ring in one piece.
    star(cr, cx, cy, radius + 52, radius + 16, r.range(7, 9), r.uniform(0, M_PI));
    fillHex(cr, 0xffb52e);
    circle(cr, cx, cy, radius);
    fillHex(cr, 0xffe14d);
}

// A sun in one top corner and clouds over the other side only, so no cloud
// ever cuts the sun into crescents.
void sunAndClouds(cairo_t* cr, Random& r, int count, double top, double bottom) {
    const bool sunLeft = r.chance(0.5);
    sun(cr, r, sunLeft ? 120 : W - 120, 125);
    // The sun reaches at most 120 + 70 + 52 = 242 from its side. With two clouds and the sun on
    // the left, the first cloud starts no further left than 270 + 119.5 - 100 - 20 = 269.5. A
    // higher count moves the first cloud closer to the sun.
    const double from = sunLeft ? 270 : 20, span = W - 290;
    for (int i = 0; i < count; ++i) {
        const double w = r.uniform(160, 200), h = w * 0.55;
        const double x = from + (i + 0.5) * span / count - w / 2 + r.uniform(-20, 20);
        cloud(cr, x, r.uniform(top, bottom), w, h);
        fillHex(cr, 0xffffff);
    }
}

// A hill whose top runs from (0, y0) to (W, y1) with one bump.
void hill(cairo_t* cr, double y0, double y1, double bump, uint32_t colour) {
    // The outline runs 10 pixels past the page on three sides so its edges stay out of view. The
    // curve rises by three quarters of bump: with both ends at 700 and a bump of 80, the top is at
    // 640.
    cairo_move_to(cr, -10, y0);
    cairo_curve_to(cr, W * 0.3, y0 - bump, W * 0.7, y1 - bump, W + 10, y1);
    cairo_line_to(cr, W + 10, H + 10);
    cairo_line_to(cr, -10, H + 10);
    cairo_close_path(cr);
    fillHex(cr, colour);
}

// A tree at the page's side: trunk and one round crown.
void tree(cairo_t* cr, double x, double ground, double size, uint32_t crown) {
    // The trunk reaches up behind the crown. For size 100 on ground 800 it starts at 670, while
    // the crown spans 570 to 700.
    cairo_rectangle(cr, x - size * 0.14, ground - size * 1.3, size * 0.28, size * 1.3 + 10);
    fillHex(cr, 0xb07a4f);
    cloud(cr, x - size * 0.8, ground - size * 2.3, size * 1.6, size * 1.3);
    fillHex(cr, crown);
}

void bush(cairo_t* cr, double x, double ground, double size, uint32_t colour) {
    cloud(cr, x - size, ground - size * 0.9, size * 2, size * 1.1);
    fillHex(cr, colour);
}

void flower(cairo_t* cr, double cx, double cy, double size, uint32_t petals) {
    // Stem and leaf first, then petals around a centre.
    cairo_rectangle(cr, cx - 9, cy, 18, H - cy + 10);
    fillHex(cr, 0x4caf50);
    ellipse(cr, cx + 34, cy + size * 1.3, 34, 18);
    fillHex(cr, 0x5cc65f);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5 - M_PI / 2;
        // Neighbouring petals overlap and share the one fill after the loop, so they form a single
        // shape. The centre disc then covers the hole between them.
        circle(cr, cx + std::cos(a) * size * 0.62, cy + std::sin(a) * size * 0.62, size * 0.45);
    }
    fillHex(cr, petals);
    circle(cr, cx, cy, size * 0.36);
    fillHex(cr, 0xffd54a);
}

void pine(cairo_t* cr, double x, double ground, double height, uint32_t crown) {
    cairo_rectangle(cr, x - 20, ground - height * 0.3, 40, height * 0.3 + 10);
    fillHex(cr, 0xa8744a);
    polygon(cr, {{x - height * 0.36, ground - height * 0.22}, {x, ground - height}, {x + height * 0.36, ground - height * 0.22}});
    fillHex(cr, crown);
}

// The peak is rounded, and the curve's middle lands exactly on peakY: a quarter of +12 plus three
// quarters of -4 is 0. halfWidth must exceed 30 for the sides to slope outwards.
void mountain(cairo_t* cr, double cx, double base, double peakY, double halfWidth, uint32_t colour) {
    cairo_move_to(cr, cx - halfWidth, base);
    cairo_line_to(cr, cx - 30, peakY + 12);
    cairo_curve_to(cr, cx - 12, peakY - 4, cx + 12, peakY - 4, cx + 30, peakY + 12);
    cairo_line_to(cr, cx + halfWidth, base);
    cairo_close_path(cr);
    fillHex(cr, colour);
}

void cottage(cairo_t* cr, double x, double ground, double width, uint32_t wall, uint32_t roof) {
    const double h = width * 0.8;
    cairo_rectangle(cr, x - width / 2, ground - h, width, h + 10);
    fillHex(cr, wall);
    // The roof overhangs the wall on both sides and dips 4 pixels over its top. A width of 200
    // gives a wall 160 high and a roof 248 wide.
    polygon(cr, {{x - width * 0.62, ground - h + 4}, {x, ground - h - width * 0.55}, {x + width * 0.62, ground - h + 4}});
    fillHex(cr, roof);
    roundedRect(cr, x - width * 0.17, ground - h * 0.55, width * 0.34, h * 0.55 + 10, 14);
    fillHex(cr, 0xc98b5a);
}

void lampPost(cairo_t* cr, double x, double ground, double top) {
    cairo_rectangle(cr, x - 11, top, 22, ground - top + 10);
    fillHex(cr, 0x8a96a3);
    circle(cr, x, top - 10, 40);
    fillHex(cr, 0xfff0a0);
}

void palm(cairo_t* cr, double x, double ground, double top, double lean) {
    cairo_move_to(cr, x - 22, ground);
    cairo_curve_to(cr, x - 10, ground - 160, x + lean, top + 120, x + lean - 18, top);
    cairo_line_to(cr, x + lean + 18, top);
    cairo_curve_to(cr, x + lean + 30, top + 120, x + 30, ground - 160, x + 22, ground);
    cairo_close_path(cr);
    fillHex(cr, 0xc08a56);
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        cairo_translate(cr, x + lean, top);
        cairo_rotate(cr, -M_PI / 2 + (i - 2) * 0.62);
        // Each leaf extends 5 pixels past the pivot, so the five join at the trunk's top and the
        // single fill after the loop makes one crown.
        ellipse(cr, 0, -95, 30, 100);
        cairo_restore(cr);
    }
    fillHex(cr, 0x58b04a);
}

void trafficLight(cairo_t* cr, double x, double ground, double top) {
    // The post starts 10 pixels inside the box and ends 10 below ground: with top 300 and ground
    // 800 it runs from 450 to 810.
    cairo_rectangle(cr, x - 11, top + 150, 22, ground - top - 140);
    fillHex(cr, 0x8a96a3);
    roundedRect(cr, x - 46, top, 92, 160, 22);
    fillHex(cr, 0x5d6f80);
    circle(cr, x, top + 42, 29);
    fillHex(cr, 0xff6b5b);
    circle(cr, x, top + 118, 29);
    fillHex(cr, 0x6fd66b);
}

}  // namespace scene
}  // namespace contentgen
