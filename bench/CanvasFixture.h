// A stand-in for a half-painted colouring page: transparent background, big
// soft-edged strokes in a few colours, flat filled areas. Straight alpha,
// 768 x 1024, top row first. Deterministic.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace bench {

inline std::vector<uint8_t> makeHalfPaintedCanvas(int w = 768, int h = 1024) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
    // Coverage accumulates "over" in straight alpha.
    auto paint = [&](int x, int y, const uint8_t c[3], float coverage) {
        // Besides clipping to the canvas, this keeps zero coverage out, which on a transparent
        // pixel would make oa zero and the division below fail.
        if (x < 0 || y < 0 || x >= w || y >= h || coverage <= 0.f) return;
        uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        const float sa = coverage, da = p[3] / 255.f;
        const float oa = sa + da * (1 - sa);
        for (int i = 0; i < 3; ++i) {
            // Dividing by oa keeps the colour unmultiplied: half coverage of 230 on a transparent
            // pixel gives 230 * 0.5 / 0.5 = 230, with alpha 128.
            const float v = (c[i] * sa + p[i] * da * (1 - sa)) / oa;
            p[i] = static_cast<uint8_t>(std::lround(v));
        }
        p[3] = static_cast<uint8_t>(std::lround(oa * 255));
    };
    static const uint8_t colors[][3] = {{230, 40, 60},  {40, 120, 230}, {250, 200, 30},
                                        {60, 190, 90},  {150, 70, 200}, {250, 130, 20}};
    // Flat areas: filled regions of a page, as a fill tool leaves them.
    const struct { int x0, y0, x1, y1, color; } fills[] = {
        {40, 60, 300, 260, 1}, {480, 760, 740, 980, 3}};
    // The far edges are exclusive, so the first area is 260 x 200 pixels. On a smaller canvas
    // paint() clips the rest.
    for (const auto& f : fills)
        for (int y = f.y0; y < f.y1; ++y)
            for (int x = f.x0; x < f.x1; ++x) paint(x, y, colors[f.color], 1.f);
    // Strokes: capsules along zig-zag paths with a soft 6-pixel edge.
    uint32_t seed = 7;
    // Unsigned overflow wraps, so the sequence is the same on every run. The low eight bits are
    // dropped because they repeat soonest in such a generator. Adding or reordering calls changes
    // the whole picture.
    auto next = [&seed]() { seed = seed * 1664525u + 1013904223u; return seed >> 8; };
    for (int s = 0; s < 9; ++s) {
        const uint8_t* color = colors[s % 6];
        const float radius = 22.f + next() % 30;
        float x = static_cast<float>(next() % w), y = static_cast<float>(next() % h);
        for (int seg = 0; seg < 6; ++seg) {
            // The remainder is made signed before 200 is taken off, or 100 - 200 would wrap to a
            // huge value. Each step is -200 to 199, and the end point is held to the canvas.
            const float nx = std::clamp(x + static_cast<float>(static_cast<int>(next() % 400) - 200), 0.f, float(w));
            const float ny = std::clamp(y + static_cast<float>(static_cast<int>(next() % 400) - 200), 0.f, float(h));
            const int bx0 = static_cast<int>(std::min(x, nx) - radius - 1), bx1 = static_cast<int>(std::max(x, nx) + radius + 1);
            const int by0 = static_cast<int>(std::min(y, ny) - radius - 1), by1 = static_cast<int>(std::max(y, ny) + radius + 1);
            // The floor on len2 avoids dividing by zero when both ends coincide, as they can after
            // clamping; t is then 0 and the segment becomes a disc.
            const float dx = nx - x, dy = ny - y, len2 = std::max(dx * dx + dy * dy, 1e-3f);
            for (int py = std::max(by0, 0); py < std::min(by1, h); ++py) {
                for (int qx = std::max(bx0, 0); qx < std::min(bx1, w); ++qx) {
                    float t = ((qx - x) * dx + (py - y) * dy) / len2;
                    // Holding t to the segment makes pixels beyond an end measure to that end
                    // point, which rounds the caps.
                    t = std::clamp(t, 0.f, 1.f);
                    const float ex = qx - (x + t * dx), ey = py - (y + t * dy);
                    const float d = std::sqrt(ex * ex + ey * ey);
                    // With a radius of 30, a distance of 24 or less gives 1, 27 gives 0.5 and 30
                    // gives 0.
                    const float coverage = std::clamp((radius - d) / 6.f, 0.f, 1.f);
                    // Overlapping segments of one stroke must not stack.
                    uint8_t* p = &px[(static_cast<size_t>(py) * w + qx) * 4];
                    // A pixel already in exactly this colour with enough alpha is left alone:
                    // alpha 128 is enough for coverage 0.5, which needs 127.5.
                    if (coverage > 0.f && !(p[0] == color[0] && p[1] == color[1] && p[2] == color[2] &&
                                            p[3] >= coverage * 255)) {
                        paint(qx, py, color, coverage);
                    }
                }
            }
            // The next segment starts where this one ended, so the stroke is unbroken.
            x = nx;
            y = ny;
        }
    }
    return px;
}

inline double paintedFraction(const std::vector<uint8_t>& px) {
    size_t painted = 0;
    // Looks at the alpha bytes only, so a faint edge pixel counts as much as a solid one. The
    // buffer must hold at least one pixel, since the count is divided by the number of pixels.
    for (size_t i = 3; i < px.size(); i += 4) painted += px[i] != 0;
    return static_cast<double>(painted) / (px.size() / 4);
}

}  // namespace bench
