// The simple scenes behind each page's main motif: flat shapes in big pieces
// (sky, hills, water, a road, a room, a table), varied by the page's random
// numbers so no two backgrounds are the same.
#pragma once

#include <cairo.h>

#include <string>

#include "content/src/core/Random.h"

namespace contentgen {

constexpr int kPageWidth = 768;
constexpr int kPageHeight = 1024;

// Where the main motif goes, in page pixels.
struct MotifBox {
    double x, y, w, h;
};

// Draws the named scene over the whole page and returns the box the motif
// should fill. The variant (the page's place in its category) picks the
// scene's landmark, so neighbouring pages differ in more than colour.
// Fatal for an unknown scene name.
MotifBox drawScenery(cairo_t* cr, const std::string& scene, Random& random, int variant);

// The scene a category uses when its list names none.
const char* defaultScene(int category);

bool knownScene(const std::string& scene);

}  // namespace contentgen
