// The simple scenes behind each page's main motif: flat shapes in big pieces
// (sky, hills, water, a road, a room, a table). The page's place in its
// category picks the landmark and the pieces beside it, so no two pages of a
// category share a background; its random numbers vary sides and colours.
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
// should fill. The variant is the page's place in its category (0 first).
// Fatal for an unknown scene name.
MotifBox drawScenery(cairo_t* cr, const std::string& scene, Random& random, int variant);

// What the scene of a variant shows, in words: its big landmark and the
// extra pieces beside it ("pond+mountains"); mirroring and colours aside.
struct SceneLook {
    std::string landmark;
    std::string extras;
};
SceneLook sceneLook(const std::string& scene, int variant);

// The scene a category uses when its list names none.
const char* defaultScene(int category);

bool knownScene(const std::string& scene);

}  // namespace contentgen
