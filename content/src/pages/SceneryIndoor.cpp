// Scenes indoors: the kitchen and the sweet shop (a wall and a table), the
// toy room and the party.
#include <cmath>

#include "content/src/core/Draw.h"
#include "content/src/pages/SceneFamilies.h"

namespace contentgen {
namespace scene {

// The order must match the mark names in tableLooks(), because the same number selects the case to
// draw and the name to report.
enum TableMark { kWindow, kClock, kShelf, kLamp, kCupboard, kPicture, kPlant, kCurtains, kFridge };
// These are bit values, and bit i belongs to the name at position i, so a third extra would have
// to be 4.
enum TableExtra { kLegs = 1, kDoors = 2 };

// An entry with one value has no extras. Variant 10 is the clock with table legs; variant 20 is
// past the end and wraps to entry 5, the plain cupboard.
const LookTable& tableLooks() {
    constexpr unsigned L = kLegs, D = kDoors;
    static const LookTable table{
        {"window", "clock", "shelf", "lamp", "cupboard", "picture", "plant", "curtains", "fridge"},
        {"table legs", "cupboard doors"},
        {{kWindow}, {kClock}, {kShelf}, {kLamp}, {kWindow},
         {kCupboard}, {kPicture}, {kPlant}, {kCurtains}, {kFridge}, {kClock, L}, {kShelf, D}, {kLamp, L},
         {kWindow, D}, {kCupboard, L}, {kPicture, D}, {kPlant, L}, {kCurtains, D}, {kFridge, L}, {kClock, D}},
    };
    return table;
}

namespace {

// A window: a white frame round the sky.
void window(cairo_t* cr, double x) {
    // x is the window's centre. The glass is inset by 20 pixels on each side, which leaves an even
    // frame.
    roundedRect(cr, x - 105, 40, 210, 200, 20);
    fillHex(cr, 0xffffff);
    roundedRect(cr, x - 85, 60, 170, 160, 10);
    fillHex(cr, 0xa8dcff);
}

// x0 is the outer edge, inner the top inside corner, and s the side: 1 for the left curtain, -1
// for the right. The inside edge swings outwards as it falls. For a window centred at 130, the
// left curtain spans 6 to 100 at the top and 6 to 60 at the bottom.
void curtain(cairo_t* cr, double x0, double inner, double s, uint32_t colour) {
    cairo_move_to(cr, x0, 24);
    cairo_line_to(cr, inner, 24);
    cairo_curve_to(cr, inner - s * 10, 110, inner - s * 70, 190, inner - s * 40, 262);
    cairo_line_to(cr, x0, 262);
    cairo_close_path(cr);
    fillHex(cr, colour);
}

// A wall and a table: the fruit and the sweets stand on big plain surfaces,
// with no cloth squares or wallpaper to fill.
MotifBox table(cairo_t* cr, Random& r, const Look& look, bool sweets) {
    // One colour is picked whichever list applies, so the kitchen and the sweet shop make the same
    // draws from r.
    const uint32_t wall = sweets ? pick(r, {0xffe4f0, 0xf1e6ff, 0xe3f7ff, 0xfff1d2})
                                 : pick(r, {0xfff3c9, 0xffe9e0, 0xe9f6ff, 0xeefbe4});
    setSource(cr, rgb(wall));
    cairo_paint(cr);
    const bool left = r.chance(0.5);
    // The centre of the landmark, 130 pixels from either side. The hanging lamp ignores it and
    // stays in the middle, but the side is drawn before the switch for every mark, so the table
    // colour picked later does not depend on the landmark.
    const double fx = left ? 130 : W - 130;
    switch (look.mark) {
    case kWindow:
        // A window with a cloud.
        window(cr, fx);
        cloud(cr, fx - 60, 110, 120, 66);
        fillHex(cr, 0xffffff);
        break;
    case kClock:
        // A round clock.
        circle(cr, fx, 140, 100);
        fillHex(cr, sweets ? 0xff8fb1 : 0x7fc6ee);
        circle(cr, fx, 140, 64);
        fillHex(cr, 0xffffff);
        break;
    case kShelf:
        // A shelf with a jar.
        cairo_rectangle(cr, fx - 130, 220, 260, 26);
        fillHex(cr, 0xd9a066);
        // The jar ends at 100 + 120 = 220, exactly on the shelf's top, and the lid overlaps the
        // jar by 6 pixels.
        roundedRect(cr, fx - 55, 100, 110, 120, 22);
        fillHex(cr, sweets ? 0xffc2dc : 0xc6ecc0);
        cairo_rectangle(cr, fx - 45, 76, 90, 30);
        fillHex(cr, 0xff7a6b);
        break;
    case kLamp:
        // A hanging lamp.
        cairo_rectangle(cr, W / 2 - 8, -10, 16, 90);
        fillHex(cr, 0xc9ced3);
        cairo_move_to(cr, W / 2 - 110, 180);
        cairo_curve_to(cr, W / 2 - 90, 60, W / 2 + 90, 60, W / 2 + 110, 180);
        cairo_close_path(cr);
        fillHex(cr, sweets ? 0xc58bff : 0xffb347);
        break;
    case kCupboard:
        roundedRect(cr, fx - 125, 30, 250, 214, 14);
        fillHex(cr, sweets ? 0xf7a8c8 : 0xd9a066);
        // Both doors go into one fill. The 16 pixels between them let the cupboard's body show
        // through as the divider.
        roundedRect(cr, fx - 108, 48, 100, 178, 10);
        roundedRect(cr, fx + 8, 48, 100, 178, 10);
        fillHex(cr, sweets ? 0xffd1e3 : 0xf0c48e);
        break;
    case kPicture:
        // A framed apple, or a heart in the sweet shop.
        roundedRect(cr, fx - 95, 44, 190, 180, 14);
        fillHex(cr, sweets ? 0xc58bff : 0xffb347);
        roundedRect(cr, fx - 74, 64, 148, 140, 8);
        fillHex(cr, 0xffffff);
        if (sweets) {
            heart(cr, fx, 136, 100);
            fillHex(cr, 0xff6b8a);
        } else {
            circle(cr, fx, 146, 46);
            fillHex(cr, 0xff6b6b);
            ellipse(cr, fx + 26, 92, 26, 14);
            fillHex(cr, 0x5cb85c);
        }
        break;
    case kPlant:
        // A pot plant on a small shelf.
        cloud(cr, fx - 90, 30, 180, 140);
        fillHex(cr, 0x5cb85c);
        // The pot covers the lower 30 pixels of the leaves, so it has to be painted after them,
        // and its base at 226 meets the shelf.
        polygon(cr, {{fx - 58, 140}, {fx + 58, 140}, {fx + 42, 226}, {fx - 42, 226}});
        fillHex(cr, sweets ? 0xff9ec4 : 0xe0805a);
        cairo_rectangle(cr, fx - 115, 226, 230, 26);
        fillHex(cr, 0xd9a066);
        break;
    case kCurtains:
        window(cr, fx);
        // Painted after the window so they cover its sides. They hang from 24 to 262, past the
        // frame's 40 to 240.
        curtain(cr, fx - 124, fx - 30, 1, sweets ? 0xc58bff : 0xffb347);
        curtain(cr, fx + 124, fx + 30, -1, sweets ? 0xc58bff : 0xffb347);
        break;
    case kFridge:
        // A tall fridge beside the table, its freezer door on top.
        roundedRect(cr, fx - 110, 110, 220, 220, 26);
        fillHex(cr, sweets ? 0xffc2dc : 0xb8e6d0);
        // The body starts 10 pixels above the freezer's lower edge, so no wall shows between them.
        // It runs down to 820, and the table top painted later hides everything below 760.
        roundedRect(cr, fx - 110, 320, 220, 500, 16);
        fillHex(cr, sweets ? 0xffa8cc : 0x9bd9bd);
        break;
    default: break;
    }
    // The table top and its front.
    const uint32_t top = sweets ? pick(r, {0xffd1e3, 0xd9f2ff, 0xe6dcff}) : pick(r, {0xf6d7a7, 0xe8c48f, 0xf2dcb8});
    const uint32_t front = sweets ? 0xff9ec4 : 0xd49a5e;
    if (look.extras & kLegs) {
        // A thinner top on two legs, the floor between them.
        cairo_rectangle(cr, -10, 760, W + 20, 100);
        fillHex(cr, top);
        cairo_rectangle(cr, -10, 860, W + 20, 170);
        fillHex(cr, sweets ? 0xd6c8f0 : 0xcfd8dc);
        // Both legs are painted over the floor, 60 pixels in from each side: 60 to 150 and 618 to
        // 708.
        cairo_rectangle(cr, 60, 860, 90, 170);
        cairo_rectangle(cr, W - 150, 860, 90, 170);
        fillHex(cr, front);
        return MotifBox{80, 220, W - 160, 660};
    }
    cairo_rectangle(cr, -10, 760, W + 20, 130);
    fillHex(cr, top);
    cairo_rectangle(cr, -10, 890, W + 20, 140);
    fillHex(cr, front);
    if (look.extras & kDoors) {
        // The doors fit inside the front, which is visible from 890 down to the page's end at
        // 1024. They span 50 to 360 and 408 to 718.
        roundedRect(cr, 50, 912, 310, 96, 16);
        roundedRect(cr, W - 360, 912, 310, 96, 16);
        fillHex(cr, sweets ? 0xffbdd8 : 0xe6b47e);
    }
    // The box ends at 220 + 660 = 880, 10 pixels above the front edge of this table top at 890.
    return MotifBox{80, 220, W - 160, 660};
}

}  // namespace

// The flag changes colours, and the framed picture's subject, but no positions, so both scenes
// return the same box.
MotifBox kitchen(cairo_t* cr, Random& r, const Look& look) { return table(cr, r, look, false); }
MotifBox sweetShop(cairo_t* cr, Random& r, const Look& look) { return table(cr, r, look, true); }

// Same order as the mark names in roomLooks(). The toy box and the plant stand on the floor, so
// room() draws them after it and not in its switch.
enum RoomMark { kRoomWindow, kStarPicture, kDoor, kFloorLamp, kRoomClock, kToyShelf, kToyBox, kPotPlant, kRoomCurtains };
enum RoomExtra { kSquareRug = 1, kBareFloor = 2 };

// Variant 12 is the window with a square rug. Variant 21 is past the 20 entries and wraps to 5 +
// 16 % 15 = 6, the floor lamp.
const LookTable& roomLooks() {
    constexpr unsigned S = kSquareRug, B = kBareFloor;
    static const LookTable table{
        {"window", "star picture", "door", "floor lamp", "clock", "shelf", "toy box", "plant", "curtains"},
        {"square rug", "no rug"},
        {{kRoomWindow}, {kStarPicture}, {kRoomWindow}, {kStarPicture}, {kRoomWindow},
         {kDoor}, {kFloorLamp}, {kRoomClock}, {kToyShelf}, {kToyBox}, {kPotPlant}, {kRoomCurtains},
         {kRoomWindow, S}, {kStarPicture, B}, {kDoor, S}, {kFloorLamp, B}, {kRoomClock, S}, {kToyShelf, B},
         {kToyBox, S}, {kPotPlant, B}},
    };
    return table;
}

MotifBox room(cairo_t* cr, Random& r, const Look& look) {
    setSource(cr, rgb(pick(r, {0xe8e0ff, 0xffe6f0, 0xe0f4ff, 0xfff0d6})));
    cairo_paint(cr);
    // wx is the left edge of a 220-pixel slot, 70 to 290 or 478 to 698, and cx is its centre. Both
    // slots keep 70 pixels from their side of the page.
    const double wx = r.chance(0.5) ? 70 : W - 290;
    const double cx = wx + 110;
    switch (look.mark) {
    case kRoomWindow:
        // A window with sky and a cloud, on one side.
        roundedRect(cr, wx, 90, 220, 260, 24);
        fillHex(cr, 0xffffff);
        roundedRect(cr, wx + 22, 112, 176, 216, 12);
        fillHex(cr, 0xa8dcff);
        cloud(cr, wx + 40, 170, 140, 80);
        fillHex(cr, 0xffffff);
        break;
    case kStarPicture:
        // A picture of a star on the wall.
        roundedRect(cr, wx + 20, 100, 180, 200, 16);
        fillHex(cr, 0xffb347);
        roundedRect(cr, wx + 40, 120, 140, 160, 8);
        fillHex(cr, 0xffffff);
        star(cr, wx + 110, 205, 58, 26, 5);
        fillHex(cr, 0xffe14d);
        break;
    case kDoor:
        // The door runs to 790 and the floor painted later starts at 760, which hides the rounded
        // bottom corners.
        roundedRect(cr, wx + 20, 190, 180, 600, 18);
        fillHex(cr, 0x8fc7e8);
        roundedRect(cr, wx + 48, 226, 124, 200, 12);
        fillHex(cr, 0xb8dcf2);
        break;
    case kFloorLamp:
        // The shade covers the pole's first 10 pixels and the floor its last 10, so neither end
        // shows.
        cairo_rectangle(cr, cx - 11, 290, 22, 480);
        fillHex(cr, 0x8a96a3);
        polygon(cr, {{cx - 96, 300}, {cx - 58, 150}, {cx + 58, 150}, {cx + 96, 300}});
        fillHex(cr, 0xffd166);
        break;
    case kRoomClock:
        circle(cr, cx, 200, 98);
        fillHex(cr, 0x7fc6ee);
        circle(cr, cx, 200, 64);
        fillHex(cr, 0xffffff);
        break;
    case kToyShelf:
        // A shelf with a ball and a box on it.
        cairo_rectangle(cr, wx - 10, 300, 240, 26);
        fillHex(cr, 0xd9a066);
        // The ball (248 + 52) and the box (206 + 94) both end at 300, the top of the shelf.
        circle(cr, cx - 50, 248, 52);
        fillHex(cr, 0xff6b6b);
        roundedRect(cr, cx + 12, 206, 94, 94, 10);
        fillHex(cr, 0x6bcbff);
        break;
    case kRoomCurtains:
        roundedRect(cr, wx, 90, 220, 260, 24);
        fillHex(cr, 0xffffff);
        roundedRect(cr, wx + 22, 112, 176, 216, 12);
        fillHex(cr, 0xa8dcff);
        // s is the side, and multiplying each offset by it mirrors one outline. The curtains are
        // 80 pixels apart at the top and 140 at the bottom, leaving the middle of the glass open.
        for (int s = -1; s <= 1; s += 2) {
            const double outer = cx + s * 130, inner = cx + s * 40;
            cairo_move_to(cr, outer, 70);
            cairo_line_to(cr, inner, 70);
            cairo_curve_to(cr, inner + s * 10, 170, inner + s * 60, 280, inner + s * 30, 372);
            cairo_line_to(cr, outer, 372);
            cairo_close_path(cr);
            fillHex(cr, 0xff9ec4);
        }
        break;
    default: break;
    }
    // A wooden floor and a rug.
    cairo_rectangle(cr, -10, 760, W + 20, 270);
    fillHex(cr, 0xd9a066);
    // Floor-standing marks have to follow the floor, which would otherwise paint over everything
    // they have below 760.
    if (look.mark == kToyBox) {
        roundedRect(cr, wx, 630, 220, 170, 16);
        fillHex(cr, 0xff8f6b);
        // The lid overhangs the box by 12 pixels on each side and covers its top 26.
        roundedRect(cr, wx - 12, 606, 244, 50, 18);
        fillHex(cr, 0xffd166);
    } else if (look.mark == kPotPlant) {
        // Three leaves fan out from one pivot, about 29 degrees apart. Their paths survive each
        // restore and are filled together as one shape. The leaves end 10 pixels below the pivot
        // at 660, behind the pot that starts at 650.
        for (int i = -1; i <= 1; ++i) {
            cairo_save(cr);
            cairo_translate(cr, cx, 660);
            cairo_rotate(cr, i * 0.5);
            ellipse(cr, 0, -110, 40, 120);
            cairo_restore(cr);
        }
        fillHex(cr, 0x5cb85c);
        polygon(cr, {{cx - 64, 650}, {cx + 64, 650}, {cx + 48, 800}, {cx - 48, 800}});
        fillHex(cr, 0xe0805a);
    }
    // Returns before the rug's position and colour are drawn from r. The motif's box is the same
    // with or without a rug.
    if (look.extras & kBareFloor) return MotifBox{70, 330, W - 140, 640};
    // The centre lies between 324 and 444. Even the wider round rug, 300 to each side, then stays
    // between 24 and 744 on the 768-pixel page.
    const double rx = W / 2 + r.uniform(-60, 60);
    if (look.extras & kSquareRug) roundedRect(cr, rx - 290, 850, 580, 112, 40);
    else ellipse(cr, rx, 905, 300, 70);
    fillHex(cr, pick(r, {0x8fd0f5, 0xff9ec4, 0xb9e27a, 0xffd166}));
    return MotifBox{70, 330, W - 140, 640};
}

// Must keep the order of the names in partyLooks(), since describe() uses the mark as an index
// into them.
enum PartyMark { kBunting, kBalloons, kLanterns, kHangingStars, kBanner, kPompoms, kStage };
enum PartyExtra { kConfetti = 1, kPartyTable = 2 };

// T | C sets both bits, so variant 18 shows bunting with confetti and a table, described as
// "confetti+table".
const LookTable& partyLooks() {
    constexpr unsigned C = kConfetti, T = kPartyTable;
    static const LookTable table{
        {"bunting", "balloons", "lanterns", "hanging stars", "banner", "pompoms", "stage curtains"},
        {"confetti", "table"},
        {{kBunting, C}, {kBunting, C}, {kBunting, C}, {kBunting, C}, {kBunting, C},
         {kBalloons}, {kLanterns}, {kHangingStars}, {kBanner}, {kPompoms}, {kStage}, {kBunting, T},
         {kBalloons, C}, {kLanterns, C}, {kHangingStars, C}, {kBanner, C}, {kPompoms, C}, {kStage, C},
         {kBunting, T | C}, {kBalloons, T}},
    };
    return table;
}

namespace {

// A string, dark so tracing draws it as a line and not as a sliver.
void string(cairo_t* cr, double x, double from, double to) {
    // x is the middle of the 12-pixel string, and from must be above to.
    cairo_rectangle(cr, x - 6, from, 12, to - from);
    fillHex(cr, 0x333333);
}

}  // namespace

MotifBox party(cairo_t* cr, Random& r, const Look& look) {
    setSource(cr, rgb(pick(r, {0xfff0f7, 0xf1ecff, 0xe9fbff, 0xfff7e0})));
    cairo_paint(cr);
    const uint32_t flags[5] = {0xff6b6b, 0xffd34d, 0x6bcbff, 0x7ddc6b, 0xc58bff};
    // One offset rotates the colours of whichever landmark and extras are drawn. It has to stay
    // within 0 to 4, because the banner uses flags[shift] without wrapping.
    const int shift = r.range(0, 4);
    switch (look.mark) {
    case kBunting:
        // A string of five big triangles.
        for (int i = 0; i < 5; ++i) {
            const double x0 = i * 154 + 4;
            // The top corners alternate between 36 and 50, and each flag ends at the height where
            // the next begins, so the row zigzags without steps. Five flags of 146 with gaps of 8
            // run from 4 to 766.
            cairo_move_to(cr, x0, 36 + (i % 2) * 14);
            cairo_line_to(cr, x0 + 146, 36 + ((i + 1) % 2) * 14);
            cairo_line_to(cr, x0 + 73, 180);
            cairo_close_path(cr);
            fillHex(cr, flags[(i + shift) % 5]);
        }
        break;
    // The braces give left, xs and ys their own scope. Without them the later case labels would
    // jump past their initialisation, which C++ rejects.
    case kBalloons: {
        // Three balloons in a top corner, their strings hanging free.
        const bool left = r.chance(0.5);
        const double xs[3] = {110, 250, 190}, ys[3] = {120, 96, 250};
        for (int i = 0; i < 3; ++i) {
            const double x = left ? xs[i] : W - xs[i];
            // Painted before its balloon, which reaches 76 below its centre and so hides the first
            // 6 pixels of the string.
            string(cr, x, ys[i] + 70, ys[i] + 200);
            ellipse(cr, x, ys[i], 62, 76);
            fillHex(cr, flags[(i + shift) % 5]);
        }
        break;
    }
    case kLanterns:
        for (int i = 0; i < 3; ++i) {
            // W is a double, so the spacing is not truncated: the centres are 140, 384 and 628,
            // with the middle one 50 pixels higher.
            const double x = 140 + i * (W - 280) / 2, y = i == 1 ? 120 : 170;
            string(cr, x, -10, y);
            ellipse(cr, x, y, 76, 58);
            // Steps of two modulo five give the three lanterns different colours.
            fillHex(cr, flags[(i * 2 + shift) % 5]);
        }
        break;
    case kHangingStars:
        for (int i = 0; i < 3; ++i) {
            const double x = 140 + i * (W - 280) / 2, y = i == 1 ? 110 : 160;
            string(cr, x, -10, y);
            star(cr, x, y, 66, 32, 5);
            fillHex(cr, flags[(i * 2 + shift + 1) % 5]);
        }
        break;
    case kBanner:
        // One plain ribbon across the top, its ends folded back.
        polygon(cr, {{-10, 70}, {110, 50}, {110, 150}, {-10, 170}, {40, 120}});
        polygon(cr, {{W + 10, 70}, {W - 110, 50}, {W - 110, 150}, {W + 10, 170}, {W - 40, 120}});
        fillHex(cr, flags[(shift + 3) % 5]);
        cairo_move_to(cr, 80, 30);
        cairo_curve_to(cr, 260, 90, W - 260, 90, W - 80, 30);
        cairo_line_to(cr, W - 80, 140);
        cairo_curve_to(cr, W - 260, 200, 260, 200, 80, 140);
        cairo_close_path(cr);
        fillHex(cr, flags[shift]);
        break;
    case kPompoms:
        // A garland of five round pompoms.
        cairo_move_to(cr, -10, 40);
        cairo_curve_to(cr, W * 0.3, 170, W * 0.7, 170, W + 10, 40);
        // Same width and colour as string(), so the garland traces as a line too. drawScenery
        // restores the line width afterwards.
        cairo_set_line_width(cr, 12);
        setSource(cr, rgb(0x333333));
        cairo_stroke(cr);
        for (int i = 0; i < 5; ++i) {
            const double t = (i + 0.5) / 5, u = 1 - t;
            // The Bezier formula with the control points of the curve above, so the two must be
            // changed together. For the middle pompom t is 0.5, which gives x = 384 and y = 137.5.
            const double x = -10 * u * u * u + 3 * W * 0.3 * u * u * t + 3 * W * 0.7 * u * t * t + (W + 10) * t * t * t;
            const double y = 40 * u * u * u + 3 * 170 * u * u * t + 3 * 170 * u * t * t + 40 * t * t * t;
            circle(cr, x, y, 46);
            fillHex(cr, flags[(i + shift) % 5]);
        }
        break;
    case kStage:
        // Stage curtains at both sides under a scalloped pelmet.
        for (int s = -1; s <= 1; s += 2) {
            // Offsets are subtracted times s so they point inwards from either edge: at the top
            // the left curtain reaches 220 and the right one 548. Both end at 870, just under the
            // ground painted from 860.
            const double edge = s < 0 ? -10 : W + 10;
            cairo_move_to(cr, edge, 0);
            cairo_line_to(cr, edge - s * 230, 0);
            cairo_curve_to(cr, edge - s * 150, 300, edge - s * 80, 600, edge - s * 130, 870);
            cairo_line_to(cr, edge, 870);
            cairo_close_path(cr);
            fillHex(cr, 0xff6b6b);
        }
        cairo_rectangle(cr, -10, -10, W + 20, 80);
        // Five circles, each a fifth of the page wide, hang half below the band. They share its
        // fill, so the pelmet is one shape.
        for (int i = 0; i < 5; ++i) circle(cr, (i + 0.5) * W / 5, 70, W / 10);
        fillHex(cr, 0xffd34d);
        break;
    default: break;
    }
    if (look.extras & kConfetti) {
        // A few big confetti dots.
        for (int i = 0; i < 3; ++i) {
            // Neighbouring centres stay at least 250 - 120 = 130 pixels apart and the largest dot
            // is 72 across, so dots cannot touch one another. The lowest ends at 716, above the
            // ground at 860.
            circle(cr, 130 + i * 250 + r.uniform(-60, 60), r.uniform(250, 680), r.uniform(28, 36));
            fillHex(cr, flags[(i + shift + 2) % 5]);
        }
    }
    if (look.extras & kPartyTable) {
        // A table cloth with a scalloped hem over the floor.
        cairo_rectangle(cr, -10, 960, W + 20, 70);
        fillHex(cr, 0xf2c48d);
        cairo_rectangle(cr, -10, 860, W + 20, 80);
        // The floor is painted before this because the scallops hang over it, down to 1004. They
        // share one fill with the cloth, so cloth and hem are a single region.
        for (int i = 0; i < 6; ++i) circle(cr, (i + 0.5) * W / 6, 940, W / 12);
        fillHex(cr, flags[(shift + 2) % 5]);
    } else {
        cairo_rectangle(cr, -10, 860, W + 20, 170);
        fillHex(cr, 0xf2c48d);
    }
    // The box ends at 940, which is 80 pixels below the top edge of the table or floor, so its
    // lower part overlaps that surface.
    return MotifBox{70, 240, W - 140, 700};
}

}  // namespace scene
}  // namespace contentgen
