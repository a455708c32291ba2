// Small cairo helpers shared by every step: owned surfaces, colours given as
// 0xRRGGBB, and the friendly shapes the pack is drawn from.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace contentgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha in [0, 1].
Rgba rgb(uint32_t hex, double alpha = 1.0);
Rgba mix(const Rgba& a, const Rgba& b, double t);
Rgba lighter(const Rgba& c, double amount);  // towards white
Rgba darker(const Rgba& c, double amount);   // towards black
void setSource(cairo_t* cr, const Rgba& c);
// Fills the current path with an opaque 0xRRGGBB colour.
void fillHex(cairo_t* cr, uint32_t hex);

using SurfacePtr = std::shared_ptr<cairo_surface_t>;

// An ARGB32 image surface, cleared to transparent; fails the step (fatal)
// when cairo cannot make it.
SurfacePtr newSurface(int width, int height);
// A surface with a drawing context on it.
struct Canvas {
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    int width, height;
    SurfacePtr surface;
    cairo_t* cr;
};

// A copy scaled to fit inside maxW x maxH (aspect kept), for previews.
SurfacePtr scaledCopy(cairo_surface_t* source, int maxW, int maxH);

// Paths (they add to the current path; the caller fills or strokes).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
void heart(cairo_t* cr, double cx, double cy, double size);
void circle(cairo_t* cr, double cx, double cy, double r);
// A closed polygon through the points, in order. A point takes any numbers,
// so integer loop arithmetic needs no casts.
struct Point {
    template <typename X, typename Y>
    Point(X px, Y py) : x(double(px)), y(double(py)) {}
    double x, y;
};
void polygon(cairo_t* cr, std::initializer_list<Point> points);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A puffy cloud of a few overlapping circles inside w x h at (x, y).
void cloud(cairo_t* cr, double x, double y, double w, double h);

}  // namespace contentgen
