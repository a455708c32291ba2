// Pieces the scenes share (sky, sun, hills, trees, posts) and the table that
// gives every page of a scene its own landmark and extras. Page pixels,
// 768 x 1024, y down.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "content/src/core/Random.h"
#include "content/src/pages/Scenery.h"

namespace contentgen {
namespace scene {

constexpr double W = kPageWidth, H = kPageHeight;

// One page's choice: a landmark (an index into the scene's names) and a set
// of extra pieces (bits, one per name).
struct Look {
    int mark;
    unsigned extras = 0;
};

// A scene's looks in page order, with the names that describe them.
struct LookTable {
    std::vector<const char*> marks;
    std::vector<const char*> extras;
    std::vector<Look> looks;

    // Pages past the table repeat its later looks (the first five stay
    // unique to their pages).
    Look at(int variant) const;
    SceneLook describe(int variant) const;
};

uint32_t pick(Random& r, std::initializer_list<uint32_t> colours);

void sky(cairo_t* cr, Random& r);
void sun(cairo_t* cr, Random& r, double cx, double cy);
void sunAndClouds(cairo_t* cr, Random& r, int count, double top, double bottom);
void hill(cairo_t* cr, double y0, double y1, double bump, uint32_t colour);
void tree(cairo_t* cr, double x, double ground, double size, uint32_t crown);
void bush(cairo_t* cr, double x, double ground, double size, uint32_t colour);
void flower(cairo_t* cr, double cx, double cy, double size, uint32_t petals);

// A fir: a trunk under one tall triangle.
void pine(cairo_t* cr, double x, double ground, double height, uint32_t crown);
// A far mountain standing on y = base, its peak at peakY.
void mountain(cairo_t* cr, double cx, double base, double peakY, double halfWidth, uint32_t colour);
// A small house: wall, roof and door.
void cottage(cairo_t* cr, double x, double ground, double width, uint32_t wall, uint32_t roof);
// A street lamp: a post and one round lamp.
void lampPost(cairo_t* cr, double x, double ground, double top);
// A palm: a leaning trunk from the ground up to top, and one crown of leaves.
void palm(cairo_t* cr, double x, double ground, double top, double lean);
// Traffic lights: a post, a box and two big lamps.
void trafficLight(cairo_t* cr, double x, double ground, double top);

}  // namespace scene
}  // namespace contentgen
