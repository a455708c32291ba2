// Drawn vehicles, in the 600 x 600 design square: big wheels, few windows.
#include "content/src/pages/DrawnMotifSets.h"

#include <cmath>

#include "content/src/core/Draw.h"
#include "content/src/pages/MotifShapes.h"

namespace contentgen {
namespace {

// Draws vehicles as flat coloured shapes stacked from back to front, so later shapes hide the
// edges and joins of earlier ones. Each function gathers shapes in a path and paints them with
// fillHex, or strokes thick lines for frames and arms; wheel needs no fill after it. Wheels mostly
// come late, so that they lie over the bodywork. addVehicleMotifs enters the functions in the
// shared table, and drawMotif supplies the scaling and restores the drawing state afterwards.
void train(cairo_t* cr) {
    // Engine: cab, boiler, chimney, cow catcher, wheels.
    cairo_rectangle(cr, 330, 150, 200, 250);
    fillHex(cr, 0xe53935);
    roundedRect(cr, 360, 190, 140, 100, 14);
    fillHex(cr, 0xbfe6ff);
    cairo_rectangle(cr, 310, 120, 240, 50);
    fillHex(cr, 0x3949ab);
    // The boiler runs 20 under the cab's front edge at 330 and is painted over it, so no gap opens
    // between them.
    roundedRect(cr, 70, 250, 280, 150, 40);
    fillHex(cr, 0x43a047);
    cairo_rectangle(cr, 120, 160, 60, 100);
    fillHex(cr, 0x3a3a3a);
    roundedRect(cr, 100, 130, 100, 40, 10);
    fillHex(cr, 0xffb300);
    circle(cr, 250, 240, 34);
    fillHex(cr, 0xffd54f);
    polygon(cr, {{70, 330}, {20, 430}, {90, 430}});
    fillHex(cr, 0xffb300);
    cairo_rectangle(cr, 60, 400, 490, 40);
    fillHex(cr, 0x5d4037);
    wheel(cr, 150, 460, 58);
    wheel(cr, 290, 460, 58);
    // The back wheel is larger, so its centre is raised by 10; the wheels reach down to 518 and
    // 528.
    wheel(cr, 450, 450, 78);
    // A puff of smoke.
    cloud(cr, 40, 10, 200, 110);
    fillHex(cr, 0xeeeeee);
}

void truck(cairo_t* cr) {
    roundedRect(cr, 30, 130, 340, 250, 16);
    fillHex(cr, 0x1e88e5);
    polygon(cr, {{370, 200}, {500, 200}, {570, 290}, {570, 380}, {370, 380}});
    fillHex(cr, 0xffb300);
    polygon(cr, {{400, 225}, {490, 225}, {535, 290}, {400, 290}});
    fillHex(cr, 0xbfe6ff);
    roundedRect(cr, 540, 320, 40, 36, 8);
    fillHex(cr, 0xfff59d);
    // The centre of the cargo box: 30 + 340 / 2 across and 130 + 250 / 2 down.
    star(cr, 200, 255, 80, 38, 5);
    fillHex(cr, 0xffeb3b);
    wheel(cr, 130, 400, 62);
    wheel(cr, 460, 400, 62);
}

void boatWithSail(cairo_t* cr) {
    polygon(cr, {{290, 60}, {290, 380}, {80, 380}});
    fillHex(cr, 0xffffff);
    polygon(cr, {{320, 110}, {500, 380}, {320, 380}});
    fillHex(cr, 0xff7043);
    // The mast fills exactly the 30 left between the sails, from 290 to 320, and ends on the deck
    // at 400. Move a sail and the mast has to follow.
    cairo_rectangle(cr, 290, 40, 30, 360);
    fillHex(cr, 0x8d6e63);
    polygon(cr, {{40, 400}, {560, 400}, {480, 500}, {120, 500}});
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
    // The tail starts inside the body's ellipse and has the same yellow, so the two read as one
    // shape.
    polygon(cr, {{400, 250}, {580, 220}, {580, 280}, {420, 320}});
    fillHex(cr, 0xffca28);
    star(cr, 575, 250, 50, 24, 4);
    fillHex(cr, 0xef5350);
    cairo_new_sub_path(cr);
    // A quarter circle from the left round to the top; the line back to its centre makes it a
    // wedge-shaped window.
    cairo_arc(cr, 200, 270, 110, M_PI, 1.5 * M_PI);
    cairo_line_to(cr, 200, 270);
    cairo_close_path(cr);
    fillHex(cr, 0xbfe6ff);
    roundedRect(cr, 110, 430, 320, 30, 15);
    fillHex(cr, 0x616161);
    // The struts overlap both the body and the skid, which joins the two.
    cairo_rectangle(cr, 170, 390, 26, 50);
    cairo_rectangle(cr, 330, 390, 26, 50);
    fillHex(cr, 0x616161);
}

void plane(cairo_t* cr) {
    // The far wing, the tail fin, the body, the near wing, windows.
    polygon(cr, {{260, 250}, {330, 110}, {390, 110}, {360, 250}});
    fillHex(cr, 0x1e88e5);
    polygon(cr, {{70, 300}, {40, 150}, {110, 150}, {170, 280}});
    fillHex(cr, 0xffca28);
    // The body covers the lower ends of the far wing and the tail fin, while the near wing comes
    // later and lies on top of it.
    cairo_move_to(cr, 60, 260);
    cairo_curve_to(cr, 200, 230, 420, 210, 500, 250);
    cairo_curve_to(cr, 560, 280, 560, 350, 500, 370);
    cairo_curve_to(cr, 400, 400, 200, 380, 60, 330);
    cairo_close_path(cr);
    fillHex(cr, 0xef5350);
    polygon(cr, {{250, 330}, {370, 330}, {300, 480}, {220, 480}});
    fillHex(cr, 0x42a5f5);
    for (int i = 0; i < 3; ++i) {
        circle(cr, 250 + i * 70, 285, 24);
    }
    fillHex(cr, 0xbfe6ff);
    // The propeller starts at x = 545, which is where the nose curve reaches furthest right (a
    // quarter of 500 plus three quarters of 560).
    roundedRect(cr, 545, 230, 30, 160, 14);
    fillHex(cr, 0x8d6e63);
}

// A round little car with two windows and a smile of a bumper.
void car(cairo_t* cr) {
    // The roof is a dome closed by a flat line at 250. The body is painted later from 240 down and
    // hides that line.
    cairo_move_to(cr, 150, 250);
    cairo_curve_to(cr, 180, 120, 420, 120, 450, 250);
    cairo_close_path(cr);
    fillHex(cr, 0xffca28);
    // Both windows go into one path and share a fill. The 20 left between them shows the roof
    // colour as a pillar, and their lower edge at 245 disappears behind the body.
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
// A bicycle from the side: two big wheels, a bold frame, a saddle.
void bicycle(cairo_t* cr) {
    for (double x : {140.0, 460.0}) {
        circle(cr, x, 400, 120);
        fillHex(cr, 0x3a3a3a);
        // The smaller pale disc leaves a tyre 24 thick. It is painted, so the page does not show
        // through the wheel.
        circle(cr, x, 400, 96);
        fillHex(cr, 0xe3f2fd);
    }
    cairo_set_line_width(cr, 32);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Rear hub, pedals, seat post, head tube, front hub.
    polygon(cr, {{140, 400}, {290, 410}, {240, 230}});
    // The triangle above is not filled: it stays in the path and is stroked together with these
    // lines, so the whole frame gets one colour and width.
    cairo_move_to(cr, 240, 230);
    cairo_line_to(cr, 420, 230);
    cairo_line_to(cr, 290, 410);
    // Goes back to (420, 230) to start the fork, and again for the handlebar stem, since both
    // branch off the same point.
    cairo_move_to(cr, 420, 230);
    cairo_line_to(cr, 460, 400);
    cairo_move_to(cr, 420, 230);
    cairo_line_to(cr, 400, 150);
    setSource(cr, rgb(0xe53935));
    cairo_stroke(cr);
    roundedRect(cr, 350, 125, 110, 40, 20);
    fillHex(cr, 0x8d6e63);
    roundedRect(cr, 170, 190, 140, 44, 22);
    fillHex(cr, 0x8d6e63);
    circle(cr, 290, 410, 40);
    fillHex(cr, 0xffca28);
    // The hubs come last and cover the ends of the frame at both wheel centres.
    for (double x : {140.0, 460.0}) circle(cr, x, 400, 26);
    fillHex(cr, 0x9e9e9e);
}

// A farm tractor: a big back wheel, a small front one, a cab with a roof.
void tractor(cairo_t* cr) {
    // The pipe runs down to 310, so the bonnet painted next, from 290, hides its foot.
    cairo_rectangle(cr, 160, 190, 36, 120);
    fillHex(cr, 0x757575);
    roundedRect(cr, 70, 290, 300, 130, 20);
    fillHex(cr, 0xe53935);
    roundedRect(cr, 80, 315, 60, 70, 12);
    fillHex(cr, 0xfff59d);
    cairo_rectangle(cr, 320, 140, 200, 240);
    fillHex(cr, 0xd32f2f);
    roundedRect(cr, 350, 170, 140, 120, 14);
    fillHex(cr, 0xbfe6ff);
    roundedRect(cr, 300, 100, 250, 48, 18);
    fillHex(cr, 0xffca28);
    cairo_new_sub_path(cr);
    // From pi to 2 pi the arc passes over the top, giving a half disc. With radius 150 against the
    // wheel's 125, a mudguard 25 wide stays visible.
    cairo_arc(cr, 430, 400, 150, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fillHex(cr, 0xffca28);
    wheel(cr, 430, 400, 125);
    // Centres and radii are paired so that both wheels stand on the same ground: 400 + 125 and 450
    // + 75 are both 525.
    wheel(cr, 150, 450, 75);
}

// A digger on tracks, its arm raised with the bucket.
void digger(cairo_t* cr) {
    // The corner radius is half the height of 110, so the ends of the track are full half circles.
    roundedRect(cr, 40, 410, 400, 110, 55);
    fillHex(cr, 0x546e7a);
    for (int i = 0; i < 3; ++i) circle(cr, 115 + i * 125, 465, 38);
    fillHex(cr, 0xb0bec5);
    roundedRect(cr, 60, 290, 360, 120, 16);
    fillHex(cr, 0xffca28);
    roundedRect(cr, 220, 120, 180, 180, 16);
    fillHex(cr, 0xffb300);
    roundedRect(cr, 245, 145, 130, 100, 12);
    fillHex(cr, 0xbfe6ff);
    cairo_set_line_width(cr, 44);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The arm is one bent line, painted over the body and cab at its lower end. Its other end at
    // (545, 300) lies inside the bucket, which is drawn afterwards and covers it.
    cairo_move_to(cr, 400, 320);
    cairo_line_to(cr, 480, 120);
    cairo_line_to(cr, 545, 300);
    setSource(cr, rgb(0xffa000));
    cairo_stroke(cr);
    polygon(cr, {{490, 290}, {600, 290}, {580, 420}, {500, 380}});
    fillHex(cr, 0x78909c);
}

// A camper van: white on top, coloured below, three windows.
void van(cairo_t* cr) {
    roundedRect(cr, 30, 160, 540, 250, 50);
    fillHex(cr, 0x4fc3f7);
    cairo_save(cr);
    // The same outline is laid down again as a clip, so the white rectangle takes on the van's
    // rounded upper corners. Keep these numbers equal to those of the fill above.
    roundedRect(cr, 30, 160, 540, 250, 50);
    cairo_clip(cr);
    cairo_rectangle(cr, 30, 160, 540, 120);
    fillHex(cr, 0xffffff);
    cairo_restore(cr);
    roundedRect(cr, 70, 190, 120, 80, 14);
    roundedRect(cr, 220, 190, 120, 80, 14);
    fillHex(cr, 0xbfe6ff);
    polygon(cr, {{380, 190}, {480, 190}, {540, 270}, {380, 270}});
    fillHex(cr, 0xbfe6ff);
    roundedRect(cr, 530, 310, 40, 40, 12);
    fillHex(cr, 0xfff59d);
    roundedRect(cr, 20, 370, 560, 45, 20);
    fillHex(cr, 0x9e9e9e);
    wheel(cr, 150, 420, 68);
    wheel(cr, 450, 420, 68);
}

// A yellow submarine with a tower, a periscope and three portholes.
void submarine(cairo_t* cr) {
    cairo_set_line_width(cr, 30);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The periscope starts at 200, behind the tower that is painted next.
    cairo_move_to(cr, 330, 200);
    cairo_line_to(cr, 330, 80);
    cairo_line_to(cr, 400, 80);
    setSource(cr, rgb(0x9e9e9e));
    cairo_stroke(cr);
    roundedRect(cr, 220, 150, 170, 120, 30);
    fillHex(cr, 0xffb300);
    // The propeller at the back.
    ellipse(cr, 40, 280, 30, 75);
    fillHex(cr, 0xff7043);
    // The hull comes after the tower and the propeller, and hides the tower's foot and the
    // propeller's inner side.
    ellipse(cr, 300, 330, 250, 120);
    fillHex(cr, 0xffd54f);
    for (int i = 0; i < 3; ++i) {
        circle(cr, 180 + i * 120, 330, 42);
        fillHex(cr, 0xb3e5fc);
    }
}

// A fire engine: a long red body, a cab, a ladder on the roof, a blue light.
void fireEngine(cairo_t* cr) {
    roundedRect(cr, 430, 120, 60, 40, 14);
    fillHex(cr, 0x42a5f5);
    // The ladder: two rails and three rungs make big openings, not slivers.
    roundedRect(cr, 40, 150, 360, 70, 12);
    fillHex(cr, 0xcfd8dc);
    // The openings start at 70, 180 and 290 and are 80 wide, which leaves bars of 30 between them
    // and rails of 18 above and below. They are painted patches rather than real holes.
    for (int i = 0; i < 3; ++i) roundedRect(cr, 70 + i * 110, 168, 80, 34, 8);
    fillHex(cr, 0xffcdd2);
    roundedRect(cr, 20, 220, 400, 190, 16);
    fillHex(cr, 0xe53935);
    // The cab overlaps the body by 10, from 410 to 420, so no line of page shows between them.
    polygon(cr, {{410, 160}, {510, 160}, {580, 260}, {580, 410}, {410, 410}});
    fillHex(cr, 0xd32f2f);
    polygon(cr, {{440, 190}, {500, 190}, {550, 265}, {440, 265}});
    fillHex(cr, 0xbfe6ff);
    roundedRect(cr, 60, 260, 150, 100, 14);
    fillHex(cr, 0xffca28);
    roundedRect(cr, 250, 260, 130, 100, 14);
    fillHex(cr, 0xeceff1);
    roundedRect(cr, 545, 320, 40, 40, 12);
    fillHex(cr, 0xfff59d);
    wheel(cr, 120, 420, 62);
    wheel(cr, 300, 420, 62);
    wheel(cr, 490, 420, 62);
}

// A racing car, low and long, with a big wing at the back and a number.
void raceCar(cairo_t* cr) {
    // The upright and the wing overlap and share one fill, so they form a single piece.
    roundedRect(cr, 30, 200, 40, 160, 12);
    roundedRect(cr, 10, 180, 150, 50, 16);
    fillHex(cr, 0x1e88e5);
    cairo_move_to(cr, 40, 320);
    cairo_curve_to(cr, 60, 270, 200, 250, 300, 250);
    cairo_line_to(cr, 560, 330);
    cairo_curve_to(cr, 590, 340, 590, 400, 560, 410);
    cairo_line_to(cr, 40, 410);
    cairo_close_path(cr);
    fillHex(cr, 0x43a047);
    // Painted over the car body, so the circle stays whole where it dips below the body's top
    // edge.
    circle(cr, 300, 220, 62);
    fillHex(cr, 0xffca28);
    roundedRect(cr, 300, 195, 58, 40, 14);
    fillHex(cr, 0xbfe6ff);
    circle(cr, 300, 345, 44);
    fillHex(cr, 0xffffff);
    wheel(cr, 130, 420, 75);
    wheel(cr, 470, 420, 75);
}

// A scooter: a round body, a seat, handlebars and two small wheels.
void scooter(cairo_t* cr) {
    cairo_set_line_width(cr, 34);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The steering column goes first: the handlebars cover its top, and the front wheel hides its
    // foot at (470, 420).
    cairo_move_to(cr, 470, 420);
    cairo_line_to(cr, 420, 170);
    setSource(cr, rgb(0x90a4ae));
    cairo_stroke(cr);
    roundedRect(cr, 360, 130, 140, 40, 20);
    fillHex(cr, 0x5d4037);
    circle(cr, 455, 215, 38);
    fillHex(cr, 0xfff59d);
    cairo_move_to(cr, 60, 400);
    cairo_curve_to(cr, 60, 250, 200, 230, 270, 290);
    cairo_line_to(cr, 400, 330);
    cairo_line_to(cr, 440, 200);
    cairo_line_to(cr, 480, 400);
    cairo_curve_to(cr, 400, 430, 150, 430, 60, 400);
    cairo_close_path(cr);
    fillHex(cr, 0xec407a);
    roundedRect(cr, 80, 220, 190, 50, 24);
    fillHex(cr, 0x6d4c41);
    wheel(cr, 130, 430, 70);
    wheel(cr, 470, 430, 70);
}

}  // namespace

// Lookups match case and spelling exactly, and some keys differ from the function names:
// boatWithSail is "@sailboat" and fireEngine is "@fireengine".
void addVehicleMotifs(MotifTable& table) {
    table["@train"] = train;
    table["@truck"] = truck;
    table["@sailboat"] = boatWithSail;
    table["@helicopter"] = helicopter;
    table["@plane"] = plane;
    table["@car"] = car;
    table["@bicycle"] = bicycle;
    table["@tractor"] = tractor;
    table["@digger"] = digger;
    table["@van"] = van;
    table["@submarine"] = submarine;
    table["@fireengine"] = fireEngine;
    table["@racecar"] = raceCar;
    table["@scooter"] = scooter;
}

}  // namespace contentgen
