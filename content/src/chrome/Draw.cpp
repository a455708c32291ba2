// cairo and pango behind Draw.h.
#include "content/src/chrome/Draw.h"

#include <algorithm>
#include <cmath>

namespace contentgen::chrome {

namespace {
// Premultiplied ARGB32 access.
struct Pixels {
    // Borrowed from the cairo surface, not owned, so it is valid only while that surface lives.
    unsigned char* data;
    int width, height, stride;
    // The stride counts bytes and cairo may pad a row beyond width * 4, so rows are reached
    // through it. Nothing checks x and y here; callers keep them inside the picture.
    uint32_t& at(int x, int y) { return *reinterpret_cast<uint32_t*>(data + y * stride + x * 4); }
};

Pixels pixelsOf(cairo_surface_t* s) {
    // Pending cairo drawing has to reach memory before the pixels are read. Code that writes
    // through the returned view calls cairo_surface_mark_dirty afterwards, so that cairo notices
    // the change.
    cairo_surface_flush(s);
    return {cairo_image_surface_get_data(s), cairo_image_surface_get_width(s), cairo_image_surface_get_height(s),
            cairo_image_surface_get_stride(s)};
}

// Three box passes in a row come close to a Gaussian blur. Each pass runs along the rows into tmp,
// then down the columns back into a. A running sum keeps the cost per pixel from growing with the
// radius.
void boxBlur(std::vector<float>& a, int w, int h, int radius) {
    if (radius <= 0) return;
    std::vector<float> tmp(a.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            float sum = 0;
            // Samples beyond the edge repeat the edge pixel: with radius 2 the first window is
            // pixel 0 three times, then pixels 1 and 2.
            for (int x = -radius; x <= radius; ++x) sum += a[y * w + std::clamp(x, 0, w - 1)];
            for (int x = 0; x < w; ++x) {
                tmp[y * w + x] = sum / float(2 * radius + 1);
                sum += a[y * w + std::min(x + radius + 1, w - 1)] - a[y * w + std::max(x - radius, 0)];
            }
        }
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int y = -radius; y <= radius; ++y) sum += tmp[std::clamp(y, 0, h - 1) * w + x];
            for (int y = 0; y < h; ++y) {
                a[y * w + x] = sum / float(2 * radius + 1);
                sum += tmp[std::min(y + radius + 1, h - 1) * w + x] - tmp[std::max(y - radius, 0) * w + x];
            }
        }
    }
}

// Replaces the canvas contents with `under` drawn first and the old drawing on top.
void putUnder(Canvas& canvas, cairo_surface_t* under) {
    cairo_surface_t* copy = cairo_surface_create_similar_image(canvas.surface(), CAIRO_FORMAT_ARGB32,
                                                               canvas.pixelWidth(), canvas.pixelHeight());
    cairo_t* c = cairo_create(copy);
    cairo_set_source_surface(c, under, 0, 0);
    cairo_paint(c);
    cairo_set_source_surface(c, canvas.surface(), 0, 0);
    cairo_paint(c);
    cairo_destroy(c);
    // A fresh context has no design-unit scale, so the copy goes back pixel for pixel. SOURCE
    // replaces the old pixels, alpha included; blending would lay translucent parts over
    // themselves.
    cairo_t* back = cairo_create(canvas.surface());
    cairo_set_operator(back, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(back, copy, 0, 0);
    cairo_paint(back);
    cairo_destroy(back);
    cairo_surface_destroy(copy);
}
}  // namespace

Rgb hex(uint32_t rgb) { return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0}; }

Canvas::Canvas(int designWidth, int designHeight, double scale)
    : width_(designWidth), height_(designHeight), scale_(scale) {
    // At least one pixel each way, however small the scale. A width of 1326 at scale 0.5 gives 663
    // pixels.
    pixelWidth_ = std::max(1, int(std::lround(designWidth * scale)));
    pixelHeight_ = std::max(1, int(std::lround(designHeight * scale)));
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth_, pixelHeight_);
    cr_ = cairo_create(surface_);
    cairo_scale(cr_, scale, scale);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void setColor(cairo_t* cr, const Rgb& c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void fillVertical(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    // The context keeps its own reference to the pattern, which stays the source after this call.
    // A caller that preserves the path must set a colour before stroking it.
    cairo_set_source(cr, p);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void fillAndOutline(cairo_t* cr, const Rgb& fill, const Rgb& outline, double width) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void addDropShadow(Canvas& canvas, double dx, double dy, double blur, double opacity) {
    Pixels src = pixelsOf(canvas.surface());
    const int w = src.width, h = src.height;
    std::vector<float> alpha(size_t(w) * h, 0.0f);
    const int ox = int(std::lround(dx * canvas.scale())), oy = int(std::lround(dy * canvas.scale()));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each target pixel looks back by the offset, so a positive dy moves the shadow down.
            // Where the look-back leaves the picture, the alpha stays 0.
            const int sx = x - ox, sy = y - oy;
            if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
            alpha[size_t(y) * w + x] = float(src.at(sx, sy) >> 24) / 255.0f;
        }
    // The box radius is half the blur in pixels: a blur of 16 at scale 1 gives 8, and the three
    // passes together reach up to 24 pixels.
    boxBlur(alpha, w, h, int(std::lround(blur * canvas.scale() / 2)));
    cairo_surface_t* shadow = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    Pixels dst = pixelsOf(shadow);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t a = uint32_t(std::lround(std::clamp(alpha[size_t(y) * w + x] * opacity, 0.0, 1.0) * 255.0));
            dst.at(x, y) = a << 24;  // black, premultiplied
        }
    cairo_surface_mark_dirty(shadow);
    putUnder(canvas, shadow);
    cairo_surface_destroy(shadow);
}

void addCutOutBorder(Canvas& canvas, double radius, const Rgb& border) {
    Pixels src = pixelsOf(canvas.surface());
    const int w = src.width, h = src.height;
    const float inf = 1e9f;
    // Chamfer distance (in pixels) to the nearest clearly opaque pixel.
    std::vector<float> d(size_t(w) * h, inf);
    // Alpha of 100 or less does not count as a shape, so a faint soft shadow grows no border: at
    // opacity 0.3 its alpha is at most 77.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((src.at(x, y) >> 24) > 100) d[size_t(y) * w + x] = 0;
    auto relax = [&](int x, int y, int nx, int ny, float cost) {
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) return;
        float& here = d[size_t(y) * w + x];
        here = std::min(here, d[size_t(ny) * w + nx] + cost);
    };
    // This scan carries distances from the left and from above, the next one from the right and
    // from below. Both are needed, and each relies on its own scan order, because relax reads
    // neighbours already updated in the same scan.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            relax(x, y, x - 1, y, 1.0f);
            relax(x, y, x, y - 1, 1.0f);
            relax(x, y, x - 1, y - 1, 1.4142f);
            relax(x, y, x + 1, y - 1, 1.4142f);
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            relax(x, y, x + 1, y, 1.0f);
            relax(x, y, x, y + 1, 1.0f);
            relax(x, y, x + 1, y + 1, 1.4142f);
            relax(x, y, x - 1, y + 1, 1.4142f);
        }
    const float r = float(radius * canvas.scale());
    cairo_surface_t* under = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    Pixels dst = pixelsOf(under);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The half pixel makes a smooth edge. With r = 10, a distance of 9.5 or less is solid,
            // 10 is half covered and 10.5 or more is empty. A picture without opaque pixels keeps
            // the huge start distance and gets no border.
            const float a = std::clamp(r - d[size_t(y) * w + x] + 0.5f, 0.0f, 1.0f);
            const uint32_t A = uint32_t(std::lround(a * 255.0f));
            // Channels are scaled by A because the format is premultiplied: a channel of 0.5 at A
            // = 128 is stored as 64.
            const uint32_t R = uint32_t(std::lround(border.r * A)), G = uint32_t(std::lround(border.g * A)),
                           B = uint32_t(std::lround(border.b * A));
            dst.at(x, y) = (A << 24) | (R << 16) | (G << 8) | B;
        }
    cairo_surface_mark_dirty(under);
    putUnder(canvas, under);
    cairo_surface_destroy(under);
}

void drawLettering(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, const Lettering& style) {
    TextStyle text_style;
    text_style.family = style.font;
    text_style.bold = style.bold;
    text_style.sizePx = style.size;
    // Measure the ink, so lettering sits optically in the middle of its box.
    cairo_save(cr);
    cairo_new_path(cr);
    // Measures in the text's own units, whatever scale or rotation the caller has set. Restoring
    // the state does not bring back the old path, so a new one is started before drawing.
    cairo_identity_matrix(cr);
    textPath(cr, text_style, text, 0, 0);
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_restore(cr);
    double k = 1.0;
    // The outline adds its width on both sides. Ink of 388 with an outline of 6 needs 400, so a
    // maxWidth of 300 gives k = 0.75. Text is never enlarged, and a maxWidth of 0 turns fitting
    // off.
    const double width = (x2 - x1) + style.outlineWidth * 2;
    if (maxWidth > 0 && width > maxWidth) k = maxWidth / width;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    // The last transform acts on the points first: the ink's centre moves to the origin, is scaled
    // there, then lands on (cx, cy).
    cairo_translate(cr, -(x1 + x2) / 2, -(y1 + y2) / 2);
    textPath(cr, text_style, text, 0, 0);
    if (style.outlineWidth > 0) {
        setColor(cr, style.outline);
        // The stroke is centred on the letter's edge and the fill then covers its inner half, so
        // twice the width leaves outlineWidth showing outside.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The codes are also folder names of the kids lock, where "jazh" shares the Chinese font. Any code
// not listed falls through to DejaVu Sans.
std::string fontFor(const std::string& language) {
    if (language == "ko") return kCjkFont;
    if (language == "ja") return "Noto Sans CJK JP";
    if (language == "zh" || language == "jazh") return "Noto Sans CJK SC";
    return "DejaVu Sans";
}

}  // namespace contentgen::chrome
