// Encodes a cairo image surface as PNG bytes, un-premultiplied, RGB when it
// is fully opaque and RGBA otherwise; no time stamp, so output is the same
// on every run.
#pragma once

#include <cairo.h>

#include <string>

namespace contentgen {

// Empty on failure (a surface that is not an image surface, or in error).
std::string encodePng(cairo_surface_t* surface);

}  // namespace contentgen
