// Scenes in page pixels (768 x 1024, y down). Every piece is at least a
// fingertip wide, so tracing keeps it as a region of its own.
#include "content/src/pages/Scenery.h"

#include <cmath>
#include <functional>
#include <map>

#include "content/src/core/Draw.h"
#include "content/src/core/Error.h"

namespace contentgen {
namespace {

constexpr double W = kPageWidth, H = kPageHeight;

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
    cairo_move_to(cr, -10, y0);
    cairo_curve_to(cr, W * 0.3, y0 - bump, W * 0.7, y1 - bump, W + 10, y1);
    cairo_line_to(cr, W + 10, H + 10);
    cairo_line_to(cr, -10, H + 10);
    cairo_close_path(cr);
    fillHex(cr, colour);
}

// A tree at the page's side: trunk and one round crown.
void tree(cairo_t* cr, double x, double ground, double size, uint32_t crown) {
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
        circle(cr, cx + std::cos(a) * size * 0.62, cy + std::sin(a) * size * 0.62, size * 0.45);
    }
    fillHex(cr, petals);
    circle(cr, cx, cy, size * 0.36);
    fillHex(cr, 0xffd54a);
}

MotifBox meadow(cairo_t* cr, Random& r, int variant) {
    sky(cr, r);
    sunAndClouds(cr, r, 2, 50, 170);
    hill(cr, r.uniform(600, 680), r.uniform(560, 640), r.uniform(60, 120), pick(r, {0x9ed86b, 0xa6dc70}));
    const double side = r.chance(0.5) ? 80 : W - 80;
    switch (variant % 4) {
    case 0: tree(cr, side, 720, 110, pick(r, {0x5cb85c, 0x4fae5a})); break;
    case 1: {
        // Two wide planks and a rail at one side.
        const double x0 = side < W / 2 ? -20 : W - 230;
        cairo_rectangle(cr, x0, 700, 250, 36);
        fillHex(cr, 0xf3e0b8);
        for (int i = 0; i < 2; ++i) {
            const double x = x0 + 40 + i * 120;
            cairo_move_to(cr, x, 640);
            cairo_line_to(cr, x + 32, 610);
            cairo_line_to(cr, x + 64, 640);
            cairo_line_to(cr, x + 64, 800);
            cairo_line_to(cr, x, 800);
            cairo_close_path(cr);
            fillHex(cr, 0xfff1d6);
        }
        break;
    }
    case 2: bush(cr, side, 740, 100, 0x58b64c); break;
    default: break;
    }
    hill(cr, r.uniform(760, 800), r.uniform(800, 840), r.uniform(-40, 60), pick(r, {0x72c24a, 0x6bbf48}));
    if (variant % 4 == 3) {
        ellipse(cr, r.uniform(230, 540), 950, 170, 42);
        fillHex(cr, 0x8fd0f5);
    }
    return MotifBox{70, 250, W - 140, 700};
}

MotifBox road(cairo_t* cr, Random& r, int variant) {
    sky(cr, r);
    sunAndClouds(cr, r, 2, 70, 190);
    hill(cr, 640, r.uniform(600, 660), r.uniform(50, 110), pick(r, {0xa7d98a, 0x9fd27c}));
    const double side = r.chance(0.5) ? 70 : W - 70;
    switch (variant % 3) {
    case 0: tree(cr, side, 790, 95, pick(r, {0x6cc05a, 0x5db553})); break;
    case 1:
        cairo_rectangle(cr, side - 10, 560, 20, 230);
        fillHex(cr, 0xc9ced3);
        circle(cr, side, 540, 50);
        fillHex(cr, pick(r, {0xff7a6b, 0x6bb7f2}));
        break;
    default: bush(cr, side, 795, 90, 0x74c25e); break;
    }
    cairo_rectangle(cr, -10, 800, W + 20, 230);
    fillHex(cr, 0x8d949c);
    cairo_rectangle(cr, -10, 780, W + 20, 30);
    fillHex(cr, 0xc9ced3);
    const double offset = r.uniform(0, 160);
    for (double x = -offset; x < W; x += 320) {
        roundedRect(cr, x, 900, 160, 32, 14);
        fillHex(cr, 0xfff4c2);
    }
    return MotifBox{50, 330, W - 100, 600};
}

MotifBox underwater(cairo_t* cr, Random& r, int variant) {
    setSource(cr, rgb(0x8fd3f5));
    cairo_paint(cr);
    // Deeper water in a wavy band.
    const double band = r.uniform(380, 460);
    cairo_move_to(cr, -10, band);
    for (int i = 0; i <= 4; ++i) {
        cairo_curve_to(cr, i * W / 4 + 50, band - 40, i * W / 4 + 140, band + 40, (i + 1) * W / 4, band);
    }
    cairo_line_to(cr, W + 10, H + 10);
    cairo_line_to(cr, -10, H + 10);
    cairo_close_path(cr);
    fillHex(cr, 0x5fb9ea);
    hill(cr, r.uniform(860, 900), r.uniform(850, 900), r.uniform(20, 70), 0xf5dca0);
    // Seaweed at one or both sides.
    for (int side = 0; side < 2; ++side) {
        if (variant % 3 == side + 1) continue;
        const double x = side ? W - r.uniform(70, 110) : r.uniform(70, 110);
        cairo_move_to(cr, x - 26, 910);
        cairo_curve_to(cr, x - 80, 800, x + 40, 720, x - 10, 600);
        cairo_curve_to(cr, x + 70, 700, x - 10, 800, x + 30, 910);
        cairo_close_path(cr);
        fillHex(cr, side ? 0x4fbf74 : 0x3faa66);
    }
    for (int i = 0; i < 3; ++i) {
        circle(cr, 120 + i * 260 + r.uniform(-50, 50), r.uniform(70, 260), r.uniform(28, 38));
        fillHex(cr, 0xd8f3ff);
    }
    if (variant % 2) {
        star(cr, r.uniform(200, 560), 950, 52, 24, 5, r.uniform(-0.3, 0.3));
        fillHex(cr, 0xff9a76);
    } else {
        ellipse(cr, r.uniform(200, 560), 940, 90, 44);
        fillHex(cr, 0xb0a9a0);
    }
    return MotifBox{70, 300, W - 140, 560};
}

MotifBox seaSurface(cairo_t* cr, Random& r, int variant) {
    sky(cr, r);
    sunAndClouds(cr, r, 2, 60, 190);
    if (variant % 2) {
        // An island on the horizon.
        ellipse(cr, r.chance(0.5) ? 150 : W - 150, 650, 160, 60);
        fillHex(cr, 0xf5dca0);
    }
    // Waves: three bands, each with a scalloped top.
    const uint32_t colours[3] = {0x7cc8f0, 0x52b1e6, 0x3b9bd6};
    for (int band = 0; band < 3; ++band) {
        const double y = 640 + band * 120 + r.uniform(-10, 10);
        const double phase = r.uniform(0, 90);
        cairo_move_to(cr, -200, y);
        for (double x = -200 + phase; x < W + 200; x += 240) {
            cairo_curve_to(cr, x + 60, y - 40, x + 180, y - 40, x + 240, y);
        }
        cairo_line_to(cr, W + 200, H + 10);
        cairo_line_to(cr, -200, H + 10);
        cairo_close_path(cr);
        fillHex(cr, colours[band]);
    }
    return MotifBox{60, 260, W - 120, 600};
}

// Each page of the category gets its own landmark, so no two dinosaurs
// stand in front of the same volcano.
MotifBox prehistoric(cairo_t* cr, Random& r, int variant) {
    setSource(cr, rgb(pick(r, {0xffe2b8, 0xffd9a8, 0xfde7c4, 0xd6f0ff})));
    cairo_paint(cr);
    const bool left = r.chance(0.5);
    const double vx = left ? 200 : W - 200;
    switch (variant % 5) {
    case 0:
        // A volcano with a puff of smoke.
        cairo_move_to(cr, vx - 260, 700);
        cairo_line_to(cr, vx - 70, 300);
        cairo_line_to(cr, vx + 70, 300);
        cairo_line_to(cr, vx + 260, 700);
        cairo_close_path(cr);
        fillHex(cr, 0xb5835a);
        cairo_move_to(cr, vx - 70, 300);
        cairo_line_to(cr, vx + 70, 300);
        cairo_line_to(cr, vx + 40, 380);
        cairo_line_to(cr, vx - 10, 350);
        cairo_line_to(cr, vx - 50, 390);
        cairo_close_path(cr);
        fillHex(cr, 0xff6a3d);
        cloud(cr, vx - 120, 120, 240, 150);
        fillHex(cr, 0xe8e2dc);
        break;
    case 1:
        // Two mountains, one behind the other, and the sun.
        sun(cr, r, left ? W - 120 : 120, 130);
        cairo_move_to(cr, vx - 300, 720);
        cairo_line_to(cr, vx - 40, 330);
        cairo_line_to(cr, vx + 220, 720);
        cairo_close_path(cr);
        fillHex(cr, 0xb9a2d6);
        cairo_move_to(cr, vx - 60, 720);
        cairo_line_to(cr, vx + 170, 420);
        cairo_line_to(cr, vx + 400, 720);
        cairo_close_path(cr);
        fillHex(cr, 0x9c86c2);
        break;
    case 2: {
        // A palm tree: a leaning trunk and one crown of leaves.
        const double lean = left ? 40 : -40;
        cairo_move_to(cr, vx - 22, 720);
        cairo_curve_to(cr, vx - 10, 560, vx + lean, 420, vx + lean - 18, 300);
        cairo_line_to(cr, vx + lean + 18, 300);
        cairo_curve_to(cr, vx + lean + 30, 420, vx + 30, 560, vx + 22, 720);
        cairo_close_path(cr);
        fillHex(cr, 0xc08a56);
        for (int i = 0; i < 5; ++i) {
            cairo_save(cr);
            cairo_translate(cr, vx + lean, 300);
            cairo_rotate(cr, -M_PI / 2 + (i - 2) * 0.62);
            ellipse(cr, 0, -95, 30, 100);
            cairo_restore(cr);
        }
        fillHex(cr, 0x58b04a);
        break;
    }
    case 3:
        // A big rock with a cave, and the sun.
        sun(cr, r, left ? W - 120 : 120, 130);
        cairo_move_to(cr, vx - 230, 720);
        cairo_curve_to(cr, vx - 220, 420, vx + 200, 380, vx + 230, 720);
        cairo_close_path(cr);
        fillHex(cr, 0xc2b8aa);
        cairo_move_to(cr, vx - 70, 720);
        cairo_curve_to(cr, vx - 70, 560, vx + 70, 560, vx + 70, 720);
        cairo_close_path(cr);
        fillHex(cr, 0x8c7f70);
        break;
    default:
        // Open country: one cloud, and the lake below.
        cloud(cr, vx - 110, 150, 220, 120);
        fillHex(cr, 0xffffff);
        break;
    }
    hill(cr, 680, r.uniform(650, 700), r.uniform(30, 90), pick(r, {0x9cc95a, 0x8fc455}));
    if (variant % 5 == 4 || variant % 5 == 1) {
        ellipse(cr, r.uniform(240, 520), 940, 190, 46);
        fillHex(cr, 0x7fc6ee);
    } else {
        // Big fern leaves at one side.
        const double fx = left ? W - 90 : 90;
        for (int i = 0; i < 3; ++i) {
            const double a = -M_PI / 2 + (i - 1) * 0.6;
            cairo_save(cr);
            cairo_translate(cr, fx, 900);
            cairo_rotate(cr, a + M_PI / 2);
            ellipse(cr, 0, -150, 34, 150);
            cairo_restore(cr);
            fillHex(cr, i == 1 ? 0x4f9e3a : 0x5fb548);
        }
    }
    return MotifBox{60, 300, W - 120, 640};
}

// A plain wall, one thing on it and a table: the fruit and the sweets stand
// on big plain surfaces, with no cloth squares or wallpaper to fill.
MotifBox table(cairo_t* cr, Random& r, int variant, bool sweets) {
    const uint32_t wall = sweets ? pick(r, {0xffe4f0, 0xf1e6ff, 0xe3f7ff, 0xfff1d2})
                                 : pick(r, {0xfff3c9, 0xffe9e0, 0xe9f6ff, 0xeefbe4});
    setSource(cr, rgb(wall));
    cairo_paint(cr);
    const bool left = r.chance(0.5);
    const double fx = left ? 130 : W - 130;
    switch (variant % 4) {
    case 0:
        // A window with a cloud.
        roundedRect(cr, fx - 105, 40, 210, 200, 20);
        fillHex(cr, 0xffffff);
        roundedRect(cr, fx - 85, 60, 170, 160, 10);
        fillHex(cr, 0xa8dcff);
        cloud(cr, fx - 60, 110, 120, 66);
        fillHex(cr, 0xffffff);
        break;
    case 1:
        // A round clock.
        circle(cr, fx, 140, 100);
        fillHex(cr, sweets ? 0xff8fb1 : 0x7fc6ee);
        circle(cr, fx, 140, 64);
        fillHex(cr, 0xffffff);
        break;
    case 2:
        // A shelf with a jar.
        cairo_rectangle(cr, fx - 130, 220, 260, 26);
        fillHex(cr, 0xd9a066);
        roundedRect(cr, fx - 55, 100, 110, 120, 22);
        fillHex(cr, sweets ? 0xffc2dc : 0xc6ecc0);
        cairo_rectangle(cr, fx - 45, 76, 90, 30);
        fillHex(cr, 0xff7a6b);
        break;
    default:
        // A hanging lamp.
        cairo_rectangle(cr, W / 2 - 8, -10, 16, 90);
        fillHex(cr, 0xc9ced3);
        cairo_move_to(cr, W / 2 - 110, 180);
        cairo_curve_to(cr, W / 2 - 90, 60, W / 2 + 90, 60, W / 2 + 110, 180);
        cairo_close_path(cr);
        fillHex(cr, sweets ? 0xc58bff : 0xffb347);
        break;
    }
    // The table top and its front.
    const uint32_t top = sweets ? pick(r, {0xffd1e3, 0xd9f2ff, 0xe6dcff}) : pick(r, {0xf6d7a7, 0xe8c48f, 0xf2dcb8});
    cairo_rectangle(cr, -10, 760, W + 20, 130);
    fillHex(cr, top);
    cairo_rectangle(cr, -10, 890, W + 20, 140);
    fillHex(cr, sweets ? 0xff9ec4 : 0xd49a5e);
    return MotifBox{80, 220, W - 160, 660};
}

MotifBox room(cairo_t* cr, Random& r, int variant) {
    setSource(cr, rgb(pick(r, {0xe8e0ff, 0xffe6f0, 0xe0f4ff, 0xfff0d6})));
    cairo_paint(cr);
    const double wx = r.chance(0.5) ? 70 : W - 290;
    if (variant % 2 == 0) {
        // A window with sky and a cloud, on one side.
        roundedRect(cr, wx, 90, 220, 260, 24);
        fillHex(cr, 0xffffff);
        roundedRect(cr, wx + 22, 112, 176, 216, 12);
        fillHex(cr, 0xa8dcff);
        cloud(cr, wx + 40, 170, 140, 80);
        fillHex(cr, 0xffffff);
    } else {
        // A picture of a star on the wall.
        roundedRect(cr, wx + 20, 100, 180, 200, 16);
        fillHex(cr, 0xffb347);
        roundedRect(cr, wx + 40, 120, 140, 160, 8);
        fillHex(cr, 0xffffff);
        star(cr, wx + 110, 205, 58, 26, 5);
        fillHex(cr, 0xffe14d);
    }
    // A wooden floor and a round rug.
    cairo_rectangle(cr, -10, 760, W + 20, 270);
    fillHex(cr, 0xd9a066);
    ellipse(cr, W / 2 + r.uniform(-60, 60), 905, 300, 70);
    fillHex(cr, pick(r, {0x8fd0f5, 0xff9ec4, 0xb9e27a, 0xffd166}));
    return MotifBox{70, 330, W - 140, 640};
}

MotifBox skyTree(cairo_t* cr, Random& r, int) {
    sky(cr, r);
    sunAndClouds(cr, r, 2, 120, 300);
    // A branch across the bottom with big leaves.
    cairo_move_to(cr, -10, 880);
    cairo_curve_to(cr, W * 0.3, 840, W * 0.6, 900, W + 10, 850);
    cairo_line_to(cr, W + 10, 910);
    cairo_curve_to(cr, W * 0.6, 960, W * 0.3, 900, -10, 940);
    cairo_close_path(cr);
    fillHex(cr, 0x9a6b43);
    for (int i = 0; i < 4; ++i) {
        const double x = 90 + i * 200 + r.uniform(-20, 20);
        cairo_save(cr);
        cairo_translate(cr, x, 900);
        cairo_rotate(cr, r.uniform(-0.8, 0.8));
        ellipse(cr, 0, 60, 36, 70);
        cairo_restore(cr);
        fillHex(cr, i % 2 ? 0x68c25a : 0x52ad4a);
    }
    cairo_rectangle(cr, -10, 960, W + 20, 80);
    fillHex(cr, 0x8fd16a);
    return MotifBox{80, 260, W - 160, 620};
}

MotifBox garden(cairo_t* cr, Random& r, int variant) {
    sky(cr, r);
    sunAndClouds(cr, r, 2, 60, 190);
    hill(cr, 700, r.uniform(680, 720), r.uniform(20, 80), 0x86cf5e);
    const uint32_t petals[4] = {0xff8fb1, 0xffb347, 0xb98cff, 0xff6b6b};
    const int first = r.range(0, 3);
    if (variant % 3 != 1) flower(cr, 90, r.uniform(640, 720), 70, petals[first]);
    if (variant % 3 != 2) flower(cr, W - 90, r.uniform(620, 700), 64, petals[(first + 2) % 4]);
    return MotifBox{100, 260, W - 200, 660};
}

MotifBox party(cairo_t* cr, Random& r, int) {
    setSource(cr, rgb(pick(r, {0xfff0f7, 0xf1ecff, 0xe9fbff, 0xfff7e0})));
    cairo_paint(cr);
    // Bunting: a string of five big triangles.
    const uint32_t flags[5] = {0xff6b6b, 0xffd34d, 0x6bcbff, 0x7ddc6b, 0xc58bff};
    const int shift = r.range(0, 4);
    for (int i = 0; i < 5; ++i) {
        const double x0 = i * 154 + 4;
        cairo_move_to(cr, x0, 36 + (i % 2) * 14);
        cairo_line_to(cr, x0 + 146, 36 + ((i + 1) % 2) * 14);
        cairo_line_to(cr, x0 + 73, 180);
        cairo_close_path(cr);
        fillHex(cr, flags[(i + shift) % 5]);
    }
    // A few big confetti dots and a floor.
    for (int i = 0; i < 3; ++i) {
        circle(cr, 130 + i * 250 + r.uniform(-60, 60), r.uniform(250, 680), r.uniform(28, 36));
        fillHex(cr, flags[(i + shift + 2) % 5]);
    }
    cairo_rectangle(cr, -10, 860, W + 20, 170);
    fillHex(cr, 0xf2c48d);
    return MotifBox{70, 240, W - 140, 700};
}

MotifBox street(cairo_t* cr, Random& r, int variant) {
    sky(cr, r);
    sunAndClouds(cr, r, 2, 50, 170);
    hill(cr, 720, r.uniform(700, 740), r.uniform(10, 50), pick(r, {0x8fd16a, 0x98d672}));
    if (variant % 2) tree(cr, r.chance(0.5) ? 70 : W - 70, 860, 90, 0x5cb85c);
    // A path of big paving stones.
    cairo_rectangle(cr, -10, 900, W + 20, 130);
    fillHex(cr, 0xd9d2c5);
    const double offset = r.uniform(0, 100);
    for (double x = -offset; x < W; x += 200) {
        roundedRect(cr, x + 10, 918, 180, 90, 18);
        fillHex(cr, 0xeee8dc);
    }
    return MotifBox{60, 240, W - 120, 680};
}

using SceneFunction = std::function<MotifBox(cairo_t*, Random&, int)>;

const std::map<std::string, SceneFunction>& scenes() {
    static const std::map<std::string, SceneFunction> all = {
        {"meadow", meadow},
        {"road", road},
        {"underwater", underwater},
        {"seasurface", seaSurface},
        {"prehistoric", prehistoric},
        {"kitchen", [](cairo_t* cr, Random& r, int v) { return table(cr, r, v, false); }},
        {"sweetshop", [](cairo_t* cr, Random& r, int v) { return table(cr, r, v, true); }},
        {"room", room},
        {"skytree", skyTree},
        {"street", street},
        {"garden", garden},
        {"party", party},
    };
    return all;
}

}  // namespace

MotifBox drawScenery(cairo_t* cr, const std::string& scene, Random& random, int variant) {
    auto it = scenes().find(scene);
    if (it == scenes().end()) fatal("no scene called \"" + scene + "\"");
    cairo_save(cr);
    const MotifBox box = it->second(cr, random, variant);
    cairo_restore(cr);
    return box;
}

bool knownScene(const std::string& scene) { return scenes().count(scene) != 0; }

const char* defaultScene(int category) {
    switch (category) {
    case 2: return "meadow";
    case 3: return "road";
    case 4: return "underwater";
    case 5: return "prehistoric";
    case 6: return "kitchen";
    case 7: return "sweetshop";
    case 8: return "garden";
    case 9: return "room";
    case 10: return "street";
    case 11: return "party";
    default: return "meadow";
    }
}

}  // namespace contentgen
