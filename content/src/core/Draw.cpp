// Shapes and colour helpers.
#include "content/src/core/Draw.h"

#include <algorithm>
#include <cmath>

#include "content/src/core/Error.h"

namespace contentgen {

// 0xff9f1c becomes about (1.0, 0.624, 0.110). Bits above the lowest 24 are ignored.
Rgba rgb(uint32_t hex, double alpha) {
    return Rgba{((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, alpha};
}

// Linear in each channel, alpha included: t = 0 gives a, t = 1 gives b. t is not clamped.
Rgba mix(const Rgba& a, const Rgba& b, double t) {
    return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The white or black target borrows c's alpha, so a translucent colour keeps its opacity.
Rgba lighter(const Rgba& c, double amount) { return mix(c, Rgba{1, 1, 1, c.a}, amount); }
Rgba darker(const Rgba& c, double amount) { return mix(c, Rgba{0, 0, 0, c.a}, amount); }

void setSource(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void fillHex(cairo_t* cr, uint32_t hex) {
    setSource(cr, rgb(hex));
    // cairo_fill consumes the path, so a shape that also needs an outline must be built again or
    // filled another way.
    cairo_fill(cr);
}

SurfacePtr newSurface(int width, int height) {
    if (width <= 0 || height <= 0) fatal("surface of size " + std::to_string(width) + "x" + std::to_string(height));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // On failure cairo returns a surface in an error state rather than null, so the status has to
    // be asked for. It is released before fatal, which does not return.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        fatal("cairo cannot create a " + std::to_string(width) + "x" + std::to_string(height) + " surface");
    }
    return SurfacePtr(s, cairo_surface_destroy);
}

// Members initialise in declaration order, so surface must stay declared before cr, which is
// created from it.
Canvas::Canvas(int w, int h) : width(w), height(h), surface(newSurface(w, h)), cr(cairo_create(surface.get())) {}

// The context goes first; the surface lives on while anyone else holds its SurfacePtr.
Canvas::~Canvas() { cairo_destroy(cr); }

SurfacePtr scaledCopy(cairo_surface_t* source, int maxW, int maxH) {
    cairo_surface_flush(source);
    const int sw = cairo_image_surface_get_width(source);
    const int sh = cairo_image_surface_get_height(source);
    // The tighter side decides: 200 x 100 into 50 x 50 gives 0.25, hence 50 x 25. A smaller source
    // is enlarged.
    const double s = std::min(double(maxW) / sw, double(maxH) / sh);
    // At least one pixel, as a very thin source could round to 0, which newSurface rejects.
    const int w = std::max(1, int(std::lround(sw * s)));
    const int h = std::max(1, int(std::lround(sh * s)));
    SurfacePtr out = newSurface(w, h);
    cairo_t* cr = cairo_create(out.get());
    // Uses the rounded size on each axis instead of s, so the picture reaches the copy's edges
    // exactly.
    cairo_scale(cr, double(w) / sw, double(h) / sh);
    cairo_set_source_surface(cr, source, 0, 0);
    // The filter belongs to the source pattern, so it must be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    return out;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // A 100 x 20 box with radius 30 gets r = 10, fully round ends; a negative radius gives square
    // corners.
    const double r = std::max(0.0, std::min(radius, std::min(w, h) / 2));
    // Without a new sub-path, cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        // Five points make ten corners 36 degrees apart, outer and inner in turn. The -M_PI / 2
        // puts the first tip straight up; rotation is in radians.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double size) {
    // Two arcs on top and a point below, inside a size x size square.
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s);
    // The second curve mirrors this one, so their offsets must change together. The notch lies
    // 0.45 * s above the centre.
    cairo_curve_to(cr, cx - s * 1.1, cy + s * 0.1, cx - s * 1.05, cy - s * 0.95, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 1.05, cy - s * 0.95, cx + s * 1.1, cy + s * 0.1, cx, cy + s);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, std::initializer_list<Point> points) {
    bool first = true;
    for (const Point& p : points) {
        if (first) cairo_move_to(cr, p.x, p.y);
        else cairo_line_to(cr, p.x, p.y);
        first = false;
    }
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The scale applies only while the path is built. Restoring keeps the path, and a later stroke
    // has an even width. Neither radius may be zero, as cairo rejects such a scale.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void cloud(cairo_t* cr, double x, double y, double w, double h) {
    // The puffs are sized from the height alone. With h = 50, r is 16 and the middle puff has
    // radius 20 around y + 20, so it just touches the top, while the ellipse ends at the bottom. A
    // fill merges the overlapping parts; a stroke would outline each one.
    const double r = h * 0.32;
    ellipse(cr, x + w * 0.5, y + h * 0.68, w * 0.5, h * 0.32);
    circle(cr, x + w * 0.3, y + h * 0.55, r);
    circle(cr, x + w * 0.55, y + h * 0.4, r * 1.25);
    circle(cr, x + w * 0.75, y + h * 0.58, r * 0.95);
}

}  // namespace contentgen
