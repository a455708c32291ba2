// The camera scene's geometry without GL: the frame table read from
// "json/cameraFrame.json" (one window per photo-frame page) and where the
// frame picture, its bands and the live preview go on a window.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace CameraFrames {

// A frame's window in pixels of the frame picture, from its top-left corner
// with y growing downwards.
struct Window {
    engine::Vec2 position;  // (left, top)
    engine::Size size;      // (right - left, bottom - top)
};

// Appends one entry per element of "frames", in order. An element whose
// edges are not all integers gets an empty window, so the pages after it
// keep their places. False, with nothing appended, when the text is not a
// JSON object.
bool parse(const std::string& json, std::vector<engine::Vec2>& positions, std::vector<engine::Size>& sizes);

// The preview area as fractions of the screen, measured from its top-left.
struct PreviewArea {
    float x = 0, y = 0, width = 0, height = 0;
};

struct Layout {
    float scale = 1;  // f: the frame picture is as wide as the screen
    float band = 0;   // m: height of each band above and below the frame
    PreviewArea preview;
};

// `picture` is the frame picture's size in points; `screen` the window's.
Layout layoutFor(const engine::Size& screen, const engine::Size& picture, const Window& window);

}  // namespace CameraFrames
