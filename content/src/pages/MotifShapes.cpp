/*
 * Each helper builds its path around the centre it is given and sizes inner parts as fractions of
 * r, so a shape scales as one piece. All but tiltedEllipse also fill what they build; that one
 * leaves its path on the context for the caller to fill.
 */
#include "content/src/pages/MotifShapes.h"

#include <cmath>

#include "content/src/core/Draw.h"

namespace contentgen {

void wheel(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy, r);
    fillHex(cr, 0x3a3a3a);
    circle(cr, cx, cy, r * 0.5);
    fillHex(cr, 0xd0d4da);
}

void eyes(cairo_t* cr, double x0, double x1, double y, double r) {
    for (double x : {x0, x1}) {
        circle(cr, x, y, r);
        fillHex(cr, 0xffffff);
        circle(cr, x + r * 0.1, y + r * 0.1, r * 0.38);
        fillHex(cr, 0x263238);
    }
}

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

void tiltedEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    ellipse(cr, 0, 0, rx, ry);
    // Cairo stores path points already transformed, so the ellipse stays tilted after the restore.
    cairo_restore(cr);
}

}  // namespace contentgen
