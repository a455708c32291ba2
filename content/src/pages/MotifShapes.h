// Small parts several drawn motifs share: wheels, eyes and smiles, in the
// 600 x 600 design square the motifs are drawn in.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace contentgen {

// A dark tyre with a pale hub.
void wheel(cairo_t* cr, double cx, double cy, double r);
// Two round eyes looking a little down and right.
void eyes(cairo_t* cr, double x0, double x1, double y, double r);
// One eye seen from the side.
void sideEye(cairo_t* cr, double x, double y, double r);
// An ellipse turned by angle (radians) about its centre.
void tiltedEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle);
// A smile: a band along the lower part of a circle; a dark one traces as a line.
void smile(cairo_t* cr, double cx, double cy, double r, double width, uint32_t colour);

}  // namespace contentgen
