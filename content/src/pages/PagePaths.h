// File names of a page's pictures inside the pack (number is 1-based).
#pragma once

#include <string>

namespace contentgen {

std::string lineArtPath(int category, int number, bool korean = false);
std::string colourPath(int category, int number, bool korean = false);
std::string photoMaskPath(int number, bool korean = false);
std::string thumbnailPath(int category, int number, bool korean = false);

}  // namespace contentgen
