// Scenes of the wild: the dinosaurs' country, under the sea and on it.
#include <cmath>

#include "content/src/core/Draw.h"
#include "content/src/pages/SceneFamilies.h"

namespace contentgen {
namespace scene {

// The order matches the first name list in prehistoricLooks. kCountry and kRiver have no case of
// their own in the switch of prehistoric.
enum PrehistoricMark { kVolcano, kPeaks, kPalm, kCave, kCountry, kWaterfall, kMesa, kRiver, kBoulders, kFirs, kBigTree };
enum PrehistoricExtra { kLake = 1, kFerns = 2 };

// The volcano stands behind one page only: no two dinosaurs share it.
const LookTable& prehistoricLooks() {
    // The river is never combined with the lake, as both take up the foreground in the same
    // colour. Keep that in mind when adding rows.
    constexpr unsigned L = kLake, F = kFerns;
    static const LookTable table{
        {"volcano", "two mountains", "palm", "cave rock", "open country", "waterfall", "flat rock", "river",
         "boulders", "firs", "big tree"},
        {"lake", "ferns"},
        {{kVolcano, F}, {kPeaks, L}, {kPalm, F}, {kCave, F}, {kCountry, L},
         {kWaterfall, L}, {kMesa, F}, {kRiver}, {kBoulders, F}, {kFirs, L}, {kPeaks, F}, {kPalm, L},
         {kCave, L}, {kMesa, L}, {kRiver, F}, {kBoulders, L}, {kFirs, F}, {kWaterfall, L | F}, {kBigTree, L},
         {kPalm, L | F}},
    };
    return table;
}

// One draw, left, settles the whole layout: the landmark goes to that side, while the sun and the
// ferns go to the other. The hill then covers the landmark's foot, and the water and ferns lie on
// top of the hill.
MotifBox prehistoric(cairo_t* cr, Random& r, const Look& look) {
    setSource(cr, rgb(pick(r, {0xffe2b8, 0xffd9a8, 0xfde7c4, 0xd6f0ff})));
    cairo_paint(cr);
    const bool left = r.chance(0.5);
    const double vx = left ? 200 : W - 200;
    switch (look.mark) {
    case kVolcano:
        // A volcano with a puff of smoke.
        cairo_move_to(cr, vx - 260, 700);
        // The sides stop at 300 and leave a flat crater 140 wide, which is the edge the lava
        // starts from.
        cairo_line_to(cr, vx - 70, 300);
        cairo_line_to(cr, vx + 70, 300);
        cairo_line_to(cr, vx + 260, 700);
        cairo_close_path(cr);
        fillHex(cr, 0xb5835a);
        // The lava shares the crater's edge, then runs down in two tongues to 380 and 390 with a
        // notch at 350 between them.
        cairo_move_to(cr, vx - 70, 300);
        cairo_line_to(cr, vx + 70, 300);
        cairo_line_to(cr, vx + 40, 380);
        cairo_line_to(cr, vx - 10, 350);
        cairo_line_to(cr, vx - 50, 390);
        cairo_close_path(cr);
        fillHex(cr, 0xff6a3d);
        // The smoke is 240 wide starting at vx - 120, which centres it over the crater.
        cloud(cr, vx - 120, 120, 240, 150);
        fillHex(cr, 0xe8e2dc);
        break;
    case kPeaks:
        // Two mountains, one behind the other, and the sun.
        sun(cr, r, left ? W - 120 : 120, 130);
        cairo_move_to(cr, vx - 300, 720);
        cairo_line_to(cr, vx - 40, 330);
        cairo_line_to(cr, vx + 220, 720);
        cairo_close_path(cr);
        fillHex(cr, 0xb9a2d6);
        // The lower mountain is painted second, so it stands in front and covers part of the
        // taller one's right slope.
        cairo_move_to(cr, vx - 60, 720);
        cairo_line_to(cr, vx + 170, 420);
        cairo_line_to(cr, vx + 400, 720);
        cairo_close_path(cr);
        fillHex(cr, 0x9c86c2);
        break;
    // The last argument changes sign with the side, so the palm on the right mirrors the one on
    // the left.
    case kPalm: palm(cr, vx, 720, 300, left ? 40 : -40); break;
    case kCave:
        // A big rock with a cave, and the sun.
        sun(cr, r, left ? W - 120 : 120, 130);
        cairo_move_to(cr, vx - 230, 720);
        cairo_curve_to(cr, vx - 220, 420, vx + 200, 380, vx + 230, 720);
        cairo_close_path(cr);
        fillHex(cr, 0xc2b8aa);
        // The cave mouth stands on the same base line as the rock and is painted over it. Its
        // curve peaks at 600, three quarters of the way to the control points at 560.
        cairo_move_to(cr, vx - 70, 720);
        cairo_curve_to(cr, vx - 70, 560, vx + 70, 560, vx + 70, 720);
        cairo_close_path(cr);
        fillHex(cr, 0x8c7f70);
        break;
    case kWaterfall: {
        // A cliff at the page's edge with the water falling down its face.
        cloud(cr, left ? W - 300 : 80, 140, 220, 120);
        fillHex(cr, 0xffffff);
        // The cliff starts 40 outside the page, so its rounded outer corners are out of sight. On
        // the left it ends at 330, and the water, centred on 210, covers 168 to 252.
        roundedRect(cr, left ? -40 : W - 330, 330, 370, 420, 40);
        fillHex(cr, 0xb9a58c);
        const double fall = left ? 210 : W - 210;
        cairo_rectangle(cr, fall - 42, 346, 84, 380);
        fillHex(cr, 0x7fc6ee);
        break;
    }
    case kMesa:
        // A flat-topped rock, and the sun.
        sun(cr, r, left ? W - 120 : 120, 130);
        polygon(cr, {{vx - 250, 710}, {vx - 165, 430}, {vx + 150, 430}, {vx + 235, 710}});
        fillHex(cr, 0xe0936a);
        break;
    case kBoulders: {
        // Piled at the page's edge, where the motif leaves them in sight.
        sun(cr, r, left ? W - 120 : 120, 130);
        // s points from the edge towards the middle. On the left the boulders stand at x = 90, 250
        // and 140; on the right the same offsets are taken from W - 90.
        const double bx = left ? 90 : W - 90, s = left ? 1 : -1;
        circle(cr, bx, 580, 110);
        fillHex(cr, 0xb5aca0);
        circle(cr, bx + s * 160, 640, 76);
        fillHex(cr, 0xa0968a);
        circle(cr, bx + s * 50, 430, 74);
        fillHex(cr, 0xcbc3b8);
        break;
    }
    case kBigTree:
        sun(cr, r, left ? W - 120 : 120, 130);
        tree(cr, left ? 110 : W - 110, 700, 150, 0x5fb548);
        break;
    case kFirs:
        sun(cr, r, left ? W - 120 : 120, 130);
        pine(cr, vx, 710, 440, 0x4f9e3a);
        // The second fir is shorter and 150 nearer to the middle of the page, on the same ground
        // line as the first.
        pine(cr, left ? vx + 150 : vx - 150, 710, 300, 0x62b04c);
        break;
    default:
        // Open country: one cloud (the lake or the ferns below).
        cloud(cr, vx - 110, 150, 220, 120);
        fillHex(cr, 0xffffff);
        break;
    }
    // This has to follow the switch: landmarks stand on lines around 700 to 720 and rely on the
    // hill to hide their lower edge.
    hill(cr, 680, r.uniform(650, 700), r.uniform(30, 90), pick(r, {0x9cc95a, 0x8fc455}));
    if (look.mark == kRiver) {
        // A river from the far side of the hill, widening to the bottom.
        const double from = left ? 150 : W - 150, to = W / 2 + (left ? 140 : -140);
        // The river is 60 wide where it starts at 690 and 300 wide at H + 10, below the page. It
        // crosses from the landmark's side to the other half of the page.
        cairo_move_to(cr, from - 30, 690);
        cairo_curve_to(cr, from - 60, 800, to - 220, 860, to - 150, H + 10);
        cairo_line_to(cr, to + 150, H + 10);
        cairo_curve_to(cr, to + 60, 860, from + 80, 800, from + 30, 690);
        cairo_close_path(cr);
        fillHex(cr, 0x7fc6ee);
        cloud(cr, from - 120, 150, 240, 130);
        fillHex(cr, 0xffffff);
    }
    if (look.extras & kLake) {
        ellipse(cr, r.uniform(240, 520), 940, 190, 46);
        fillHex(cr, 0x7fc6ee);
    }
    if (look.extras & kFerns) {
        // Big fern leaves at the side away from the landmark.
        const double fx = left ? W - 90 : 90;
        for (int i = 0; i < 3; ++i) {
            // The quarter turn taken off here is added back in the rotate call, so the three
            // leaves turn by -0.6, 0 and 0.6 radians.
            const double a = -M_PI / 2 + (i - 1) * 0.6;
            cairo_save(cr);
            cairo_translate(cr, fx, 900);
            cairo_rotate(cr, a + M_PI / 2);
            // The leaf is centred 150 above the origin, so its lower tip lies on the origin and
            // the three fan out from one point at (fx, 900).
            ellipse(cr, 0, -150, 34, 150);
            cairo_restore(cr);
            fillHex(cr, i == 1 ? 0x4f9e3a : 0x5fb548);
        }
    }
    return MotifBox{60, 300, W - 120, 640};
}

enum UnderwaterMark { kRock, kStarfish, kCoral, kChest, kArch, kWreck, kTower, kJar };
// Combinable bits. underwater reads the weed bits twice: to draw the seaweed and to choose the
// landmark's side.
enum UnderwaterExtra { kWeedLeft = 1, kWeedRight = 2, kStarToo = 4 };

// A landmark stands on the sand at the side no seaweed grows on.
const LookTable& underwaterLooks() {
    // Only rock and starfish rows set both weed bits, because those two marks lie somewhere near
    // the middle and need no free side. The starfish extra isn't given to the starfish mark, which
    // would show two.
    constexpr unsigned L = kWeedLeft, R = kWeedRight, S = kStarToo;
    static const LookTable table{
        {"rock", "starfish", "coral", "treasure chest", "rock arch", "wreck", "sunken tower", "jar"},
        {"seaweed left", "seaweed right", "starfish"},
        {{kRock, L | R}, {kStarfish, R}, {kRock, L}, {kStarfish, L | R}, {kRock, R},
         {kCoral, R}, {kChest, L}, {kArch, R}, {kWreck, L}, {kTower, R}, {kJar, L}, {kCoral, L | S},
         {kChest, R | S}, {kWreck, R | S}, {kTower, L | S}, {kArch, L | S}},
    };
    return table;
}

namespace {

void coral(cairo_t* cr, double x) {
    roundedRect(cr, x - 24, 610, 48, 300, 24);
    roundedRect(cr, x - 96, 700, 44, 190, 22);
    roundedRect(cr, x + 52, 660, 44, 230, 22);
    // The base overlaps the lower ends of all three branches. Everything is one path with a single
    // fill, so the coral comes out as one shape without seams.
    roundedRect(cr, x - 96, 820, 192, 90, 36);
    fillHex(cr, 0xff8fa3);
}

void chest(cairo_t* cr, double x) {
    roundedRect(cr, x - 95, 770, 190, 120, 12);
    fillHex(cr, 0xc98b5a);
    // The lid overlaps the body by 12 and stands out 7 on both sides; the lock is painted last,
    // across the joint.
    roundedRect(cr, x - 102, 716, 204, 66, 30);
    fillHex(cr, 0xa8744a);
    roundedRect(cr, x - 26, 760, 52, 58, 10);
    fillHex(cr, 0xffd166);
}

void arch(cairo_t* cr, double x) {
    // Outer and inner outlines run in the same direction, so the winding rule would fill the
    // opening as well. Even-odd leaves it empty and the water behind shows through.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_move_to(cr, x - 140, 900);
    cairo_curve_to(cr, x - 140, 560, x + 140, 560, x + 140, 900);
    cairo_close_path(cr);
    cairo_move_to(cr, x - 62, 900);
    cairo_curve_to(cr, x - 62, 740, x + 62, 740, x + 62, 900);
    cairo_close_path(cr);
    fillHex(cr, 0xb0a9a0);
    // The fill rule stays on the context, so it has to go back to winding for shapes drawn later.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// A broken boat lying on its side, its mast still up.
void wreck(cairo_t* cr, double x) {
    cairo_save(cr);
    cairo_translate(cr, x, 840);
    // The hull is drawn around the origin, so the whole boat tips about its middle by 0.25
    // radians, about 14 degrees. The sign makes the mast lean towards the middle of the page on
    // either side.
    cairo_rotate(cr, x < W / 2 ? 0.25 : -0.25);
    cairo_rectangle(cr, -14, -270, 28, 220);
    fillHex(cr, 0xc9a27e);
    // The hull follows the mast and covers its lowest 10, so the mast seems to rise out of the
    // boat.
    polygon(cr, {{-160, -60}, {160, -60}, {110, 60}, {-110, 60}});
    fillHex(cr, 0x9c6b45);
    cairo_restore(cr);
}

void tower(cairo_t* cr, double x) {
    cairo_rectangle(cr, x - 64, 640, 128, 270);
    // Three battlements 36 wide in steps of 46 leave gaps of 10, and the last ends flush with the
    // wall at x + 64. They reach 6 into the wall and share its fill.
    for (int i = 0; i < 3; ++i) cairo_rectangle(cr, x - 64 + i * 46, 596, 36, 50);
    fillHex(cr, 0xf0c987);
    cairo_move_to(cr, x - 30, 910);
    cairo_line_to(cr, x - 30, 820);
    cairo_curve_to(cr, x - 30, 780, x + 30, 780, x + 30, 820);
    cairo_line_to(cr, x + 30, 910);
    cairo_close_path(cr);
    fillHex(cr, 0x3f8fc6);
}

void jar(cairo_t* cr, double x) {
    // Belly, neck and rim overlap and are filled together as a single silhouette.
    ellipse(cr, x, 800, 74, 100);
    cairo_rectangle(cr, x - 30, 670, 60, 60);
    roundedRect(cr, x - 48, 654, 96, 30, 14);
    fillHex(cr, 0xe59866);
}

}  // namespace

// Water, sand, seaweed and bubbles come first, then the landmark on top of the sand. Looks from
// underwaterLooks keep landmark and seaweed apart; this function doesn't check it.
MotifBox underwater(cairo_t* cr, Random& r, const Look& look) {
    setSource(cr, rgb(0x8fd3f5));
    cairo_paint(cr);
    // Deeper water in a wavy band.
    const double band = r.uniform(380, 460);
    cairo_move_to(cr, -10, band);
    for (int i = 0; i <= 4; ++i) {
        // Each piece ends where the next one starts, a quarter of W further on, rising first and
        // then dipping. The fifth piece carries the edge past the right side of the page.
        cairo_curve_to(cr, i * W / 4 + 50, band - 40, i * W / 4 + 140, band + 40, (i + 1) * W / 4, band);
    }
    cairo_line_to(cr, W + 10, H + 10);
    cairo_line_to(cr, -10, H + 10);
    cairo_close_path(cr);
    fillHex(cr, 0x5fb9ea);
    hill(cr, r.uniform(860, 900), r.uniform(850, 900), r.uniform(20, 70), 0xf5dca0);
    for (int side = 0; side < 2; ++side) {
        // side 0 tests the left bit and side 1 the right one. A missing weed takes no draws from
        // r.
        if (!(look.extras & (side ? kWeedRight : kWeedLeft))) continue;
        const double x = side ? W - r.uniform(70, 110) : r.uniform(70, 110);
        // The outline climbs to a tip at 600 and comes back down, 56 wide at the foot.
        cairo_move_to(cr, x - 26, 910);
        cairo_curve_to(cr, x - 80, 800, x + 40, 720, x - 10, 600);
        cairo_curve_to(cr, x + 70, 700, x - 10, 800, x + 30, 910);
        cairo_close_path(cr);
        fillHex(cr, side ? 0x4fbf74 : 0x3faa66);
    }
    for (int i = 0; i < 3; ++i) {
        // Centres start 260 apart and move by at most 50, so they stay at least 160 apart. With
        // radii up to 38 the bubbles can't touch.
        circle(cr, 120 + i * 260 + r.uniform(-50, 50), r.uniform(70, 260), r.uniform(28, 38));
        fillHex(cr, 0xd8f3ff);
    }
    // The left weed sends the landmark right; otherwise it stands left. With both bits set it
    // would meet the right weed, but the marks in such rows don't use x.
    const double x = (look.extras & kWeedLeft) ? W - 120 : 120;
    switch (look.mark) {
    case kStarfish:
        star(cr, r.uniform(200, 560), 950, 52, 24, 5, r.uniform(-0.3, 0.3));
        fillHex(cr, 0xff9a76);
        break;
    case kRock:
        ellipse(cr, r.uniform(200, 560), 940, 90, 44);
        fillHex(cr, 0xb0a9a0);
        break;
    case kCoral: coral(cr, x); break;
    case kChest: chest(cr, x); break;
    case kArch: arch(cr, x); break;
    case kWreck: wreck(cr, x); break;
    case kTower: tower(cr, x); break;
    case kJar: jar(cr, x); break;
    default: break;
    }
    if (look.extras & kStarToo) {
        star(cr, W / 2 + r.uniform(-120, 120), 955, 52, 24, 5, r.uniform(-0.3, 0.3));
        fillHex(cr, 0xff9a76);
    }
    return MotifBox{70, 300, W - 140, 560};
}

enum SeaMark { kOpenSea, kSandbank, kIceberg, kCliff, kLighthouse, kIsland, kBuoy, kCoast };

// The first thirteen rows alternate open sea and sand bank. The extras list is empty, and
// seaSurface reads only the mark.
const LookTable& seaSurfaceLooks() {
    static const LookTable table{
        {"open sea", "sand bank", "iceberg", "cliff", "lighthouse", "palm island", "buoy", "coast"},
        {},
        {{kOpenSea}, {kSandbank}, {kOpenSea}, {kSandbank}, {kOpenSea}, {kSandbank}, {kOpenSea}, {kSandbank},
         {kOpenSea}, {kSandbank}, {kOpenSea}, {kSandbank}, {kOpenSea}, {kIceberg}, {kCliff}, {kOpenSea},
         {kLighthouse}, {kIsland}, {kBuoy}, {kCoast}},
    };
    return table;
}

namespace {

// Draws the bands from up to but not including to, which must stay within 0 to 3 because band
// indexes colours. Splitting the range over several calls lets the caller put things between two
// waves.
void waves(cairo_t* cr, Random& r, int from, int to) {
    const uint32_t colours[3] = {0x7cc8f0, 0x52b1e6, 0x3b9bd6};
    for (int band = from; band < to; ++band) {
        // The bands start near 640, 760 and 880, and each is filled down past the page's bottom,
        // so they have to be drawn in rising order.
        const double y = 640 + band * 120 + r.uniform(-10, 10);
        const double phase = r.uniform(0, 90);
        cairo_move_to(cr, -200, y);
        for (double x = -200 + phase; x < W + 200; x += 240) {
            // A crest is 240 long and rises 30 above y, three quarters of the control points' 40.
            // The first one begins at -200 whatever the phase, out of sight on the left.
            cairo_curve_to(cr, x + 60, y - 40, x + 180, y - 40, x + 240, y);
        }
        cairo_line_to(cr, W + 200, H + 10);
        cairo_line_to(cr, -200, H + 10);
        cairo_close_path(cr);
        fillHex(cr, colours[band]);
    }
}

}  // namespace

// The landmark sits on the horizon at one side; the waves run over its foot.
MotifBox seaSurface(cairo_t* cr, Random& r, const Look& look) {
    sky(cr, r);
    sunAndClouds(cr, r, 2, 60, 190);
    if (look.mark == kSandbank) {
        ellipse(cr, r.chance(0.5) ? 150 : W - 150, 650, 160, 60);
        fillHex(cr, 0xf5dca0);
    }
    // Open sea and sand bank stop the test early and take no draw here; the sand bank has already
    // drawn its own side above.
    const bool left = look.mark != kOpenSea && look.mark != kSandbank && r.chance(0.5);
    const double x = left ? 120 : W - 120, edge = left ? -10 : W + 10, s = left ? 1 : -1;
    switch (look.mark) {
    case kIceberg:
        polygon(cr, {{x - 190, 680}, {x - 130, 470}, {x - 60, 380}, {x + 10, 480}, {x + 80, 420}, {x + 180, 680}});
        fillHex(cr, 0xf4fbff);
        break;
    case kCliff:
        // With s pointing inwards, the left cliff runs from -10 to 190 at the top and to 250 at
        // the foot. The foot at 700 lies below the first wave's edge.
        polygon(cr, {{edge, 420}, {edge + s * 200, 420}, {edge + s * 260, 700}, {edge, 700}});
        fillHex(cr, 0xc9a27e);
        roundedRect(cr, left ? -30 : W - 240, 392, 270, 56, 26);
        fillHex(cr, 0x8fc455);
        break;
    case kLighthouse:
        ellipse(cr, x, 655, 130, 60);
        fillHex(cr, 0xb0a9a0);
        // The tower narrows from 104 at the rock to 72 under the lamp room. The lamp room overlaps
        // it by 4, and the roof overlaps the lamp room by another 4.
        polygon(cr, {{x - 52, 640}, {x - 36, 436}, {x + 36, 436}, {x + 52, 640}});
        fillHex(cr, 0xffffff);
        cairo_rectangle(cr, x - 42, 384, 84, 56);
        fillHex(cr, 0xffe14d);
        polygon(cr, {{x - 56, 388}, {x, 330}, {x + 56, 388}});
        fillHex(cr, 0xe0685a);
        break;
    case kIsland:
        ellipse(cr, x, 650, 170, 58);
        fillHex(cr, 0xf5dca0);
        // A small palm, so its leaves stay clear of the sky's clouds.
        cairo_save(cr);
        cairo_translate(cr, x - s * 30, 650);
        // The palm is drawn from its own origin at 0.6 of its size, so its 300 becomes 180 on the
        // page. The restore keeps this scale away from the waves.
        cairo_scale(cr, 0.6, 0.6);
        palm(cr, 0, 0, -300, s * 40);
        cairo_restore(cr);
        break;
    case kCoast:
        hill(cr, 560, 600, 70, 0x9ed86b);
        cottage(cr, x, 610, 120, 0xfff1d6, 0xe0685a);
        break;
    default: break;
    }
    waves(cr, r, 0, 1);
    if (look.mark == kBuoy) {
        // Bobbing in the first wave, its foot under the second.
        polygon(cr, {{x - 56, 790}, {x - 30, 580}, {x + 30, 580}, {x + 56, 790}});
        fillHex(cr, 0xff6b5b);
        circle(cr, x, 560, 30);
        fillHex(cr, 0xffd166);
    }
    // The remaining two bands go over whatever stands in the first wave.
    waves(cr, r, 1, 3);
    return MotifBox{60, 260, W - 120, 600};
}

}  // namespace scene
}  // namespace contentgen
