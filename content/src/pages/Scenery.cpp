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

void sun(cairo_t* cr, Random& r, double cx, double cy) {
    const double radius = r.uniform(62, 78);
    const int rays = r.range(8, 11);
    const double turn = r.uniform(0, M_PI);
    for (int i = 0; i < rays; ++i) {
        const double a = turn + i * 2 * M_PI / rays, spread = M_PI / rays * 0.55;
        cairo_move_to(cr, cx + std::cos(a - spread) * (radius + 12), cy + std::sin(a - spread) * (radius + 12));
        cairo_line_to(cr, cx + std::cos(a) * (radius + 62), cy + std::sin(a) * (radius + 62));
        cairo_line_to(cr, cx + std::cos(a + spread) * (radius + 12), cy + std::sin(a + spread) * (radius + 12));
        cairo_close_path(cr);
    }
    fillHex(cr, 0xffb52e);
    circle(cr, cx, cy, radius);
    fillHex(cr, 0xffe14d);
}

void clouds(cairo_t* cr, Random& r, int count, double top, double bottom) {
    for (int i = 0; i < count; ++i) {
        const double w = r.uniform(170, 240), h = w * 0.55;
        const double x = (i + 0.15 + r.uniform(0, 0.4)) * (W / count) - w / 2;
        const double y = r.uniform(top, bottom);
        cloud(cr, x, y, w, h);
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

MotifBox meadow(cairo_t* cr, Random& r) {
    sky(cr, r);
    const bool sunLeft = r.chance(0.5);
    sun(cr, r, sunLeft ? 120 : W - 120, 130);
    clouds(cr, r, 2, 60, 190);
    hill(cr, r.uniform(600, 680), r.uniform(560, 640), r.uniform(60, 120), pick(r, {0x9ed86b, 0xa6dc70}));
    hill(cr, r.uniform(760, 800), r.uniform(800, 840), r.uniform(-40, 60), pick(r, {0x72c24a, 0x6bbf48}));
    if (r.chance(0.5)) {
        // A fence behind the motif, planks wide enough to colour.
        const double top = 690;
        cairo_rectangle(cr, 0, top + 40, W, 34);
        fillHex(cr, 0xf3e0b8);
        for (double x = 16; x < W; x += 96) {
            cairo_move_to(cr, x, top + 24);
            cairo_line_to(cr, x + 26, top);
            cairo_line_to(cr, x + 52, top + 24);
            cairo_line_to(cr, x + 52, top + 150);
            cairo_line_to(cr, x, top + 150);
            cairo_close_path(cr);
            fillHex(cr, 0xfff1d6);
        }
    }
    return MotifBox{70, 250, W - 140, 700};
}

MotifBox road(cairo_t* cr, Random& r) {
    sky(cr, r);
    sun(cr, r, r.chance(0.5) ? 130 : W - 130, 140);
    clouds(cr, r, 2, 70, 200);
    hill(cr, 640, r.uniform(600, 660), r.uniform(50, 110), pick(r, {0xa7d98a, 0x9fd27c}));
    cairo_rectangle(cr, -10, 800, W + 20, 230);
    fillHex(cr, 0x8d949c);
    cairo_rectangle(cr, -10, 780, W + 20, 30);
    fillHex(cr, 0xc9ced3);
    const double offset = r.uniform(0, 120);
    for (double x = -offset; x < W; x += 200) {
        roundedRect(cr, x, 900, 110, 30, 12);
        fillHex(cr, 0xfff4c2);
    }
    return MotifBox{50, 330, W - 100, 600};
}

MotifBox underwater(cairo_t* cr, Random& r) {
    setSource(cr, rgb(0x8fd3f5));
    cairo_paint(cr);
    // Deeper water in a wavy band.
    cairo_move_to(cr, -10, 420);
    for (int i = 0; i <= 4; ++i) {
        cairo_curve_to(cr, i * W / 4 + 50, 380, i * W / 4 + 140, 460, (i + 1) * W / 4, 420);
    }
    cairo_line_to(cr, W + 10, H + 10);
    cairo_line_to(cr, -10, H + 10);
    cairo_close_path(cr);
    fillHex(cr, 0x5fb9ea);
    hill(cr, r.uniform(860, 900), r.uniform(850, 900), r.uniform(20, 70), 0xf5dca0);
    // Seaweed at the sides.
    for (int side = 0; side < 2; ++side) {
        const double x = side ? W - r.uniform(70, 110) : r.uniform(70, 110);
        cairo_move_to(cr, x - 26, 910);
        cairo_curve_to(cr, x - 80, 800, x + 40, 720, x - 10, 600);
        cairo_curve_to(cr, x + 70, 700, x - 10, 800, x + 30, 910);
        cairo_close_path(cr);
        fillHex(cr, side ? 0x4fbf74 : 0x3faa66);
    }
    for (int i = 0; i < 4; ++i) {
        circle(cr, r.uniform(80, W - 80), r.uniform(70, 300), r.uniform(26, 36));
        fillHex(cr, 0xd8f3ff);
    }
    ellipse(cr, r.uniform(200, 560), 930, 80, 40);
    fillHex(cr, 0xb0a9a0);
    return MotifBox{70, 300, W - 140, 560};
}

MotifBox seaSurface(cairo_t* cr, Random& r) {
    sky(cr, r);
    sun(cr, r, r.chance(0.5) ? 130 : W - 130, 140);
    clouds(cr, r, 2, 60, 200);
    // Waves: three bands, each with a scalloped top.
    const uint32_t colours[3] = {0x7cc8f0, 0x52b1e6, 0x3b9bd6};
    for (int band = 0; band < 3; ++band) {
        const double y = 640 + band * 110 + r.uniform(-10, 10);
        const double phase = r.uniform(0, 90);
        cairo_move_to(cr, -200, y);
        for (double x = -200 + phase; x < W + 200; x += 180) {
            cairo_curve_to(cr, x + 45, y - 40, x + 135, y - 40, x + 180, y);
        }
        cairo_line_to(cr, W + 200, H + 10);
        cairo_line_to(cr, -200, H + 10);
        cairo_close_path(cr);
        fillHex(cr, colours[band]);
    }
    return MotifBox{60, 260, W - 120, 600};
}

MotifBox prehistoric(cairo_t* cr, Random& r) {
    setSource(cr, rgb(pick(r, {0xffe2b8, 0xffd9a8, 0xfde7c4})));
    cairo_paint(cr);
    const double vx = r.chance(0.5) ? 200 : W - 200;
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
    hill(cr, 680, r.uniform(650, 700), r.uniform(30, 90), pick(r, {0x9cc95a, 0x8fc455}));
    // Big fern leaves at one side.
    const double fx = vx < W / 2 ? W - 90 : 90;
    for (int i = 0; i < 3; ++i) {
        const double a = -M_PI / 2 + (i - 1) * 0.6;
        cairo_save(cr);
        cairo_translate(cr, fx, 900);
        cairo_rotate(cr, a + M_PI / 2);
        ellipse(cr, 0, -150, 34, 150);
        cairo_restore(cr);
        fillHex(cr, i == 1 ? 0x4f9e3a : 0x5fb548);
    }
    return MotifBox{60, 300, W - 120, 640};
}

MotifBox table(cairo_t* cr, Random& r, bool dots) {
    const uint32_t wall = pick(r, {0xfff3c9, 0xffe9e0, 0xe9f6ff, 0xeefbe4});
    setSource(cr, rgb(wall));
    cairo_paint(cr);
    if (dots) {
        for (int row = 0; row < 6; ++row) {
            for (int col = 0; col < 5; ++col) {
                circle(cr, col * 180 + (row % 2) * 90 + 30, row * 130 + 40, 30);
            }
        }
        fillHex(cr, 0xffffff);
    } else {
        for (double x = r.uniform(0, 80); x < W; x += 220) cairo_rectangle(cr, x, 0, 110, 720);
        fillHex(cr, 0xffffff);
    }
    // A chequered cloth in perspective-free rows.
    const uint32_t cloth = pick(r, {0xf26b6b, 0x6bb7f2, 0x7fd17a, 0xf5a04a});
    cairo_rectangle(cr, -10, 720, W + 20, 320);
    fillHex(cr, 0xffffff);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 9; ++col) {
            if ((row + col) % 2) continue;
            cairo_rectangle(cr, col * 96 - 20, 720 + row * 80, 96, 80);
        }
    }
    fillHex(cr, cloth);
    return MotifBox{80, 200, W - 160, 700};
}

MotifBox room(cairo_t* cr, Random& r) {
    setSource(cr, rgb(pick(r, {0xe8e0ff, 0xffe6f0, 0xe0f4ff, 0xfff0d6})));
    cairo_paint(cr);
    // A window with sky and a cloud, on one side.
    const double wx = r.chance(0.5) ? 70 : W - 290;
    roundedRect(cr, wx, 90, 220, 260, 24);
    fillHex(cr, 0xffffff);
    roundedRect(cr, wx + 22, 112, 176, 216, 12);
    fillHex(cr, 0xa8dcff);
    cloud(cr, wx + 40, 170, 140, 80);
    fillHex(cr, 0xffffff);
    // Floor boards.
    cairo_rectangle(cr, -10, 760, W + 20, 270);
    fillHex(cr, 0xd9a066);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, -10, 760 + i * 90, W + 20, 44);
        fillHex(cr, 0xc88c55);
    }
    return MotifBox{70, 330, W - 140, 640};
}

MotifBox skyTree(cairo_t* cr, Random& r) {
    sky(cr, r);
    sun(cr, r, r.chance(0.5) ? 130 : W - 130, 130);
    clouds(cr, r, 3, 120, 330);
    // A branch across the bottom with big leaves.
    cairo_move_to(cr, -10, 880);
    cairo_curve_to(cr, W * 0.3, 840, W * 0.6, 900, W + 10, 850);
    cairo_line_to(cr, W + 10, 910);
    cairo_curve_to(cr, W * 0.6, 960, W * 0.3, 900, -10, 940);
    cairo_close_path(cr);
    fillHex(cr, 0x9a6b43);
    for (int i = 0; i < 5; ++i) {
        const double x = 60 + i * 160 + r.uniform(-20, 20);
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

MotifBox garden(cairo_t* cr, Random& r) {
    sky(cr, r);
    sun(cr, r, r.chance(0.5) ? 130 : W - 130, 130);
    clouds(cr, r, 2, 60, 200);
    hill(cr, 700, r.uniform(680, 720), r.uniform(20, 80), 0x86cf5e);
    const uint32_t petals[4] = {0xff8fb1, 0xffb347, 0xb98cff, 0xff6b6b};
    const int first = r.range(0, 3);
    flower(cr, 90, r.uniform(640, 720), 70, petals[first]);
    flower(cr, W - 90, r.uniform(620, 700), 64, petals[(first + 2) % 4]);
    return MotifBox{100, 260, W - 200, 660};
}

MotifBox party(cairo_t* cr, Random& r) {
    setSource(cr, rgb(pick(r, {0xfff0f7, 0xf1ecff, 0xe9fbff, 0xfff7e0})));
    cairo_paint(cr);
    // Bunting: a string of big triangles.
    const uint32_t flags[5] = {0xff6b6b, 0xffd34d, 0x6bcBff, 0x7ddc6b, 0xc58bff};
    const int shift = r.range(0, 4);
    for (int i = 0; i < 6; ++i) {
        const double x0 = i * 128 + 4;
        cairo_move_to(cr, x0, 40 + (i % 2) * 14);
        cairo_line_to(cr, x0 + 120, 40 + ((i + 1) % 2) * 14);
        cairo_line_to(cr, x0 + 60, 170);
        cairo_close_path(cr);
        fillHex(cr, flags[(i + shift) % 5]);
    }
    // Confetti dots and a floor.
    for (int i = 0; i < 6; ++i) {
        circle(cr, r.uniform(60, W - 60), r.uniform(240, 700), r.uniform(24, 32));
        fillHex(cr, flags[(i + shift + 2) % 5]);
    }
    cairo_rectangle(cr, -10, 860, W + 20, 170);
    fillHex(cr, 0xf2c48d);
    return MotifBox{70, 240, W - 140, 700};
}

MotifBox street(cairo_t* cr, Random& r) {
    sky(cr, r);
    sun(cr, r, r.chance(0.5) ? 120 : W - 120, 120);
    clouds(cr, r, 2, 50, 170);
    hill(cr, 720, r.uniform(700, 740), r.uniform(10, 50), pick(r, {0x8fd16a, 0x98d672}));
    // A path of big paving stones.
    cairo_rectangle(cr, -10, 900, W + 20, 130);
    fillHex(cr, 0xd9d2c5);
    const double offset = r.uniform(0, 100);
    for (double x = -offset; x < W; x += 150) {
        roundedRect(cr, x + 8, 918, 134, 90, 16);
        fillHex(cr, 0xeee8dc);
    }
    return MotifBox{60, 240, W - 120, 680};
}

using SceneFunction = std::function<MotifBox(cairo_t*, Random&)>;

const std::map<std::string, SceneFunction>& scenes() {
    static const std::map<std::string, SceneFunction> all = {
        {"meadow", meadow},
        {"road", road},
        {"underwater", underwater},
        {"seasurface", seaSurface},
        {"prehistoric", prehistoric},
        {"table", [](cairo_t* cr, Random& r) { return table(cr, r, false); }},
        {"dots", [](cairo_t* cr, Random& r) { return table(cr, r, true); }},
        {"room", room},
        {"skytree", skyTree},
        {"street", street},
        {"garden", garden},
        {"party", party},
    };
    return all;
}

}  // namespace

MotifBox drawScenery(cairo_t* cr, const std::string& scene, Random& random) {
    auto it = scenes().find(scene);
    if (it == scenes().end()) fatal("no scene called \"" + scene + "\"");
    cairo_save(cr);
    const MotifBox box = it->second(cr, random);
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
    case 6: return "table";
    case 7: return "dots";
    case 8: return "garden";
    case 9: return "room";
    case 10: return "street";
    case 11: return "party";
    default: return "meadow";
    }
}

}  // namespace contentgen
