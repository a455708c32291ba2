// Drawn toys, plants and party things, in the 600 x 600 design square.
#include "content/src/pages/DrawnMotifSets.h"

#include <cmath>

#include "content/src/core/Draw.h"
#include "content/src/pages/MotifShapes.h"

namespace contentgen {
namespace {

// Draws toys, plants, food and party things as flat coloured shapes, each painted over the ones
// before it, so the order of the calls decides what hides what. Shapes gathered before one fillHex
// share its colour; lines are stroked with setSource and cairo_stroke instead. addThingMotifs
// enters the functions in the table under their "@" names, and drawMotif calls them from there.
// Many of them leave line width and caps changed, relying on the save and restore that drawMotif
// puts round each call.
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
        // The sign of side mirrors the loop about x = 300: both start at the knot, and they end at
        // x = 170 and x = 430.
        cairo_curve_to(cr, 300 + side * 60, 40, 300 + side * 190, 60, 300 + side * 130, 165);
        cairo_close_path(cr);
        fillHex(cr, 0xef5350);
    }
    circle(cr, 300, 160, 36);
    fillHex(cr, 0xe53935);
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and i / 2 the row, giving stars at x = 160 and 460, y = 310 and
        // 440, on both sides of the ribbon.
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
    // Starts a fresh subpath so that the arc is not joined by a line to an earlier point.
    cairo_new_sub_path(cr);
    // Angles grow from the x axis towards the y axis, which points down, so this arc runs along
    // the underside. The second arc returns at radius 30, and closing the path leaves a curved
    // band 30 thick as the mouth.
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
    // Same red as the rectangle and just as wide (2 x 190 = 380), centred on its bottom edge, so
    // only the lower half shows and rounds the drum off.
    ellipse(cr, 300, 450, 190, 60);
    fillHex(cr, 0xef5350);
    // A band with big studs.
    cairo_rectangle(cr, 110, 280, 380, 90);
    fillHex(cr, 0xfff176);
    for (int i = 0; i < 4; ++i) {
        // Stud centres fall at 160, 253, 346 and 439, which keeps all four inside the band from
        // 110 to 490.
        circle(cr, 160 + i * 93, 325, 30);
        fillHex(cr, 0x42a5f5);
    }
    // The skin comes after the body and covers its straight top edge.
    ellipse(cr, 300, 200, 190, 60);
    fillHex(cr, 0xfff3c4);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, 300 + side * 90, 120);
        // Radians, about 29 degrees. The sign makes the two sticks lean outwards from each other.
        cairo_rotate(cr, side * 0.5);
        roundedRect(cr, -20, -110, 40, 170, 20);
        // Cairo keeps path points already transformed, so the stick stays tilted although the
        // rotation is undone before the fill.
        cairo_restore(cr);
        fillHex(cr, 0x8d6e63);
        // Placed without the rotation, so it has to be matched to the stick by hand: the right
        // stick's far end lands near (443, 24) and its head sits at (450, 30). Changing the angle
        // or the length means moving the head too.
        circle(cr, 300 + side * 150, 30, 36);
        fillHex(cr, 0xffb74d);
    }
}

void kite(cairo_t* cr) {
    const double cx = 300, top = 20, mid = 220, bottom = 470, half = 190;
    const uint32_t colours[4] = {0xff7043, 0xffd54f, 0x4fc3f7, 0x81c784};
    // Four triangles that share the centre (300, 220), listed as top left, top right, bottom left
    // and bottom right. The colours follow the same order.
    const double pts[4][3][2] = {{{cx, top}, {cx - half, mid}, {cx, mid}},
                                 {{cx, top}, {cx + half, mid}, {cx, mid}},
                                 {{cx - half, mid}, {cx, bottom}, {cx, mid}},
                                 {{cx + half, mid}, {cx, bottom}, {cx, mid}}};
    for (int i = 0; i < 4; ++i) {
        polygon(cr, {{pts[i][0][0], pts[i][0][1]}, {pts[i][1][0], pts[i][1][1]}, {pts[i][2][0], pts[i][2][1]}});
        fillHex(cr, colours[i]);
    }
    // A tail of bows.
    for (int i = 0; i < 2; ++i) {
        // The bows centre on (390, 460) and (540, 480), each made of two triangles whose tips meet
        // at that point.
        const double x = cx + 90 + i * 150, y = bottom - 10 + i * 20;
        polygon(cr, {{x, y}, {x - 65, y - 45}, {x - 65, y + 45}});
        polygon(cr, {{x, y}, {x + 65, y - 45}, {x + 65, y + 45}});
        fillHex(cr, colours[i % 4]);
    }
}

void blocks(cairo_t* cr) {
    // x and y mark the upper left of the block's bounds, top face included; the front starts 40
    // lower and is 210 x 200. The third block's front therefore ends at 60 + 40 + 200 = 300, just
    // where the two lower blocks begin.
    const struct {
        double x, y;
        uint32_t face, top, mark;
        int shape;
    } block[3] = {{70, 300, 0x42a5f5, 0x90caf9, 0xffeb3b, 0},
                  {320, 300, 0xef5350, 0xef9a9a, 0xffffff, 1},
                  {195, 60, 0x66bb6a, 0xa5d6a7, 0xffca28, 2}};
    for (const auto& b : block) {
        // The top face leans back, the front is a square.
        polygon(cr, {{b.x, b.y + 40}, {b.x + 40, b.y}, {b.x + 250, b.y}, {b.x + 210, b.y + 40}});
        fillHex(cr, b.top);
        roundedRect(cr, b.x, b.y + 40, 210, 200, 18);
        fillHex(cr, b.face);
        // The middle of the front face: half of 210 across, and 40 + 100 down.
        const double cx = b.x + 105, cy = b.y + 140;
        // shape selects the mark: 0 a star, 1 a heart, any other value a circle.
        if (b.shape == 0) star(cr, cx, cy, 70, 32, 5);
        else if (b.shape == 1) heart(cr, cx, cy, 120);
        else circle(cr, cx, cy, 62);
        fillHex(cr, b.mark);
    }
}

// A sunflower with a smiling face, on a stem with two leaves.
void sunflower(cairo_t* cr) {
    // The stem goes first, so that the flower covers its upper end: the disc reaches down to 315
    // and the stem starts at 300.
    cairo_rectangle(cr, 282, 300, 36, 260);
    fillHex(cr, 0x388e3c);
    for (int side = -1; side <= 1; side += 2) {
        tiltedEllipse(cr, 300 + side * 75, 440, 80, 34, side * -0.6);
        fillHex(cr, 0x66bb6a);
    }
    for (int i = 0; i < 12; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 300, 220);
        // Each petal is drawn straight up from the flower's centre and turned by 30 degrees times
        // i. It spans 55 to 205 from the centre, so the disc of radius 95, painted later, hides
        // the inner ends.
        cairo_rotate(cr, i * M_PI / 6);
        ellipse(cr, 0, -130, 42, 75);
        cairo_restore(cr);
        // The colours alternate all the way round because twelve is even; an odd count would put
        // two equal petals side by side.
        fillHex(cr, i % 2 ? 0xffca28 : 0xffe04d);
    }
    circle(cr, 300, 220, 95);
    fillHex(cr, 0xa1887f);
    for (double x : {265.0, 335.0}) ellipse(cr, x, 200, 14, 20);
    fillHex(cr, 0x3e2723);
    smile(cr, 300, 232, 45, 16, 0x3e2723);
}

// A cupcake: a striped paper case, a swirl of icing, a cherry on top.
void cupcake(cairo_t* cr) {
    for (int i = 0; i < 4; ++i) {
        // Each strip is 85 wide at the top and 65 at the bottom, and starts where the last one
        // ended. Strip 1 runs from 215 to 300 above and from 235 to 300 below, so the case tapers
        // without gaps.
        const double x0 = 130 + i * 85, x1 = x0 + 85;
        const double b0 = 170 + i * 65, b1 = b0 + 65;
        polygon(cr, {{x0, 330}, {x1, 330}, {b1, 520}, {b0, 520}});
        fillHex(cr, i % 2 ? 0xf8bbd0 : 0xf06292);
    }
    // Three tiers of icing, each narrower, and the cherry.
    ellipse(cr, 300, 310, 205, 58);
    fillHex(cr, 0xffffff);
    ellipse(cr, 300, 245, 150, 52);
    fillHex(cr, 0xffe0b2);
    ellipse(cr, 300, 188, 95, 45);
    fillHex(cr, 0xffcc80);
    circle(cr, 300, 128, 44);
    fillHex(cr, 0xe53935);
    cairo_set_line_width(cr, 14);
    // The stalk starts just inside the cherry, whose top is at 84, so no gap shows between them.
    cairo_move_to(cr, 305, 88);
    cairo_curve_to(cr, 310, 58, 330, 43, 360, 38);
    setSource(cr, rgb(0x3e2723));
    cairo_stroke(cr);
}

// A holly wreath: a ring of leaves in two greens, berries and a big bow.
void wreath(cairo_t* cr) {
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        // Leaf centres lie on a circle of radius 180. The extra quarter turn lays the long side
        // along the ring: at i = 3 the centre is (300, 460) and the leaf lies flat.
        tiltedEllipse(cr, 300 + std::cos(a) * 180, 280 + std::sin(a) * 180, 95, 60, a + M_PI / 2);
        fillHex(cr, i % 2 ? 0x66bb6a : 0x388e3c);
    }
    // The opening is a painted disc, not a hole, so the page does not show through. The leaves
    // reach in to 180 - 60 = 120, and the radius of 125 trims them to a clean circle.
    circle(cr, 300, 280, 125);
    fillHex(cr, 0xfff7e0);
    for (int i = 0; i < 3; ++i) {
        // The middle berry hangs 20 lower than its neighbours.
        circle(cr, 235 + i * 65, 95 + (i % 2) * 20, 28);
        fillHex(cr, 0xe53935);
    }
    for (int side = -1; side <= 1; side += 2) {
        polygon(cr, {{300, 470}, {300 + side * 120, 400}, {300 + side * 120, 540}});
        fillHex(cr, 0xef5350);
    }
    // Covers the point where the two halves of the bow meet.
    circle(cr, 300, 470, 38);
    fillHex(cr, 0xc62828);
}

// A snowman with a hat, a scarf, a carrot nose and twig arms.
void snowman(cairo_t* cr) {
    cairo_set_line_width(cr, 30);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The arms go first so that the body hides their inner ends: (180, 340) is about 134 from the
    // body's centre, within its radius of 150. The second move starts a separate line, so one
    // stroke paints both.
    cairo_move_to(cr, 180, 340);
    cairo_line_to(cr, 60, 250);
    cairo_move_to(cr, 420, 340);
    cairo_line_to(cr, 540, 250);
    setSource(cr, rgb(0x8d6e63));
    cairo_stroke(cr);
    circle(cr, 300, 400, 150);
    fillHex(cr, 0xffffff);
    circle(cr, 300, 190, 105);
    fillHex(cr, 0xffffff);
    // The scarf spans 270 to 325 and covers the place where the head and body circles overlap.
    roundedRect(cr, 170, 270, 260, 55, 26);
    fillHex(cr, 0xe53935);
    roundedRect(cr, 330, 290, 55, 130, 20);
    fillHex(cr, 0xc62828);
    roundedRect(cr, 175, 95, 250, 36, 12);
    // Brim and crown overlap between 95 and 110 in one path. That fills solid under the winding
    // rule, whereas an even-odd fill would cut the overlap out.
    roundedRect(cr, 215, 0, 170, 110, 12);
    fillHex(cr, 0x455a64);
    for (double x : {260.0, 340.0}) circle(cr, x, 170, 14);
    for (int i = 0; i < 3; ++i) circle(cr, 300, 370 + i * 55, 16);
    fillHex(cr, 0x263238);
    // Painted after the head, because the tip at x = 420 reaches past the head's edge at 405.
    polygon(cr, {{290, 185}, {420, 212}, {290, 238}});
    fillHex(cr, 0xff9800);
}

// A pumpkin lantern with a friendly face.
void pumpkin(cairo_t* cr) {
    roundedRect(cr, 275, 60, 50, 90, 14);
    fillHex(cr, 0x6d8b3a);
    for (int i = 0; i < 3; ++i) {
        const double x = 160 + i * 140;
        // The ribs centre on 160, 300 and 440 and are painted from left to right, so each covers
        // part of the one before.
        ellipse(cr, x, 330, i == 1 ? 130 : 150, 190);
        fillHex(cr, i == 1 ? 0xffa726 : 0xfb8c00);
    }
    for (int side = -1; side <= 1; side += 2) {
        polygon(cr, {{300 + side * 120, 230}, {300 + side * 60, 310}, {300 + side * 180, 310}});
    }
    fillHex(cr, 0xffeb3b);
    cairo_move_to(cr, 150, 380);
    // The lower lip bends further than the upper one, which leaves a crescent: at x = 300 it runs
    // from about 402 to 455.
    cairo_curve_to(cr, 220, 480, 380, 480, 450, 380);
    cairo_curve_to(cr, 380, 410, 220, 410, 150, 380);
    cairo_close_path(cr);
    fillHex(cr, 0xffeb3b);
}

// A toy robot: a square head with an antenna, a body with a heart, arms and legs.
void robot(cairo_t* cr) {
    cairo_set_line_width(cr, 12);
    cairo_move_to(cr, 300, 70);
    cairo_line_to(cr, 300, 20);
    setSource(cr, rgb(0x263238));
    cairo_stroke(cr);
    circle(cr, 300, 15, 26);
    fillHex(cr, 0xef5350);
    for (int side = -1; side <= 1; side += 2) {
        // Half the width is taken off so that the arm centres on 100 or 500. The legs below work
        // the same way, and their tops at 440 are tucked under the body, which is painted later
        // and ends at 460.
        roundedRect(cr, 300 + side * 200 - 35, 250, 70, 170, 30);
        fillHex(cr, 0x90a4ae);
        roundedRect(cr, 300 + side * 90 - 45, 440, 90, 90, 16);
        fillHex(cr, 0x78909c);
    }
    roundedRect(cr, 170, 70, 260, 170, 30);
    fillHex(cr, 0x4fc3f7);
    eyes(cr, 240, 360, 140, 40);
    roundedRect(cr, 235, 190, 130, 34, 14);
    fillHex(cr, 0xffffff);
    roundedRect(cr, 150, 240, 300, 220, 26);
    fillHex(cr, 0xb0bec5);
    heart(cr, 300, 330, 110);
    fillHex(cr, 0xef5350);
    for (int i = 0; i < 3; ++i) circle(cr, 220 + i * 80, 415, 22);
    fillHex(cr, 0xffca28);
}

// A xylophone: six rainbow bars side by side, and a beater leaning on it.
void xylophone(cairo_t* cr) {
    const uint32_t colours[6] = {0xef5350, 0xffa726, 0xffee58, 0x66bb6a, 0x42a5f5, 0xab47bc};
    for (int i = 0; i < 6; ++i) {
        // Heights fall from 320 to 160 in steps of 32, and each bar is centred on y = 350. The x
        // step equals the bar width, so the bars touch, from 20 to 452.
        const double h = 320 - i * 32, x = 20 + i * 72;
        roundedRect(cr, x, 350 - h / 2, 72, h, 12);
        fillHex(cr, colours[i]);
    }
    cairo_set_line_width(cr, 32);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 560, 520);
    cairo_line_to(cr, 500, 200);
    setSource(cr, rgb(0xd7ccc8));
    cairo_stroke(cr);
    // Covers the upper end of the stick at (500, 200).
    circle(cr, 495, 175, 44);
    fillHex(cr, 0xf06292);
}

// A spinning top: a round body in three bands, a handle, a point.
void spinningTop(cairo_t* cr) {
    roundedRect(cr, 270, 30, 60, 120, 20);
    fillHex(cr, 0xef5350);
    polygon(cr, {{300, 530}, {250, 430}, {350, 430}});
    fillHex(cr, 0x8d6e63);
    // The outline is needed twice, once to fill and once as a clip, so it is kept in one place to
    // make both match exactly.
    auto body = [&] {
        cairo_move_to(cr, 300, 130);
        cairo_curve_to(cr, 520, 140, 600, 280, 300, 460);
        cairo_curve_to(cr, 0, 280, 80, 140, 300, 130);
        cairo_close_path(cr);
    };
    body();
    fillHex(cr, 0xffca28);
    cairo_save(cr);
    body();
    // The bands are plain rectangles wider than the top, and the clip cuts them to its curved
    // sides. The restore lifts the clip again. Between 310 and 370 the yellow body stays visible.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 230, 600, 80);
    fillHex(cr, 0x42a5f5);
    cairo_rectangle(cr, 0, 370, 600, 100);
    fillHex(cr, 0x66bb6a);
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i) star(cr, 190 + i * 110, 270, 34, 15, 5);
    fillHex(cr, 0xffffff);
}

// A carrot with a bunch of leaves and two friendly stripes.
void carrot(cairo_t* cr) {
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 300, 150);
        // The leaves fan out by -0.5, 0 and 0.5 radians about (300, 150). Each reaches 15 past
        // that point, where the root painted later covers it.
        cairo_rotate(cr, (i - 1) * 0.5);
        ellipse(cr, 0, -70, 42, 85);
        cairo_restore(cr);
        fillHex(cr, i == 1 ? 0x43a047 : 0x66bb6a);
    }
    auto root = [&] {
        cairo_move_to(cr, 170, 160);
        cairo_curve_to(cr, 200, 120, 400, 120, 430, 160);
        cairo_curve_to(cr, 440, 260, 340, 440, 300, 540);
        cairo_curve_to(cr, 260, 440, 160, 260, 170, 160);
        cairo_close_path(cr);
    };
    root();
    fillHex(cr, 0xff9800);
    cairo_save(cr);
    root();
    // Trims both stripes to the root's outline, just as the bands are trimmed in spinningTop.
    cairo_clip(cr);
    cairo_rectangle(cr, 100, 250, 400, 40);
    cairo_rectangle(cr, 100, 360, 400, 40);
    fillHex(cr, 0xffb74d);
    cairo_restore(cr);
}

// A head of broccoli: a bumpy green crown on a pale stalk.
void broccoli(cairo_t* cr) {
    // The stalk comes first, so the crown's lumps cover its top edge.
    polygon(cr, {{230, 300}, {370, 300}, {350, 520}, {250, 520}});
    fillHex(cr, 0xc5e1a5);
    // Centre x, centre y and radius, painted in this order; the last lump covers the join with the
    // stalk.
    const double bumps[6][3] = {{170, 250, 95}, {300, 200, 110}, {430, 250, 95},
                                {230, 130, 85}, {370, 130, 85}, {300, 300, 80}};
    for (int i = 0; i < 6; ++i) {
        circle(cr, bumps[i][0], bumps[i][1], bumps[i][2]);
        fillHex(cr, i % 2 ? 0x43a047 : 0x66bb6a);
    }
}

// A party crown with five points and a jewel on the band.
void crown(cairo_t* cr) {
    cairo_move_to(cr, 60, 450);
    cairo_line_to(cr, 60, 170);
    for (int i = 0; i < 4; ++i) {
        const double x = 60 + i * 120;
        // Each turn goes down to a notch and up to the next point. For i = 0 that is (120, 300),
        // then (180, 170), so the points end up at 60, 180, 300, 420 and 540.
        cairo_line_to(cr, x + 60, 300);
        cairo_line_to(cr, x + 120, 170);
    }
    cairo_line_to(cr, 540, 450);
    cairo_close_path(cr);
    fillHex(cr, 0xffd54f);
    // Uses the same spacing of 120 as the points, so a ball sits on each tip. Change both loops
    // together.
    for (int i = 0; i < 5; ++i) circle(cr, 60 + i * 120, 160, 32);
    fillHex(cr, 0xef5350);
    roundedRect(cr, 40, 380, 520, 100, 20);
    fillHex(cr, 0xffb300);
    for (int i = 0; i < 3; ++i) {
        if (i == 1) star(cr, 300, 430, 48, 22, 5);
        else circle(cr, 160 + i * 140, 430, 30);
    }
    fillHex(cr, 0x42a5f5);
}

// An aubergine: a glossy purple body under a green cap.
void aubergine(cairo_t* cr) {
    cairo_save(cr);
    // Everything up to the restore is drawn upright about the origin, and this frame leans it to
    // the left as one piece.
    cairo_translate(cr, 300, 330);
    cairo_rotate(cr, -0.5);
    cairo_move_to(cr, 0, -200);
    cairo_curve_to(cr, 120, -200, 170, 80, 130, 170);
    cairo_curve_to(cr, 90, 260, -90, 260, -130, 170);
    cairo_curve_to(cr, -170, 80, -120, -200, 0, -200);
    cairo_close_path(cr);
    fillHex(cr, 0x7e57c2);
    ellipse(cr, -60, 60, 30, 80);
    fillHex(cr, 0x9575cd);
    cairo_move_to(cr, -110, -150);
    for (int i = 0; i < 4; ++i) {
        // The teeth of the cap point down at -80, -25, 30 and 85, each rising to -150 before the
        // next. The curve after the loop closes the cap over the top.
        cairo_line_to(cr, -80 + i * 55, -90);
        cairo_line_to(cr, -55 + i * 55, -150);
    }
    cairo_line_to(cr, 110, -150);
    cairo_curve_to(cr, 60, -230, -60, -230, -110, -150);
    cairo_close_path(cr);
    fillHex(cr, 0x66bb6a);
    roundedRect(cr, -22, -290, 44, 90, 16);
    fillHex(cr, 0x43a047);
    cairo_restore(cr);
}

// A ring doughnut with wavy pink icing and round sprinkles.
void doughnut(cairo_t* cr) {
    // With even-odd filling, the inner circle is cut out of the outer one, so the page shows
    // through the hole. The icing relies on the same rule.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    circle(cr, 300, 300, 240);
    circle(cr, 300, 300, 80);
    fillHex(cr, 0xd7a86e);
    // Fourteen points with nearly equal radii, 215 and 190, read as a wavy edge rather than a
    // star.
    star(cr, 300, 300, 215, 190, 14);
    circle(cr, 300, 300, 105);
    fillHex(cr, 0xf48fb1);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    const uint32_t colours[3] = {0xfff176, 0x81d4fa, 0xffffff};
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3 + 0.3;
        // Sprinkles reach from 129 to 181 from the centre, which keeps them on the icing between
        // 105 and 190.
        circle(cr, 300 + std::cos(a) * 155, 300 + std::sin(a) * 155, 26);
        fillHex(cr, colours[i % 3]);
    }
}

// A gingerbread figure with white icing buttons and a smile.
void gingerbread(cairo_t* cr) {
    // Arms and legs are thick strokes with round ends. The caps add half the width, so the arms
    // reach from about 72 to 528.
    cairo_set_line_width(cr, 95);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 120, 220);
    cairo_line_to(cr, 480, 220);
    cairo_move_to(cr, 250, 330);
    cairo_line_to(cr, 190, 490);
    cairo_move_to(cr, 350, 330);
    cairo_line_to(cr, 410, 490);
    setSource(cr, rgb(0xc68642));
    cairo_stroke(cr);
    // Uses the same brown as the limbs, so no seams show where they overlap.
    roundedRect(cr, 210, 170, 180, 220, 60);
    circle(cr, 300, 110, 95);
    fillHex(cr, 0xc68642);
    for (int i = 0; i < 3; ++i) circle(cr, 300, 220 + i * 70, 30);
    fillHex(cr, 0xffffff);
    for (double x : {265.0, 335.0}) circle(cr, x, 95, 15);
    fillHex(cr, 0x3e2723);
    smile(cr, 300, 115, 40, 14, 0x3e2723);
}

}  // namespace

// The key is the exact name that knownDrawnMotif and drawMotif look up, "@" included. Assigning to
// a key that is already there replaces its motif without warning, so names must differ across all
// the sets.
void addThingMotifs(MotifTable& table) {
    table["@present"] = present;
    table["@star"] = smilingStar;
    table["@drum"] = toyDrum;
    table["@kite"] = kite;
    table["@blocks"] = blocks;
    table["@sunflower"] = sunflower;
    table["@cupcake"] = cupcake;
    table["@wreath"] = wreath;
    table["@snowman"] = snowman;
    table["@pumpkin"] = pumpkin;
    table["@robot"] = robot;
    table["@xylophone"] = xylophone;
    table["@top"] = spinningTop;
    table["@carrot"] = carrot;
    table["@broccoli"] = broccoli;
    table["@crown"] = crown;
    table["@aubergine"] = aubergine;
    table["@doughnut"] = doughnut;
    table["@gingerbread"] = gingerbread;
}

}  // namespace contentgen
