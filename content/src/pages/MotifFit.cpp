// The drawn bounds come from a trial rendering at the box's size, so they
// are what librsvg really draws (strokes, transforms and clipping included).
#include "content/src/pages/MotifFit.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "content/src/core/Draw.h"

namespace contentgen {
namespace {

// Pixel positions with both ends included, so a width is right - left + 1.
struct Bounds {
    int left, top, right, bottom;
    bool empty() const { return right < left; }
};

// Counts a pixel as drawn when its alpha is at least 128, so faint shadows don't widen the bounds.
// It reads each pixel as one 32-bit value with alpha in the top byte. The start values are inside
// out, so a surface with nothing drawn comes back as empty().
Bounds drawnBounds(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    Bounds b{w, h, -1, -1};
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) < 128) continue;
            b.left = std::min(b.left, x);
            b.right = std::max(b.right, x);
            b.top = std::min(b.top, y);
            b.bottom = std::max(b.bottom, y);
        }
    }
    return b;
}

// Line art: little of its bounds drawn, and most of that dark.
bool isLineArt(cairo_surface_t* surface, const Bounds& b) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    size_t drawn = 0, dark = 0;
    for (int y = b.top; y <= b.bottom; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = b.left; x <= b.right; ++x) {
            const uint32_t p = row[x];
            if ((p >> 24) < 128) continue;
            ++drawn;
            const int lum = (int((p >> 16) & 0xff) * 3 + int((p >> 8) & 0xff) * 6 + int(p & 0xff)) / 10;
            if (lum < 64) ++dark;
        }
    }
    const double area = double(b.right - b.left + 1) * (b.bottom - b.top + 1);
    return drawn < area * 0.3 && dark > drawn * 0.6;
}

// Every part the lines enclose (not reachable from the picture's edge
// through undrawn pixels) gets a flat colour of its own, so tracing finds
// closed regions and the coloured version has colours to show.
void fillEnclosedParts(cairo_surface_t* surface) {
    static const uint32_t kColours[] = {0xffd166, 0x8fd0f5, 0xff9ec4, 0xb9e27a, 0xffb347, 0xc5a3ff, 0x7ee0c3, 0xff8a80};
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    auto pixel = [&](int x, int y) -> uint32_t& { return reinterpret_cast<uint32_t*>(data + size_t(y) * stride)[x]; };
    // -1 means not visited. Drawn pixels keep it too, so the loops also test alpha.
    std::vector<int> part(size_t(w) * h, -1);  // -2: outside
    std::vector<size_t> stack;
    auto flood = [&](size_t start, int label) {
        part[start] = label;
        stack.push_back(start);
        std::vector<size_t> members;
        while (!stack.empty()) {
            const size_t i = stack.back();
            stack.pop_back();
            members.push_back(i);
            const int x = int(i % w), y = int(i / w);
            // Only the four direct neighbours count, so a line that steps diagonally still holds
            // the fill back.
            const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k) {
                if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
                const size_t j = size_t(ny[k]) * w + nx[k];
                if (part[j] == -1 && (pixel(nx[k], ny[k]) >> 24) < 128) {
                    // Labelled when pushed, not when popped, so no pixel enters the stack twice.
                    part[j] = label;
                    stack.push_back(j);
                }
            }
        }
        return members;
    };
    for (int x = 0; x < w; ++x) {
        for (int y : {0, h - 1}) {
            const size_t i = size_t(y) * w + x;
            if (part[i] == -1 && (pixel(x, y) >> 24) < 128) flood(i, -2);
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x : {0, w - 1}) {
            const size_t i = size_t(y) * w + x;
            if (part[i] == -1 && (pixel(x, y) >> 24) < 128) flood(i, -2);
        }
    }
    int next = 0;
    for (size_t i = 0; i < part.size(); ++i) {
        const int x = int(i % w), y = int(i / w);
        if (part[i] != -1 || (pixel(x, y) >> 24) >= 128) continue;
        // Fully opaque, and the eight colours repeat: parts 0 and 8 look the same.
        const uint32_t colour = 0xff000000u | kColours[next % (sizeof kColours / sizeof kColours[0])];
        for (size_t j : flood(i, next)) pixel(int(j % w), int(j / w)) = colour;
        ++next;
    }
    // Cairo must be told that the pixels were changed directly before the surface is used as a
    // source.
    cairo_surface_mark_dirty(surface);
}

}  // namespace

// Renders up to three times: a trial to find what is really drawn, then either straight to cr or,
// for line art, to a canvas of its own that is filled before it is copied.
void renderFitted(cairo_t* cr, const SvgPicture& motif, const MotifBox& box) {
    // The canvas starts at the page's origin and reaches just past the box's far corner, so trial
    // and page coordinates are the same.
    const int w = int(box.x + box.w) + 2, h = int(box.y + box.h) + 2;
    Canvas trial(w, h);
    cairo_set_antialias(trial.cr, CAIRO_ANTIALIAS_NONE);
    motif.render(trial.cr, box.x, box.y, box.w, box.h);
    const Bounds b = drawnBounds(trial.surface.get());
    if (b.empty()) {
        motif.render(cr, box.x, box.y, box.w, box.h);
        return;
    }
    // Where render() placed the whole picture in the trial.
    const double fit = std::min(box.w / motif.width(), box.h / motif.height());
    const double dw = motif.width() * fit, dh = motif.height() * fit;
    const double x0 = box.x + (box.w - dw) / 2, y0 = box.y + (box.h - dh) / 2;
    const double bw = b.right - b.left + 1, bh = b.bottom - b.top + 1;
    const double s = std::min(box.w / bw, box.h / bh);
    const double cx = b.left + bw / 2, cy = b.top + bh / 2;
    // Scaling by s about the drawn centre moves that centre to the middle of the box. With a box
    // from 0 to 400, x0 = 0, cx = 150 and s = 2, rx is -100, and the centre lands on -100 + 300 =
    // 200. Only the picture's empty margins end up outside the box.
    const double rx = box.x + box.w / 2 + (x0 - cx) * s, ry = box.y + box.h / 2 + (y0 - cy) * s;
    if (!isLineArt(trial.surface.get(), b)) {
        motif.render(cr, rx, ry, dw * s, dh * s);
        return;
    }
    Canvas fitted(w, h);
    // Without blending, line pixels are cleanly drawn or undrawn, which the flood fill depends on.
    cairo_set_antialias(fitted.cr, CAIRO_ANTIALIAS_NONE);
    motif.render(fitted.cr, rx, ry, dw * s, dh * s);
    fillEnclosedParts(fitted.surface.get());
    cairo_save(cr);
    cairo_set_source_surface(cr, fitted.surface.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace contentgen
