// Turns a flat-coloured picture into a colouring page: the picture is split
// into regions of one colour, slivers and specks are merged into their
// neighbours (small dark spots such as eyes stay, inked solid), and the
// boundaries between regions become bold, smooth black outlines. Every region
// is closed by construction, and the coloured version fills exactly the
// regions the outlines enclose.
#pragma once

#include <cairo.h>

#include <cstddef>

#include "content/src/core/Draw.h"

namespace contentgen {

struct TraceOptions {
    double lineWidth = 9.0;     // outline width in page pixels
    int minArea = 1600;         // about 40 x 40 page pixels
    double minRadius = 13.0;    // the largest circle inside a region, before outlines
    int minDetailArea = 120;    // round dark spots from this size up stay as inked details
    int maxDetails = 12;        // the biggest of them; the others join their region
    int minPocket = 600;        // open parts left inside outlines, smaller ones are inked
    double minPocketRadius = 8.5;  // and thinner ones
    bool frameEdges = true;     // outline the page edge too
    // Dark strokes of the source (up to this wide) are drawn along their
    // centre line at the outline width, where their centre line is at least
    // minStrokeLength pixels long.
    bool drawStrokes = true;
    double maxStrokeWidth = 40.0;
    int minStrokeLength = 30;
    // Regions of exactly this colour (0xRRGGBB) stay transparent in the
    // coloured version, outlines kept; -1 for none.
    long clearColour = -1;
    // Regions of this colour (lettering) are kept however thin they are, so
    // letters stay legible; -1 for none.
    long keepColour = -1;
};

struct TraceResult {
    SurfacePtr lineArt;   // black outlines on transparent
    SurfacePtr colour;    // the regions filled, outlines drawn over them
    size_t regions = 0;   // colourable regions
    size_t details = 0;   // inked spots
    int smallestArea = 0;        // area of the smallest colourable region
    double smallestRadius = 0;   // radius of the thinnest colourable region
};

// source: an opaque ARGB32 surface drawn without anti-aliasing.
TraceResult tracePicture(cairo_surface_t* source, const TraceOptions& options = {});

}  // namespace contentgen
