// The vertex layout every textured or coloured quad is drawn with.
#pragma once

#include "engine/base/Color.h"

namespace engine {

struct QuadVertex {
    float x = 0, y = 0, z = 0;
    Color4B color;
    float u = 0, v = 0;
};
static_assert(sizeof(QuadVertex) == 24, "QuadVertex must stay tightly packed");

// Corners: bottom-left, bottom-right, top-left, top-right.
struct Quad {
    QuadVertex bl, br, tl, tr;
};

}  // namespace engine
