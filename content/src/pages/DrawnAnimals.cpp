// Drawn animals, in the 600 x 600 design square: big friendly faces and
// bodies of a few flat pieces.
#include "content/src/pages/DrawnMotifSets.h"

#include <cmath>

#include "content/src/core/Draw.h"
#include "content/src/pages/MotifShapes.h"

namespace contentgen {
namespace {

void crab(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setSource(cr, rgb(0xe64a19));
    cairo_set_line_width(cr, 40);
    // Legs, under the shell.
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 300 + side * 120, 400 + i * 35);
            cairo_line_to(cr, 300 + side * (250 + i * 10), 450 + i * 45);
        }
    }
    cairo_stroke(cr);
    // Arms up to the claws.
    cairo_set_line_width(cr, 46);
    setSource(cr, rgb(0xf4511e));
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 300 + side * 130, 330);
        cairo_line_to(cr, 300 + side * 215, 210);
    }
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        // A claw: a circle with a notch cut out at the top.
        const double cx = 300 + side * 215, cy = 150;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, 85, -0.35 * M_PI, 1.35 * M_PI);
        cairo_line_to(cr, cx, cy - 10);
        cairo_close_path(cr);
        fillHex(cr, 0xff7043);
    }
    ellipse(cr, 300, 370, 200, 125);
    fillHex(cr, 0xff5722);
    eyes(cr, 235, 365, 300, 52);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 300, 400, 70, 0.1 * M_PI, 0.9 * M_PI);
    cairo_arc_negative(cr, 300, 400, 38, 0.9 * M_PI, 0.1 * M_PI);
    cairo_close_path(cr);
    fillHex(cr, 0xbf360c);
}

void octopus(cairo_t* cr) {
    for (int i = 0; i < 6; ++i) {
        const double x = 110 + i * 76;
        cairo_move_to(cr, x - 30, 300);
        cairo_curve_to(cr, x - 60, 420, x + 40, 440, x - 10, 540);
        cairo_curve_to(cr, x + 70, 470, x + 30, 400, x + 40, 300);
        cairo_close_path(cr);
        fillHex(cr, i % 2 ? 0xab47bc : 0xba68c8);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, 300, 250, 200, M_PI, 2 * M_PI);
    cairo_curve_to(cr, 500, 350, 420, 380, 300, 380);
    cairo_curve_to(cr, 180, 380, 100, 350, 100, 250);
    cairo_close_path(cr);
    fillHex(cr, 0x9c27b0);
    for (int i = 0; i < 3; ++i) {
        circle(cr, 210 + i * 90, 120 + (i % 2) * 30, 24);
        fillHex(cr, 0xce93d8);
    }
    eyes(cr, 230, 370, 250, 54);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 300, 320, 40, 0.1 * M_PI, 0.9 * M_PI);
    cairo_arc_negative(cr, 300, 320, 18, 0.9 * M_PI, 0.1 * M_PI);
    cairo_close_path(cr);
    fillHex(cr, 0x4a148c);
}

// One eye seen from the side; a dark smile, which tracing keeps as a line.
void fish(cairo_t* cr) {
    // Tail and fins first, the body over them, one wide band across it.
    cairo_move_to(cr, 150, 300);
    cairo_line_to(cr, 20, 190);
    cairo_line_to(cr, 60, 300);
    cairo_line_to(cr, 20, 410);
    cairo_close_path(cr);
    fillHex(cr, 0xffa726);
    cairo_move_to(cr, 220, 190);
    cairo_curve_to(cr, 260, 90, 360, 90, 400, 180);
    cairo_close_path(cr);
    fillHex(cr, 0xffca28);
    ellipse(cr, 320, 300, 220, 150);
    fillHex(cr, 0xff7043);
    cairo_save(cr);
    ellipse(cr, 320, 300, 220, 150);
    cairo_clip(cr);
    cairo_rectangle(cr, 250, 100, 70, 400);
    fillHex(cr, 0xfff3e0);
    cairo_restore(cr);
    ellipse(cr, 300, 360, 60, 34);
    fillHex(cr, 0xffca28);
    sideEye(cr, 430, 255, 58);
    smile(cr, 455, 320, 50, 16, 0x263238);
}

void whale(cairo_t* cr) {
    // A spout, the tail flukes, the body and a pale belly.
    cairo_move_to(cr, 230, 150);
    cairo_curve_to(cr, 200, 60, 120, 60, 110, 20);
    cairo_curve_to(cr, 190, 30, 230, 70, 250, 100);
    cairo_curve_to(cr, 270, 70, 310, 30, 390, 20);
    cairo_curve_to(cr, 380, 60, 300, 60, 270, 150);
    cairo_close_path(cr);
    fillHex(cr, 0xb3e5fc);
    cairo_move_to(cr, 470, 330);
    cairo_curve_to(cr, 520, 260, 540, 200, 590, 170);
    cairo_curve_to(cr, 580, 240, 560, 280, 520, 330);
    cairo_curve_to(cr, 560, 360, 580, 400, 590, 440);
    cairo_curve_to(cr, 540, 420, 510, 380, 470, 360);
    cairo_close_path(cr);
    fillHex(cr, 0x1e88e5);
    cairo_move_to(cr, 30, 330);
    cairo_curve_to(cr, 30, 170, 220, 140, 330, 170);
    cairo_curve_to(cr, 430, 195, 500, 280, 500, 340);
    cairo_curve_to(cr, 500, 430, 380, 470, 240, 470);
    cairo_curve_to(cr, 110, 470, 30, 420, 30, 330);
    cairo_close_path(cr);
    fillHex(cr, 0x42a5f5);
    cairo_move_to(cr, 60, 380);
    cairo_curve_to(cr, 160, 420, 340, 420, 470, 380);
    cairo_curve_to(cr, 420, 450, 330, 465, 240, 465);
    cairo_curve_to(cr, 150, 465, 90, 430, 60, 380);
    cairo_close_path(cr);
    fillHex(cr, 0xe3f2fd);
    sideEye(cr, 140, 270, 52);
    smile(cr, 130, 310, 60, 16, 0x263238);
}

void turtle(cairo_t* cr) {
    // Legs and head under a domed shell with three big plates.
    for (double x : {140.0, 400.0}) {
        ellipse(cr, x, 440, 55, 45);
    }
    fillHex(cr, 0x9ccc65);
    circle(cr, 500, 320, 95);
    fillHex(cr, 0xaed581);
    cairo_move_to(cr, 60, 420);
    cairo_curve_to(cr, 60, 170, 440, 170, 440, 420);
    cairo_close_path(cr);
    fillHex(cr, 0x43a047);
    for (int i = 0; i < 3; ++i) {
        const double cx = 150 + i * 100, cy = i == 1 ? 300 : 345;
        star(cr, cx, cy, 52, 45, 6, M_PI / 6);
        fillHex(cr, 0x81c784);
    }
    cairo_rectangle(cr, 50, 410, 400, 34);
    fillHex(cr, 0xfdd835);
    sideEye(cr, 515, 300, 46);
    smile(cr, 510, 345, 40, 16, 0x263238);
}

// A friendly propeller plane seen from the side.
}  // namespace

void addAnimalMotifs(MotifTable& table) {
    table["@crab"] = crab;
    table["@octopus"] = octopus;
    table["@fish"] = fish;
    table["@whale"] = whale;
    table["@turtle"] = turtle;
}

}  // namespace contentgen
