// Writes one traced page: line art, coloured version, stock thumbnail and
// its contact-sheet tile.
#pragma once

#include <string>

#include "content/src/pages/Trace.h"

namespace contentgen {

class Pack;

constexpr int kThumbWidth = 336;   // the page at the list's scale (0.4375)
constexpr int kThumbHeight = 448;

void writePage(Pack& pack, int category, int number, bool korean, const TraceResult& page, const std::string& source);

// The stock thumbnail: the line art on white paper, at list size.
SurfacePtr makeThumbnail(cairo_surface_t* lineArt);

}  // namespace contentgen
