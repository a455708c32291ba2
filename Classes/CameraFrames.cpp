// The frame table's reader and the camera scene's placement arithmetic.
#include "CameraFrames.h"

#include <rapidjson/document.h>

namespace CameraFrames {

// Reads frame windows from JSON text and works out where a frame picture, its bands and the
// preview fall on a screen. Both lists grow together, so one index means the same page in each.
// Sizes are edge differences: left 100 and right 400 give a width of 300. An object without a
// "frames" array still succeeds, adding nothing.
bool parse(const std::string& json, std::vector<engine::Vec2>& positions, std::vector<engine::Size>& sizes) {
    rapidjson::Document doc;
    // Iterative parsing: a deeply nested file cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) return false;
    auto frames = doc.FindMember("frames");
    if (frames == doc.MemberEnd() || !frames->value.IsArray()) return true;
    for (const auto& entry : frames->value.GetArray()) {
        int edges[4] = {0, 0, 0, 0};
        bool whole = entry.IsObject();
        const char* names[4] = {"left", "top", "right", "bottom"};
        for (int i = 0; i < 4 && whole; ++i) {
            auto m = entry.FindMember(names[i]);
            whole = m != entry.MemberEnd() && m->value.IsInt();
            if (whole) edges[i] = m->value.GetInt();
        }
        if (!whole) {
            positions.emplace_back(0.f, 0.f);
            sizes.emplace_back(0.f, 0.f);
            continue;
        }
        positions.emplace_back(static_cast<float>(edges[0]), static_cast<float>(edges[1]));
        // In double: edges far apart must not overflow an int.
        sizes.emplace_back(static_cast<float>(double(edges[2]) - edges[0]),
                           static_cast<float>(double(edges[3]) - edges[1]));
    }
    return true;
}

// Fits the picture to the screen's width and centres it vertically. A 500x800 picture on a
// 1000x2000 screen gets scale 2 and bands of 200; a window top at 100 becomes (200 + 200) / 2000 =
// 0.2. The band is negative when the scaled picture is taller than the screen. Unusable sizes
// return the default layout.
Layout layoutFor(const engine::Size& screen, const engine::Size& picture, const Window& window) {
    Layout out;
    if (picture.width <= 0 || picture.height <= 0 || screen.height <= 0) return out;
    out.scale = screen.width / picture.width;
    out.band = (screen.height - out.scale * picture.height) * 0.5f;
    out.preview.x = window.position.x / picture.width;
    out.preview.y = (out.band + window.position.y * out.scale) / screen.height;
    out.preview.width = window.size.width / picture.width;
    out.preview.height = window.size.height * out.scale / screen.height;
    return out;
}

}  // namespace CameraFrames
