// Which openclipart pictures can become colouring pages: flat colours and
// clear shapes. The text test throws out what librsvg would draw with
// gradients, embedded photos or filters; the pixel test throws out pictures
// that are mostly lines, silhouettes or too many colours to trace.
#pragma once

#include <cairo.h>

#include <string>

namespace contentgen {

struct ClipartVerdict {
    bool ok = true;
    std::string reason;  // why not, when !ok
};

// On the SVG source.
ClipartVerdict checkClipartText(const std::string& svgText);
// On the picture drawn without anti-aliasing on transparent, as tracing sees
// it (ARGB32 image surface).
ClipartVerdict checkClipartPixels(cairo_surface_t* surface);

}  // namespace contentgen
