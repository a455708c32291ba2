// Scenes under the open sky: the meadow, the road, the garden and the street.
#include <cmath>

#include "content/src/core/Draw.h"
#include "content/src/pages/SceneFamilies.h"

namespace contentgen {
namespace scene {
namespace {

// Two far peaks that join behind the motif, drawn before the hills.
void farMountains(cairo_t* cr, double base, uint32_t colour) {
    // The two peaks stand 170 in from either page edge on the same base line, and differ in
    // height: 300 above the base on the left, 250 on the right.
    mountain(cr, 170, base, base - 300, 300, colour);
    mountain(cr, W - 170, base, base - 250, 300, colour);
}

}  // namespace

// The order matches the first name list in meadowLooks, so a new mark needs its name at the same
// position there, and a case in meadow.
enum MeadowMark { kMeadowTree, kMeadowFence, kMeadowBush, kMeadowPond, kBarn, kBale, kMeadowPine, kRocks };
// Bit flags that a row may combine with |. The second name list in meadowLooks follows the bit
// order: bit 0 is the mountains, bit 1 the pond.
enum MeadowExtra { kMeadowFar = 1, kMeadowPondToo = 2 };

// The table is built once, on the first call, and later calls return the same object by reference.
// Each row pairs one mark with optional extra bits.
const LookTable& meadowLooks() {
    constexpr unsigned F = kMeadowFar, P = kMeadowPondToo;
    static const LookTable table{
        {"tree", "fence", "bush", "pond", "barn", "hay bale", "fir", "rocks"},
        {"mountains", "pond"},
        {{kMeadowTree}, {kMeadowFence}, {kMeadowBush}, {kMeadowPond}, {kMeadowTree},
         {kBarn}, {kBale}, {kMeadowPine}, {kRocks}, {kMeadowFence, F}, {kMeadowBush, F}, {kMeadowTree, F},
         {kBarn, P}, {kBale, P}, {kMeadowPine, P}, {kRocks, P}, {kMeadowFence, P}, {kMeadowBush, P}, {kMeadowTree, P},
         {kBarn, F}, {kBale, F}, {kMeadowPine, F}, {kRocks, F}, {kMeadowFence, F | P}, {kMeadowBush, F | P},
         {kMeadowTree, F | P}},
    };
    return table;
}

// Paints from back to front, each layer covering the one before: sky, mountains, rear hill,
// landmark, front hill, pond. Moving a step changes what hides what.
MotifBox meadow(cairo_t* cr, Random& r, const Look& look) {
    const bool far = look.extras & kMeadowFar;
    // The pond can come as the mark itself or as an extra beside another mark. Both end in the
    // same drawing step below, which is why the switch has no case for kMeadowPond.
    const bool pond = look.mark == kMeadowPond || (look.extras & kMeadowPondToo);
    sky(cr, r);
    // Mountains and a pond together leave room for one cloud only.
    sunAndClouds(cr, r, far && pond ? 1 : 2, 50, 170);
    if (far) farMountains(cr, 700, 0xc3b5e3);
    hill(cr, r.uniform(600, 680), r.uniform(560, 640), r.uniform(60, 120), pick(r, {0x9ed86b, 0xa6dc70}));
    // Every landmark is placed from this one value, 80 in from the left or right edge; the cases
    // compare it with W / 2 when they need to know which side they are on.
    const double side = r.chance(0.5) ? 80 : W - 80;
    switch (look.mark) {
    case kMeadowTree: tree(cr, side, 720, 110, pick(r, {0x5cb85c, 0x4fae5a})); break;
    case kMeadowFence: {
        // Two wide planks and a rail at one side.
        const double x0 = side < W / 2 ? -20 : W - 230;
        // The rail is 250 wide and starts at -20 or W - 230, so on either side it runs 20 past the
        // page and shows no cut end.
        cairo_rectangle(cr, x0, 700, 250, 36);
        fillHex(cr, 0xf3e0b8);
        for (int i = 0; i < 2; ++i) {
            // Planks start 40 and 160 along the rail and are 64 wide. On the left, with x0 = -20,
            // they cover 20 to 84 and 140 to 204.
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
    case kMeadowBush: bush(cr, side, 740, 100, 0x58b64c); break;
    case kBarn: cottage(cr, side, 750, 200, 0xe0685a, 0xf3e0b8); break;
    case kBale:
        circle(cr, side, 680, 78);
        fillHex(cr, 0xf2d16b);
        circle(cr, side, 680, 38);
        fillHex(cr, 0xd9b04a);
        break;
    case kMeadowPine: pine(cr, side, 750, 360, 0x4fa65a); break;
    case kRocks:
        // A big rock and a small one apart from it, towards the middle.
        ellipse(cr, side, 720, 120, 80);
        fillHex(cr, 0xbdb6ad);
        ellipse(cr, side < W / 2 ? side + 200 : side - 200, 745, 58, 40);
        fillHex(cr, 0xbdb6ad);
        break;
    default: break;
    }
    // The front hill comes after the landmark so that it can cover the landmark's foot. The pond
    // has to follow it, or the hill would paint the water over.
    hill(cr, r.uniform(760, 800), r.uniform(800, 840), r.uniform(-40, 60), pick(r, {0x72c24a, 0x6bbf48}));
    if (pond) {
        ellipse(cr, r.uniform(230, 540), 950, 170, 42);
        fillHex(cr, 0x8fd0f5);
    }
    // The box is centred across the page: it starts at 70 and is W - 140 wide, which leaves 70
    // free on both sides.
    return MotifBox{70, 250, W - 140, 700};
}

enum RoadMark { kRoadTree, kSign, kRoadBush, kRoadHouse, kRoadLights, kRoadPine, kTown, kRoadLamp };
enum RoadExtra { kRoadFar = 1, kRoadOtherBush = 2 };

const LookTable& roadLooks() {
    constexpr unsigned F = kRoadFar, B = kRoadOtherBush;
    static const LookTable table{
        {"tree", "sign", "bush", "house", "traffic lights", "fir", "town", "street lamp"},
        {"mountains", "bush opposite"},
        {{kRoadTree}, {kSign}, {kRoadBush}, {kRoadTree}, {kSign},
         {kRoadHouse}, {kRoadLights}, {kRoadPine}, {kTown}, {kRoadLamp}, {kRoadTree, F}, {kRoadBush, F},
         {kSign, F}, {kRoadHouse, F}, {kRoadLights, B}, {kRoadPine, F}, {kTown, F}, {kRoadLamp, F},
         {kRoadHouse, B}, {kSign, B}},
    };
    return table;
}

// The landmark is drawn before the carriageway and the kerb, whose top edge at 780 hides feet that
// reach down to 790 or 800.
MotifBox road(cairo_t* cr, Random& r, const Look& look) {
    sky(cr, r);
    sunAndClouds(cr, r, 2, 70, 190);
    if (look.extras & kRoadFar) farMountains(cr, 660, 0xc3b5e3);
    hill(cr, 640, r.uniform(600, 660), r.uniform(50, 110), pick(r, {0xa7d98a, 0x9fd27c}));
    const double side = r.chance(0.5) ? 70 : W - 70;
    switch (look.mark) {
    case kRoadTree: tree(cr, side, 790, 95, pick(r, {0x6cc05a, 0x5db553})); break;
    case kSign:
        cairo_rectangle(cr, side - 10, 560, 20, 230);
        fillHex(cr, 0xc9ced3);
        // The disc spans 490 to 590 and is painted after the post, so it covers the post's top end
        // at 560.
        circle(cr, side, 540, 50);
        fillHex(cr, pick(r, {0xff7a6b, 0x6bb7f2}));
        break;
    case kRoadBush: bush(cr, side, 795, 90, 0x74c25e); break;
    case kRoadHouse: cottage(cr, side, 790, 170, 0xfff1d6, 0xe0685a); break;
    case kRoadLights: trafficLight(cr, side, 790, 420); break;
    case kRoadPine: pine(cr, side, 790, 380, 0x4fa65a); break;
    case kTown: {
        // Two plain blocks, the taller one at the page's edge.
        const bool left = side < W / 2;
        // On the left the blocks span -10 to 130 and 120 to 250. The 10 they share is covered by
        // the second, so no sky shows between them; the right side mirrors this.
        cairo_rectangle(cr, left ? -10 : W - 130, 420, 140, 380);
        fillHex(cr, 0xc8b8e8);
        cairo_rectangle(cr, left ? 120 : W - 250, 540, 130, 260);
        fillHex(cr, 0xf7c59f);
        break;
    }
    case kRoadLamp: lampPost(cr, side, 790, 470); break;
    default: break;
    }
    // W - side is the mirrored position, so this bush can't land on the landmark.
    if (look.extras & kRoadOtherBush) bush(cr, W - side, 795, 90, 0x74c25e);
    cairo_rectangle(cr, -10, 800, W + 20, 230);
    fillHex(cr, 0x8d949c);
    // The kerb spans 780 to 810 and is painted over the top 10 of the road surface, which starts
    // at 800.
    cairo_rectangle(cr, -10, 780, W + 20, 30);
    fillHex(cr, 0xc9ced3);
    const double offset = r.uniform(0, 160);
    // Dashes are 160 long and repeat every 320, leaving equal gaps. Starting at -offset shifts the
    // pattern: an offset of 100 puts dashes at -100, 220, 540 and so on.
    for (double x = -offset; x < W; x += 320) {
        roundedRect(cr, x, 900, 160, 32, 14);
        fillHex(cr, 0xfff4c2);
    }
    return MotifBox{50, 330, W - 100, 600};
}

// The look is left unnamed because nothing here depends on it; pages of this scene differ only
// through the draws from r.
MotifBox skyTree(cairo_t* cr, Random& r, const Look&) {
    sky(cr, r);
    sunAndClouds(cr, r, 2, 120, 300);
    // A branch across the bottom with big leaves.
    cairo_move_to(cr, -10, 880);
    // The upper edge runs left to right and the lower edge comes back, both ending 10 outside the
    // page so the branch has no visible ends.
    cairo_curve_to(cr, W * 0.3, 840, W * 0.6, 900, W + 10, 850);
    cairo_line_to(cr, W + 10, 910);
    cairo_curve_to(cr, W * 0.6, 960, W * 0.3, 900, -10, 940);
    cairo_close_path(cr);
    fillHex(cr, 0x9a6b43);
    for (int i = 0; i < 4; ++i) {
        const double x = 90 + i * 200 + r.uniform(-20, 20);
        cairo_save(cr);
        // The origin moves to a point on the branch first, so the rotation swings the leaf about
        // its stalk instead of its middle. The angle stays within 0.8 radians, about 46 degrees,
        // either way.
        cairo_translate(cr, x, 900);
        cairo_rotate(cr, r.uniform(-0.8, 0.8));
        ellipse(cr, 0, 60, 36, 70);
        // Cairo keeps the current path across a restore, so the leaf can be filled after the
        // transform is gone.
        cairo_restore(cr);
        fillHex(cr, i % 2 ? 0x68c25a : 0x52ad4a);
    }
    cairo_rectangle(cr, -10, 960, W + 20, 80);
    fillHex(cr, 0x8fd16a);
    return MotifBox{80, 260, W - 160, 620};
}

const LookTable& skyTreeLooks() {
    // Six equal rows: the number of rows matters here, not their content, as skyTree ignores the
    // look.
    static const LookTable table{{"branch"}, {}, {{0}, {0}, {0}, {0}, {0}, {0}}};
    return table;
}

enum GardenMark { kFlowers, kSunflower, kTulips, kCan, kBirdhouse, kShed, kGardenTree };
// Combinable bits in the order of the second name list in gardenLooks. The two flower bits also
// steer where garden puts the landmark.
enum GardenExtra { kFlowerLeft = 1, kFlowerRight = 2, kGardenPond = 4 };

// Rows with a landmark carry at most one flower bit, since the landmark needs a free side. Only
// kFlowers rows set both L and R; keep to this when adding rows.
const LookTable& gardenLooks() {
    constexpr unsigned L = kFlowerLeft, R = kFlowerRight, P = kGardenPond;
    static const LookTable table{
        {"flowers", "sunflower", "tulips", "watering can", "bird house", "shed", "tree"},
        {"flower left", "flower right", "pond"},
        {{kFlowers, L | R}, {kFlowers, R}, {kFlowers, L}, {kFlowers, L | R}, {kFlowers, R},
         {kSunflower}, {kTulips}, {kCan}, {kBirdhouse}, {kShed}, {kGardenTree}, {kFlowers, R | P},
         {kSunflower, P}, {kTulips, P}, {kCan, R}, {kBirdhouse, P}, {kShed, P}, {kGardenTree, P},
         {kSunflower, L}, {kTulips, R}},
    };
    return table;
}

namespace {

void sunflower(cairo_t* cr, double x) {
    // The stem starts at 460 and is H - 450 tall, so it ends at H + 10, just below the page. The
    // head is drawn later and hides its top.
    cairo_rectangle(cr, x - 11, 460, 22, H - 450);
    fillHex(cr, 0x4caf50);
    ellipse(cr, x + 44, 640, 44, 22);
    fillHex(cr, 0x5cc65f);
    star(cr, x, 440, 112, 74, 10);
    fillHex(cr, 0xffcf3a);
    circle(cr, x, 440, 52);
    fillHex(cr, 0xb07a4f);
}

// A tulip head: a cup with three points on top.
void tulip(cairo_t* cr, double x, double y, uint32_t colour) {
    cairo_rectangle(cr, x - 10, y, 20, H - y + 10);
    fillHex(cr, 0x4caf50);
    cairo_save(cr);
    // The leaf is tilted about its own centre, and the restore undoes this before the head is
    // drawn in page coordinates.
    cairo_translate(cr, x - 36, y + 170);
    cairo_rotate(cr, -0.5);
    ellipse(cr, 0, 0, 22, 70);
    cairo_restore(cr);
    fillHex(cr, 0x5cc65f);
    // The outline goes over three points, with the middle one 8 higher, and closes with a curve.
    // Its control points lie 56 below y, which brings the cup's lowest point to y + 42.
    cairo_move_to(cr, x - 50, y - 60);
    cairo_line_to(cr, x - 25, y - 30);
    cairo_line_to(cr, x, y - 68);
    cairo_line_to(cr, x + 25, y - 30);
    cairo_line_to(cr, x + 50, y - 60);
    cairo_line_to(cr, x + 50, y);
    cairo_curve_to(cr, x + 50, y + 56, x - 50, y + 56, x - 50, y);
    cairo_close_path(cr);
    fillHex(cr, colour);
}

// All sideways offsets of handle and spout are multiplied by s, so a single set of numbers serves
// both directions.
void wateringCan(cairo_t* cr, double x, double ground, bool spoutRight) {
    const double s = spoutRight ? 1 : -1;
    cairo_set_line_width(cr, 26);
    // With y pointing down, the arc from pi to 2 pi is the upper half of the circle, which makes
    // the handle.
    cairo_arc(cr, x - s * 10, ground - 150, 62, M_PI, 2 * M_PI);
    setSource(cr, rgb(0x6bb7f2));
    cairo_stroke(cr);
    polygon(cr, {{x + s * 40, ground - 70}, {x + s * 150, ground - 190}, {x + s * 172, ground - 166}, {x + s * 60, ground - 20}});
    fillHex(cr, 0x6bb7f2);
    // The body is painted last, so it covers the ends of the handle and the root of the spout.
    roundedRect(cr, x - 80, ground - 150, 160, 150, 24);
    fillHex(cr, 0x6bb7f2);
}

void birdhouse(cairo_t* cr, double x) {
    cairo_rectangle(cr, x - 13, 520, 26, H - 510);
    fillHex(cr, 0xb07a4f);
    cairo_rectangle(cr, x - 68, 420, 136, 130);
    fillHex(cr, 0xffd166);
    // The roof reaches 24 beyond the box on both sides and overlaps its top by 8, so no gap opens
    // between them.
    polygon(cr, {{x - 92, 428}, {x, 336}, {x + 92, 428}});
    fillHex(cr, 0xe0685a);
    circle(cr, x, 480, 24);
    fillHex(cr, 0x5a3b2a);
}

}  // namespace

MotifBox garden(cairo_t* cr, Random& r, const Look& look) {
    sky(cr, r);
    sunAndClouds(cr, r, 2, 60, 190);
    hill(cr, 700, r.uniform(680, 720), r.uniform(20, 80), 0x86cf5e);
    const uint32_t petals[4] = {0xff8fb1, 0xffb347, 0xb98cff, 0xff6b6b};
    // The landmark takes the side no flower stands on.
    double side = 0;
    if (look.mark != kFlowers) {
        // With a flower on the left the landmark goes right, and the other way round; only when
        // neither bit is set is the side drawn from r.
        if (look.extras & kFlowerLeft) side = W - 100;
        else if (look.extras & kFlowerRight) side = 100;
        else side = r.chance(0.5) ? 100 : W - 100;
    }
    switch (look.mark) {
    case kSunflower: sunflower(cr, side); break;
    case kTulips:
        tulip(cr, side, 560, 0xff6b6b);
        tulip(cr, side < W / 2 ? side + 120 : side - 120, 660, 0xb98cff);
        break;
    // On the left side the spout points right and on the right side left, so it faces the middle
    // of the page.
    case kCan: wateringCan(cr, side, 760, side < W / 2); break;
    case kBirdhouse: birdhouse(cr, side); break;
    case kShed: cottage(cr, side, 760, 190, 0xc9e4a8, 0xb07a4f); break;
    case kGardenTree: tree(cr, side, 740, 115, 0x4fae5a); break;
    default: break;
    }
    const int first = r.range(0, 3);
    if (look.extras & kFlowerLeft) flower(cr, 90, r.uniform(640, 720), 70, petals[first]);
    // An index two further on, wrapped to four, can't equal first, so the two flowers differ in
    // colour. With first = 2 the right one takes petals[0].
    if (look.extras & kFlowerRight) flower(cr, W - 90, r.uniform(620, 700), 64, petals[(first + 2) % 4]);
    if (look.extras & kGardenPond) {
        ellipse(cr, W / 2 + r.uniform(-80, 80), 965, 210, 44);
        fillHex(cr, 0x8fd0f5);
    }
    return MotifBox{100, 260, W - 200, 660};
}

enum StreetMark { kOpen, kStreetTree, kStreetLamp, kPostBox, kBench, kStreetPine, kStreetLights, kStreetBush };
enum StreetExtra { kStreetFar = 1, kStreetOtherBush = 2 };

// The bush opposite is paired only with lamp and lights, never with kOpen, for which street sets
// no real side to mirror.
const LookTable& streetLooks() {
    constexpr unsigned F = kStreetFar, B = kStreetOtherBush;
    static const LookTable table{
        {"open", "tree", "street lamp", "post box", "bench", "fir", "traffic lights", "bush"},
        {"mountains", "bush opposite"},
        {{kOpen}, {kStreetTree}, {kOpen}, {kStreetTree}, {kOpen},
         {kStreetLamp}, {kPostBox}, {kBench}, {kStreetPine}, {kStreetLights}, {kStreetBush}, {kStreetTree, F},
         {kStreetLamp, F}, {kPostBox, F}, {kBench, F}, {kStreetPine, F}, {kStreetLights, B}, {kStreetBush, F},
         {kOpen, F}, {kStreetLamp, B}},
    };
    return table;
}

MotifBox street(cairo_t* cr, Random& r, const Look& look) {
    sky(cr, r);
    sunAndClouds(cr, r, 2, 50, 170);
    if (look.extras & kStreetFar) farMountains(cr, 740, 0xc3b5e3);
    hill(cr, 720, r.uniform(700, 740), r.uniform(10, 50), pick(r, {0x8fd16a, 0x98d672}));
    // An open street takes no draw from r here and leaves side at 0, a value that no case of the
    // switch then uses.
    const double side = look.mark == kOpen ? 0 : r.chance(0.5) ? 70 : W - 70;
    switch (look.mark) {
    case kStreetTree: tree(cr, side, 860, 90, 0x5cb85c); break;
    case kStreetLamp: lampPost(cr, side, 900, 520); break;
    case kPostBox:
        roundedRect(cr, side - 52, 700, 104, 210, 44);
        fillHex(cr, 0xff6b5b);
        // The cap is 10 wider than the body on both sides and is painted over its rounded top.
        roundedRect(cr, side - 62, 690, 124, 46, 20);
        fillHex(cr, 0xd94f45);
        break;
    case kBench: {
        const double x0 = side < W / 2 ? -20 : W - 220;
        cairo_rectangle(cr, x0, 740, 240, 66);
        fillHex(cr, 0xd9a066);
        cairo_rectangle(cr, x0, 806, 240, 36);
        fillHex(cr, 0xb7814f);
        // Both legs go into one path and share the fill. They reach 908, so the paving from 900 on
        // covers their ends.
        cairo_rectangle(cr, x0 + 50, 842, 30, 66);
        cairo_rectangle(cr, x0 + 160, 842, 30, 66);
        fillHex(cr, 0x8a96a3);
        break;
    }
    case kStreetPine: pine(cr, side, 900, 360, 0x4fa65a); break;
    case kStreetLights: trafficLight(cr, side, 900, 540); break;
    case kStreetBush: bush(cr, side, 905, 95, 0x74c25e); break;
    default: break;
    }
    // This too must come before the paving, which hides the bush's foot at 905 just as it does the
    // landmark's.
    if (look.extras & kStreetOtherBush) bush(cr, W - side, 905, 95, 0x74c25e);
    // A path of big paving stones.
    cairo_rectangle(cr, -10, 900, W + 20, 130);
    fillHex(cr, 0xd9d2c5);
    const double offset = r.uniform(0, 100);
    // Stones are 180 wide in steps of 200, which leaves joints of 20. With an offset of 40 the
    // first covers -30 to 150 and the next starts at 170.
    for (double x = -offset; x < W; x += 200) {
        roundedRect(cr, x + 10, 918, 180, 90, 18);
        fillHex(cr, 0xeee8dc);
    }
    return MotifBox{60, 240, W - 120, 680};
}

}  // namespace scene
}  // namespace contentgen
