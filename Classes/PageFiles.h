// Which files make one colouring page: line art, photo mask, colour image,
// palette and particle image, and the colour lists read from the palette and
// particle-colour JSON files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

struct PagePictures {
    std::string lineArt;
    std::string photoMask;
    std::string colorImage;
};

struct ColorFile {
    bool parsed = false;
    std::vector<engine::Color3B> colors;
    bool hasRect = false;
    engine::Rect photoRect;  // page pixels from the top-left corner
};

namespace PageFiles {

// Korean pictures only for photo frames, and only when their line art exists.
PagePictures pictures(int category, int pageIndex, const std::string& languageCode,
                      const std::function<bool(const std::string&)>& exists);
std::string paletteFile(int category, int pageIndex);
std::string particleImage(int category, int pageIndex);
constexpr const char* kParticleColorFile = "json/particleColor.json";
// A small white picture, stretched for paper, wipe bands and touch areas.
constexpr const char* kWhitePicture = "images/white.png";

// "#rrggbb": the first character is not read. False for anything shorter than
// seven characters or not hexadecimal in characters 2 to 7.
bool parseColor(const std::string& text, engine::Color3B& out);

// Reads "colors" → "count" entries "color1" … (bad entries skipped); the
// photo rectangle too when asked. parsed is false when the text is not JSON.
ColorFile parseColorFile(const std::vector<uint8_t>& bytes, bool readPhotoRect);

}  // namespace PageFiles
