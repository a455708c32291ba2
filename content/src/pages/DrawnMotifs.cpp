// Each motif is drawn in a 600 x 600 design square, then fitted to the box.
#include "content/src/pages/DrawnMotifs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "content/src/core/Draw.h"
#include "content/src/core/Error.h"

namespace contentgen {
namespace {

void wheel(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy, r);
    fillHex(cr, 0x3a3a3a);
    circle(cr, cx, cy, r * 0.5);
    fillHex(cr, 0xd0d4da);
}

void train(cairo_t* cr) {
    // Engine: cab, boiler, chimney, cow catcher, wheels.
    cairo_rectangle(cr, 330, 150, 200, 250);
    fillHex(cr, 0xe53935);
    roundedRect(cr, 360, 190, 140, 100, 14);
    fillHex(cr, 0xbfe6ff);
    cairo_rectangle(cr, 310, 120, 240, 50);
    fillHex(cr, 0x3949ab);
    roundedRect(cr, 70, 250, 280, 150, 40);
    fillHex(cr, 0x43a047);
    cairo_rectangle(cr, 120, 160, 60, 100);
    fillHex(cr, 0x3a3a3a);
    roundedRect(cr, 100, 130, 100, 40, 10);
    fillHex(cr, 0xffb300);
    circle(cr, 250, 240, 34);
    fillHex(cr, 0xffd54f);
    cairo_move_to(cr, 70, 330);
    cairo_line_to(cr, 20, 430);
    cairo_line_to(cr, 90, 430);
    cairo_close_path(cr);
    fillHex(cr, 0xffb300);
    cairo_rectangle(cr, 60, 400, 490, 40);
    fillHex(cr, 0x5d4037);
    wheel(cr, 150, 460, 58);
    wheel(cr, 290, 460, 58);
    wheel(cr, 450, 450, 78);
    // A puff of smoke.
    cloud(cr, 40, 10, 200, 110);
    fillHex(cr, 0xeeeeee);
}

void truck(cairo_t* cr) {
    roundedRect(cr, 30, 130, 340, 250, 16);
    fillHex(cr, 0x1e88e5);
    cairo_move_to(cr, 370, 200);
    cairo_line_to(cr, 500, 200);
    cairo_line_to(cr, 570, 290);
    cairo_line_to(cr, 570, 380);
    cairo_line_to(cr, 370, 380);
    cairo_close_path(cr);
    fillHex(cr, 0xffb300);
    cairo_move_to(cr, 400, 225);
    cairo_line_to(cr, 490, 225);
    cairo_line_to(cr, 535, 290);
    cairo_line_to(cr, 400, 290);
    cairo_close_path(cr);
    fillHex(cr, 0xbfe6ff);
    roundedRect(cr, 540, 320, 40, 36, 8);
    fillHex(cr, 0xfff59d);
    star(cr, 200, 255, 80, 38, 5);
    fillHex(cr, 0xffeb3b);
    wheel(cr, 130, 400, 62);
    wheel(cr, 460, 400, 62);
}

void boatWithSail(cairo_t* cr) {
    cairo_move_to(cr, 290, 60);
    cairo_line_to(cr, 290, 380);
    cairo_line_to(cr, 80, 380);
    cairo_close_path(cr);
    fillHex(cr, 0xffffff);
    cairo_move_to(cr, 320, 110);
    cairo_line_to(cr, 500, 380);
    cairo_line_to(cr, 320, 380);
    cairo_close_path(cr);
    fillHex(cr, 0xff7043);
    cairo_rectangle(cr, 290, 40, 30, 360);
    fillHex(cr, 0x8d6e63);
    cairo_move_to(cr, 40, 400);
    cairo_line_to(cr, 560, 400);
    cairo_line_to(cr, 480, 500);
    cairo_line_to(cr, 120, 500);
    cairo_close_path(cr);
    fillHex(cr, 0xe53935);
    for (int i = 0; i < 3; ++i) {
        circle(cr, 200 + i * 100, 450, 24);
        fillHex(cr, 0xfff59d);
    }
}

void helicopter(cairo_t* cr) {
    roundedRect(cr, 60, 90, 480, 36, 18);
    fillHex(cr, 0x616161);
    cairo_rectangle(cr, 285, 120, 30, 60);
    fillHex(cr, 0x616161);
    ellipse(cr, 260, 280, 190, 120);
    fillHex(cr, 0xffca28);
    cairo_move_to(cr, 400, 250);
    cairo_line_to(cr, 580, 220);
    cairo_line_to(cr, 580, 280);
    cairo_line_to(cr, 420, 320);
    cairo_close_path(cr);
    fillHex(cr, 0xffca28);
    star(cr, 575, 250, 50, 24, 4);
    fillHex(cr, 0xef5350);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 200, 270, 110, M_PI, 1.5 * M_PI);
    cairo_line_to(cr, 200, 270);
    cairo_close_path(cr);
    fillHex(cr, 0xbfe6ff);
    roundedRect(cr, 110, 430, 320, 30, 15);
    fillHex(cr, 0x616161);
    cairo_rectangle(cr, 170, 390, 26, 50);
    cairo_rectangle(cr, 330, 390, 26, 50);
    fillHex(cr, 0x616161);
}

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

void eyes(cairo_t* cr, double x0, double x1, double y, double r) {
    for (double x : {x0, x1}) {
        circle(cr, x, y, r);
        fillHex(cr, 0xffffff);
        circle(cr, x + r * 0.1, y + r * 0.1, r * 0.38);
        fillHex(cr, 0x263238);
    }
}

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
void sideEye(cairo_t* cr, double x, double y, double r) {
    circle(cr, x, y, r);
    fillHex(cr, 0xffffff);
    circle(cr, x + r * 0.15, y, r * 0.45);
    fillHex(cr, 0x263238);
}

void smile(cairo_t* cr, double cx, double cy, double r, double width, uint32_t colour) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r + width / 2, 0.15 * M_PI, 0.85 * M_PI);
    cairo_arc_negative(cr, cx, cy, r - width / 2, 0.85 * M_PI, 0.15 * M_PI);
    cairo_close_path(cr);
    fillHex(cr, colour);
}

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
void plane(cairo_t* cr) {
    // The far wing, the tail fin, the body, the near wing, windows.
    cairo_move_to(cr, 260, 250);
    cairo_line_to(cr, 330, 110);
    cairo_line_to(cr, 390, 110);
    cairo_line_to(cr, 360, 250);
    cairo_close_path(cr);
    fillHex(cr, 0x1e88e5);
    cairo_move_to(cr, 70, 300);
    cairo_line_to(cr, 40, 150);
    cairo_line_to(cr, 110, 150);
    cairo_line_to(cr, 170, 280);
    cairo_close_path(cr);
    fillHex(cr, 0xffca28);
    cairo_move_to(cr, 60, 260);
    cairo_curve_to(cr, 200, 230, 420, 210, 500, 250);
    cairo_curve_to(cr, 560, 280, 560, 350, 500, 370);
    cairo_curve_to(cr, 400, 400, 200, 380, 60, 330);
    cairo_close_path(cr);
    fillHex(cr, 0xef5350);
    cairo_move_to(cr, 250, 330);
    cairo_line_to(cr, 370, 330);
    cairo_line_to(cr, 300, 480);
    cairo_line_to(cr, 220, 480);
    cairo_close_path(cr);
    fillHex(cr, 0x42a5f5);
    for (int i = 0; i < 3; ++i) {
        circle(cr, 250 + i * 70, 285, 24);
    }
    fillHex(cr, 0xbfe6ff);
    roundedRect(cr, 545, 230, 30, 160, 14);
    fillHex(cr, 0x8d6e63);
}

// A round little car with two windows and a smile of a bumper.
void car(cairo_t* cr) {
    cairo_move_to(cr, 150, 250);
    cairo_curve_to(cr, 180, 120, 420, 120, 450, 250);
    cairo_close_path(cr);
    fillHex(cr, 0xffca28);
    cairo_move_to(cr, 190, 245);
    cairo_curve_to(cr, 205, 170, 285, 160, 290, 160);
    cairo_line_to(cr, 290, 245);
    cairo_close_path(cr);
    cairo_move_to(cr, 310, 245);
    cairo_line_to(cr, 310, 160);
    cairo_curve_to(cr, 330, 160, 400, 170, 412, 245);
    cairo_close_path(cr);
    fillHex(cr, 0xbfe6ff);
    roundedRect(cr, 40, 240, 520, 150, 60);
    fillHex(cr, 0xe53935);
    roundedRect(cr, 500, 280, 50, 40, 14);
    fillHex(cr, 0xfff59d);
    roundedRect(cr, 250, 280, 100, 60, 16);
    fillHex(cr, 0xffca28);
    wheel(cr, 160, 390, 70);
    wheel(cr, 440, 390, 70);
}

// Toy blocks, two on the floor and one on top, each with a shape on it.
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

using MotifFunction = std::function<void(cairo_t*)>;

const std::map<std::string, MotifFunction>& motifs() {
    static const std::map<std::string, MotifFunction> all = {
        {"@train", train},
        {"@truck", truck},
        {"@sailboat", boatWithSail},
        {"@helicopter", helicopter},
        {"@present", present},
        {"@star", smilingStar},
        {"@drum", toyDrum},
        {"@kite", kite},
        {"@crab", crab},
        {"@octopus", octopus},
        {"@fish", fish},
        {"@whale", whale},
        {"@turtle", turtle},
        {"@blocks", blocks},
        {"@car", car},
        {"@plane", plane},
    };
    return all;
}

}  // namespace

bool knownDrawnMotif(const std::string& name) { return motifs().count(name) != 0; }

void drawMotif(cairo_t* cr, const std::string& name, const MotifBox& box) {
    auto it = motifs().find(name);
    if (it == motifs().end()) fatal("no drawn motif called \"" + name + "\"");
    const double s = std::min(box.w / 600, box.h / 600);
    cairo_save(cr);
    cairo_translate(cr, box.x + (box.w - 600 * s) / 2, box.y + box.h - 520 * s);
    cairo_scale(cr, s, s);
    it->second(cr);
    cairo_restore(cr);
}

}  // namespace contentgen
