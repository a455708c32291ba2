// The pack's eleven categories: what each is about, how many pages it has
// and its key colour, so the page pictures and the main menu's category
// pictures tell the same story.
#pragma once

#include <cstdint>

namespace contentgen {

struct Theme {
    int category;         // 1 to 11, the main menu button's number
    const char* key;      // folder-safe name, also used in data files
    const char* name;     // English title
    const char* nameKo;   // Korean title
    uint32_t colour;      // key colour, 0xRRGGBB
    int pages;
};

constexpr int kCategoryCount = 11;

// Indexed by category - 1.
const Theme& theme(int category);

}  // namespace contentgen
