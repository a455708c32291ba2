// Drawn animals, in the 600 x 600 design square: big friendly faces and
// bodies of a few flat pieces.
#include "content/src/pages/DrawnMotifSets.h"

#include <cmath>

#include "content/src/core/Draw.h"
#include "content/src/pages/MotifShapes.h"

namespace contentgen {
namespace {

// Each animal is a function that paints onto the given cairo context in painter's order: a later
// fill covers an earlier one, so tails, far legs and ears tend to come first and the face near the
// end. Helpers from the included headers lay paths, and several shapes are often laid before one
// fill that colours them together. Line width, cap and source colour stay set on the context from
// step to step. Paired parts come from loops over side = -1 and 1, mirrored about x = 300.
// addAnimalMotifs enters the animals in the motif table, their only way out of the unnamed
// namespace.
void crab(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setSource(cr, rgb(0xe64a19));
    cairo_set_line_width(cr, 40);
    // Legs, under the shell.
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 3; ++i) {
            // The six legs collect in one path and are stroked together after the loops. Each pair
            // starts 35 lower than the last and reaches 10 further out: the first ends at 250 from
            // the middle, the third at 270.
            cairo_move_to(cr, 300 + side * 120, 400 + i * 35);
            cairo_line_to(cr, 300 + side * (250 + i * 10), 450 + i * 45);
        }
    }
    cairo_stroke(cr);
    // Arms up to the claws.
    cairo_set_line_width(cr, 46);
    setSource(cr, rgb(0xf4511e));
    for (int side = -1; side <= 1; side += 2) {
        // The upper end lies 60 below the claw's centre, inside its radius of 85, so the claw
        // painted next hides the end of the arm.
        cairo_move_to(cr, 300 + side * 130, 330);
        cairo_line_to(cr, 300 + side * 215, 210);
    }
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        // A claw: a circle with a notch cut out at the top.
        const double cx = 300 + side * 215, cy = 150;
        cairo_new_sub_path(cr);
        // With y pointing down, the arc runs from upper right through the bottom to upper left and
        // leaves out 0.3 pi around the top. The line to a point just above the centre turns that
        // gap into the notch.
        cairo_arc(cr, cx, cy, 85, -0.35 * M_PI, 1.35 * M_PI);
        cairo_line_to(cr, cx, cy - 10);
        cairo_close_path(cr);
        fillHex(cr, 0xff7043);
    }
    ellipse(cr, 300, 370, 200, 125);
    fillHex(cr, 0xff5722);
    eyes(cr, 235, 365, 300, 52);
    cairo_new_sub_path(cr);
    // The mouth is a crescent: the outer arc runs one way along the lower half, the inner one runs
    // back, and closing the path joins their ends. The radii 70 and 38 make it 32 thick.
    cairo_arc(cr, 300, 400, 70, 0.1 * M_PI, 0.9 * M_PI);
    cairo_arc_negative(cr, 300, 400, 38, 0.9 * M_PI, 0.1 * M_PI);
    cairo_close_path(cr);
    fillHex(cr, 0xbf360c);
}

void octopus(cairo_t* cr) {
    for (int i = 0; i < 6; ++i) {
        // The arms stand 76 apart and are 70 wide at the top, which leaves 6 between them. Their
        // tops at y = 300 are covered by the middle of the head, which reaches down to 380.
        const double x = 110 + i * 76;
        cairo_move_to(cr, x - 30, 300);
        cairo_curve_to(cr, x - 60, 420, x + 40, 440, x - 10, 540);
        cairo_curve_to(cr, x + 70, 470, x + 30, 400, x + 40, 300);
        cairo_close_path(cr);
        fillHex(cr, i % 2 ? 0xab47bc : 0xba68c8);
    }
    cairo_new_sub_path(cr);
    // The half circle from pi to 2 pi is the crown, from (100, 250) over the top to (500, 250).
    // The two curves then close the head below, flatter than a full circle would be.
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
    polygon(cr, {{150, 300}, {20, 190}, {60, 300}, {20, 410}});
    fillHex(cr, 0xffa726);
    cairo_move_to(cr, 220, 190);
    cairo_curve_to(cr, 260, 90, 360, 90, 400, 180);
    cairo_close_path(cr);
    fillHex(cr, 0xffca28);
    ellipse(cr, 320, 300, 220, 150);
    fillHex(cr, 0xff7043);
    cairo_save(cr);
    // The body outline is laid a second time as a clip, so the band, a plain rectangle from y =
    // 100 to 500, ends exactly at the curve of the body.
    ellipse(cr, 320, 300, 220, 150);
    cairo_clip(cr);
    cairo_rectangle(cr, 250, 100, 70, 400);
    fillHex(cr, 0xfff3e0);
    // A cairo clip can only shrink until the state is restored. Without this, the fin, eye and
    // smile would be cut to the body as well.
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
    // The flukes start at x = 470, and the body painted after them reaches 500, so the join is
    // hidden.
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
    // The belly's lowest point is at 465, against 470 for the body, so a thin rim of body colour
    // stays below it.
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
    // Both control points are at y = 170, but the curve itself only rises three quarters of the
    // way to them, so the top of the dome is at 232.5.
    cairo_move_to(cr, 60, 420);
    cairo_curve_to(cr, 60, 170, 440, 170, 440, 420);
    cairo_close_path(cr);
    fillHex(cr, 0x43a047);
    for (int i = 0; i < 3; ++i) {
        // The middle plate sits 45 higher than the outer two to follow the dome. The radii 52 and
        // 45 are so close that the star reads as a rounded plate.
        const double cx = 150 + i * 100, cy = i == 1 ? 300 : 345;
        star(cr, cx, cy, 52, 45, 6, M_PI / 6);
        fillHex(cr, 0x81c784);
    }
    // Runs from y = 410 to 444 and so covers the flat lower edge of the shell at 420.
    cairo_rectangle(cr, 50, 410, 400, 34);
    fillHex(cr, 0xfdd835);
    sideEye(cr, 515, 300, 46);
    smile(cr, 510, 345, 40, 16, 0x263238);
}

// A friendly propeller plane seen from the side.
// Shared by the faces: a dark round nose, which tracing keeps as an inked spot.
void nose(cairo_t* cr, double cx, double cy, double rx, double ry) {
    ellipse(cr, cx, cy, rx, ry);
    fillHex(cr, 0x3e2723);
}

// A sitting bunny seen from the front: long ears, a round head and body.
void bunny(cairo_t* cr) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        // Each ear is drawn about its own centre, with the turn taking the sign of its side, so
        // both tips lean outwards. The pink inner ear shares the transform and stays aligned.
        cairo_translate(cr, 300 + side * 70, 120);
        cairo_rotate(cr, side * 0.18);
        ellipse(cr, 0, 0, 48, 120);
        fillHex(cr, 0xeceff1);
        ellipse(cr, 0, 10, 24, 85);
        fillHex(cr, 0xf8bbd0);
        cairo_restore(cr);
    }
    for (double x : {190.0, 410.0}) ellipse(cr, x, 500, 75, 38);
    fillHex(cr, 0xcfd8dc);
    ellipse(cr, 300, 400, 160, 130);
    fillHex(cr, 0xeceff1);
    ellipse(cr, 300, 420, 90, 90);
    fillHex(cr, 0xffffff);
    for (double x : {215.0, 385.0}) ellipse(cr, x, 440, 38, 55);
    fillHex(cr, 0xcfd8dc);
    // The head comes after the ears and body. It spans y = 115 to 365, so it hides the lower half
    // of the ears and the top of the body, which starts at 270.
    circle(cr, 300, 240, 125);
    fillHex(cr, 0xeceff1);
    for (double x : {220.0, 380.0}) circle(cr, x, 275, 28);
    fillHex(cr, 0xffcdd2);
    eyes(cr, 250, 350, 222, 38);
    nose(cr, 300, 272, 22, 15);
    smile(cr, 278, 282, 24, 16, 0x3e2723);
    smile(cr, 322, 282, 24, 16, 0x3e2723);
}

// Faces are drawn a little larger than the design square and higher, so a
// head fills the page as a whole animal would.
void faceScale(cairo_t* cr) {
    // Cairo applies the last call to a point first: (300, 300) ends at (300, 230) and distances
    // from it grow by 1.18. A tiger's ear top at y = 78 lands near -32, above the square. Nothing
    // here restores the transform, so it holds for the rest of the motif.
    cairo_translate(cr, 300, 230);
    cairo_scale(cr, 1.18, 1.18);
    cairo_translate(cr, -300, -300);
}

// A tiger's face: ears, a few bold stripes, a white muzzle.
void tiger(cairo_t* cr) {
    faceScale(cr);
    for (int side = -1; side <= 1; side += 2) {
        circle(cr, 300 + side * 165, 140, 62);
        fillHex(cr, 0xf57c00);
        circle(cr, 300 + side * 165, 140, 32);
        fillHex(cr, 0xffe0b2);
    }
    ellipse(cr, 300, 300, 215, 190);
    fillHex(cr, 0xffa726);
    cairo_save(cr);
    ellipse(cr, 300, 300, 215, 190);
    cairo_clip(cr);
    // Three stripes down from the forehead, two in from each cheek.
    for (int i = -1; i <= 1; ++i) {
        const double x = 300 + i * 70;
        // The stripes start at y = 100, above the head's top edge at 110, and the clip trims them
        // to its curve. The middle one comes down to 200, the outer two to 190.
        polygon(cr, {{x - 30, 100}, {x + 30, 100}, {x, 200 - std::abs(i) * 10}});
    }
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 2; ++i) {
            // The edge lies 230 from the middle while the head is only 215 wide on each side, so
            // the clip shapes the outer end. The tip points inwards, stopping 120 from the middle.
            const double y = 270 + i * 75, edge = 300 + side * 230;
            polygon(cr, {{edge, y - 26}, {edge, y + 26}, {edge - side * 110, y + 5}});
        }
    }
    // Colours all seven stripes at once, and must come before the restore that lifts the clip.
    fillHex(cr, 0x8d4a1c);
    cairo_restore(cr);
    // The centres are 100 apart with a radius of 70, so the two circles overlap and read as one
    // muzzle.
    for (double x : {250.0, 350.0}) circle(cr, x, 380, 70);
    fillHex(cr, 0xfff8e1);
    eyes(cr, 220, 380, 255, 38);
    nose(cr, 300, 335, 34, 22);
    smile(cr, 268, 380, 32, 16, 0x3e2723);
    smile(cr, 332, 380, 32, 16, 0x3e2723);
}

// A raccoon's face: grey with a dark mask across the eyes and a white muzzle.
void raccoon(cairo_t* cr) {
    faceScale(cr);
    for (int side = -1; side <= 1; side += 2) {
        // The ears come before the head, whose outline then covers their lower inner corners.
        polygon(cr, {{300 + side * 90, 150}, {300 + side * 200, 50}, {300 + side * 220, 230}});
        fillHex(cr, 0x90a4ae);
        polygon(cr, {{300 + side * 130, 160}, {300 + side * 195, 100}, {300 + side * 205, 205}});
        fillHex(cr, 0x546e7a);
    }
    // A wide head with tufts at the cheeks.
    cairo_move_to(cr, 300, 120);
    cairo_curve_to(cr, 450, 120, 520, 220, 560, 330);
    cairo_line_to(cr, 480, 350);
    cairo_curve_to(cr, 450, 450, 380, 480, 300, 480);
    cairo_curve_to(cr, 220, 480, 150, 450, 120, 350);
    cairo_line_to(cr, 40, 330);
    cairo_curve_to(cr, 80, 220, 150, 120, 300, 120);
    cairo_close_path(cr);
    fillHex(cr, 0xb0bec5);
    // The white brows and muzzle, then the mask over them.
    for (int side = -1; side <= 1; side += 2) ellipse(cr, 300 + side * 100, 215, 80, 45);
    ellipse(cr, 300, 390, 120, 85);
    fillHex(cr, 0xfafafa);
    // The mask narrows to 40 units at the middle, from y = 280 to 320, and widens round each eye.
    // It is painted after the white, so it cuts off the lower part of the brows; the nose stays
    // below it on the muzzle.
    cairo_move_to(cr, 110, 300);
    cairo_curve_to(cr, 150, 220, 250, 230, 300, 280);
    cairo_curve_to(cr, 350, 230, 450, 220, 490, 300);
    cairo_curve_to(cr, 450, 360, 360, 360, 300, 320);
    cairo_curve_to(cr, 240, 360, 150, 360, 110, 300);
    cairo_close_path(cr);
    fillHex(cr, 0x546e7a);
    eyes(cr, 215, 385, 290, 30);
    nose(cr, 300, 365, 30, 20);
    smile(cr, 300, 385, 45, 16, 0x3e2723);
}

// A frog sitting up: eyes on top of the head, a wide smile, a pale belly.
void frog(cairo_t* cr) {
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, 300 + side * 190, 450, 90, 65);
        fillHex(cr, 0x7cb342);
    }
    ellipse(cr, 300, 400, 190, 130);
    fillHex(cr, 0x43a047);
    ellipse(cr, 300, 430, 110, 80);
    fillHex(cr, 0xdcedc8);
    for (int side = -1; side <= 1; side += 2) ellipse(cr, 300 + side * 95, 515, 65, 28);
    fillHex(cr, 0x7cb342);
    ellipse(cr, 300, 270, 210, 115);
    // The bumps share a fill with the head so that they look like one piece. They are centred at
    // 190 and 410, the same x positions that are passed to eyes below.
    for (int side = -1; side <= 1; side += 2) circle(cr, 300 + side * 110, 175, 72);
    fillHex(cr, 0x43a047);
    eyes(cr, 190, 410, 170, 46);
    for (int side = -1; side <= 1; side += 2) circle(cr, 300 + side * 150, 300, 28);
    fillHex(cr, 0xf48fb1);
    smile(cr, 300, 220, 110, 12, 0x1b3a1b);
}

// A butterfly seen from above: four round wings, each with a big spot.
void butterfly(cairo_t* cr) {
    for (int side = -1; side <= 1; side += 2) {
        // The tilt changes sign with the side to mirror the wings, and the lower pair tilts the
        // opposite way to the upper pair. The body comes later and covers the inner edges.
        tiltedEllipse(cr, 300 + side * 140, 190, 120, 145, side * 0.35);
        fillHex(cr, 0xff7043);
        circle(cr, 300 + side * 165, 175, 55);
        fillHex(cr, 0xfff59d);
        tiltedEllipse(cr, 300 + side * 115, 390, 90, 110, -side * 0.45);
        fillHex(cr, 0xba68c8);
        circle(cr, 300 + side * 125, 405, 38);
        fillHex(cr, 0x81d4fa);
    }
    ellipse(cr, 300, 320, 34, 170);
    fillHex(cr, 0x8d6e63);
    circle(cr, 300, 130, 48);
    fillHex(cr, 0xa1887f);
    cairo_set_line_width(cr, 14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side = -1; side <= 1; side += 2) {
        // The feelers start at y = 90, just inside the head, and end at (300 + side * 100, 30),
        // where the round tips are centred. Moving one end means moving the other.
        cairo_move_to(cr, 300 + side * 20, 90);
        cairo_curve_to(cr, 300 + side * 30, 40, 300 + side * 70, 20, 300 + side * 100, 30);
    }
    setSource(cr, rgb(0x3e2723));
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) circle(cr, 300 + side * 100, 30, 22);
    fillHex(cr, 0x3e2723);
}

// A round bee seen from the side, with two bands, two wings and a smile.
void bee(cairo_t* cr) {
    for (int i = 0; i < 2; ++i) {
        tiltedEllipse(cr, 250 + i * 120, 170, 70, 105, -0.35 + i * 0.5);
        fillHex(cr, i ? 0xf3e5f5 : 0xffffff);
    }
    // The base of the sting is at x = 120 and the body begins at 100, so the body covers the base
    // and only the point shows.
    polygon(cr, {{120, 300}, {30, 340}, {120, 380}});
    fillHex(cr, 0x8d6e63);
    ellipse(cr, 290, 340, 190, 140);
    fillHex(cr, 0xffd54f);
    cairo_save(cr);
    ellipse(cr, 290, 340, 190, 140);
    cairo_clip(cr);
    // The bands run from y = 180 to 500, past the body's 200 to 480 at both ends, and the clip
    // cuts them to its outline.
    for (double x : {200.0, 310.0}) cairo_rectangle(cr, x, 180, 50, 320);
    fillHex(cr, 0x6d4c41);
    cairo_restore(cr);
    circle(cr, 470, 300, 100);
    fillHex(cr, 0xffe082);
    cairo_set_line_width(cr, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Two separate curves in one path: the second move lifts the pen, so a single stroke draws
    // both feelers. Their far ends are the centres of the two knobs below.
    cairo_move_to(cr, 450, 205);
    cairo_curve_to(cr, 440, 150, 420, 120, 390, 105);
    cairo_move_to(cr, 500, 205);
    cairo_curve_to(cr, 510, 150, 530, 120, 560, 105);
    setSource(cr, rgb(0x3e2723));
    cairo_stroke(cr);
    circle(cr, 390, 105, 16);
    circle(cr, 560, 105, 16);
    fillHex(cr, 0x3e2723);
    eyes(cr, 440, 510, 280, 26);
    smile(cr, 478, 318, 38, 16, 0x3e2723);
    circle(cr, 535, 340, 28);
    fillHex(cr, 0xffab91);
}

// A caterpillar of five round segments and a smiling head.
void caterpillar(cairo_t* cr) {
    const double xs[5] = {70, 160, 250, 340, 425}, ys[5] = {440, 400, 430, 400, 420};
    for (int i = 0; i < 5; ++i) {
        // A foot reaches from 53 to 97 below its segment's centre. The segment, painted afterwards
        // with a radius of 72, hides the upper part and leaves about 25 showing.
        ellipse(cr, xs[i] + 10, ys[i] + 75, 18, 22);
        fillHex(cr, 0x6d4c41);
    }
    for (int i = 0; i < 5; ++i) {
        // Centres are at most about 98 apart, less than two radii, so each segment overlaps the
        // one before it and the alternating colours keep them apart.
        circle(cr, xs[i], ys[i], 72);
        fillHex(cr, i % 2 ? 0xaed581 : 0x7cb342);
    }
    circle(cr, 500, 300, 100);
    fillHex(cr, 0xef5350);
    cairo_set_line_width(cr, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 470, 210);
    cairo_line_to(cr, 440, 120);
    cairo_move_to(cr, 530, 210);
    cairo_line_to(cr, 560, 120);
    setSource(cr, rgb(0x3e2723));
    cairo_stroke(cr);
    circle(cr, 440, 115, 20);
    circle(cr, 560, 115, 20);
    fillHex(cr, 0x3e2723);
    eyes(cr, 465, 535, 280, 28);
    smile(cr, 500, 315, 45, 16, 0x3e2723);
}

// A friendly spider hanging from its thread, with eight bold legs.
void spider(cairo_t* cr) {
    cairo_set_line_width(cr, 12);
    // The thread starts 60 above the design square. Its lower end at y = 200 lies inside the body,
    // whose top is at 170, so the later fill hides it.
    cairo_move_to(cr, 300, -60);
    cairo_line_to(cr, 300, 200);
    setSource(cr, rgb(0x3e2723));
    cairo_stroke(cr);
    cairo_set_line_width(cr, 34);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 4; ++i) {
            const double y = 250 + i * 55;
            cairo_move_to(cr, 300 + side * 100, y);
            // The knee offset grows by 25 for each leg. The first leg goes from 250 up to 180 and
            // down to 280, while the fourth goes from 415 to 420 and on to 535, so upper legs arch
            // and lower ones hang.
            cairo_line_to(cr, 300 + side * 215, y - 70 + i * 25);
            cairo_line_to(cr, 300 + side * 270, y + 30 + i * 30);
            setSource(cr, rgb(i % 2 ? 0x7e57c2 : 0x9575cd));
            // Stroked inside the loop because the colour changes from leg to leg. The round join
            // set above keeps the knees from ending in a point.
            cairo_stroke(cr);
        }
    }
    circle(cr, 300, 330, 160);
    fillHex(cr, 0xb39ddb);
    circle(cr, 300, 400, 60);
    fillHex(cr, 0xd1c4e9);
    eyes(cr, 245, 355, 280, 42);
    smile(cr, 300, 320, 50, 10, 0x3e2723);
}

// Whiskers: three dark lines each side, drawn as lines by the tracer.
void whiskers(cairo_t* cr, double cx, double cy, double gap, double length) {
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side = -1; side <= 1; side += 2) {
        for (int i = -1; i <= 1; ++i) {
            // The inner ends are 18 apart and the outer ends 34, so the lines fan out. For the
            // kitten, with centre (300, 268), gap 60 and length 110, the right side runs from x =
            // 360 to 470, and the top line rises from y = 250 to 234.
            cairo_move_to(cr, cx + side * gap, cy + i * 18);
            cairo_line_to(cr, cx + side * (gap + length), cy + i * 34);
        }
    }
    setSource(cr, rgb(0x3e2723));
    cairo_stroke(cr);
}

// A yellow duckling seen from the side, with a big orange beak.
void duck(cairo_t* cr) {
    for (double x : {220.0, 350.0}) ellipse(cr, x, 510, 60, 24);
    fillHex(cr, 0xff9800);
    // The tail triangle is laid together with the body, and one fill gives both the same yellow.
    polygon(cr, {{120, 380}, {40, 240}, {200, 300}});
    ellipse(cr, 280, 390, 200, 125);
    fillHex(cr, 0xffd54f);
    tiltedEllipse(cr, 250, 385, 115, 62, -0.2);
    fillHex(cr, 0xffb300);
    circle(cr, 420, 210, 108);
    fillHex(cr, 0xffe082);
    // The beak starts at x = 478, well inside the head, which ends at 528. It is painted after the
    // head, so it sits on the face instead of behind it.
    ellipse(cr, 540, 240, 62, 30);
    fillHex(cr, 0xff9800);
    circle(cr, 445, 185, 20);
    fillHex(cr, 0x263238);
    circle(cr, 450, 265, 28);
    fillHex(cr, 0xffab91);
}

// A kitten sitting up, its tail curled round at one side.
void kitten(cairo_t* cr) {
    cairo_set_line_width(cr, 44);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The tail starts inside the body ellipse, and the body is filled after the stroke, so the
    // tail seems to come from behind it.
    cairo_move_to(cr, 420, 470);
    cairo_curve_to(cr, 560, 470, 580, 330, 500, 280);
    setSource(cr, rgb(0xfb8c00));
    cairo_stroke(cr);
    ellipse(cr, 300, 410, 150, 125);
    fillHex(cr, 0xffa726);
    ellipse(cr, 300, 430, 75, 85);
    fillHex(cr, 0xfff3e0);
    for (double x : {225.0, 375.0}) ellipse(cr, x, 515, 55, 30);
    fillHex(cr, 0xffcc80);
    for (int side = -1; side <= 1; side += 2) {
        // The ears reach down to y = 190 while the head starts at 115. The head is filled after
        // both ears, pink parts included, and hides their lower ends.
        polygon(cr, {{300 + side * 40, 150}, {300 + side * 130, 40}, {300 + side * 140, 190}});
        fillHex(cr, 0xffb74d);
        polygon(cr, {{300 + side * 80, 150}, {300 + side * 125, 85}, {300 + side * 130, 170}});
        fillHex(cr, 0xf8bbd0);
    }
    ellipse(cr, 300, 235, 145, 120);
    fillHex(cr, 0xffb74d);
    eyes(cr, 245, 355, 220, 36);
    nose(cr, 300, 262, 18, 13);
    // Two small curves, 18 to either side of the middle and just below the nose, make the mouth of
    // a cat.
    smile(cr, 282, 272, 20, 14, 0x3e2723);
    smile(cr, 318, 272, 20, 14, 0x3e2723);
    whiskers(cr, 300, 268, 60, 110);
}

// A mouse from the front: big round ears, a long tail, a pale tummy.
void mouse(cairo_t* cr) {
    cairo_set_line_width(cr, 32);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 420, 480);
    cairo_curve_to(cr, 540, 500, 560, 380, 500, 330);
    setSource(cr, rgb(0xf48fb1));
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        // The inner ear has the same centre with radius 55, which leaves an even grey ring of 33.
        // The head comes later and covers the lower inner part of both.
        circle(cr, 300 + side * 125, 120, 88);
        fillHex(cr, 0xb0bec5);
        circle(cr, 300 + side * 125, 120, 55);
        fillHex(cr, 0xf8bbd0);
    }
    ellipse(cr, 300, 420, 145, 110);
    fillHex(cr, 0x90a4ae);
    ellipse(cr, 300, 440, 80, 70);
    fillHex(cr, 0xeceff1);
    for (double x : {230.0, 370.0}) ellipse(cr, x, 515, 50, 26);
    fillHex(cr, 0xf48fb1);
    circle(cr, 300, 245, 120);
    fillHex(cr, 0xb0bec5);
    eyes(cr, 250, 350, 225, 36);
    nose(cr, 300, 285, 24, 18);
    smile(cr, 300, 300, 30, 14, 0x3e2723);
    whiskers(cr, 300, 290, 45, 110);
}

// A brown hen from the side: a red comb, a yellow beak, a big wing.
void hen(cairo_t* cr) {
    cairo_set_line_width(cr, 32);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double x : {240.0, 340.0}) {
        cairo_move_to(cr, x, 450);
        cairo_line_to(cr, x, 540);
    }
    setSource(cr, rgb(0xffa000));
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 110, 300);
        // The three feathers turn by -1.0, -0.55 and -0.1 radians about the point (110, 300). The
        // ellipse is centred 70 to the left of that pivot, so its inner end stays put while the
        // outer end fans out; the first hangs lowest.
        cairo_rotate(cr, -1.0 + i * 0.45);
        ellipse(cr, -70, 0, 85, 40);
        // The path is already fixed in place when the transform is dropped, so the fill below
        // still colours the turned feather.
        cairo_restore(cr);
        fillHex(cr, i % 2 ? 0x6d4c41 : 0x8d6e63);
    }
    // The comb's circles reach down to y = 142 at the sides. The head, whose top is at 115, is
    // filled later and leaves only their upper parts showing.
    for (int i = 0; i < 3; ++i) circle(cr, 410 + i * 45, 110 - (i % 2) * 20, 32);
    fillHex(cr, 0xe53935);
    ellipse(cr, 280, 350, 200, 140);
    circle(cr, 450, 210, 95);
    fillHex(cr, 0xd7a86e);
    tiltedEllipse(cr, 260, 350, 120, 70, -0.25);
    fillHex(cr, 0xb9864a);
    // The base at x = 535 lies just inside the head's edge, so no gap opens between head and beak.
    polygon(cr, {{535, 180}, {610, 210}, {535, 240}});
    fillHex(cr, 0xffca28);
    ellipse(cr, 530, 275, 26, 36);
    fillHex(cr, 0xe53935);
    circle(cr, 475, 190, 18);
    fillHex(cr, 0x263238);
}

// A friendly long-necked dinosaur with spots along its back.
void longneck(cairo_t* cr) {
    // These are the far legs: darker, and painted before the body so that it hides their tops. The
    // near pair follows after the body in a lighter colour.
    for (double x : {200.0, 400.0}) roundedRect(cr, x, 420, 64, 105, 24);
    fillHex(cr, 0x26a69a);
    cairo_move_to(cr, 140, 330);
    cairo_curve_to(cr, 60, 380, 20, 440, 0, 500);
    cairo_curve_to(cr, 60, 480, 120, 450, 160, 430);
    cairo_close_path(cr);
    fillHex(cr, 0x4db6ac);
    cairo_set_line_width(cr, 90);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The neck is one stroke 90 wide. It starts inside the body and ends inside the head, and
    // tail, neck, body and head all use the same colour, so the joins disappear.
    cairo_move_to(cr, 380, 330);
    cairo_curve_to(cr, 430, 260, 440, 180, 460, 130);
    setSource(cr, rgb(0x4db6ac));
    cairo_stroke(cr);
    ellipse(cr, 270, 370, 190, 110);
    ellipse(cr, 500, 105, 85, 60);
    fillHex(cr, 0x4db6ac);
    for (double x : {120.0, 320.0}) roundedRect(cr, x, 430, 70, 100, 26);
    fillHex(cr, 0x80cbc4);
    ellipse(cr, 270, 405, 110, 38);
    fillHex(cr, 0xb2dfdb);
    for (int i = 0; i < 3; ++i) circle(cr, 180 + i * 90, 320 - (i % 2) * 20, 30);
    fillHex(cr, 0xffca28);
    circle(cr, 520, 90, 16);
    fillHex(cr, 0x263238);
    smile(cr, 520, 95, 45, 14, 0x263238);
}

// A little tyrannosaur standing up, tiny arms, a big grin.
void rex(cairo_t* cr) {
    polygon(cr, {{170, 380}, {0, 520}, {220, 470}});
    fillHex(cr, 0xff8a65);
    for (int i = 0; i < 3; ++i) {
        const double y = 200 + i * 90;
        // Each plate stands 70 out from its base and is 80 high. From one to the next the row
        // moves 90 down and 10 to the left.
        polygon(cr, {{150 - i * 10, y - 40}, {80 - i * 10, y}, {150 - i * 10, y + 40}});
    }
    fillHex(cr, 0xffca28);
    ellipse(cr, 270, 340, 140, 170);
    ellipse(cr, 360, 150, 160, 95);
    fillHex(cr, 0xff8a65);
    ellipse(cr, 300, 370, 80, 115);
    fillHex(cr, 0xffccbc);
    for (double x : {200.0, 350.0}) ellipse(cr, x, 490, 85, 50);
    fillHex(cr, 0xff7043);
    cairo_set_line_width(cr, 34);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The arm is stroked after the body and belly so that it lies on top of them. It uses the
    // colour of the feet, which sets it off from the body.
    cairo_move_to(cr, 360, 290);
    cairo_line_to(cr, 430, 320);
    setSource(cr, rgb(0xff7043));
    cairo_stroke(cr);
    circle(cr, 400, 120, 22);
    fillHex(cr, 0x263238);
    smile(cr, 400, 130, 100, 16, 0x263238);
}

// A snail with a big round shell and eyes on stalks.
void snail(cairo_t* cr) {
    cairo_set_line_width(cr, 30);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Both stalks start inside the head circle, which is filled afterwards in the same colour, so
    // they seem to grow out of it.
    cairo_move_to(cr, 480, 310);
    cairo_line_to(cr, 450, 200);
    cairo_move_to(cr, 530, 310);
    cairo_line_to(cr, 570, 210);
    setSource(cr, rgb(0xb39ddb));
    cairo_stroke(cr);
    // The corner radius of 50 is half the height of 100, so both ends of the foot are full half
    // circles.
    roundedRect(cr, 40, 420, 540, 100, 50);
    circle(cr, 500, 360, 80);
    fillHex(cr, 0xb39ddb);
    circle(cr, 260, 300, 190);
    fillHex(cr, 0xff9800);
    // Each smaller circle is moved a little to the right and up, from (260, 300) to (275, 290) to
    // (290, 285). The rings are uneven and suggest a coil without a spiral line.
    circle(cr, 275, 290, 125);
    fillHex(cr, 0xffb74d);
    circle(cr, 290, 285, 62);
    fillHex(cr, 0xffe0b2);
    for (double x : {450.0, 570.0}) circle(cr, x, 200, 26);
    fillHex(cr, 0x263238);
    smile(cr, 510, 360, 40, 16, 0x263238);
}

// A dragonfly seen from above: four long wings and a striped body.
void dragonfly(cairo_t* cr) {
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 2; ++i) {
            // The second pair sits 120 lower, is 15 shorter in its half length and tilts the other
            // way. The inner ends come closer to the middle than the body's half width of 36, so
            // the body covers them.
            tiltedEllipse(cr, 300 + side * 150, 200 + i * 120, 140 - i * 15, 52, side * (i ? 0.25 : -0.2));
            fillHex(cr, i ? 0xf8bbd0 : 0xfff9c4);
        }
    }
    ellipse(cr, 300, 340, 36, 200);
    fillHex(cr, 0x26a69a);
    circle(cr, 300, 130, 62);
    fillHex(cr, 0x4db6ac);
    eyes(cr, 270, 330, 120, 30);
    smile(cr, 300, 145, 28, 14, 0x263238);
}

// A smiling starfish with a pale spot on every arm.
void starfish(cairo_t* cr) {
    star(cr, 300, 300, 260, 115, 5);
    fillHex(cr, 0xff8a65);
    for (int i = 0; i < 5; ++i) {
        // Starts straight up and moves on by a fifth of a turn: the first spot is at (300, 130),
        // the next near (462, 248). The distance of 170 lies between the star's radii 115 and 260,
        // so each spot sits within its arm.
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        circle(cr, 300 + std::cos(a) * 170, 300 + std::sin(a) * 170, 30);
    }
    fillHex(cr, 0xffccbc);
    eyes(cr, 255, 345, 280, 36);
    smile(cr, 300, 320, 45, 16, 0x3e2723);
}

// A jellyfish: a round bell with a wavy hem and five curly tentacles.
void jellyfish(cairo_t* cr) {
    cairo_set_line_width(cr, 36);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 5; ++i) {
        const double x = 160 + i * 70;
        cairo_move_to(cr, x, 300);
        // A tentacle starts at y = 300 and bends first left, then right. The bell is painted later
        // and its hem reaches down to 342, hiding the upper ends.
        cairo_curve_to(cr, x - 50, 370, x + 50, 430, x, 520);
        setSource(cr, rgb(i % 2 ? 0xce93d8 : 0xf48fb1));
        cairo_stroke(cr);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, 300, 300, 210, M_PI, 2 * M_PI);
    for (int i = 0; i < 5; ++i) {
        const double x1 = 510 - i * 84;
        // The crown ends at (510, 300), and five half circles of radius 42 lead back from there,
        // each bulging downwards. Five times 84 is 420, the full width of the bell, so the last
        // one ends at x = 90 where the crown began. A change in number or radius has to keep that
        // sum.
        cairo_arc(cr, x1 - 42, 300, 42, 0, M_PI);
    }
    cairo_close_path(cr);
    fillHex(cr, 0xba68c8);
    for (int i = 0; i < 3; ++i) {
        circle(cr, 220 + i * 80, 160 + (i % 2) * 30 - 10, 24);
    }
    fillHex(cr, 0xe1bee7);
    eyes(cr, 240, 360, 240, 36);
    smile(cr, 300, 265, 38, 16, 0x3e2723);
}

// A scallop shell: a fan of five ribs in two colours.
void shell(cairo_t* cr) {
    for (int i = 0; i < 5; ++i) {
        // Each rib covers 36 degrees, and the five together sweep from left over the top to right.
        // Starting each at the hub makes it a wedge, and filling it at once lets the colours
        // alternate.
        const double a0 = M_PI + i * M_PI / 5, a1 = a0 + M_PI / 5;
        cairo_move_to(cr, 300, 440);
        cairo_arc(cr, 300, 440, 280, a0, a1);
        cairo_close_path(cr);
        fillHex(cr, i % 2 ? 0xffccbc : 0xffab91);
    }
    // The base spans y = 420 to 500 and covers the point at 440 where all ribs meet.
    polygon(cr, {{230, 420}, {370, 420}, {400, 500}, {200, 500}});
    fillHex(cr, 0xff8a65);
    circle(cr, 300, 330, 48);
    fillHex(cr, 0xfafafa);
}

// A stegosaurus: big plates along its back, a spiky tail, a small head.
void stegosaurus(cairo_t* cr) {
    for (int i = 0; i < 5; ++i) {
        // The distance from the middle plate sets the height: the tops are at 200, 165, 130, 165
        // and 200, so the row peaks over the middle of the back.
        const double x = 150 + i * 75, top = 130 + std::abs(i - 2) * 35;
        polygon(cr, {{x - 45, 300}, {x, top}, {x + 45, 300}});
        fillHex(cr, i % 2 ? 0xffb74d : 0xff8a65);
    }
    for (double x : {170.0, 380.0}) roundedRect(cr, x, 400, 66, 120, 26);
    fillHex(cr, 0x7986cb);
    // The tail's right end lies inside the body ellipse and has the same colour, so the two read
    // as one piece.
    cairo_move_to(cr, 130, 330);
    cairo_curve_to(cr, 80, 360, 40, 380, 0, 340);
    cairo_curve_to(cr, 30, 420, 100, 430, 160, 410);
    cairo_close_path(cr);
    fillHex(cr, 0x9fa8da);
    ellipse(cr, 290, 360, 190, 95);
    fillHex(cr, 0x9fa8da);
    ellipse(cr, 500, 360, 80, 55);
    fillHex(cr, 0x9fa8da);
    for (double x : {120.0, 320.0}) roundedRect(cr, x, 410, 70, 115, 26);
    fillHex(cr, 0x9fa8da);
    ellipse(cr, 290, 405, 120, 35);
    fillHex(cr, 0xc5cae9);
    circle(cr, 515, 345, 15);
    fillHex(cr, 0x263238);
    smile(cr, 515, 350, 40, 14, 0x263238);
}

// A baby dinosaur peeping out of its cracked egg.
void hatchling(cairo_t* cr) {
    circle(cr, 300, 200, 120);
    fillHex(cr, 0x81c784);
    eyes(cr, 250, 350, 180, 38);
    smile(cr, 300, 220, 50, 16, 0x263238);
    for (double x : {220.0, 380.0}) circle(cr, x, 250, 26);
    fillHex(cr, 0xf48fb1);
    // The lower half of the shell with a zigzag edge.
    cairo_move_to(cr, 90, 300);
    for (int i = 0; i < 6; ++i) {
        // Six teeth of 70 each cover the 420 from x = 90 to 510: a tooth rises to y = 260 and
        // drops back to 300. The head was painted earlier and reaches down to 320, so the teeth
        // overlap it and it seems to sit in the egg.
        cairo_line_to(cr, 125 + i * 70, 260);
        cairo_line_to(cr, 160 + i * 70, 300);
    }
    cairo_line_to(cr, 510, 300);
    cairo_curve_to(cr, 520, 450, 420, 530, 300, 530);
    cairo_curve_to(cr, 180, 530, 80, 450, 90, 300);
    cairo_close_path(cr);
    fillHex(cr, 0xfff8e1);
    for (int i = 0; i < 3; ++i) circle(cr, 190 + i * 110, 420 - (i % 2) * 40, 32);
    fillHex(cr, 0xffcc80);
}

// A pony seen from the side, with a bushy mane and tail.
void pony(cairo_t* cr) {
    for (double x : {170.0, 370.0}) roundedRect(cr, x, 360, 56, 150, 22);
    fillHex(cr, 0xffb74d);
    for (int i = 0; i < 2; ++i) {
        // The second tuft sits 20 further left and 80 lower. The body painted later covers the
        // inner side of the upper one.
        tiltedEllipse(cr, 95 - i * 20, 320 + i * 80, 45, 85, 0.4);
    }
    fillHex(cr, 0xba68c8);
    cairo_set_line_width(cr, 110);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A stroke 110 wide serves as the neck, from inside the body up to the head, in the colour
    // both of them use.
    cairo_move_to(cr, 380, 300);
    cairo_line_to(cr, 450, 170);
    setSource(cr, rgb(0xffcc80));
    cairo_stroke(cr);
    polygon(cr, {{440, 110}, {460, 20}, {500, 100}});
    ellipse(cr, 280, 330, 190, 110);
    fillHex(cr, 0xffcc80);
    tiltedEllipse(cr, 500, 160, 100, 62, 0.45);
    fillHex(cr, 0xffcc80);
    circle(cr, 565, 205, 44);
    fillHex(cr, 0xffe0b2);
    for (int i = 0; i < 3; ++i) {
        // The mane comes after neck and head so that it lies over them. Its three tufts step 25
        // left and 75 down, following the slope of the neck.
        tiltedEllipse(cr, 420 - i * 25, 110 + i * 75, 38, 60, 0.5);
    }
    fillHex(cr, 0xba68c8);
    for (double x : {120.0, 320.0}) roundedRect(cr, x, 380, 60, 140, 22);
    fillHex(cr, 0xffcc80);
    // One size fits both pairs: 62 wide from x - 2 covers the far legs, which are 56 wide, and the
    // near ones, which are 60. The hooves end at y = 530, below the legs' ends at 510 and 520.
    for (double x : {120.0, 170.0, 320.0, 370.0}) roundedRect(cr, x - 2, 490, 62, 40, 12);
    fillHex(cr, 0x8d6e63);
    circle(cr, 505, 140, 16);
    fillHex(cr, 0x263238);
    smile(cr, 555, 200, 30, 14, 0x263238);
}

// An elephant from the side: a big ear, a curly trunk, four sturdy legs.
void elephant(cairo_t* cr) {
    for (double x : {150.0, 360.0}) roundedRect(cr, x, 380, 72, 140, 24);
    fillHex(cr, 0x90a4ae);
    cairo_set_line_width(cr, 16);
    cairo_move_to(cr, 85, 330);
    cairo_line_to(cr, 40, 400);
    setSource(cr, rgb(0x263238));
    cairo_stroke(cr);
    cairo_set_line_width(cr, 64);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The trunk starts inside the head circle, and head, body and trunk share one grey, so no seam
    // shows where they meet.
    cairo_move_to(cr, 510, 290);
    cairo_curve_to(cr, 560, 360, 540, 440, 570, 480);
    setSource(cr, rgb(0xb0bec5));
    cairo_stroke(cr);
    ellipse(cr, 270, 340, 190, 135);
    circle(cr, 440, 240, 115);
    fillHex(cr, 0xb0bec5);
    // The ear goes over both head and body. Its lighter grey is what separates it from them.
    ellipse(cr, 360, 250, 85, 115);
    fillHex(cr, 0xcfd8dc);
    ellipse(cr, 360, 255, 50, 75);
    fillHex(cr, 0xf8bbd0);
    for (double x : {110.0, 310.0}) roundedRect(cr, x, 400, 76, 130, 24);
    fillHex(cr, 0xb0bec5);
    circle(cr, 480, 215, 17);
    fillHex(cr, 0x263238);
    smile(cr, 470, 250, 40, 14, 0x263238);
}

// A giraffe: the long neck uses the tall box above the design square.
void giraffe(cairo_t* cr) {
    for (double x : {200.0, 370.0}) roundedRect(cr, x, 360, 50, 170, 20);
    fillHex(cr, 0xffb300);
    cairo_set_line_width(cr, 90);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The neck runs from inside the body to y = -20, inside the head, which is centred at -50.
    cairo_move_to(cr, 390, 300);
    cairo_line_to(cr, 440, -20);
    setSource(cr, rgb(0xffd54f));
    cairo_stroke(cr);
    ellipse(cr, 290, 320, 170, 90);
    fillHex(cr, 0xffd54f);
    for (double x : {150.0, 320.0}) roundedRect(cr, x, 370, 54, 160, 20);
    fillHex(cr, 0xffd54f);
    // Big patches on the body and the neck, clipped so none pokes out.
    cairo_save(cr);
    ellipse(cr, 290, 320, 170, 90);
    cairo_clip(cr);
    const double patches[4][2] = {{200, 300}, {300, 350}, {380, 290}, {260, 250}};
    // The clip matters for the patch at (260, 250): its top would be at 216, while the body there
    // only begins at about 231.
    for (const auto& p : patches) circle(cr, p[0], p[1], 34);
    fillHex(cr, 0xef8a2a);
    cairo_restore(cr);
    // These need no clip: they follow the slope of the neck to within 3 units, and a radius of 26
    // fits inside its half width of 45.
    for (int i = 0; i < 3; ++i) circle(cr, 405 + i * 12, 220 - i * 95, 26);
    fillHex(cr, 0xef8a2a);
    for (double x : {430.0, 490.0}) {
        // The horns go down to y = -60 and the head starts at -105, so the head, filled next,
        // hides where they are attached.
        roundedRect(cr, x - 17, -130, 34, 70, 12);
        fillHex(cr, 0xffb300);
        circle(cr, x, -130, 28);
        fillHex(cr, 0x8d6e63);
    }
    ellipse(cr, 480, -50, 90, 55);
    fillHex(cr, 0xffd54f);
    ellipse(cr, 540, -30, 50, 36);
    fillHex(cr, 0xffe0b2);
    circle(cr, 470, -65, 15);
    fillHex(cr, 0x263238);
    smile(cr, 535, -40, 28, 14, 0x263238);
}

// A fox sitting up: big ears, a white muzzle and chest, a bushy tail.
void fox(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 460, 400);
    cairo_rotate(cr, 0.5);
    ellipse(cr, 0, 0, 70, 140);
    fillHex(cr, 0xff7043);
    // The white tip shares the tail's transform, so it stays at the upper end whatever the angle.
    // It reaches 145 from the centre, 5 past the end of the tail.
    ellipse(cr, 0, -95, 45, 50);
    fillHex(cr, 0xfff3e0);
    cairo_restore(cr);
    ellipse(cr, 300, 410, 140, 120);
    fillHex(cr, 0xff8a65);
    ellipse(cr, 300, 400, 70, 90);
    fillHex(cr, 0xfff3e0);
    for (double x : {230.0, 370.0}) ellipse(cr, x, 515, 55, 30);
    fillHex(cr, 0x6d4c41);
    for (int side = -1; side <= 1; side += 2) {
        polygon(cr, {{300 + side * 40, 160}, {300 + side * 150, 30}, {300 + side * 150, 200}});
        fillHex(cr, 0xff7043);
        polygon(cr, {{300 + side * 90, 150}, {300 + side * 140, 80}, {300 + side * 140, 170}});
        fillHex(cr, 0xffccbc);
    }
    ellipse(cr, 300, 230, 160, 110);
    fillHex(cr, 0xff7043);
    cairo_move_to(cr, 160, 250);
    // The upper edge comes to y = 240 at the middle and the chin to 345. The head ends at 340, so
    // the white reaches slightly below it.
    cairo_curve_to(cr, 220, 240, 270, 260, 300, 240);
    cairo_curve_to(cr, 330, 260, 380, 240, 440, 250);
    cairo_curve_to(cr, 400, 330, 340, 345, 300, 345);
    cairo_curve_to(cr, 260, 345, 200, 330, 160, 250);
    cairo_close_path(cr);
    fillHex(cr, 0xfff3e0);
    eyes(cr, 245, 355, 210, 34);
    nose(cr, 300, 270, 24, 17);
    smile(cr, 300, 285, 30, 14, 0x3e2723);
}

// A seahorse: a round head with a long snout, a plump belly, a curled tail.
void seahorse(cairo_t* cr) {
    ellipse(cr, 395, 280, 45, 80);
    fillHex(cr, 0xffe082);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setSource(cr, rgb(0xffb74d));
    // The tail winds round an opening wide enough to colour.
    cairo_set_line_width(cr, 56);
    cairo_move_to(cr, 300, 370);
    cairo_curve_to(cr, 200, 450, 250, 560, 350, 545);
    cairo_curve_to(cr, 450, 530, 450, 410, 370, 420);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 130);
    // The body stroke ends at (300, 370), where the tail began, in the same colour. The narrower
    // tail therefore grows out of it without a seam.
    cairo_move_to(cr, 330, 170);
    cairo_curve_to(cr, 250, 240, 260, 320, 300, 370);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        // The spikes are 70 wide but only 50 apart, so their bases overlap. The head starts at y =
        // 45 and, being filled later, hides those bases at 75.
        polygon(cr, {{265 + i * 50, 75}, {300 + i * 50, -15}, {335 + i * 50, 75}});
    }
    fillHex(cr, 0xff8a65);
    ellipse(cr, 340, 120, 95, 75);
    fillHex(cr, 0xffb74d);
    cairo_save(cr);
    cairo_translate(cr, 450, 165);
    cairo_rotate(cr, 0.45);
    // The snout is laid round the origin, so it turns about its own middle at (450, 165).
    // Restoring before the fill is fine because the path keeps the place it was given.
    roundedRect(cr, -60, -26, 120, 52, 24);
    cairo_restore(cr);
    fillHex(cr, 0xffb74d);
    ellipse(cr, 262, 285, 45, 85);
    fillHex(cr, 0xffe0b2);
    sideEye(cr, 360, 105, 38);
}

// A smiling crocodile: a long snout, bumps for eyes, a ridged back.
void crocodile(cairo_t* cr) {
    for (double x : {150.0, 360.0}) roundedRect(cr, x, 390, 60, 110, 24);
    fillHex(cr, 0x558b2f);
    for (int i = 0; i < 5; ++i) {
        const double x = 110 + i * 70;
        // Each ridge is 80 wide at the base and the next begins 70 further on, so they join into
        // one row. The tips alternate between y = 200 and 220, and the body covers the lower ends.
        polygon(cr, {{x - 5, 310}, {x + 35, 200 + (i % 2) * 20}, {x + 75, 310}});
    }
    fillHex(cr, 0xaed581);
    // Body and tail in one piece, tapering to the left.
    cairo_move_to(cr, 0, 330);
    // The tail end on the left is 20 high, from y = 330 to 350. The outline widens to 140 at x =
    // 330, where the snout is painted over its right end.
    cairo_curve_to(cr, 100, 300, 200, 270, 330, 280);
    cairo_line_to(cr, 330, 420);
    cairo_curve_to(cr, 200, 430, 100, 400, 0, 350);
    cairo_close_path(cr);
    ellipse(cr, 260, 350, 160, 75);
    fillHex(cr, 0x7cb342);
    for (double x : {420.0, 500.0}) circle(cr, x, 230, 45);
    roundedRect(cr, 330, 250, 270, 90, 40);
    fillHex(cr, 0x7cb342);
    // The lower jaw starts at y = 330, 10 above the bottom of the upper one, and is painted over
    // it, so no gap shows between the two.
    roundedRect(cr, 330, 330, 260, 70, 30);
    fillHex(cr, 0x9ccc65);
    for (double x : {110.0, 320.0}) roundedRect(cr, x, 400, 64, 115, 24);
    fillHex(cr, 0x7cb342);
    // The pupils use the same x positions as the raised circles above, 420 and 500, and must move
    // with them.
    for (double x : {420.0, 500.0}) circle(cr, x, 225, 16);
    fillHex(cr, 0x263238);
    smile(cr, 470, 260, 100, 14, 0x263238);
}

}  // namespace

// A new animal needs both its function and a row here, as the functions can't be reached from
// other files by name. Helpers such as faceScale stay out of the table: it has the same signature
// as an animal but paints nothing.
void addAnimalMotifs(MotifTable& table) {
    table["@crab"] = crab;
    table["@octopus"] = octopus;
    table["@fish"] = fish;
    table["@whale"] = whale;
    table["@turtle"] = turtle;
    table["@bunny"] = bunny;
    table["@tiger"] = tiger;
    table["@raccoon"] = raccoon;
    table["@frog"] = frog;
    table["@butterfly"] = butterfly;
    table["@bee"] = bee;
    table["@caterpillar"] = caterpillar;
    table["@spider"] = spider;
    table["@duck"] = duck;
    table["@kitten"] = kitten;
    table["@mouse"] = mouse;
    table["@hen"] = hen;
    table["@longneck"] = longneck;
    table["@rex"] = rex;
    table["@snail"] = snail;
    table["@dragonfly"] = dragonfly;
    table["@starfish"] = starfish;
    table["@jellyfish"] = jellyfish;
    table["@shell"] = shell;
    table["@stegosaurus"] = stegosaurus;
    table["@hatchling"] = hatchling;
    table["@pony"] = pony;
    table["@elephant"] = elephant;
    table["@giraffe"] = giraffe;
    table["@fox"] = fox;
    table["@seahorse"] = seahorse;
    table["@crocodile"] = crocodile;
}

}  // namespace contentgen
