// The colour files the colouring screen reads: a palette per category, one
// per photo-frame page with its photo rectangle, the particle colours, and
// the camera's frame table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace contentgen {

// {"colors": {"count": N, "color1": "#rrggbb", ...}} plus, when given, the
// photo rectangle members; members in a fixed order.
std::string colourFileJson(const std::vector<uint32_t>& colours, const int* rectangle = nullptr);

const std::vector<uint32_t>& categoryPalette(int category);
std::vector<uint32_t> framePalette(int page);
const std::vector<uint32_t>& particleColours();

}  // namespace contentgen
