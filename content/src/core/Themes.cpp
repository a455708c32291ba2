// Category 1 holds photo frames; the page counts are fixed by the app.
#include "content/src/core/Themes.h"

#include "content/src/core/Error.h"

namespace contentgen {
namespace {

// Keeps one row per category in number order, so that theme can index the table instead of
// searching it; a new row needs kCategoryCount raised with it.
const Theme kThemes[kCategoryCount] = {
    {1, "frames", "Photo frames", "사진 액자", 0xff8fb8, 21},
    {2, "animals", "Animals", "동물", 0xf4a340, 26},
    {3, "vehicles", "Vehicles", "탈것", 0xe8483c, 20},
    {4, "sea", "Under the sea", "바닷속", 0x2f9be0, 20},
    {5, "dinosaurs", "Dinosaurs and friends", "공룡 친구들", 0x6cbf3c, 20},
    {6, "fruit", "Fruit and vegetables", "과일과 채소", 0xf05a5a, 20},
    {7, "sweets", "Sweets and treats", "달콤한 간식", 0xf07cc0, 20},
    {8, "garden", "Flowers and bugs", "꽃과 곤충", 0xf7c531, 20},
    {9, "toys", "Toys and music", "장난감과 음악", 0x8f6ee6, 20},
    {10, "homes", "Homes and town", "집과 마을", 0x3cc4b4, 20},
    {11, "party", "Holidays and parties", "명절과 파티", 0xff7a3d, 20},
};

}  // namespace

// Numbers outside 1 to 11 are fatal. The reference points into the static table and stays valid:
// theme(4) is row 3, "sea".
const Theme& theme(int category) {
    if (category < 1 || category > kCategoryCount) fatal("no category " + std::to_string(category));
    return kThemes[category - 1];
}

}  // namespace contentgen
