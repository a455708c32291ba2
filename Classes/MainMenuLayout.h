// Where the main menu puts things: the eleven category pictures (top-left
// corners on the 1536 x 2730 icon canvas), the tints of the zoom effect by
// category, and the fixed spots of the menu. Kept here so the screen code
// reads as steps and the numbers are in one place.
#pragma once

#include "engine/base/Color.h"

namespace mainmenu {

struct CategoryButton {
    const char* picture;
    float x, y;  // top-left corner, measured from the canvas' top-left
};

inline constexpr int kCategoryCount = 11;

inline constexpr CategoryButton kCategoryButtons[kCategoryCount] = {
    {"main_btn_01", 61, 251},   {"main_btn_02", 794, 284},  {"main_btn_03", 44, 987},
    {"main_btn_04", 544, 948},  {"main_btn_05", 1041, 960}, {"main_btn_06", 57, 1491},
    {"main_btn_07", 528, 1481}, {"main_btn_08", 1028, 1482}, {"main_btn_09", 73, 1979},
    {"main_btn_10", 557, 1985}, {"main_btn_11", 1049, 1963},
};

inline const engine::Color3B kCategoryColours[kCategoryCount] = {
    {188, 230, 44}, {191, 81, 236}, {253, 239, 12}, {34, 214, 225}, {255, 161, 0}, {255, 146, 200},
    {19, 226, 131}, {14, 95, 155},  {123, 189, 230}, {176, 70, 12},  {168, 233, 55},
};

// The design canvas of the icon layer and the design width of the menu.
inline constexpr float kCanvasWidth = 1536.f;
inline constexpr float kCanvasHeight = 2730.f;
// How far the background stays on screen while a list is open.
inline constexpr float kBackgroundListPeek = 295.f;

// The camera spot on the icon canvas (bottom-left corner and size), and
// where the hint bubble stands.
inline constexpr float kCameraSpotX = 508, kCameraSpotY = 1825, kCameraSpotW = 240, kCameraSpotH = 185;
inline constexpr float kHintX = 775, kHintY = 1370;
// The camera icon's corner inside icon 1, and its frames.
inline constexpr float kCameraIconX = 344, kCameraIconY = 7;
inline constexpr int kCameraFrames = 17;
inline constexpr float kCameraFrameSeconds = 0.04167f;
inline constexpr float kCameraCycleSeconds = 4.0f;

// The invisible credit spot (bottom-left corner, background layer).
inline constexpr float kCreditSpotX = 1310, kCreditSpotY = 170;

}  // namespace mainmenu
