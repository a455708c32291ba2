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
        cairo_move_to(cr, cx, 70);
        cairo_line_to(cr, cx + 80, 40);
        cairo_line_to(cr, cx, 10);
        cairo_close_path(cr);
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
        cairo_move_to(cr, cx - 95, 210);
        cairo_line_to(cr, cx, 90);
        cairo_line_to(cr, cx + 95, 210);
        cairo_close_path(cr);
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
    cairo_move_to(cr, 70, 520);
    cairo_line_to(cr, 70, 250);
    cairo_line_to(cr, 300, 90);
    cairo_line_to(cr, 530, 250);
    cairo_line_to(cr, 530, 520);
    cairo_close_path(cr);
    fillHex(cr, 0xe53935);
    cairo_move_to(cr, 30, 270);
    cairo_line_to(cr, 300, 60);
    cairo_line_to(cr, 570, 270);
    cairo_line_to(cr, 530, 290);
    cairo_line_to(cr, 300, 120);
    cairo_line_to(cr, 70, 290);
    cairo_close_path(cr);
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

}  // namespace

void addBuildingMotifs(MotifTable& table) {
    table["@castle"] = castle;
    table["@shop"] = shop;
    table["@barn"] = barn;
}

}  // namespace contentgen
