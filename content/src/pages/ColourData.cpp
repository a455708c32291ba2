// Palettes chosen to suit each theme: bright, clearly different from each
// other, with a brown, a skin tone or a grey where the theme needs one.
#include "content/src/pages/ColourData.h"

#include <cstdio>

#include "content/src/core/Error.h"
#include "content/src/core/Pack.h"
#include "content/src/core/Registry.h"
#include "content/src/core/Themes.h"
#include "content/src/pages/Frames.h"

namespace contentgen {

namespace {

// Turns the colour tables into the JSON files of the pack. generateColours runs through the
// categories and then the frame pages, takes a palette for each from the lookup functions and
// passes it to colourFileJson, which only builds text. Category 1 has an empty entry here because
// its colours belong to single pages, each written with its photo rectangle. The same rectangles
// are gathered into one camera table along the way. The list positions count from 0 while
// categories count from 1, so the order of the entries matters.
const std::vector<uint32_t> kPalettes[kCategoryCount] = {
    // 1: frames take theirs from framePalette.
    {},
    // 2 animals
    {0xe53935, 0xff9800, 0xffd54f, 0x8bc34a, 0x2e7d32, 0x4fc3f7, 0x1e88e5, 0xba68c8, 0xf48fb1, 0x8d6e63,
     0x5d4037, 0xffccbc, 0x9e9e9e, 0x212121},
    // 3 vehicles
    {0xd50000, 0xff6d00, 0xffd600, 0x64dd17, 0x00c853, 0x00b0ff, 0x2962ff, 0x6200ea, 0xff4081, 0x795548,
     0xbdbdbd, 0x616161, 0x212121},
    // 4 sea
    {0xff7043, 0xffca28, 0xfff176, 0x66bb6a, 0x26a69a, 0x4dd0e1, 0x29b6f6, 0x1565c0, 0x7e57c2, 0xf06292,
     0xffab91, 0xd7ccc8, 0x90a4ae},
    // 5 dinosaurs
    {0x7cb342, 0x33691e, 0xc0ca33, 0xffb300, 0xf4511e, 0xa1887f, 0x6d4c41, 0x4db6ac, 0x5c6bc0, 0xab47bc,
     0xec407a, 0xffe082, 0x9e9e9e},
    // 6 fruit and vegetables
    {0xe53935, 0xff7043, 0xffa726, 0xffee58, 0xd4e157, 0x7cb342, 0x2e7d32, 0x8e24aa, 0xec407a, 0x8d6e63,
     0xfff3e0, 0xa1887f},
    // 7 sweets and treats
    {0xf48fb1, 0xec407a, 0xce93d8, 0x9575cd, 0x81d4fa, 0x80cbc4, 0xc5e1a5, 0xfff59d, 0xffcc80, 0xff8a65,
     0xbcaaa4, 0x6d4c41, 0xffffff},
    // 8 flowers and bugs
    {0xff1744, 0xff80ab, 0xea80fc, 0x7c4dff, 0x448aff, 0x18ffff, 0x69f0ae, 0x76ff03, 0x2e7d32, 0xffff00,
     0xffab40, 0x8d6e63, 0x212121},
    // 9 toys and music
    {0xf44336, 0xff9800, 0xffeb3b, 0x4caf50, 0x009688, 0x03a9f4, 0x3f51b5, 0x9c27b0, 0xe91e63, 0x795548,
     0xffcc80, 0x9e9e9e, 0x212121},
    // 10 birds
    {0xd32f2f, 0xf57c00, 0xfbc02d, 0xaed581, 0x388e3c, 0x4fc3f7, 0x0288d1, 0x512da8, 0xf06292, 0xa1887f,
     0x5d4037, 0xeeeeee, 0x424242},
    // 11 holidays and parties
    {0xff1744, 0xff9100, 0xffea00, 0x00e676, 0x00b8d4, 0x2979ff, 0xd500f9, 0xf50057, 0xffd180, 0x8d6e63,
     0xc6ff00, 0xb0bec5, 0xffffff},
};

// A cheerful pool for the frames; each frame takes 14 from a different start.
const std::vector<uint32_t> kFramePool = {0xff5252, 0xff9e40, 0xffd740, 0xb2ff59, 0x69f0ae, 0x40c4ff,
                                          0x536dfe, 0xe040fb, 0xff4081, 0xffab91, 0xa1887f, 0x80cbc4,
                                          0xce93d8, 0xfff59d, 0x90a4ae, 0x6d4c41, 0x212121, 0xffffff};

const std::vector<uint32_t> kParticles = {0xff5252, 0xffd740, 0x69f0ae, 0x40c4ff, 0xe040fb,
                                          0xff9e40, 0xff80ab, 0xb2ff59, 0x18ffff, 0xffffff};

}  // namespace

// A non-null rectangle must point to four ints in the order left, top, right, bottom; null leaves
// those members out.
std::string colourFileJson(const std::vector<uint32_t>& colours, const int* rectangle) {
    std::string out = "{\n  \"colors\": {\n    \"count\": " + std::to_string(colours.size());
    for (size_t i = 0; i < colours.size(); ++i) {
        char entry[64];
        // Keys count from 1. Each entry brings its own leading comma, which works because count
        // always comes first, so an empty list still gives valid JSON. The mask keeps the value to
        // six hex digits.
        std::snprintf(entry, sizeof entry, ",\n    \"color%zu\": \"#%06x\"", i + 1, unsigned(colours[i] & 0xffffff));
        out += entry;
    }
    out += "\n  }";
    if (rectangle) {
        char rect[160];
        std::snprintf(rect, sizeof rect, ",\n  \"left\": %d,\n  \"top\": %d,\n  \"right\": %d,\n  \"bottom\": %d",
                      rectangle[0], rectangle[1], rectangle[2], rectangle[3]);
        out += rect;
    }
    return out + "\n}\n";
}

// The index comes from the theme that is looked up, less one, as the table starts at 0.
const std::vector<uint32_t>& categoryPalette(int category) { return kPalettes[theme(category).category - 1]; }

std::vector<uint32_t> framePalette(int page) {
    std::vector<uint32_t> colours;
    // Pages count from 1. Page 4 starts at 15 and wraps round to take entries 15 to 17 and then 0
    // to 10. Steps of 5 through a pool of 18 give 18 different starts, so page 19 would repeat
    // page 1.
    const size_t start = size_t(page - 1) * 5 % kFramePool.size();
    for (size_t i = 0; i < 14; ++i) colours.push_back(kFramePool[(start + i) % kFramePool.size()]);
    return colours;
}

const std::vector<uint32_t>& particleColours() { return kParticles; }

namespace {

void generateColours(Pack& pack) {
    // Starts at 2 because category 1 gets one file per page in the loop below.
    for (int c = 2; c <= kCategoryCount; ++c) {
        pack.writeJson("json/color_" + std::to_string(c) + ".json", colourFileJson(categoryPalette(c)));
    }
    std::string frames = "{\n  \"frames\": [";
    for (int page = 1; page <= kFramePages; ++page) {
        const FrameWindow w = frameWindow(page);
        const int rect[4] = {w.left, w.top, w.right, w.bottom};
        pack.writeJson("json/color_1_" + std::to_string(page) + ".json", colourFileJson(framePalette(page), rect));
        char entry[128];
        // The comma goes before each entry but the first, so the array has no trailing comma.
        std::snprintf(entry, sizeof entry, "%s\n    {\"left\": %d, \"top\": %d, \"right\": %d, \"bottom\": %d}",
                      page == 1 ? "" : ",", w.left, w.top, w.right, w.bottom);
        frames += entry;
    }
    frames += "\n  ]\n}\n";
    pack.writeJson("json/cameraFrame.json", frames);
    pack.writeJson("json/particleColor.json", colourFileJson(particleColours()));
}

}  // namespace

CONTENTGEN_STEP("colours", &generateColours);

}  // namespace contentgen
