// Drawn toys and party things, in the 600 x 600 design square.
#include "content/src/pages/DrawnMotifSets.h"

#include <cmath>

#include "content/src/core/Draw.h"
#include "content/src/pages/MotifShapes.h"

namespace contentgen {
namespace {

void present(cairo_t* cr) {
    roundedRect(cr, 100, 230, 400, 300, 16);
    fillHex(cr, 0x42a5f5);
    roundedRect(cr, 80, 170, 440, 90, 16);
    fillHex(cr, 0x64b5f6);
    cairo_rectangle(cr, 270, 170, 60, 360);
    fillHex(cr, 0xffd54f);
    // The bow: two loops and a knot.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 300, 165);
        cairo_curve_to(cr, 300 + side * 60, 40, 300 + side * 190, 60, 300 + side * 130, 165);
        cairo_close_path(cr);
        fillHex(cr, 0xef5350);
    }
    circle(cr, 300, 160, 36);
    fillHex(cr, 0xe53935);
    for (int i = 0; i < 4; ++i) {
        star(cr, 160 + (i % 2) * 300, 310 + (i / 2) * 130, 38, 18, 5);
        fillHex(cr, 0xffffff);
    }
}

void smilingStar(cairo_t* cr) {
    star(cr, 300, 290, 270, 125, 5);
    fillHex(cr, 0xffd54f);
    ellipse(cr, 240, 270, 22, 32);
    ellipse(cr, 360, 270, 22, 32);
    fillHex(cr, 0x3a3a3a);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 300, 320, 60, 0.15 * M_PI, 0.85 * M_PI);
    cairo_arc_negative(cr, 300, 320, 30, 0.85 * M_PI, 0.15 * M_PI);
    cairo_close_path(cr);
    fillHex(cr, 0xe57373);
    circle(cr, 200, 340, 26);
    circle(cr, 400, 340, 26);
    fillHex(cr, 0xffab91);
}

void toyDrum(cairo_t* cr) {
    cairo_rectangle(cr, 110, 200, 380, 250);
    fillHex(cr, 0xef5350);
    ellipse(cr, 300, 450, 190, 60);
    fillHex(cr, 0xef5350);
    // A band with big studs.
    cairo_rectangle(cr, 110, 280, 380, 90);
    fillHex(cr, 0xfff176);
    for (int i = 0; i < 4; ++i) {
        circle(cr, 160 + i * 93, 325, 30);
        fillHex(cr, 0x42a5f5);
    }
    ellipse(cr, 300, 200, 190, 60);
    fillHex(cr, 0xfff3c4);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, 300 + side * 90, 120);
        cairo_rotate(cr, side * 0.5);
        roundedRect(cr, -20, -110, 40, 170, 20);
        cairo_restore(cr);
        fillHex(cr, 0x8d6e63);
        circle(cr, 300 + side * 150, 30, 36);
        fillHex(cr, 0xffb74d);
    }
}

void kite(cairo_t* cr) {
    const double cx = 300, top = 20, mid = 220, bottom = 470, half = 190;
    const uint32_t colours[4] = {0xff7043, 0xffd54f, 0x4fc3f7, 0x81c784};
    const double pts[4][3][2] = {{{cx, top}, {cx - half, mid}, {cx, mid}},
                                 {{cx, top}, {cx + half, mid}, {cx, mid}},
                                 {{cx - half, mid}, {cx, bottom}, {cx, mid}},
                                 {{cx + half, mid}, {cx, bottom}, {cx, mid}}};
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, pts[i][0][0], pts[i][0][1]);
        cairo_line_to(cr, pts[i][1][0], pts[i][1][1]);
        cairo_line_to(cr, pts[i][2][0], pts[i][2][1]);
        cairo_close_path(cr);
        fillHex(cr, colours[i]);
    }
    // A tail of bows.
    for (int i = 0; i < 2; ++i) {
        const double x = cx + 90 + i * 150, y = bottom - 10 + i * 20;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 65, y - 45);
        cairo_line_to(cr, x - 65, y + 45);
        cairo_close_path(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 65, y - 45);
        cairo_line_to(cr, x + 65, y + 45);
        cairo_close_path(cr);
        fillHex(cr, colours[i % 4]);
    }
}

void blocks(cairo_t* cr) {
    const struct {
        double x, y;
        uint32_t face, top, mark;
        int shape;
    } block[3] = {{70, 300, 0x42a5f5, 0x90caf9, 0xffeb3b, 0},
                  {320, 300, 0xef5350, 0xef9a9a, 0xffffff, 1},
                  {195, 60, 0x66bb6a, 0xa5d6a7, 0xffca28, 2}};
    for (const auto& b : block) {
        // The top face leans back, the front is a square.
        cairo_move_to(cr, b.x, b.y + 40);
        cairo_line_to(cr, b.x + 40, b.y);
        cairo_line_to(cr, b.x + 250, b.y);
        cairo_line_to(cr, b.x + 210, b.y + 40);
        cairo_close_path(cr);
        fillHex(cr, b.top);
        roundedRect(cr, b.x, b.y + 40, 210, 200, 18);
        fillHex(cr, b.face);
        const double cx = b.x + 105, cy = b.y + 140;
        if (b.shape == 0) star(cr, cx, cy, 70, 32, 5);
        else if (b.shape == 1) heart(cr, cx, cy, 120);
        else circle(cr, cx, cy, 62);
        fillHex(cr, b.mark);
    }
}

}  // namespace

void addThingMotifs(MotifTable& table) {
    table["@present"] = present;
    table["@star"] = smilingStar;
    table["@drum"] = toyDrum;
    table["@kite"] = kite;
    table["@blocks"] = blocks;
}

}  // namespace contentgen
