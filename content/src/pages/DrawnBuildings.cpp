// Drawn buildings, in the 600 x 600 design square: big walls, a door, a few
// windows, one roof.
#include "content/src/pages/DrawnMotifSets.h"

#include <cmath>

#include "content/src/core/Draw.h"

namespace contentgen {
namespace {

void archedDoor(cairo_t* cr, double cx, double bottom, double w, double h, uint32_t colour) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, bottom - h + w / 2, w / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + w / 2, bottom);
    cairo_line_to(cr, cx - w / 2, bottom);
    cairo_close_path(cr);
    fillHex(cr, colour);
}

// A castle: two towers with pointed roofs and flags, a wall with battlements.
void castle(cairo_t* cr) {
    for (int side = -1; side <= 1; side += 2) {
        const double cx = 300 + side * 200;
        polygon(cr, {{cx, 70}, {cx + 80, 40}, {cx, 10}});
        fillHex(cr, 0x42a5f5);
        cairo_rectangle(cr, cx - 7, 0, 14, 130);
        fillHex(cr, 0x5d4037);
    }
    // The wall, its battlements cut from one piece.
    cairo_move_to(cr, 130, 520);
    cairo_line_to(cr, 130, 220);
    for (int i = 0; i < 4; ++i) {
        const double x = 130 + i * 90;
        cairo_line_to(cr, x + 50, 220);
        cairo_line_to(cr, x + 50, 260);
        cairo_line_to(cr, x + 90, 260);
        cairo_line_to(cr, x + 90, 220);
    }
    cairo_line_to(cr, 470, 520);
    cairo_close_path(cr);
    fillHex(cr, 0xd7ccc8);
    for (int side = -1; side <= 1; side += 2) {
        const double cx = 300 + side * 200;
        cairo_rectangle(cr, cx - 75, 200, 150, 320);
        fillHex(cr, 0xbcaaa4);
        polygon(cr, {{cx - 95, 210}, {cx, 90}, {cx + 95, 210}});
        fillHex(cr, 0xe53935);
        archedDoor(cr, cx, 360, 56, 90, 0xfff59d);
    }
    archedDoor(cr, 300, 520, 130, 170, 0x8d6e63);
    circle(cr, 300, 300, 36);
    fillHex(cr, 0xfff59d);
}

// A corner shop with a striped awning, a big window and a door.
void shop(cairo_t* cr) {
    cairo_rectangle(cr, 60, 120, 480, 400);
    fillHex(cr, 0xffe0b2);
    roundedRect(cr, 130, 50, 340, 90, 20);
    fillHex(cr, 0xffca28);
    // Six stripes with round scallops along the bottom.
    const double stripe = 520.0 / 6;
    for (int i = 0; i < 6; ++i) {
        const double x = 40 + i * stripe;
        cairo_move_to(cr, x, 170);
        cairo_line_to(cr, x + stripe, 170);
        cairo_line_to(cr, x + stripe, 250);
        cairo_arc(cr, x + stripe / 2, 250, stripe / 2, 0, M_PI);
        cairo_close_path(cr);
        fillHex(cr, i % 2 ? 0xffffff : 0xef5350);
    }
    roundedRect(cr, 100, 320, 230, 150, 12);
    fillHex(cr, 0xbfe6ff);
    roundedRect(cr, 380, 320, 120, 200, 12);
    fillHex(cr, 0x66bb6a);
    circle(cr, 480, 425, 14);
    fillHex(cr, 0x3e2723);
}

// A red barn with a big double door and a round loft window.
void barn(cairo_t* cr) {
    polygon(cr, {{70, 520}, {70, 250}, {300, 90}, {530, 250}, {530, 520}});
    fillHex(cr, 0xe53935);
    polygon(cr, {{30, 270}, {300, 60}, {570, 270}, {530, 290}, {300, 120}, {70, 290}});
    fillHex(cr, 0x8d6e63);
    circle(cr, 300, 230, 50);
    fillHex(cr, 0xfff59d);
    cairo_rectangle(cr, 170, 320, 260, 200);
    fillHex(cr, 0xffffff);
    for (int i = 0; i < 2; ++i) {
        cairo_rectangle(cr, 190 + i * 120, 340, 100, 180);
        fillHex(cr, 0xc62828);
    }
}

// A lighthouse on a rock: a striped tower, the lamp room, a round roof.
void lighthouse(cairo_t* cr) {
    // Tall and narrow: drawn larger, standing on the same ground line.
    cairo_translate(cr, 300, 520);
    cairo_scale(cr, 1.2, 1.2);
    cairo_translate(cr, -300, -520);
    ellipse(cr, 300, 500, 240, 55);
    fillHex(cr, 0xb0bec5);
    // The tower narrows upwards; its bands are clipped to it.
    auto tower = [&] {
        polygon(cr, {{190, 500}, {240, 190}, {360, 190}, {410, 500}});
    };
    tower();
    fillHex(cr, 0xffffff);
    cairo_save(cr);
    tower();
    cairo_clip(cr);
    for (int i = 0; i < 2; ++i) cairo_rectangle(cr, 150, 220 + i * 140, 300, 70);
    fillHex(cr, 0xe53935);
    cairo_restore(cr);
    archedDoor(cr, 300, 500, 70, 100, 0x8d6e63);
    roundedRect(cr, 210, 170, 180, 30, 10);
    fillHex(cr, 0x546e7a);
    roundedRect(cr, 240, 90, 120, 82, 8);
    fillHex(cr, 0xfff176);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 300, 95, 75, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fillHex(cr, 0xc62828);
}

// A cottage: a big roof with a chimney, a round attic window, a door and
// two windows.
void cottage(cairo_t* cr) {
    cairo_rectangle(cr, 400, 80, 60, 130);
    fillHex(cr, 0xa1887f);
    cairo_rectangle(cr, 100, 270, 400, 250);
    fillHex(cr, 0xfff3c4);
    polygon(cr, {{50, 290}, {300, 90}, {550, 290}});
    fillHex(cr, 0xff8a65);
    circle(cr, 300, 215, 40);
    fillHex(cr, 0xbfe6ff);
    archedDoor(cr, 300, 520, 110, 170, 0x42a5f5);
    for (double x : {130.0, 380.0}) {
        roundedRect(cr, x, 330, 90, 90, 10);
        fillHex(cr, 0xbfe6ff);
        roundedRect(cr, x - 10, 420, 110, 30, 8);
        fillHex(cr, 0x81c784);
    }
}

// A school with a clock tower in the middle.
void school(cairo_t* cr) {
    cairo_rectangle(cr, 40, 260, 520, 260);
    fillHex(cr, 0xffe082);
    cairo_rectangle(cr, 210, 130, 180, 390);
    fillHex(cr, 0xffcc80);
    polygon(cr, {{180, 140}, {300, 20}, {420, 140}});
    fillHex(cr, 0x8d6e63);
    polygon(cr, {{20, 270}, {210, 230}, {210, 270}});
    polygon(cr, {{580, 270}, {390, 230}, {390, 270}});
    fillHex(cr, 0xa1887f);
    circle(cr, 300, 210, 55);
    fillHex(cr, 0xffffff);
    cairo_set_line_width(cr, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 300, 210);
    cairo_line_to(cr, 300, 170);
    cairo_move_to(cr, 300, 210);
    cairo_line_to(cr, 330, 225);
    setSource(cr, rgb(0x263238));
    cairo_stroke(cr);
    archedDoor(cr, 300, 520, 120, 170, 0x66bb6a);
    for (double x : {70.0, 430.0}) {
        for (int row = 0; row < 2; ++row) roundedRect(cr, x, 300 + row * 115, 100, 80, 10);
    }
    fillHex(cr, 0xbfe6ff);
}

// A windmill: a tapered tower, a cap, four big sails.
void windmill(cairo_t* cr) {
    polygon(cr, {{170, 520}, {230, 190}, {370, 190}, {430, 520}});
    fillHex(cr, 0xd7ccc8);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 300, 200, 85, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fillHex(cr, 0x8d6e63);
    archedDoor(cr, 300, 520, 90, 130, 0x6d4c41);
    circle(cr, 300, 330, 34);
    fillHex(cr, 0xbfe6ff);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 300, 170);
        cairo_rotate(cr, M_PI / 4 + i * M_PI / 2);
        roundedRect(cr, 30, -38, 230, 76, 12);
        cairo_restore(cr);
        fillHex(cr, i % 2 ? 0xfff59d : 0xffffff);
    }
    circle(cr, 300, 170, 36);
    fillHex(cr, 0xef5350);
}

// A camping tent: two coloured halves, an open door, a flag on the pole.
void tent(cairo_t* cr) {
    cairo_rectangle(cr, 285, 10, 30, 100);
    fillHex(cr, 0xa1887f);
    polygon(cr, {{315, 10}, {420, 45}, {315, 80}});
    fillHex(cr, 0xffca28);
    polygon(cr, {{300, 100}, {30, 520}, {300, 520}});
    fillHex(cr, 0xff7043);
    polygon(cr, {{300, 100}, {570, 520}, {300, 520}});
    fillHex(cr, 0xffab91);
    polygon(cr, {{300, 260}, {200, 520}, {400, 520}});
    fillHex(cr, 0x6d4c41);
    polygon(cr, {{300, 260}, {400, 520}, {470, 520}});
    fillHex(cr, 0xffe0b2);
}

}  // namespace

void addBuildingMotifs(MotifTable& table) {
    table["@castle"] = castle;
    table["@shop"] = shop;
    table["@barn"] = barn;
    table["@lighthouse"] = lighthouse;
    table["@cottage"] = cottage;
    table["@school"] = school;
    table["@windmill"] = windmill;
    table["@tent"] = tent;
}

}  // namespace contentgen
