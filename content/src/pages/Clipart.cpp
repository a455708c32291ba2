// Heuristics tuned on contact sheets of the Debian collection.
#include "content/src/pages/Clipart.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace contentgen {
namespace {

size_t countOf(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++n;
    return n;
}

}  // namespace

ClipartVerdict checkClipartText(const std::string& svg) {
    if (svg.size() > 400 * 1024) return {false, "too large"};
    // Gradients are allowed: their bands are close in colour and tracing
    // merges them into one region; the pixel test rejects shaded pictures.
    if (svg.find("<image") != std::string::npos) return {false, "embedded image"};
    if (svg.find("<filter") != std::string::npos) return {false, "filters"};
    if (svg.find("<pattern") != std::string::npos) return {false, "pattern fill"};
    const size_t shapes = countOf(svg, "<path") + countOf(svg, "<rect") + countOf(svg, "<circle") +
                          countOf(svg, "<ellipse") + countOf(svg, "<polygon");
    if (shapes == 0) return {false, "no shapes"};
    if (shapes > 260) return {false, "too many shapes"};
    return {};
}

ClipartVerdict checkClipartPixels(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    size_t opaque = 0, dark = 0, light = 0;
    std::unordered_map<uint32_t, size_t> colours;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            if ((p >> 24) < 128) continue;
            ++opaque;
            const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            const int lum = (r * 3 + g * 6 + b) / 10;
            if (lum < 60) ++dark;
            if (lum > 235) ++light;
            // 4 bits a channel: near-identical shades count once.
            ++colours[((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4)];
        }
    }
    const double total = double(w) * h;
    if (opaque < total * 0.12) return {false, "mostly empty or thin lines"};
    if (dark > opaque * 0.55) return {false, "silhouette or mostly black"};
    if (light > opaque * 0.6) return {false, "almost no colour"};
    // Colours covering a real share of the picture; a photo-like picture has
    // many of similar weight.
    size_t significant = 0, covered = 0;
    std::vector<size_t> counts;
    for (const auto& kv : colours) counts.push_back(kv.second);
    std::sort(counts.rbegin(), counts.rend());
    for (size_t c : counts) {
        if (covered > opaque * 0.9) break;
        covered += c;
        ++significant;
    }
    if (significant > 48) return {false, "too many colours"};
    if (significant < 2) return {false, "one flat colour"};
    return {};
}

}  // namespace contentgen
